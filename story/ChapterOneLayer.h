#pragma once
// Chapter one of the story tutorial (hub child 601), the first chapter of a new club ("statues"
// 1000): two typed tag lines, six newspapers telling how the club fell, a phone call from the old
// chairman's secretary, then, over the real home tab, her tips in the home tab's bubble (`status`
// "newTip" and "newTips") and a dark mask with a hole over one home control at a time. The mask's
// highlight over the league button opens the match set-up dialog in tutorial mode for the club's
// first league match (after loading the league schedule when it is not loaded). The match scene
// replaces the hub; the new hub makes the chapter again, which sees "chapterOneGameOver" and goes on
// after the match: the post-match close-up, a tour of the top bar and the sponsors, the end
// ("statues" 1001, the match speed back to 1). It has no skip and no closing tip.
//
// The pre-match dialog reaches the chapter through hub::ChapterOneHook: its close calls
// `matchUpEnd`, which also brings the chapter's touch handler back when the dialog had taken it.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layout.h"
#include "scenes/hub/ChapterOneHook.h"
#include "story/ChapterLayer.h"
#include "story/HoleMask.h"

class ChapterOneLayer : public story::ChapterLayer, public hub::ChapterOneHook {
public:
    ENGINE_CREATE_FUNC(ChapterOneLayer)
    bool init() override;

    // The part after the match: from the tick in state 7, or from the pre-match dialog's close.
    void matchUpEnd() override;
    // The mask's highlight over the league button: the dialog at once when the league schedule is
    // loaded ("schedule_init" non-zero), else after a "g002" reply with code 0.
    void startMatchUp();

    void setNewspapers();
    void initMask();
    void setLayoutPosition(const story::Hole& hole);
    void maskStart();
    // Puts the title at the centre with a new text, transparent and visible (an action call-back).
    void changeText(engine::Node* node, const std::string& text);

    const std::vector<ui::ImageView*>& getNewspapers() const { return newspapers_; }
    ui::Layout* getMask() const { return mask_; }
    ui::Button* getHighlight() const { return highlight_; }
    engine::Sprite* getMaskFinger() const { return maskFinger_; }
    ui::Button* getMaskButton() const { return maskButtonWidget_; }
    ui::Layout* getBottomPanel() const { return bottomPanel_; }
    const story::HoleMask* getHoleMask() const { return holes_.get(); }

    static story::ChapterScript script();
    // The secretary's tips and the newspapers' lines that name the club.
    static std::string signatureTip(const std::string& clubName);
    static std::string clubLine(const std::string& clubName, const char* rest);

    static constexpr int kDialogZ = 50;
    static constexpr int kDialogTag = 103;
    static constexpr int kDialogHighlightTag = 19999;

    // The chapter's states, in the order they come (an intro line's state is followed by the next one).
    enum State : int {
        kFirstIntro = 1,        // the first tag line is typed
        kSecondIntro = 2,       // the second tag line is typed
        kIntroShown = 3,        // the newspapers 2 s later (the start after the match too)
        kPhoneCall = 4,         // the call is typed, then the hand-over to the home tab
        kFirstCloseUp = 5,      // the secretary's tips and the first close-up: a tap goes on
        kSecondCloseUp = 6,     // a tap brings the mask over the league button
        kAfterTheMatch = 7,     // the tick plays the close-up after the tutorial match
        kPostMatchCloseUp = 8,  // a tap starts the tour of the home tab
        kTourSponsors = 9,      // the tour's sponsor tip: a tap plays the tour's close-up
        kTourEnd = 10,          // the tour's last tip: a tap plays the last close-up
        kLastCloseUp = 11,      // a tap ends the chapter
    };

    const char* getTypeName() const override { return "ChapterOneLayer"; }

protected:
    ChapterOneLayer();
    void end() override;

private:
    void addTourSteps();
    void addNewspaperSteps();
    void openMatchDialog();
    // A secretary tip in the home tab's bubble.
    void girlTip(const std::string& text);
    // The taps of kFirstCloseUp, kSecondCloseUp and kPostMatchCloseUp: prompt off, close-up away,
    // transparent, a tip, a step later.
    void tipAfterCloseUp(const std::string& tip, const std::string& next);

    std::vector<ui::ImageView*> newspapers_;
    ui::Layout* mask_ = nullptr;
    ui::Button* highlight_ = nullptr;
    engine::Sprite* maskFinger_ = nullptr;
    ui::Button* maskButtonWidget_ = nullptr;
    ui::Layout* bottomPanel_ = nullptr;
    std::unique_ptr<story::HoleMask> holes_;
};
