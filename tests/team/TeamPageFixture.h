#pragma once
// Screen tests of the team tab's sub-pages: the tab pages' hub tree and server double, players
// stored with the values a test names, the stored line-up, the team page in front as the hub puts
// it there, and sub-frame steps of the virtual clock for the click windows.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Classes/Util/PageKit/HubTags.h"
#include "platform/engine/Clock.h"
#include "team/TeamMainLayer.h"
#include "tests/support/TabPageFixture.h"

namespace teamtest {

// The card view's tag on the running scene (the list page opens it there).
namespace tags {
constexpr int kCardView = 305;
}  // namespace tags

// One player as a test stores it.
struct Player {
    explicit Player(std::string playerID = "") : id(std::move(playerID)) {}
    std::string id;
    int position = 1;
    int playerClass = 1;
    int offense = 50;
    int defense = 40;
    float sportLife = 0.5f;
    int level = 1;
    int experience = 1;
    int avatar = 1;
    int playerType = 1;
    std::string name;  // "N" + id when empty
    std::string comment;
    int offenseQuality = 3;
    int defenseQuality = 2;
    int goals = 0;
    int played = 0;
};

class TeamPageTest : public tabtest::TabPageTest {
protected:
    static void store(const Player& p) {
        Card card;
        card.playerID = p.id;
        card.playerName = p.name.empty() ? "N" + p.id : p.name;
        card.position = p.position;
        card.playerClass = p.playerClass;
        card.offense = p.offense;
        card.defense = p.defense;
        card.sportLife = p.sportLife;
        card.playerLevel = p.level;
        card.experience = p.experience;
        card.avtaorID = p.avatar;
        card.playerType = p.playerType;
        card.playerComment = p.comment;
        card.offenseQuality = p.offenseQuality;
        card.defenseQuality = p.defenseQuality;
        card.goalTimes = p.goals;
        card.playedTimes = p.played;
        CardDao::saveCard(&card);
    }
    // `count` players "<prefix>1" ... of one position.
    static void storeMany(const std::string& prefix, int count, int position = 1) {
        for (int i = 1; i <= count; ++i) {
            Player p;
            p.id = prefix + std::to_string(i);
            p.position = position;
            store(p);
        }
    }
    // Config "crew" with the ids at keys "1", "2", ...
    static void setCrew(const std::vector<std::string>& ids) {
        Json::Value crew(Json::objectValue);
        for (size_t i = 0; i < ids.size(); ++i) crew[std::to_string(i + 1)] = ids[i];
        ConfigDao::setString("crew", json::write(crew));
    }

    // The team page in front, as the hub's team tab puts it there.
    TeamMainLayer* openTeamPage() {
        TeamMainLayer* page = addPage(TeamMainLayer::create(), hub::kTeamPage);
        page->show(nowLayer);
        nowLayer = hub::kTeamPage;
        pass(0.3);
        return page;
    }

    template <typename Page>
    Page* hubPage(int tag) const {
        return dynamic_cast<Page*>(hubChild(tag));
    }

    // Moves the virtual clock without a frame (for click windows in milliseconds).
    static void advanceMs(int ms) { engine::Clock::advanceMicros(static_cast<int64_t>(ms) * 1000); }

    // The texts of every tip on the scene, oldest first.
    std::vector<std::string> tipTexts() const {
        std::vector<std::string> out;
        for (UtilTips* tip : tips()) out.push_back(tip->getTipLabel() ? tip->getTipLabel()->getString() : "");
        return out;
    }
    void closeTips() {
        for (UtilTips* tip : tips()) tip->removeFromParent();
    }

    // The request lines of a code, body included.
    std::vector<std::string> requestLines(const std::string& code) const {
        std::vector<std::string> lines;
        for (const std::string& line : server->requests())
            if (line.compare(0, code.size(), code) == 0) lines.push_back(line);
        return lines;
    }
    // The parsed body of the last request of a code (null when there is none).
    Json::Value lastBody(const std::string& code) const {
        const std::vector<std::string> lines = requestLines(code);
        Json::Value body;
        if (!lines.empty()) json::parse(lines.back().substr(4), body);
        return body;
    }

    static Json::Value parsed(const std::string& text) {
        Json::Value value;
        EXPECT_TRUE(json::parse(text, value)) << text;
        return value;
    }

    bool widgetTouch(int hubTag) const {
        auto* widget = dynamic_cast<ui::Widget*>(hubChild(hubTag));
        return widget && widget->isTouchEnabled();
    }
};

}  // namespace teamtest
