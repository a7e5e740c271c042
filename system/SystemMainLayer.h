#pragma once
// The hub's system tab page (tag 500): the game guide, credits, sound settings, the club statistics
// ("x003", with the friend list "a007" while it is not loaded), the friends list, gift-code
// redemption and quitting the game. The guide, credits, settings and friends pages slide in over
// this page (tags 501-504) and come back to it; the gift-code dialog and the statistics dialog go on
// the running scene; the quit entry shows the quit pop-up.
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/TabPageParts.h"

class SystemMainLayer : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(SystemMainLayer)
    bool init() override;
    // The slide over page `previousTag`, background 1005, highlight 1015.
    void show(int previousTag) override;

    void guide(engine::Node* sender);
    void credits(engine::Node* sender);
    void setting(engine::Node* sender);
    void info(engine::Node* sender);
    void friends(engine::Node* sender);
    void cdkey(engine::Node* sender);
    void exitAppAction(engine::Node* sender);

    const char* getTypeName() const override { return "SystemMainLayer"; }

    static constexpr int kTipTag = 10;

protected:
    SystemMainLayer() = default;

private:
    void openPage(const hub::PageName& name, int tag);
    void receiveClubStatue(int x003, bool answered);

    tabpage::ClickGate clicks_;
};

// A one-button tip with the text on the running scene at z 9999 under `tag`; OK closes it.
void showOneButtonTip(const std::string& text, int tag);
