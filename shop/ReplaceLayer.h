#pragma once
// The replacement page (hub tag 402, opened by the shop page and by the new-player view): three blue
// substitutes for one blue card with better qualities, or two purple ones for one purple card, the
// new card at the position the user picks. Only players of the chosen class above level 19 and
// outside the starting eleven can be given; the pick dialog `ReplaceChoosePlayerLayer` offers only
// those. The page sends "p002" {"p": "['a','b','c']", "s": position 1-4, "t": 1 blue or 2 purple}
// under the overlay (checked every 1.0 s, given up silently at the 7th check); on 0 the given cards
// leave the card table and the new-player view (tag 407) takes this page's place.
//
// The starting eleven comes from config "crew" once, when the page is made; without a readable line-up
// nobody is excluded. After a request that fails the page keeps its chosen cards, but its chosen count
// stays 0 until the dialog's OK or a class switch counts them again.
#include <string>
#include <utility>
#include <vector>

#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "Classes/Util/ReplyWait.h"
#include "data/Card.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class ReplaceLayer : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(ReplaceLayer)
    bool init() override;

    void moveSelectedImg(engine::Node* sender);
    void toggleView(bool blue);
    void choosePlayer(engine::Node* sender);
    void start(engine::Node* sender);
    void sendCmd();
    // Shows the chosen cards in the slots of the class and counts them.
    void updateView();
    void back(engine::Node* sender);

    // The substitutes chosen so far, in the order chosen (the pick dialog adds and removes them).
    const CardArray& getChosenCards() const { return chosenCards_; }
    void choose(CardRef card) { chosenCards_.push_back(std::move(card)); }
    // Takes the first chosen card of the player out; nothing when none is chosen.
    void unchoose(const std::string& playerId);

    // The starters' ids as the card queries take an exclusion list ("'a','b',..."; "" for none).
    std::string excludedText() const;
    const std::vector<std::string>& getExcludedStarters() const { return excludedStarters_; }
    int getClass() const { return clz_; }
    int getPlayerPosition() const { return position_; }
    const std::string& getChosenIdsText() const { return chosenIdsText_; }
    int getChosenCount() const { return chosenCount_; }
    // The most cards the class takes: 3 blue, 2 purple.
    int slotsOfClass() const { return clz_ == kBlue ? 3 : 2; }
    const char* getTypeName() const override { return "ReplaceLayer"; }

    static constexpr int kBlue = 3;
    static constexpr int kPurple = 4;
    static constexpr int kClassHighlightTag = 25;
    static constexpr int kPositionHighlightTag = 26;
    static constexpr int kBlueClassTag = 27;
    static constexpr int kPurpleClassTag = 28;
    static constexpr int kFirstPositionTag = 29;  // 29 to 32: forward, midfield, defence, goalkeeper
    static constexpr int kOkTag = 2002;
    static constexpr int kBackTag = 2001;
    static constexpr const char* kNoneFitText = "没有符合条件的球员";
    static constexpr const char* kBlueConfirmText =
        "将消耗所选的3张蓝色卡片以获取1张有更好素质的蓝色球员卡，确认置换？";
    static constexpr const char* kPurpleConfirmText =
        "将消耗所选的2张紫色卡片以获取1张指定位置的紫色球员卡，确认置换？";
    static constexpr const char* kBlueRewardText = "将获得 1 张有更好素质的蓝色球员卡";
    static constexpr const char* kPurpleRewardText = "将获得 1 张有更好素质的紫色球员卡";

    // Slot k of a class: head and label tags, x.
    struct Slot {
        int head;
        int frame;
        int label;
        float x;
    };
    static const std::vector<Slot>& slotsOf(int playerClass);

protected:
    ReplaceLayer() = default;

private:
    void receiveData(const ReplyWait::Result& result);
    void putUpTip(const std::string& text, bool withCancel);

    ui::ImageView* classHighlight_ = nullptr;
    ui::ImageView* positionHighlight_ = nullptr;
    ui::Label* colourWord_ = nullptr;
    ui::Label* countFigure_ = nullptr;
    ui::Label* rewardLine_ = nullptr;
    std::vector<std::string> excludedStarters_;
    int clz_ = kBlue;
    int position_ = 1;
    std::string chosenIdsText_;
    int chosenCount_ = 0;
    tabpage::KeptTip tip_;
    CardArray chosenCards_;
};
