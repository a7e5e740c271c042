#pragma once
// What the screen tests of several tabs share beside the driver: a hub page standing in for one
// built elsewhere, the tips up on the running scene, and the request lines of a code the server
// double has received once the link has run.
#include <string>
#include <vector>

#include "Classes/Util/PageKit/ManageBaseLayer.h"
#include "Classes/Util/UtilTips.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/ScreenDriver.h"

namespace testsupport {

// A hub page standing in for one built elsewhere: what it was made with (`arg`), the pages it was
// shown over and how often its tab bar was shown.
class StandInPage : public ManageBaseLayer {
public:
    ENGINE_CREATE_FUNC(StandInPage)
    void show(int previousTag) override {
        shows.push_back(previousTag);
        ManageBaseLayer::show(previousTag);
    }
    void showMenu() override {
        ++menuShows;
        ManageBaseLayer::showMenu();
    }
    std::vector<int> shows;
    int arg = 0;
    int refreshes = 0;
    int menuShows = 0;

protected:
    StandInPage() = default;
};

// The tips on the running scene, the last added last.
inline std::vector<UtilTips*> tipsOn(const ScreenDriver& driver) {
    std::vector<UtilTips*> found;
    if (!driver.scene()) return found;
    for (engine::Node* child : driver.scene()->getChildren()) {
        if (auto* tip = dynamic_cast<UtilTips*>(child)) found.push_back(tip);
    }
    return found;
}

// The text of the last tip that is up, or "".
inline std::string lastTipText(const ScreenDriver& driver) {
    const std::vector<UtilTips*> up = tipsOn(driver);
    return up.empty() || !up.back()->getTipLabel() ? std::string() : up.back()->getTipLabel()->getString();
}

// The request lines of `code` the double has received, after frames have run the link and the
// double's exchange has had its moment.
inline std::vector<std::string> requestLines(GameServerDouble& server, const std::string& code) {
    pumpFrames(3);
    server.waitForActivity(milliseconds(20));
    pumpFrames(2);
    std::vector<std::string> lines;
    for (const std::string& line : server.requests()) {
        if (line.compare(0, code.size(), code) == 0) lines.push_back(line);
    }
    return lines;
}

}  // namespace testsupport
