#pragma once
// Screen tests of the club tab's sub-pages and overlays: the hub tree of TabPageTest with the club
// page (200) in front, offers stored as the scout and transfer-list replies store them, and finders
// for the pages and overlays by their places.
#include <gtest/gtest.h>

#include <string>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PopupParts.h"
#include "Classes/Util/UtilTips.h"
#include "club/ClubMainLayer.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "data/TransferCard.h"
#include "data/TransferCardDao.h"
#include "platform/engine/Clock.h"
#include "platform/engine/UserDefault.h"
#include "tests/support/TabPageFixture.h"

namespace clubtest {

class ClubPageTest : public tabtest::TabPageTest {
protected:
    // A fixed local time, so that hours left read the same on every run.
    static constexpr int kNow = 1800000000;

    void SetUp() override {
        TabPageTest::SetUp();
        // A test that starts again within itself (TearDown, SetUp) keeps its database directory.
        TransferCardDao::deleteAll();
        CardDao::deleteAll();
        ConfigDao::deleteAll();
        engine::Clock::setSeconds(kNow);
        // This launch has read its weekly report already: no "a014" in these tests.
        engine::UserDefault::getInstance()->setIntegerForKey("readWeeklyReports", 1);
        // The local scout's time is known (at home), so no page asks for it on its own.
        status["scoutTtl"] = kNow;
        clubInfo["maxTeamMemberCount"] = 25;
    }

    // The club page in front of the hub, as the club tab leaves it.
    ClubMainLayer* openClubPage() {
        ClubMainLayer* page = addPage(ClubMainLayer::create(), hub::kClubPage);
        page->show(nowLayer);
        nowLayer = hub::kClubPage;
        pass(0.3);
        return page;
    }

    // An offer as the reply handlers store it: expiring `seconds` from now.
    static TransferCardRef storeOffer(const std::string& playerID, int seconds = 3600, int playerClass = 1,
                                      int attack = 100, int defence = 100) {
        TransferCard offer;
        offer.playerID = playerID;
        offer.playerName = "名" + playerID;
        offer.playerLevel = 7;
        offer.offense = attack;
        offer.defense = defence;
        offer.offenseQuality = 3;
        offer.defenseQuality = 4;
        offer.playerClass = playerClass;
        offer.position = 2;
        offer.experience = 900;
        offer.ttl = kNow + seconds;
        offer.avtaorID = 5;
        offer.sportLife = 0.5f;
        offer.playerType = 2;
        offer.playerComment = "简介" + playerID;
        TransferCardDao::saveTransferCard(&offer);
        return TransferCardDao::getTransferCardById(playerID);
    }

    // `n` cards in the squad.
    void fillSquad(int n) {
        for (int i = 0; i < n; ++i) storeCard("squad" + std::to_string(i));
    }

    engine::Node* runningChild(int tag) const { return driver.scene()->getChildByTag(tag); }
    template <typename T>
    T* runningAs(int tag) const {
        return dynamic_cast<T*>(runningChild(tag));
    }
    template <typename T>
    T* hubAs(int tag) const {
        return dynamic_cast<T*>(hubChild(tag));
    }
    // The hub's top-bar area and tab bar take touches.
    bool barsTouchable() const {
        auto* area = dynamic_cast<ui::Widget*>(hubChild(hub::kTopBarAreaTag));
        auto* bar = dynamic_cast<ui::Widget*>(hubChild(hub::kMenuBarTag));
        return area && bar && area->isTouchEnabled() && bar->isTouchEnabled();
    }
    bool barsLocked() const {
        auto* area = dynamic_cast<ui::Widget*>(hubChild(hub::kTopBarAreaTag));
        auto* bar = dynamic_cast<ui::Widget*>(hubChild(hub::kMenuBarTag));
        return area && bar && !area->isTouchEnabled() && !bar->isTouchEnabled();
    }
    // The request lines of a code, in order.
    std::vector<std::string> linesOf(const std::string& code) const {
        std::vector<std::string> lines;
        for (const std::string& line : server->requests())
            if (line.compare(0, code.size(), code) == 0) lines.push_back(line);
        return lines;
    }
    void tapTipOk() {
        UtilTips* tip = lastTip();
        ASSERT_NE(tip, nullptr);
        ASSERT_TRUE(driver.tap(tip->getOkButton()));
    }
    void tapTipCancel() {
        UtilTips* tip = lastTip();
        ASSERT_NE(tip, nullptr);
        ASSERT_TRUE(driver.tap(tip->getCancelButton()));
    }
};

}  // namespace clubtest
