#pragma once
// The sponsor page of the hub (tag 203): a list of what sponsors pay the club (daily gifts, the
// league promotion gift, the milestone rewards for league wins, goals and winning streak, the road
// campaign's stage rewards), the rewards the club may claim now (sponsorInfo "sps") first and in
// green, the others below in red as "不可领取". Milestone rows offer the next level, read from the
// counters sponsorInfo "s" holds when the page is built. Opened by the club page (returning to it)
// and by the home tab's sponsor entry (maker argument 100: returning to the home page).
//
// Touching a claimable row claims it with "x002" {"sps": id}; on 0 the sponsor list is asked again
// with "x001" under the same overlay and the same time limit (12 checks of 0.5 s for both), then the
// page names what was received and replaces itself by a fresh page built from the new list. Row 103
// (action points refilled) is refused without a request while the action points are full. Clicks
// within 1000 ms of the last accepted one are ignored.
#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/ReplyWait.h"
#include "platform/ui/Button.h"
#include "platform/ui/ListView.h"

class SponsorLayer : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(SponsorLayer)
    bool init() override;

    // The claimable ids and the counters from sponsorInfo.
    void initSponsor();
    bool findSponsor(int id) const;
    void initSponsorList();
    // Click of a row (its tag is the sponsor id) and of the back button (tag 2001).
    void onClickSponsor(engine::Node* sender);

    // The page the back button returns to: 200 the club page (the default), 100 the home page.
    int returnTo = 200;

    const std::vector<int>& getSponsorIds() const { return sponsorIds_; }
    ui::ListView* getSponsorList() const { return sponsorList_; }
    // The row of a sponsor id, or null when it is not listed.
    ui::Button* getRow(int id) const;
    int getClaimedId() const { return claimedId_; }
    const char* getTypeName() const override { return "SponsorLayer"; }

    static constexpr int kBackButton = 2001;
    static constexpr int kHighlightOffset = 1000;

    // What the row of an id says (description and title), from the counters given; empty texts for
    // an id the page does not know.
    struct RowTexts {
        std::string icon;
        std::string description;
        std::string title;
    };
    static RowTexts rowTexts(int id, const Json::Value& counters);
    // The notice after a claim of `id`, with the counters as they were before the claim.
    static std::string claimMessage(int id, const Json::Value& counters);

protected:
    SponsorLayer() = default;

private:
    bool listed(int id) const;
    ui::Button* buildRow(int id, bool claimable);
    void claim(int id);
    void receiveClaim(const ReplyWait::Result& result);
    void receiveList(const ReplyWait::Result& result);
    void back();

    std::vector<int> sponsorIds_;
    Json::Value sponsorCounters_;
    ui::ListView* sponsorList_ = nullptr;
    int claimedId_ = 0;
    uint32_t lastClickTime_ = 0;
};
