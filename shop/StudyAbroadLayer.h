#pragma once
// The study-abroad page (hub tag 401, opened by the shop page): one chosen player goes abroad for
// coupons and comes back with better attributes. A trip costs `abroadCost` by the trips the player has
// made (880 stored units, shown 8800, from the tenth on); the page checks the club's coupons, asks,
// sends "s009" {"pid": id} under the overlay (checked every 1.0 s, given up silently at the 7th
// check) and on 0 shows the player's new record with a report of how attack, attack quality, defence
// and defence quality changed. The player is chosen in `AbroadChoosePlayerLayer` (every player). The
// page plays no click sound and ignores no repeated click (the overlay covers the wait).
#include <string>
#include <utility>

#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "Classes/Util/ReplyWait.h"
#include "data/Card.h"
#include "shop/DevelopmentParts.h"

class StudyAbroadLayer : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(StudyAbroadLayer)
    bool init() override;

    void choosePlayer(engine::Node* sender);
    // The chosen player, with the price of his next trip or, after a trip, the report.
    void updateView();
    void start(engine::Node* sender);
    void sendCmd();
    void back(engine::Node* sender);

    // The chosen player (the picker sets it).
    void setPlayer(CardRef card) { player_ = std::move(card); }
    const CardRef& getPlayer() const { return player_; }

    // The price of the next trip of a player, in stored coupon units.
    static int tripCost(const Card& card);
    bool isReturned() const { return returned_; }
    const shop::Flash& getFlash() const { return flash_; }
    const char* getTypeName() const override { return "StudyAbroadLayer"; }

    // Children by tag.
    static constexpr int kNameTag = 20;
    static constexpr int kHeadTag = 21;
    static constexpr int kBorderTag = 22;
    static constexpr int kFireTag = 23;
    static constexpr int kLevelTag = 24;  // 24 to 29: level, experience, position, type, both qualities
    static constexpr int kNextLevelBarTag = 30;
    static constexpr int kNeededTag = 31;
    static constexpr int kCareerBarTag = 32;
    static constexpr int kPhaseTag = 33;
    static constexpr int kAttackBarTag = 34;
    static constexpr int kAttackTag = 35;
    static constexpr int kAttackBonusTag = 37;
    static constexpr int kDefenceBarTag = 38;
    static constexpr int kDefenceTag = 39;
    static constexpr int kDefenceBonusTag = 41;
    static constexpr int kLineTag = 42;
    static constexpr int kBackTag = 2001;
    static constexpr const char* kReturnedText = "留学归来，球员属性得到提升。";

protected:
    StudyAbroadLayer() = default;

private:
    void putUpTip(const std::string& text, bool withCancel);
    void receiveData(const ReplyWait::Result& result);
    void endWait();
    // Back to the state without a player: "no_head.png" and "未知" everywhere.
    void showNoPlayer();
    void setLabel(int tag, const std::string& text);
    void setBar(int tag, float maximum, float value);

    tabpage::KeptTip tip_;
    bool returned_ = false;
    std::string headPath_;
    shop::Flash flash_;
    CardRef player_;
};
