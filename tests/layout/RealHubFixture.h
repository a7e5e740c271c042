#pragma once
// The real hub with its real pages, as a player enters it: a club with enough of everything, the
// sheets the launch loads (so pictures have the sizes a player sees), a Wednesday afternoon on the
// device (every match mode open), the game link on a game-server double, and the hub's entry and
// the home page's start passed.
#include <ctime>
#include <string>

#include "app/GameApplication.h"
#include "platform/engine/NodeView.h"
#include "scenes/hub/Manage.h"
#include "tests/support/TabPageFixture.h"

namespace layouttest {

class RealHubTest : public tabtest::TabPageTest {
protected:
    void SetUp() override {
        TabPageTest::SetUp();
        // What the launch sets for the 720 x 1200 window.
        gameScale = 1.0f;
        pointZ = engine::Point(0, 0);
        pointC = engine::Point(360, 600);
        setHubClub();
        struct tm local {};
        local.tm_year = 2027 - 1900;
        local.tm_mday = 6;
        local.tm_hour = 15;
        local.tm_isdst = -1;
        engine::Clock::setSeconds(static_cast<int64_t>(mktime(&local)));
        GameApplication::loadSpriteSheets();
        driver.run(Manage::scene());
        pass(1.0);  // the entry, the shop page at 0.5 s, the tab bar's touch turned on
    }

    // The visible node under `root` showing the picture.
    static engine::Node* withPicture(engine::Node* root, const std::string& picture) {
        for (const engine::NodeEntry& e : engine::viewNodes(root)) {
            if (e.picture == picture) return e.node;
        }
        return nullptr;
    }
    static engine::Point centre(engine::Node* node) {
        const engine::Rect box = node->worldBoundingBox();
        return {box.midX(), box.midY()};
    }
};

}  // namespace layouttest
