#pragma once
// The group-league page: a modal layer over the hub (hub layer, z 100, tag 106) with this club's view
// of the weekly round, read from status "groupInfo" when the page opens (the home tab asks "g004",
// and "p003" for the prizes, just before): the state word, the group view (group number, place,
// expected prize, prize pool, matches played and the ranking) or the rules, the sign-up with "g005",
// and the start of a group match through the pre-match dialog. While the round is closed it also
// offers the honour-point prize exchange ("p004"), behind a button that switches between the rules
// and the prizes.
//
// | "ex" | "m" | "a" | state word | body                     | the start button           |
// |------|-----|-----|------------|--------------------------|----------------------------|
// | 1    | 0   | any | 等待开赛   | rules and prize exchange | sign-up prompt             |
// | 1    | 1   | any | 等待开赛   | rules and prize exchange | waiting tip                |
// | 0    | 1   | 1   | 进行中     | group view               | hours, confirmation, start |
// | 0    | 1   | 0   | 进行中     | rules                    | waiting tip                |
// | 0    | 0   | 1   | 报名中     | group view               | sign-up prompt             |
// | 0    | 0   | 0   | 报名中     | rules                    | sign-up prompt             |
//
// Clubs below league level 3 are told they cannot take part. Group play is closed by the server's
// clock in the device's time zone from Tuesday 13:00 to Thursday 14:00 and every day from 13:00 to
// 14:00. The start button and the prize rows share one 1000 ms click window.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/TabPageParts.h"
#include "Classes/Util/UtilLoading.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ListView.h"

class MatchupGroupLayer : public ui::Layout {
public:
    ENGINE_CREATE_FUNC(MatchupGroupLayer)
    ~MatchupGroupLayer() override;
    // Reads the group state and builds the page; always succeeds.
    bool init() override;

    // The start button.
    void onClick();
    // OK of the sign-up prompt: "g005".
    void signGame();
    // OK of the cost confirmation, or the start itself once the confirmation was accepted on this
    // device.
    void startGame();
    // OK of the action-point tip: the shop tab.
    void goShop();
    // OK of the coupon tip: the coupon shop, which comes back to this page.
    void buyCash();
    // The close button (also after a start and on the way to a shop).
    void closeLayer();

    // The prize exchange: the button between rules and prizes, a row's touch and click, the OK of the
    // confirmation.
    void showExchange();
    bool onTouchBegan(ui::Widget* row);
    bool onTouchEnded(ui::Widget* row);
    void onClickExchange(ui::Widget* row);
    void sendExchange();

    // True when the server's clock (device time zone) lies in the closed hours of group play.
    static bool isClosedHours();

    bool isExchangeShown() const { return exchangeShown_; }
    bool isExchangeOpen() const { return exchangeOpen_; }
    bool isSignedUp() const { return signedUp_; }
    bool isInGroup() const { return inGroup_; }
    int getHonour() const { return honour_; }
    ui::Label* getStateLabel() const { return stateLabel_; }
    ui::Label* getSignLabel() const { return signLabel_; }
    ui::Label* getHeaderLabel() const { return headerLabel_; }
    ui::Label* getHonourLabel() const { return honourLabel_; }
    ui::Button* getStartButton() const { return startButton_; }
    ui::Button* getExchangeButton() const { return exchangeButton_; }
    ui::Button* getCloseButton() const { return closeButton_; }
    ui::Layout* getMainPanel() const { return mainPanel_; }
    ui::Layout* getPrizePanel() const { return prizePanel_; }
    engine::Sprite* getTitle() const { return title_; }
    ui::ListView* getRankList() const { return rankList_; }
    ui::ListView* getPrizeList() const { return prizeList_; }
    const std::string& getExchangeBody() const { return exchangeBody_; }
    UtilTips* getTip() const { return tip_.get(); }
    const char* getTypeName() const override { return "MatchupGroupLayer"; }

    static constexpr int kTag = hub::kGroupDialog;
    static constexpr int kZ = hub::kDialogOnHubZ;
    // Prize row i (1-9): the row 10000 + 10 i, its highlight + 1, its name + 2.
    static constexpr int kPrizeRowTag = 10000;
    static constexpr uint32_t kClickWindowMs = 1000;
    // The page's text buffer: 1024 bytes, so a text is cut to 1023 bytes (at a character's end).
    static constexpr size_t kTextBytes = 1024;

protected:
    MatchupGroupLayer() = default;

private:
    void build();
    void buildRules();
    void buildGroupView();
    void buildExchange();
    void addPrizeRow(int key, bool first);
    // Takes a click of the start button or a prize row when the window has passed.
    bool acceptClick();
    // printf rules into the page's text, cut to its buffer.
    std::string text(const char* pattern, ...) __attribute__((format(printf, 2, 3)));
    void receiveSignData(int code);
    void receiveExchangeData(int code);

    bool exchangeShown_ = false;
    uint32_t lastClickTime_ = 0;
    bool exchangeOpen_ = false;
    bool signedUp_ = false;
    bool inGroup_ = false;
    int honour_ = 0;
    tabpage::KeptTip tip_;
    engine::RefPtr<UtilLoading> loading_;
    ui::Label* stateLabel_ = nullptr;
    ui::Label* signLabel_ = nullptr;
    ui::Label* headerLabel_ = nullptr;
    ui::Label* honourLabel_ = nullptr;
    ui::Button* startButton_ = nullptr;
    ui::Button* exchangeButton_ = nullptr;
    ui::Button* closeButton_ = nullptr;
    ui::Layout* mainPanel_ = nullptr;
    ui::Layout* prizePanel_ = nullptr;
    engine::Sprite* title_ = nullptr;
    std::string exchangeBody_;
    ui::ListView* rankList_ = nullptr;
    ui::ListView* prizeList_ = nullptr;
};
