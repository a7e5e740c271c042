/*
 * Builds a newspaper of five ranked rows over a darkened window, zooms it in and waits for a tap
 * to close. init reads the stored report once and gets the texts of each row from rowTexts, which
 * splits it with splitByDelimiter. The rest is a timed chain: the end of the zoom calls
 * showClickIcon, which adds the tap targets and schedules setAction, which attaches the listeners.
 * setAction finds the targets by their tags, and armed_ keeps hide from closing the report early.
 */
#include "club/WeeklyReportLayer.h"

#include <cstdlib>

#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture.h"
#include "platform/ui/Button.h"

namespace {

constexpr const char* kArmKey = "weeklyReportArm";

ui::Layout* fullWindowPanel(uint8_t alpha) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    ui::Layout* panel = ui::Layout::createColorPanel(engine::Color4B(0, 0, 0, alpha), window);
    panel->setAnchorPoint(engine::Point(0.5f, 0.5f));
    panel->setPosition(engine::Point(window.width / 2, window.height / 2));
    // The catcher of showClickIcon is such a panel with alpha 0: invisible, but it must still
    // receive the closing tap.
    panel->setTouchEnabled(true);
    return panel;
}

// Texts on the newspaper are printed in its ink, the title's black: they must read on the light paper.
const engine::Color3B kInk(0, 0, 0);

ui::Label* rowLabel(engine::Node* paper, const std::string& text, float x, float y, const engine::Size& box,
                    engine::TextHAlignment alignment) {
    ui::Label* label =
        box.width > 0 ? hub::boxLabel(text, 35, box, alignment, kInk) : hub::textLabel(text, 35, kInk);
    label->setPosition(engine::Point(x, y));
    paper->addChild(label);
    return label;
}

}  // namespace

std::vector<std::string> splitByDelimiter(const std::string& text, const std::string& delimiters) {
    std::vector<std::string> fields;
    std::string field;
    // Works byte by byte; an ASCII delimiter never matches inside a multi-byte UTF-8 character, so
    // Chinese names stay whole.
    for (char c : text) {
        if (delimiters.find(c) != std::string::npos) {
            if (!field.empty()) fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    if (!field.empty()) fields.push_back(field);
    return fields;
}

std::vector<std::string> WeeklyReportLayer::rowTexts(int rank, const Json::Value& content) {
    const std::string key = std::to_string(rank);
    std::vector<std::string> fields;
    // Keys are the ranks as text, counted from 1. With three entries, ranks 4 and 5 skip the
    // lookup.
    if (content.isObject() && static_cast<int>(content.size()) >= rank) {
        try {
            fields = splitByDelimiter(json::getString(content, key.c_str()), ",");
        } catch (const json::TypeError&) {
            fields.clear();  // a row that is not a text counts as missing
        }
    }
    // The split drops empty fields, so "A,,12,3" has three fields and counts as missing. The
    // fourth field must be present but is not shown.
    if (fields.size() != 4) return {tabpage::format("%i", rank), "从缺"};
    // atoi turns a text that does not start with a number into 0, so unreadable games also end in
    // "--". With 7 wins in 12 games the rate is 7 * 100.0 / 12, shown as 58.33%.
    const int wins = std::atoi(fields[1].c_str());
    const int games = std::atoi(fields[2].c_str());
    // No games played gives no rate; "--" stands in for it.
    const std::string rate = games == 0 ? "--" : tabpage::format("%.2f%%", wins * 100.0 / games);
    return {tabpage::format("%i", rank), fields[0], tabpage::format("%3i胜", wins),
            tabpage::format("%3i战", games), rate};
}

bool WeeklyReportLayer::init() {
    if (!ui::Layout::init()) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    setContentSize(window);
    setTouchEnabled(true);
    addChild(fullWindowPanel(200));

    engine::Sprite* paper = engine::Sprite::create("newspaper.png");
    if (!paper || !paper->getTexture() || paper->getTexture()->isMissing()) {
        engine::log(engine::LogLevel::Warn, "weekly report: the newspaper picture is missing");
        return false;
    }
    paper->setScale(0.95f);
    paper->setPosition(engine::Point(window.width / 2, window.height / 2));
    addChild(paper);
    newspaper_ = paper;

    const Json::Value report = status["report"];
    bool pvp = false;
    Json::Value content;
    // Either read may throw. A bad "t" leaves the title at PVE and the content empty; a bad
    // content keeps the title type already read. Both ways all five rows show "从缺".
    try {
        pvp = json::getInt(report, "t") == 2;
        content = json::getObject(report, "content");
    } catch (const json::TypeError&) {
        engine::log(engine::LogLevel::Warn, "weekly report: the stored report is malformed");
    }
    ui::Label* title = hub::textLabel(pvp ? "PVP周报" : "PVE周报", 40, kInk);
    title->setPosition(engine::Point(window.width / 2, 280));
    paper->addChild(title);

    for (int i = 1; i <= 5; ++i) {
        const float y = 230 - 48 * (i - 1);
        const std::vector<std::string> row = rowTexts(i, content);
        rowLabel(paper, row[0], 70, y, engine::Size(), engine::TextHAlignment::Center);
        rowLabel(paper, row[1], 200, y, engine::Size(240, 40), engine::TextHAlignment::Center);
        // A missing row has only two texts, so reading row[2] would run past its end.
        if (row.size() < 5) continue;
        rowLabel(paper, row[2], 380, y, engine::Size(120, 40), engine::TextHAlignment::Center);
        rowLabel(paper, row[3], 500, y, engine::Size(120, 40), engine::TextHAlignment::Center);
        rowLabel(paper, row[4], 620, y, engine::Size(160, 40), engine::TextHAlignment::Right);
    }

    // ScaleBy multiplies the current scale: 0.95 * 0.2 = 0.19, then 0.19 * 4.8 = 0.912 as the
    // final size. With the pauses, showClickIcon runs after about 2.4 s.
    paper->runAction(
        engine::Sequence::create(engine::ScaleBy::create(0.01f, 0.2f), engine::DelayTime::create(0.1f),
                                 engine::ScaleBy::create(0.3f, 4.8f), engine::DelayTime::create(2.0f),
                                 engine::CallFunc::create([this] { showClickIcon(); })));
    return true;
}

void WeeklyReportLayer::showClickIcon() {
    ui::Layout* catcher = fullWindowPanel(0);
    addChild(catcher, 0, kCatcherTag);
    ui::Button* finger = ui::Button::create("finger.png");
    finger->setScale(2.0f);
    finger->setPosition(engine::Point(600, 150));
    addChild(finger, 0, kFingerTag);
    const engine::Point down(0, -15 * gameScale);
    auto* swing =
        engine::Spawn::create(engine::MoveBy::create(0.2f, down), engine::RotateBy::create(0.2f, 12));
    // The reversed swing brings the finger back to its start, so the endless loop does not drift.
    auto* back = static_cast<engine::FiniteTimeAction*>(swing->reverse());
    finger->runAction(engine::RepeatForever::create(engine::Sequence::create(swing, back)));
    ui::Label* caption = hub::textLabel("点击继续", 40);
    caption->setPosition(engine::Point(590, 60));
    addChild(caption);
    scheduleOnce([this](float dt) { setAction(dt); }, kArmKey, 2.0f);
}

void WeeklyReportLayer::setAction(float) {
    armed_ = true;
    auto close = [this](ui::Widget* sender) { hide(sender); };
    if (auto* catcher = dynamic_cast<ui::Widget*>(getChildByTag(kCatcherTag))) {
        catcher->addTouchEventListener([this](ui::Widget* sender, ui::TouchEventType type) {
            if (type == ui::TouchEventType::Ended) hide(sender);
        });
    }
    // The finger was added after the catcher and lies above it, so it needs a listener of its own
    // to close on a tap there.
    if (auto* finger = dynamic_cast<ui::Widget*>(getChildByTag(kFingerTag))) finger->addClickListener(close);
}

void WeeklyReportLayer::hide(engine::Node*) {
    // Removal may free this layer, so nothing may touch its members afterwards.
    if (armed_) removeFromParent();
}
