#pragma once
// Screen tests of the match-mode pages over the hub (the group league with its prize exchange, the
// road campaign's stages and steps): the tab pages' hub tree and game-server double, the time zone
// held at UTC and the server's clock set to a given weekday and hour, the sheets the pages draw from,
// effects switched on (so click sounds can be counted), the remembered step offset forgotten, and
// stand-ins registered for the coupon shop and the shop tab, recording what they were made with and
// shown over.
#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/PageKit/PageFactory.h"
#include "match/MatchupRoadStepLayer.h"
#include "match/MatchupStartLayer.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Clock.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/UserDefault.h"
#include "tests/support/ScreenChecks.h"
#include "tests/support/TabPageFixture.h"

namespace matchpage {

using testsupport::StandInPage;

// Unix seconds of a UTC date and time.
inline int64_t utc(int year, int month, int day, int hour, int minute = 0) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    return static_cast<int64_t>(timegm(&parts));
}

// Days of the week of January 2024 (the 1st is a Monday).
constexpr int kMonday = 1;
constexpr int kTuesday = 2;
constexpr int kWednesday = 3;
constexpr int kThursday = 4;
constexpr int kFriday = 5;

class MatchPageTest : public tabtest::TabPageTest {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        hadTz_ = tz != nullptr;
        if (hadTz_) savedTz_ = tz;
        setenv("TZ", "UTC0", 1);
        tzset();
        TabPageTest::SetUp();
        pointC = engine::Point(360, 600);
        status["uuid"] = "acct-1";
        engine::UserDefault::getInstance()->setIntegerForKey("sound_effect", 1);
        for (const char* sheet :
             {"button.plist", "title.plist", "icon_road.plist", "icon_sponsor.plist", "game_level.plist",
              "manage.plist", "title_reflection.plist", "progress.plist"})
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        setServerTime(kFriday, 15);
        MatchupRoadStepLayer::lastOffset = MatchupRoadStepLayer::kNoOffset;
        for (const hub::PageName* name : {&pages::kRechargeLayer, &pages::kShopMainLayer}) standIn(*name);
    }

    void TearDown() override {
        TabPageTest::TearDown();
        if (hadTz_) {
            setenv("TZ", savedTz_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    // The server's clock (the device's own, timestampFix 0) at a weekday of the first week of
    // January 2024 and a time.
    static void setServerTime(int weekday, int hour, int minute = 0) {
        timestampFix = 0;
        engine::Clock::setSeconds(utc(2024, 1, weekday, hour, minute));
    }

    // A stand-in registered under a page name; `made[name]` lists the args it was made with.
    void standIn(const hub::PageName& name) {
        const std::string key = name.str();
        hub::PageFactory::add(name, [this, key](int arg) -> engine::Node* {
            made[key].push_back(arg);
            StandInPage* page = StandInPage::create();
            page->arg = arg;
            return page;
        });
    }
    std::vector<int> madeWith(const hub::PageName& name) const {
        auto it = made.find(name.str());
        return it == made.end() ? std::vector<int>() : it->second;
    }

    // The pre-match dialog on the hub layer (tag 103), or null.
    MatchupStartLayer* dialog() const {
        return dynamic_cast<MatchupStartLayer*>(hubChild(MatchupStartLayer::kTag));
    }

    // Click effects played so far.
    static size_t clicks() {
        size_t n = 0;
        for (const std::string& file : engine::AudioEngine::getInstance()->getPlayedEffects())
            n += file == "sound/click.mp3";
        return n;
    }

    // Moves the virtual clock without a frame (for click windows in milliseconds).
    static void advanceMs(int ms) { engine::Clock::advanceMicros(static_cast<int64_t>(ms) * 1000); }

    // The one-button notice (tag 600) on the running scene, or "".
    std::string noticeText() const {
        engine::Node* node = driver.scene() ? driver.scene()->getChildByTag(hub::kNoticeTag) : nullptr;
        auto* tip = dynamic_cast<UtilTips*>(node);
        return tip && tip->getTipLabel() ? tip->getTipLabel()->getString() : std::string();
    }
    void closeTips() {
        for (UtilTips* tip : tips()) tip->removeFromParent();
    }

    // The request lines of a code, body included, and the parsed body of the last one.
    std::vector<std::string> requestLines(const std::string& code) const {
        std::vector<std::string> lines;
        for (const std::string& line : server->requests())
            if (line.compare(0, code.size(), code) == 0) lines.push_back(line);
        return lines;
    }
    // The codes of the requests the double received, in order.
    std::vector<std::string> requestCodes() const {
        std::vector<std::string> codes;
        for (const std::string& line : server->requests()) codes.push_back(line.substr(0, 4));
        return codes;
    }

    std::map<std::string, std::vector<int>> made;

private:
    bool hadTz_ = false;
    std::string savedTz_;
};

}  // namespace matchpage
