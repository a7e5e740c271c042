/*
 * Plays a chapter from its script table as a small state machine. The repeating tick `run` looks
 * up `state_` in the table, starts the matching line or step and returns; while the typewriter
 * holds `typing_` it does nothing, so a line finishes before the tick moves the chapter on. Steps
 * live in `steps_` under their names, and `run`, the steps and the taps handled by `onClick` pass
 * control on by changing `state_`, with `talkIndex_` marking the next dialogue line. `initChapter`
 * comes before the other builders, because it creates the colour layer and registers the shared
 * steps, and `leave` comes last.
 */
#include "story/ChapterLayer.h"

#include <utility>

#include "Classes/Util/QZLabelBMFont.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "net/SocketManager.h"
#include "platform/engine/Action.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/ui/Label.h"

namespace story {
namespace {

constexpr const char* kFont = "fonts/font.ttf";
constexpr const char* kBitmapFont = "string.fnt";
constexpr float kWidth = 720;
constexpr float kHeight = 1200;
// The tap button has this z inside the close-up layer, the finger and the prompt have it in the
// chapter itself. That keeps them above siblings added later at the default z, such as the talk
// layout.
constexpr int kPromptZ = 99;
constexpr int kTipZ = 9999;

// Each key is used both to schedule a repeating call and to unschedule it, so the two ends must
// keep the same string.
constexpr const char* kTick = "run";
constexpr const char* kTypewriter = "writeTips";

// Returns null when the label cannot be created, so callers test the result. The scale applies to
// the whole 445 x 160 box: at 0.6 it covers 267 x 96, at 0.8 it covers 356 x 128. Breaking without
// spaces is needed because Chinese lines have none to wrap at.
engine::Node* bitmapLabel(float scale) {
    QZLabelBMFont* label = QZLabelBMFont::create("", kBitmapFont, 445, engine::TextHAlignment::Left);
    if (!label) return nullptr;
    label->setContentSize(engine::Size(445, 160));
    label->setScale(scale);
    label->setLineBreakWithoutSpace(true);
    return label;
}

}  // namespace

engine::Point at(float x, float y) { return Global::bhpz(x, y); }

ui::Label* plainLabel(const std::string& text, float fontSize) {
    return ui::Label::create(text, kFont, fontSize);
}

ui::ImageView* picture(const std::string& name, ui::TextureResType type, const engine::Point& position,
                       float scale) {
    ui::ImageView* image = ui::ImageView::create(name, type);
    image->setPosition(position);
    image->setScale(scale);
    return image;
}

engine::Action* fingerBob(float drop, float degrees) {
    auto* down = engine::Spawn::create(engine::MoveBy::create(0.2f, engine::Point(0, -drop * gameScale)),
                                       engine::RotateBy::create(0.2f, degrees));
    auto* up = engine::Spawn::create(engine::MoveBy::create(0.2f, engine::Point(0, drop * gameScale)),
                                     engine::RotateBy::create(0.2f, -degrees));
    return engine::RepeatForever::create(engine::Sequence::create(down, up));
}

ui::Button* fullScreenButton() {
    ui::Button* button = ui::Button::create();
    button->setContentSize(engine::Size(kWidth, kHeight));
    button->setAnchorPoint(engine::Point(0.5f, 0.5f));
    button->setPosition(at(360, 600));
    button->setTouchEnabled(false);
    return button;
}

ChapterLayer::ChapterLayer(ChapterScript script) : script_(std::move(script)) {}

ChapterLayer::~ChapterLayer() = default;

const Json::Value& ChapterLayer::getDialogue() const {
    static const Json::Value none;  // before init: the null table, where every line reads as missing
    return dialogue_ ? *dialogue_ : none;
}

bool ChapterLayer::touchBegan(engine::Touch*, engine::Event*) { return true; }

std::string ChapterLayer::labelText(const engine::Node* label) {
    if (auto* widget = dynamic_cast<const ui::Label*>(label)) return widget->getString();
    if (auto* bitmap = dynamic_cast<const engine::LabelBMFont*>(label)) return bitmap->getString();
    if (auto* plain = dynamic_cast<const engine::LabelTTF*>(label)) return plain->getString();
    return std::string();
}

// A null label, or one of another type, fails all three casts and nothing happens. `playCloseUp`,
// `resumeTalk` and `writeTips` rely on this and pass their label without a check.
void ChapterLayer::setLabelText(engine::Node* label, const std::string& text) {
    if (auto* widget = dynamic_cast<ui::Label*>(label)) {
        widget->setText(text);
    } else if (auto* bitmap = dynamic_cast<engine::LabelBMFont*>(label)) {
        bitmap->setString(text);
    } else if (auto* plain = dynamic_cast<engine::LabelTTF*>(label)) {
        plain->setString(text);
    }
}

bool ChapterLayer::initChapter() {
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    dialogue_ = sharedDialogue(script_.dialogue);
    // A failure here returns before the state, the status key and the tick are touched, so a
    // chapter that could not be built does not mark itself as running.
    if (!initWithColor(engine::Color4B(0, 0, 0, 255))) return false;
    state_ = 1;
    status[script_.statusKey] = true;

    addStep("writeTipsDelay", [this] { writeTipsDelay(); });
    addStep("startTalk", [this] { startTalk(); });
    addStep("setFingerVisible", [this] { setFingerVisible(); });
    for (const CloseUp& closeUp : script_.closeUps) {
        // The close-up is captured by value: the step runs long after this loop, when a captured
        // loop reference would no longer be valid.
        addStep(closeUp.step, [this, closeUp] { playCloseUp(closeUp); });
    }

    if (script_.background) {
        // The background goes in before the title and the intro labels, so at equal z they are
        // drawn over it.
        background_ = picture("bg_manage.jpg", ui::TextureResType::Local, at(360, 600));
        background_->setScaleY(1.5f);
        background_->setVisible(false);
        addChild(background_);
    }
    ui::Label* title = plainLabel(script_.title, 40);
    title->setPosition(at(360, 900));
    title->setOpacity(0);
    title->runAction(engine::FadeIn::create(1.0f));
    addChild(title);
    title_ = title;
    for (const IntroLine& line : script_.intro) {
        engine::Node* label = script_.style == TextStyle::Bitmap ? bitmapLabel(0.8f) : plainLabel("", 35);
        if (!label) continue;
        label->setAnchorPoint(engine::Point(0, 0));
        label->setPosition(at(line.at.x, line.at.y));
        addChild(label);
        introLabels_.push_back(label);
    }
    // The tick starts last, once the tables and labels it reads are in place.
    schedule([this](float) { run(); }, kTick, 1.0f, engine::kRepeatForever, 0.2f);
    return true;
}

engine::Node* ChapterLayer::makeTalkLabel() {
    if (script_.style == TextStyle::Bitmap) return bitmapLabel(0.6f);
    ui::Label* label = plainLabel("", 24);
    label->setTextAreaSize(engine::Size(445, 160));
    label->setTextHorizontalAlignment(engine::TextHAlignment::Left);
    label->setTextVerticalAlignment(engine::TextVAlignment::Top);
    return label;
}

void ChapterLayer::initOneboyTalkLayer() {
    closeUpLayer_ = ui::Layout::create();
    closeUpLayer_->setVisible(false);
    closeUpLayer_->setTouchPriority(kOverlayPriority);
    // The layer takes part in the touches from the start (it claims only through its enabled
    // button): turning it on later would register it again, ahead of the skip menu at the same
    // priority, and its full-screen button would then take the taps meant for "跳过".
    closeUpLayer_->setTouchEnabled(true);
    // Children are added from back to front: picture, portrait, bubble, text, then the tap button
    // at its higher z.
    closeUpLayer_->addChild(picture("diag_surprised.png", ui::TextureResType::Local, at(360, 600), 1.5f));
    closeUpPortrait_ = picture(script_.closeUpPortrait, ui::TextureResType::Plist, at(600, 600), 0.63f);
    closeUpLayer_->addChild(closeUpPortrait_);
    ui::ImageView* bubble = picture("bg_tips.png", ui::TextureResType::Plist, at(30, 600));
    bubble->setAnchorPoint(engine::Point(0, 0.5f));
    bubble->setScaleX(0.76f);
    closeUpLayer_->addChild(bubble);
    closeUpLabel_ = makeTalkLabel();
    if (closeUpLabel_) {
        closeUpLabel_->setAnchorPoint(engine::Point(0, 0.5f));
        closeUpLabel_->setPosition(at(40, 590));
        closeUpLayer_->addChild(closeUpLabel_);
    }
    closeUpButton_ = fullScreenButton();
    // The listener goes through the same `onClick` as a skip, so the state alone decides what a
    // tap means.
    closeUpButton_->addClickListener([this](ui::Widget* sender) { onClick(sender); });
    closeUpLayer_->addChild(closeUpButton_, kPromptZ);
    addChild(closeUpLayer_);

    finger_ = engine::Sprite::create("finger.png");
    finger_->setPosition(at(576, 240));
    finger_->setAnchorPoint(engine::Point(0.25f, 0.25f));
    finger_->setScale(1.5f);
    finger_->setVisible(false);
    finger_->runAction(fingerBob(15, 12));
    addChild(finger_, kPromptZ);
    ui::Label* prompt = plainLabel("点击继续", 30);
    prompt->setPosition(at(576, 190));
    prompt->setVisible(false);
    addChild(prompt, kPromptZ);
    continueLabel_ = prompt;
}

void ChapterLayer::initSkip() {
    // The panel is only the red backing; the menu placed at the same point takes the touch. Both
    // pointers stay null until this has run, which is why `startTalk` and `end` test them.
    skipPanel_ = ui::Layout::createColorPanel(engine::Color4B(255, 0, 0, 255), engine::Size(180, 50));
    skipPanel_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    skipPanel_->setPosition(at(110, 1150));
    skipPanel_->setVisible(false);
    addChild(skipPanel_);

    engine::LabelTTF* caption = engine::LabelTTF::create("跳过", kFont, 30);
    caption->setColor(engine::Color3B(255, 255, 0));
    engine::MenuItemLabel* item =
        engine::MenuItemLabel::create(caption, [this](engine::Ref*) { skipConfirm(); });
    skipMenu_ = engine::Menu::create(item);
    item->setPosition(engine::Point(0, 0));
    skipMenu_->setPosition(at(110, 1150));
    skipMenu_->setVisible(false);
    skipMenu_->setTouchPriority(kOverlayPriority);
    addChild(skipMenu_);
}

// Adding a name again replaces the earlier step, so a chapter that reuses one of the shared names
// changes what the engine itself runs under it.
void ChapterLayer::addStep(const std::string& name, std::function<void()> step) {
    steps_[name] = std::move(step);
}

void ChapterLayer::scheduleStep(const std::string& name, float delay) {
    // The name is looked up when the delay is over, not now, so a step may be scheduled before it
    // is added.
    scheduleOnce([this, name](float) { runStep(name); }, name, delay);
}

void ChapterLayer::runStep(const std::string& name) {
    auto found = steps_.find(name);
    if (found == steps_.end()) {
        engine::logf(engine::LogLevel::Warn, "chapter %d: no step %s", script_.number, name.c_str());
        return;
    }
    // The call goes through a local copy, so the running callable stays alive even if the step
    // replaces its own entry in `steps_`.
    const std::function<void()> step = found->second;
    step();
}

// ---- typewriter ----

void ChapterLayer::writeTipsPara(engine::Node* label, const std::string& text) {
    // `typing_` is raised at once rather than with the first character, so the tick already holds
    // still during the 1.2 s lead-in. A line of 50 characters is complete after about 1.2 + 49 x
    // 0.03 = 2.67 s, and a delay meant to follow the line has to be longer than that.
    typing_ = true;
    target_ = label;
    typedText_ = text;
    characterCount_ = 0;
    scheduleStep("writeTipsDelay", 1.0f);
}

void ChapterLayer::writeTipsDelay() {
    schedule([this](float) { writeTips(); }, kTypewriter, 0.03f, engine::kRepeatForever, 0.2f);
}

void ChapterLayer::writeTips() {
    // The count is raised before the cut, so the first call shows one character. Counting and
    // cutting go by UTF-8 characters, not bytes; a cut by bytes would split Chinese characters.
    ++characterCount_;
    setLabelText(target_, Global::substrUTF8(typedText_, characterCount_));
    // With >= an empty text also ends, at the first call, instead of running forever.
    if (characterCount_ >= Global::strlenUTF8(typedText_)) {
        unschedule(kTypewriter);
        // Every finished line raises the index, intro lines and close-ups included. `startTalk`
        // and `resumeTalk` therefore set it outright.
        ++talkIndex_;
        typing_ = false;
    }
}

// ---- tick ----

const TalkState* ChapterLayer::talkState(int state) const {
    for (const TalkState& talk : script_.talks) {
        if (talk.state == state) return &talk;
    }
    return nullptr;
}

void ChapterLayer::run() {
    // Nothing below may start while a line is being typed, or the tick would start the same line
    // over every second.
    if (typing_) return;
    for (size_t i = 0; i < script_.intro.size(); ++i) {
        if (script_.intro[i].state != state_) continue;
        if (i < introLabels_.size()) writeTipsPara(introLabels_[i], script_.intro[i].text);
        // The state moves on as soon as the line starts; `typing_` holds the next tick back until
        // it is done. In chapter four state 1 types the intro, becomes 2, and the first tick after
        // the last character finds 2 as the after-intro state.
        state_ = script_.intro[i].state + 1;
        return;
    }
    if (state_ == script_.afterIntro.state) {
        // Parking the chapter in the waiting state keeps later ticks from coming here again while
        // the step is pending.
        state_ = kWaitingState;
        scheduleStep(script_.afterIntro.step, script_.afterIntro.delay);
        return;
    }
    if (const TalkState* talk = talkState(state_)) {
        keyText_ = std::to_string(talkIndex_);
        const DialogueLine line = dialogueEntry(getDialogue(), keyText_);
        if (line.position == 1 && secretaryLabel_) {
            writeTipsPara(secretaryLabel_, line.content);
        } else if (line.position == 2 && playerLabel_) {
            writeTipsPara(playerLabel_, line.content);
        }
        if (talkIndex_ > talk->threshold) {
            if (talk->delay > 0) {
                scheduleStep(talk->step, talk->delay);
            } else {
                runStep(talk->step);
            }
        }
        return;
    }
    for (const StepAfter& tick : script_.tickSteps) {
        if (tick.state != state_) continue;
        // This runs at every tick while the state matches, so the step itself must change the
        // state.
        runStep(tick.step);
        return;
    }
    // Reached only after the last line is typed, since a typing line returns at the top. From here
    // on the chapter waits for the tap alone.
    if (state_ == script_.lastState) unschedule(kTick);
}

// ---- talk ----

void ChapterLayer::buildTalkLayout() {
    talkLayout_ = ui::Layout::create();
    talkLayout_->addChild(picture("beauty.png", ui::TextureResType::Local, at(120, 831), 0.63f));
    ui::ImageView* topBubble = picture("bg_tips.png", ui::TextureResType::Plist, at(690, 831));
    topBubble->setAnchorPoint(engine::Point(1, 0.5f));
    topBubble->setScaleX(0.76f);
    talkLayout_->addChild(topBubble);
    secretaryLabel_ = makeTalkLabel();
    if (secretaryLabel_) {
        // The two styles are anchored on opposite sides but start the text at the same x: the
        // plain label is 445 wide and ends at 680, and 680 - 445 = 235, where the bitmap label
        // begins.
        if (script_.style == TextStyle::Bitmap) {
            secretaryLabel_->setAnchorPoint(engine::Point(0, 0.5f));
            secretaryLabel_->setPosition(at(235, 821));
        } else {
            secretaryLabel_->setAnchorPoint(engine::Point(1, 0.5f));
            secretaryLabel_->setPosition(at(680, 821));
        }
        talkLayout_->addChild(secretaryLabel_);
    }
    talkLayout_->addChild(picture("my4.png", ui::TextureResType::Plist, at(600, 369), 0.63f));
    ui::ImageView* bottomBubble = picture("bg_tips.png", ui::TextureResType::Plist, at(30, 369));
    bottomBubble->setAnchorPoint(engine::Point(0, 0.5f));
    bottomBubble->setScaleX(0.76f);
    talkLayout_->addChild(bottomBubble);
    playerLabel_ = makeTalkLabel();
    if (playerLabel_) {
        playerLabel_->setAnchorPoint(engine::Point(0, 0.5f));
        playerLabel_->setPosition(at(40, 359));
        talkLayout_->addChild(playerLabel_);
    }
    addChild(talkLayout_);
}

void ChapterLayer::startTalk() {
    if (skipPanel_) skipPanel_->setVisible(true);
    if (skipMenu_) skipMenu_->setVisible(true);
    if (background_) background_->setVisible(true);
    if (title_) title_->setVisible(false);
    for (engine::Node* label : introLabels_) label->setVisible(false);
    if (!talkLayout_) buildTalkLayout();
    // The intro lines have already raised the index (to 2 after chapter one's two lines), so it is
    // set back to the first dialogue entry.
    talkIndex_ = 1;
    state_ = script_.talks.empty() ? state_ : script_.talks.front().state;
}

// ---- close-ups and the tap prompt ----

void ChapterLayer::setPortrait(const std::string& frame) {
    // An empty name keeps the portrait that is already shown.
    if (closeUpPortrait_ && !frame.empty()) closeUpPortrait_->loadTexture(frame, ui::TextureResType::Plist);
}

void ChapterLayer::dimTo(uint8_t alpha) {
    setColor(engine::Color3B(0, 0, 0));
    setOpacity(alpha);
    setContentSize(engine::Size(kWidth, kHeight));
}

// The talk layout must be hidden because it was added after the close-up layer and would be drawn
// over it.
void ChapterLayer::playCloseUp(const CloseUp& closeUp) {
    if (talkLayout_) talkLayout_->setVisible(false);
    if (closeUpLayer_) closeUpLayer_->setVisible(true);
    setPortrait(closeUp.portrait);
    // A negative value leaves the layer's colour as it is. The others must fit in 0 to 255 to
    // survive the cast; 180, for example, makes the black about 71% opaque.
    if (closeUp.dimTo >= 0) dimTo(static_cast<uint8_t>(closeUp.dimTo));
    if (closeUp.clearFirst) setLabelText(closeUpLabel_, "");
    writeTipsPara(closeUpLabel_, closeUp.line);
    // Zero keeps the current state, for close-ups whose state is set by the step before or after
    // them.
    if (closeUp.stateAfter != 0) state_ = closeUp.stateAfter;
    scheduleStep(closeUp.then, closeUp.thenDelay);
}

void ChapterLayer::setFingerVisible() {
    if (finger_) finger_->setVisible(true);
    if (continueLabel_) continueLabel_->setVisible(true);
    if (closeUpButton_) closeUpButton_->setTouchEnabled(true);
    if (maskButton_) maskButton_->setTouchEnabled(true);
}

void ChapterLayer::placePrompt(float x, float y) {
    if (finger_) {
        // The bob is relative, so a finger caught in mid-swing may be turned by up to 12 degrees.
        // Stopping it and resetting rotation and position before a new bob keeps that offset from
        // becoming permanent.
        finger_->stopAllActions();
        finger_->setRotation(0);
        finger_->setPosition(at(x, y + 50));
        finger_->runAction(fingerBob(15, 12));
    }
    if (continueLabel_) continueLabel_->setPosition(at(x, y));
}

void ChapterLayer::setFingerUnvisible() {
    if (finger_) finger_->setVisible(false);
    if (continueLabel_) continueLabel_->setVisible(false);
    if (closeUpButton_) closeUpButton_->setTouchEnabled(false);
    if (maskButton_) maskButton_->setTouchEnabled(false);
}

void ChapterLayer::resumeTalk(int talkIndex, int nextState) {
    // The prompt goes first, which also switches the tap buttons off, so a second tap cannot
    // resume the talk twice. The next tick then types line `talkIndex`.
    setFingerUnvisible();
    if (closeUpLayer_) closeUpLayer_->setVisible(false);
    if (talkLayout_) talkLayout_->setVisible(true);
    setLabelText(closeUpLabel_, "");
    talkIndex_ = talkIndex;
    state_ = nextState;
}

// The first row for the current state wins and the search stops there. It must stop: a handled tap
// may have changed `state_`, so a later row could match as well, or ended the chapter. A state
// without a row ignores the tap.
void ChapterLayer::onClick(engine::Ref*) {
    for (const Tap& tap : script_.taps) {
        if (tap.state != state_) continue;
        switch (tap.kind) {
            case Tap::Kind::Resume:
                resumeTalk(tap.talkIndex, tap.nextState);
                break;
            case Tap::Kind::Step:
                runStep(tap.step);
                break;
            case Tap::Kind::End:
                end();
                break;
        }
        return;
    }
}

// ---- skip and end ----

void ChapterLayer::skipConfirm() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Without a running scene or a tip the request is dropped and the chapter plays on.
    if (!scene) return;
    UtilTips* tip = UtilTips::create();
    if (!tip) return;
    tip->setTip(script_.skipTip);
    // The tip keeps the chapter while it is up; "确定" acts only on a chapter still in the hub.
    engine::RefPtr<ChapterLayer> self(this);
    tip->setLeftButton("确定", [self, tip] {
        tip->removeFromParent();
        if (self->getParent()) self->skip();
    });
    tip->setTouchPriority(kOverlayPriority);
    scene->addChild(tip, kTipZ);
}

void ChapterLayer::skip() {
    // Acts as the final tap: the last state's row in the tap table leads to the end. This works
    // only for a script whose `lastState` has such a row.
    state_ = script_.lastState;
    onClick(nullptr);
}

void ChapterLayer::end() {
    if (closeUpLayer_) closeUpLayer_->setVisible(false);
    if (talkLayout_) talkLayout_->setVisible(false);
    if (background_) background_->setVisible(false);
    if (skipMenu_) skipMenu_->setVisible(false);
    if (skipPanel_) skipPanel_->setVisible(false);
    setFingerUnvisible();
    initWithColor(engine::Color4B(0, 0, 0, 0), kWidth, kHeight);
    // Chapter four gives 4 x 1000 + 1 = 4001. `leave` may release the layer, so what follows uses
    // only static data.
    leave(script_.number * 1000 + 1);
    UtilTips::showTip(kEndTip);
}

void ChapterLayer::leave(int statues) {
    clubInfo["statues"] = statues;
    status[script_.statusKey] = false;
    SocketManager::getInstance()->sendMessage("{}", "a011");
    setTouchEnabled(false);
    // The parent may hold the last reference, so removal is the final statement and callers must
    // not use a member afterwards.
    removeFromParent();
}

}  // namespace story
