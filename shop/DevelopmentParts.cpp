/*
 * Supplies the player-development pages with figures worked out from a card, small widget
 * builders, a blinking window panel, and the frame and rows of the player pickers. A picker calls
 * PickerFrame::build first and then adds buttons to the frame it returns. Rows go through
 * playerrow: make hands out a reused or new cell whose changing children carry tags, and bind and
 * setMark find those children by tag and overwrite them, so the tags link building to filling.
 * Flash holds a reference to its panel from install to remove, and start and stop act on it in
 * between.
 */
#include "shop/DevelopmentParts.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "Classes/Util/CustomCell.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "app/Global.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/TextMetrics.h"

namespace shop {

namespace {

constexpr int kTopLevel = 99;
constexpr double kLevelExponent = 3.3333332538604736;

}  // namespace

// Level 1 begins at 1, level 2 at 10 (2 to the power is about 10.08) and level 3 at 38 (about
// 38.94). The comparison with INT_MAX is made in double, before the cast, because casting a double
// too large for int is undefined.
int experienceForLevel(int level) {
    if (level < 1) return 0;
    const double value = std::floor(std::pow(static_cast<double>(level), kLevelExponent));
    return value >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

// The bar covers the current level alone, so both figures are measured from the level's own
// threshold. A level 2 card with 20 experience gets maximum 38 - 10 = 28, value 20 - 10 = 10 and
// needed 38 - 20 + 1 = 19.
NextLevel nextLevel(const Card& card) {
    NextLevel figures;
    const int level = card.playerLevel;
    // The figures still hold their zero defaults here, which is what a card at the top level
    // reports.
    if (level >= kTopLevel) return figures;
    // The thresholds are widened to 64 bits so that the differences below cannot overflow int;
    // clamp then brings each back into range.
    const int64_t next = experienceForLevel(level + 1);
    const int64_t current = experienceForLevel(level);
    auto clamp = [](int64_t v) {
        return static_cast<int>(std::max<int64_t>(INT_MIN, std::min<int64_t>(INT_MAX, v)));
    };
    figures.maximum = clamp(next - current);
    // The value goes negative when the card's experience lies below the threshold of its stated
    // level; the clamp keeps the sign.
    figures.value = clamp(static_cast<int64_t>(card.experience) - current);
    figures.needed = clamp(next - card.experience + 1);
    return figures;
}

// A sportLife of 0.5 gives 5000. The tests come before the cast because casting NaN or an
// out-of-range float to int is undefined.
int careerUnits(float sportLife) {
    const float units = sportLife * 10000.0f;
    // NaN is the one value that does not equal itself.
    if (!(units == units)) return 0;
    // 2147483520 is the largest float below 2 to the 31st, so the bound is exact in single
    // precision, which INT_MAX itself would not be.
    if (units >= 2147483520.0f) return INT_MAX;
    if (units <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(units);
}

std::string headImage(const Card& card) { return hub::headPicture(card.avtaorID); }

// The opening and closing pieces carry the outer quotes and the separator carries the inner ones,
// so ids 7 and 9 give ['7','9']. Each entry is dereferenced, so the list must hold no null card.
std::string quotedIds(const CardArray& cards) {
    if (cards.empty()) return std::string();
    std::string text = "['";
    for (size_t i = 0; i < cards.size(); ++i) {
        if (i) text += "','";
        text += cards[i]->playerID;
    }
    return text + "']";
}

ui::Label* pageLabel(const std::string& text, float size, const engine::Size& box,
                     engine::TextHAlignment alignment, const engine::Color3B& colour, float x, float y) {
    // A box without a width selects the label sized by its own text, and the alignment then has no
    // effect.
    ui::Label* label = box.width > 0 ? hub::boxLabel(text, size, box, alignment, colour)
                                     : hub::textLabel(text, size, colour);
    label->setPosition(Global::bhpz(x, y));
    return label;
}

ui::ImageView* frameImage(const std::string& frame, float x, float y, float scale) {
    ui::ImageView* image = ui::ImageView::create(frame, ui::TextureResType::Plist);
    image->setPosition(Global::bhpz(x, y));
    image->setScale(scale);
    return image;
}

ui::ImageView* fileImage(const std::string& file, float x, float y, float scale) {
    ui::ImageView* image = ui::ImageView::create(file, ui::TextureResType::Local);
    image->setPosition(Global::bhpz(x, y));
    image->setScale(scale);
    return image;
}

// The bar starts empty; the caller sets the value, on the scale of 0 to `maximum`, so a changed
// range needs a new maximum as well as a new value.
ui::LoadingBar* progressBar(const std::string& fill, float x, float y, float scaleX, float scaleY,
                            float maximum) {
    ui::LoadingBar* bar = ui::LoadingBar::create(fill);
    bar->loadBackGroundTexture("progress_bar_bg.png");
    bar->setDirection(ui::LoadingBarDirection::Left);
    bar->setScaleX(scaleX);
    bar->setScaleY(scaleY);
    bar->setMinimum(0);
    bar->setMaximum(maximum);
    bar->setValue(0);
    bar->setPosition(Global::bhpz(x, y));
    return bar;
}

// One cycle lasts 1.6 s and begins with the fade in. It runs until the node's actions are stopped.
void blinkForever(engine::Node* node) {
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(0.8f), engine::FadeOut::create(0.8f))));
}

void addOkAndBack(engine::Node* page, int okTag, ui::Widget::ClickListener onOk, int backTag,
                  ui::Widget::ClickListener onBack) {
    ui::Button* ok = hub::pageButton("green", "确定", 35);
    ok->addClickListener(std::move(onOk));
    tabpage::slideIn(page, ok, 180, okTag);
    ui::Button* back = hub::pageButton("red", "返回", 35);
    back->addClickListener(std::move(onBack));
    tabpage::slideIn(page, back, 540, backTag);
}

// --- the flash --------------------------------------------------------------------------------------

void Flash::install() {
    // Without a running scene no panel is made, and with panel_ empty start, stop and remove do
    // nothing.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    ui::Layout* panel =
        ui::Layout::createColorPanel(engine::Color4B(255, 255, 255, 255), engine::Size(720, 1200));
    panel->setAnchorPoint(engine::Point(0.5f, 0.5f));
    panel->setPosition(Global::bhpz(360, 600));
    // The panel covers the page, so it is kept from taking touches itself.
    panel->setTouchEnabled(false);
    panel->setVisible(false);
    scene->addChild(panel, kZ, kTag);
    // The reference held here keeps the panel valid even if the scene drops its children first.
    panel_.reset(panel);
}

void Flash::start() {
    if (!panel_) return;
    // Clearing the old action first keeps a second start from running two blinks on one panel.
    // Blink toggles visibility, which is how a panel installed hidden comes to show; 20 blinks in
    // 6 s is one every 0.3 s.
    panel_->stopAllActions();
    panel_->runAction(engine::RepeatForever::create(engine::Blink::create(6.0f, 20)));
}

void Flash::stop() {
    if (!panel_) return;
    panel_->stopAllActions();
    // The blink may be cut off while the panel is showing, so it is hidden explicitly.
    panel_->setVisible(false);
}

void Flash::remove() {
    // The scene may already have let the panel go, hence the parent check; dropping the reference
    // afterwards turns later calls to start and stop into no-ops.
    if (panel_ && panel_->getParent()) panel_->removeFromParent();
    panel_.reset();
}

// --- the picker frame -------------------------------------------------------------------------------

PickerFrame PickerFrame::build(ui::Layout* picker, const std::string& title, float contentHeight,
                               float tableY, ui::TableViewDataSource* source,
                               ui::TableViewDelegate* delegate) {
    PickerFrame frame;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    picker->setTouchEnabled(true);
    picker->setContentSize(window);
    picker->setZOrder(9000);

    ui::Layout* backdrop = ui::Layout::createColorPanel(engine::Color4B(0, 0, 0, 200), window);
    backdrop->setAnchorPoint(engine::Point(0.5f, 0.5f));
    backdrop->setPosition(Global::bhpz(360, 600));
    // The backdrop takes touches, so a tap beside the panels lands on it and not on the page
    // below.
    backdrop->setTouchEnabled(true);
    picker->addChild(backdrop, 9000);

    // Every panel shares the backdrop's z of 9000, so the order of adding decides what is drawn on
    // top: the backdrop has to be added before them.
    auto panel = [&](const std::string& image, float height, float y) {
        ui::Layout* layout = ui::Layout::create();
        layout->setContentSize(engine::Size(690, height));
        layout->setBackGroundImage(image);
        layout->setAnchorPoint(engine::Point(0.5f, 0.5f));
        layout->setPosition(Global::bhpz(360, y));
        picker->addChild(layout, 9000);
        return layout;
    };
    ui::Layout* titleBar = panel("bg_dialog_title.png", 116, 1024);
    ui::Label* caption = hub::textLabel(title, 40);
    caption->setPosition(engine::Point(346, 58));
    titleBar->addChild(caption, 9001);

    // The panel is centred at 582, so a height of 754 spans 205 to 959, between the action bar's
    // top at 198 and the title bar's bottom at 966. At 768 it would touch both.
    frame.content = panel("bg_dialog_content.jpg", contentHeight, 582);
    frame.table = ui::TableView::create(source, engine::Size(690, contentHeight));
    frame.table->setDirection(ui::ScrollDirection::Vertical);
    frame.table->setVerticalFillOrder(ui::TableViewFillOrder::TopDown);
    frame.table->setDelegate(delegate);
    frame.table->setPosition(engine::Point(0, tableY));
    frame.content->addChild(frame.table);

    frame.actions = panel("bg_dialog_action.png", 152, 122);
    return frame;
}

// Works on the frame returned by build, since `actions` is null in a default one. The button comes
// back without a listener, which the caller adds.
ui::Button* PickerFrame::addButton(const std::string& normal, const std::string& pressed,
                                   const std::string& title, float x, int tag) const {
    ui::Button* button = tabpage::frameButton(title, 30, normal, pressed);
    button->setPosition(engine::Point(x, 75));
    actions->addChild(button, 9001, tag);
    return button;
}

// --- the player rows --------------------------------------------------------------------------------

namespace playerrow {

engine::LabelTTF* cellLabel(float size, const engine::Size& box, engine::TextHAlignment alignment, float x,
                            float y, const std::string& text) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, hub::kFont, size);
    // With an empty box the label grows around its centre as the text changes, which suits the
    // short numbers in a row.
    if (box.width > 0) {
        label->setDimensions(box);
        label->setHorizontalAlignment(alignment);
        label->setVerticalAlignment(engine::TextVAlignment::Center);
    }
    label->setPosition(engine::Point(x, y));
    return label;
}

void setText(engine::Node* row, int tag, const std::string& text) {
    if (auto* label = dynamic_cast<engine::LabelTTF*>(row->getChildByTag(tag))) label->setString(text);
}

namespace {

void setTextAndColour(engine::Node* row, int tag, const std::string& text, const engine::Color3B& colour) {
    if (auto* label = dynamic_cast<engine::LabelTTF*>(row->getChildByTag(tag))) {
        label->setString(text);
        label->setColor(colour);
    }
}

// The name's box (355 wide at x 360) reaches past the start of the position-and-level box (220 wide at
// x 600, its text left-aligned): the name's text keeps to the part before it, with a gap of 10, and a
// name too long for that part is set smaller, on one line.
constexpr float kNameSize = 38;
// The level box starts at 600 - 110 = 490 and the name box at 360 - 177.5 = 182.5, which leaves
// 307.5, or 297.5 after the gap.
constexpr float kNameRoom = (600 - 220 / 2) - (360 - 355 / 2.0f) - 10;

void setName(engine::Node* row, const std::string& name) {
    auto* label = dynamic_cast<engine::LabelTTF*>(row->getChildByTag(kNameTag));
    if (!label) return;
    // The width is measured at the full size, whatever size the label has now, so the result does
    // not depend on the name the row showed before.
    const float width = engine::text::measureLine(name, kNameSize);
    // A name 400 wide gets floor(38 x 297.5 / 400) = 28; rounding down keeps it inside the room. A
    // name that fits sets the size back to 38, which a reused row needs after a long name.
    label->setFontSize(width > kNameRoom ? std::max(1.0f, std::floor(kNameSize * kNameRoom / width))
                                         : kNameSize);
    label->setString(name);
}

engine::Sprite* headSprite(const std::string& file) {
    engine::Sprite* head = engine::Sprite::create(file);
    head->setPosition(engine::Point(90, 80));
    head->setScale(0.8f);
    return head;
}

}  // namespace

// A reused cell comes back with the texts, head and mark of its former card, so the caller has to
// bind it and set its mark again.
ui::TableViewCell* make(ui::TableView* table) {
    if (ui::TableViewCell* cell = table->dequeueCell()) return cell;
    ui::TableViewCell* row = CustomCell::create();
    const auto none = engine::TextHAlignment::Center;
    const auto left = engine::TextHAlignment::Left;
    // The class colour shows as a border: the black 145 panel added next covers all but 2.5 on
    // each side of this 150 one. The order of adding matters, as both have z 0.
    ui::Layout* colour =
        ui::Layout::createColorPanel(engine::Color4B(255, 255, 255, 255), engine::Size(150, 150));
    colour->setAnchorPoint(engine::Point(0.5f, 0.5f));
    colour->setPosition(engine::Point(90, 80));
    row->addChild(colour, 0, kColourTag);
    ui::Layout* inner = ui::Layout::createColorPanel(engine::Color4B(0, 0, 0, 255), engine::Size(145, 145));
    inner->setAnchorPoint(engine::Point(0.5f, 0.5f));
    inner->setPosition(engine::Point(90, 80));
    row->addChild(inner);
    row->addChild(headSprite(hub::kDefaultHead), 0, kHeadTag);
    row->addChild(cellLabel(38, engine::Size(355, 45), left, 360, 130), 0, kNameTag);
    row->addChild(cellLabel(32, engine::Size(220, 40), left, 600, 125), 0, kLevelTag);
    row->addChild(cellLabel(30, engine::Size(40, 40), none, 210, 70, "攻"));
    row->addChild(cellLabel(30, engine::Size(40, 40), none, 210, 30, "防"));
    row->addChild(cellLabel(30, engine::Size(), none, 270, 70), 0, kOffenseTag);
    row->addChild(cellLabel(30, engine::Size(), none, 270, 30), 0, kDefenseTag);
    row->addChild(cellLabel(30, engine::Size(120, 40), left, 365, 70), 0, kOffenseBonusTag);
    row->addChild(cellLabel(30, engine::Size(120, 40), left, 365, 30), 0, kDefenseBonusTag);
    row->addChild(cellLabel(30, engine::Size(80, 40), none, 460, 70, "攻素"));
    row->addChild(cellLabel(30, engine::Size(80, 40), none, 460, 30, "防素"));
    row->addChild(cellLabel(30, engine::Size(), none, 520, 70), 0, kOffenseQualityTag);
    row->addChild(cellLabel(30, engine::Size(), none, 520, 30), 0, kDefenseQualityTag);
    // The mark starts out visible, so a row that should show none needs setMark with an empty
    // name.
    engine::Sprite* markSprite = engine::Sprite::createWithSpriteFrameName("icon_click.png");
    markSprite->setScale(0.8f);
    markSprite->setPosition(engine::Point(620, 53));
    row->addChild(markSprite, 0, kMarkTag);
    engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("line_blue_bold.png");
    line->setPosition(engine::Point(360, 0));
    row->addChild(line);
    return row;
}

void bind(ui::TableViewCell* row, const Card& card) {
    // The head sprite is replaced whole, under the same tag; without the removal a reused row
    // would pile up heads.
    row->removeChildByTag(kHeadTag);
    row->addChild(headSprite(headImage(card)), 0, kHeadTag);
    if (auto* colour = dynamic_cast<ui::Layout*>(row->getChildByTag(kColourTag)))
        colour->setBackGroundColor(card.getCardColor3B());
    setName(row, card.playerName);
    setText(row, kLevelTag, tabpage::format("%s|Lv.%i", card.getPosition().c_str(), card.playerLevel));
    setText(row, kOffenseTag, tabpage::format("%i", card.offense));
    setText(row, kDefenseTag, tabpage::format("%i", card.defense));
    setText(row, kOffenseQualityTag, tabpage::format("%i", card.offenseQuality));
    setText(row, kDefenseQualityTag, tabpage::format("%i", card.defenseQuality));
    // Attack and defence differ in the argument of the text, 1 and 2; both bonuses share one
    // colour.
    setTextAndColour(row, kOffenseBonusTag, card.getAbilityString(1), card.getSportLifeColor(2));
    setTextAndColour(row, kDefenseBonusTag, card.getAbilityString(2), card.getSportLifeColor(2));
}

void setMark(ui::TableViewCell* row, const std::string& frame) {
    auto* markSprite = dynamic_cast<engine::Sprite*>(row->getChildByTag(kMarkTag));
    if (!markSprite) return;
    if (frame.empty()) {
        // The sprite is hidden and not removed, so a later call on the reused row can show it
        // again.
        markSprite->setVisible(false);
        return;
    }
    markSprite->setDisplayFrame(engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame));
    // Needed as well as the new frame, because an earlier empty name may have hidden the sprite.
    markSprite->setVisible(true);
}

std::string mark(ui::TableViewCell* row) {
    auto* markSprite = dynamic_cast<engine::Sprite*>(row->getChildByTag(kMarkTag));
    return markSprite && markSprite->isVisible() ? markSprite->getPictureName() : std::string();
}

}  // namespace playerrow

void highlightRow(ui::TableViewCell* row, float scaleY, float y) {
    // Any highlight already there goes first, so that a row holds at most one and a single
    // unhighlight clears it.
    row->removeChildByTag(playerrow::kHighlightTag);
    engine::Sprite* select = engine::Sprite::createWithSpriteFrameName("select.png");
    select->setScaleX(2.4f);
    select->setScaleY(scaleY);
    select->setPosition(engine::Point(360, y));
    row->addChild(select, 0, playerrow::kHighlightTag);
}

void unhighlightRow(ui::TableViewCell* row) { row->removeChildByTag(playerrow::kHighlightTag); }

CardRef cardAt(const CardArray& cards, unsigned int idx) {
    // The index is unsigned, so a -1 passed in becomes a huge number and yields the empty
    // reference too.
    return idx < cards.size() ? cards[idx] : CardRef();
}

bool holds(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace shop
