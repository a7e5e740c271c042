#pragma once
// The hub's shop tab page (tag 400): the club's VIP state and its bone-age and insight card counts,
// the entries of the development pages (study abroad, replacement, inheritance) and of the coupon
// and item shops, and the refill of the club's action points for coupons ("a002").
//
// The refill price depends on how many refills the account bought today and on VIP (the rule and its
// prices are `apRefillsAtBasePrice`, `cashUseApRefill` and `cashUseApRefillLater` of
// app/RuleTables.h). The count is
// kept per account in the user defaults "apBuyTimes_<uuid>" with the date it counts for in
// "apBuyDays_<uuid>", stored as year x 1000 + day of the year (local time); any other stored date,
// also the day-of-year-only values of earlier versions (366 or less), starts the count again.
#include <functional>
#include <string>

#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/TabPageParts.h"

class ShopMainLayer : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(ShopMainLayer)
    bool init() override;
    // The slide over page `previousTag`, background 1004, highlight 1014, then the shown values.
    void show(int previousTag) override;
    void shopInfoUpdate();

    void abroad(engine::Node* sender);
    void replace(engine::Node* sender);
    void inherit(engine::Node* sender);
    void recharge(engine::Node* sender);
    void item(engine::Node* sender);
    void buyAp(engine::Node* sender);
    // OK of the coupon-shortage tip.
    void recharge4Ap();
    // OK of the refill question.
    void sendCmd();

    // Today's date in the stored form: (year) x 1000 + day of the year 1-366, local time of the clock.
    static int todayKey();
    // The refills counted for today: the stored count when the stored date is today, else 0.
    static int refillsToday(const std::string& uuid);
    // The refill price in stored coupon units for a count of refills bought today and the VIP seconds.
    static int refillPrice(int boughtToday, int vipttl);

    const char* getTypeName() const override { return "ShopMainLayer"; }

    static constexpr int kVipTag = 10001;
    static constexpr int kAgeTag = 10002;
    static constexpr int kIqTag = 10003;
    static constexpr const char* kTimesPrefix = "apBuyTimes_";  // + config "uuid"
    static constexpr const char* kDaysPrefix = "apBuyDays_";    // + config "uuid"

protected:
    ShopMainLayer() = default;

private:
    void openPage(const hub::PageName& name, int tag);
    void putUpTip(const std::string& text, bool withCancel, std::function<void()> onOk);
    void receiveData(int code);

    tabpage::KeptTip tip_;
    int shownVipTtl_ = -1;
    int shownAgeCount_ = -1;
    int shownIqCount_ = -1;
    tabpage::ClickGate clicks_;
};
