#pragma once
// The story tutorial's chapter engine: one full-screen colour layer over the hub (the hub layer's
// child 601 to 604 at z 1000) that blacks the hub out, swallows every touch that reaches it, fades
// its title in, types its intro lines and then plays a conversation between the club's secretary
// (top) and the player (bottom) with a typewriter, cut by close-ups of the player that each wait
// for a tap. The four chapters drive it with their tables (ChapterScript.h) and a few steps of
// their own; this class holds what they share:
//
// - the typewriter: `writeTipsPara(label, text)` starts a line; the first character comes 1.2 s
//   later (the one-shot `writeTipsDelay` after 1.0 s starts `writeTips` every 0.03 s, first after
//   0.2 s), one more at each call; the end of a line raises the talk index. A line started while
//   `writeTips` runs retargets it: it shows from the next 0.03 s call;
// - the 1.0 s tick `run` (first 0.2 s after the chapter reaches the running scene) by the tables;
// - the two-person talk, the close-up layer (priority INT_MIN + 1) with its full-screen tap catcher,
//   the finger and "点击继续" above it (z 99), which show only while a tap is expected
//   (`setFingerVisible` / `setFingerUnvisible` switch the tap catchers with them);
// - the skip ("跳过", hidden until the talk starts) with its confirmation, and the end.
//
// Steps are scheduled on the layer by name, once: scheduling a step that is already waiting leaves
// it waiting as it was, and steps due in the same frame run in the order their schedules were made.
// Removing the layer ends them all. The chapter's own touch handler (INT_MIN + 2, swallowing) is
// the layer's touch setting: it is registered while the layer is on the running scene, so a chapter
// that leaves the scene by any road leaves no handler behind. Main thread only.
#include <json/json.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Layer.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "story/ChapterScript.h"

namespace story {

class ChapterLayer : public engine::LayerColor {
public:
    ~ChapterLayer() override;

    // The chapter takes every touch that reaches its handler.
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    engine::Node* touchTargetAt(const engine::Point&) override { return this; }

    // The typewriter.
    void writeTipsPara(engine::Node* label, const std::string& text);
    void writeTipsDelay();
    void writeTips();
    // The 1.0 s tick.
    void run();
    // Opens the two-person talk: the skip and the background show, the title and the intro lines go,
    // talk index 1, the first talk state.
    void startTalk();
    void setFingerVisible();
    void setFingerUnvisible();
    // Moves the tap prompt: "点击继续" centred at (x, y) in design units, the finger 50 above it,
    // bobbing from there.
    void placePrompt(float x, float y);
    // A tap (the full-screen buttons, a chapter's own buttons; null from the skip): by the state.
    void onClick(engine::Ref* sender);
    // "跳过": the confirmation tip. Its "确定" skips: the tip goes, the last state, the end.
    void skipConfirm();
    void skip();

    int getNumber() const { return script_.number; }
    int getState() const { return state_; }
    int getTalkIndex() const { return talkIndex_; }
    bool isTyping() const { return typing_; }
    const std::string& getTypedText() const { return typedText_; }
    int getCharacterCount() const { return characterCount_; }
    engine::Node* getTargetLabel() const { return target_; }
    const std::string& getKeyText() const { return keyText_; }
    const Json::Value& getDialogue() const;
    const ChapterScript& getScript() const { return script_; }

    ui::ImageView* getBackground() const { return background_; }
    engine::Node* getTitle() const { return title_; }
    const std::vector<engine::Node*>& getIntroLabels() const { return introLabels_; }
    ui::Layout* getTalkLayout() const { return talkLayout_; }
    engine::Node* getSecretaryLabel() const { return secretaryLabel_; }
    engine::Node* getPlayerLabel() const { return playerLabel_; }
    ui::Layout* getCloseUpLayer() const { return closeUpLayer_; }
    ui::ImageView* getCloseUpPortrait() const { return closeUpPortrait_; }
    engine::Node* getCloseUpLabel() const { return closeUpLabel_; }
    ui::Button* getCloseUpButton() const { return closeUpButton_; }
    engine::Sprite* getFinger() const { return finger_; }
    engine::Node* getContinueLabel() const { return continueLabel_; }
    ui::Layout* getSkipPanel() const { return skipPanel_; }
    engine::Menu* getSkipMenu() const { return skipMenu_; }

    // The text a label of the chapter shows (game-font or bitmap-font label); "" for anything else.
    static std::string labelText(const engine::Node* label);
    static void setLabelText(engine::Node* label, const std::string& text);

    static constexpr int kTouchPriority = INT_MIN + 2;
    static constexpr int kOverlayPriority = INT_MIN + 1;
    static constexpr const char* kSheet = "my.plist";
    static constexpr const char* kEndTip = "使用俱乐部中的转会名单功能查看哪些球员可以转入我们俱乐部。";

    const char* getTypeName() const override { return "ChapterLayer"; }

protected:
    explicit ChapterLayer(ChapterScript script);

    // The build every chapter starts with: its touch handler (INT_MIN + 2, swallowing), the sprite
    // sheet, the dialogue table, the opaque black colour layer, state 1, the status key true, the
    // background (hidden), the title fading in over 1.0 s, the empty intro labels and the tick.
    // False only when the colour layer cannot be initialised.
    bool initChapter();
    // The close-up layer, hidden, with the finger and the continue label (z 99).
    void initOneboyTalkLayer();
    // The red skip panel and its menu, hidden.
    void initSkip();

    // Named steps: a chapter's own, besides the engine's ("startTalk", "setFingerVisible",
    // "writeTipsDelay" and the close-ups of the table).
    void addStep(const std::string& name, std::function<void()> step);
    // Runs the step once, `delay` seconds from now (unless it is already waiting).
    void scheduleStep(const std::string& name, float delay);
    void runStep(const std::string& name);

    // Back to the talk after a close-up (the tap of a waiting state).
    void resumeTalk(int talkIndex, int nextState);
    void playCloseUp(const CloseUp& closeUp);
    // The chapter's colour becomes black with that alpha over the 720 x 1200 frame.
    void dimTo(uint8_t alpha);
    void setPortrait(const std::string& frame);
    // A label in the chapter's text style.
    engine::Node* makeTalkLabel();

    // The end of chapters two to four: everything hidden, the layer transparent, then `leave`, then
    // the closing tip.
    virtual void end();
    // What every end does last: "statues" in memory, the status key false, "a011" sent without a
    // wait, the touch handler withdrawn, the layer removed from its parent.
    void leave(int statues);

    // Moves the chapter to `state` (one of its script's states, or kWaitingState).
    void setState(int state) { state_ = state; }

    ChapterScript script_;
    int talkIndex_ = 0;
    std::string keyText_;
    std::shared_ptr<const Json::Value> dialogue_;
    bool typing_ = false;
    std::string typedText_;
    int characterCount_ = 0;
    engine::Node* target_ = nullptr;

    ui::ImageView* background_ = nullptr;
    engine::Node* title_ = nullptr;
    std::vector<engine::Node*> introLabels_;
    ui::Layout* talkLayout_ = nullptr;
    engine::Node* secretaryLabel_ = nullptr;
    engine::Node* playerLabel_ = nullptr;
    ui::Layout* closeUpLayer_ = nullptr;
    ui::ImageView* closeUpPortrait_ = nullptr;
    engine::Node* closeUpLabel_ = nullptr;
    ui::Button* closeUpButton_ = nullptr;
    engine::Sprite* finger_ = nullptr;
    engine::Node* continueLabel_ = nullptr;
    ui::Layout* skipPanel_ = nullptr;
    engine::Menu* skipMenu_ = nullptr;
    // A chapter's own full-screen tap catcher, switched with the prompt (chapters one and two).
    ui::Widget* maskButton_ = nullptr;

private:
    int state_ = 0;

    void buildTalkLayout();
    const TalkState* talkState(int state) const;
    std::map<std::string, std::function<void()>> steps_;
};

// Small builders the chapters share (positions in design units through Global::bhpz).
engine::Point at(float x, float y);
// A label of the game font ("fonts/font.ttf").
ui::Label* plainLabel(const std::string& text, float fontSize);
// A picture file or sheet frame as an image widget.
ui::ImageView* picture(const std::string& name, ui::TextureResType type, const engine::Point& position,
                       float scale = 1.0f);
// The finger's bob: moving by `drop` while turning `degrees` in 0.2 s, then back, forever.
engine::Action* fingerBob(float drop, float degrees);
// A transparent full-screen button (720 x 1200 at the centre), touch off.
ui::Button* fullScreenButton();

}  // namespace story
