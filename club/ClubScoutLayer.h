#pragma once
// The scout page of the club tab (hub tag 205): three scouts, each a picture that sends it out with
// "s004" {"level": n}.
//
// | scout     | level | price (app/RuleTables.h)  | brings back                      |
// |-----------|-------|---------------------------|----------------------------------|
// | local     | 1     | free, no confirmation     | one player; then away a while    |
// | ordinary  | 2     | `cashUseScoutOrdinary`    | one player                       |
// | star      | 3     | `cashUseScoutStar`        | eleven players                   |
//
// The local scout's return time is status "scoutTtl" (local seconds); a countdown "下次可用：h：m：s"
// shows while it is away (1 s ticks, the first 0.5 s after opening), and pressing the local scout
// meanwhile shows when it returns. A paid scout with too few coupons offers the coupon shop
// ("RechargeLayer", hub tag 405, returning to this page). On "s004" 0 the page charges the paid
// scouts in clubInfo (and the stored "clubInfo"), asks for the local scout's new return time after
// a local scout ("s016", not waited for), locks the hub's top bar and tab bar, and opens the result:
// the offer viewer for one player, the star result list for eleven. The result overlay makes the
// page touchable again when it closes.
//
// The page keeps no click time: every press turns its touch off until the step ends. Its `init` sets
// `nowLayer` to 405, the coupon shop it may open; the back button sets 200.
#include <string>

#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "Classes/Util/ReplyWait.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

class ClubScoutLayer : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(ClubScoutLayer)
    bool init() override;

    void updateTtl(float dt);
    void onClickClubScout(engine::Node* widget);
    // OK of the confirmation: the scout goes out.
    void onClickToScout();
    // OK of the coupon-shortage tip: the coupon shop.
    void onClickToShop();
    // Cancel of a scout tip.
    void closeTip();

    int getScoutLevel() const { return scoutLevel_; }
    ui::Label* getCountdownLabel() const { return countdownLabel_; }
    engine::Sprite* getCoverImage() const { return coverImage_; }
    UtilTips* getTip() const { return tip_.get(); }
    const char* getTypeName() const override { return "ClubScoutLayer"; }

    enum Tag { kLocalScout = 1001, kOrdinaryScout = 1002, kStarScout = 1003, kBackButton = 3001 };

protected:
    ClubScoutLayer() = default;

private:
    void sendScout();
    void receiveScoutResult(const ReplyWait::Result& result);
    void toScoutResult();
    void showShortageTip();
    void showConfirmation(const std::string& text);
    void showCooldownTip();
    void back();
    // Seconds until the local scout is back (status "scoutTtl" minus now; 0 without a time).
    static int secondsLeft();

    int scoutLevel_ = 0;
    engine::Sprite* coverImage_ = nullptr;
    ui::Label* countdownLabel_ = nullptr;
    int hours_ = 0;
    int minutes_ = 0;
    int seconds_ = 0;
    tabpage::KeptTip tip_;
};
