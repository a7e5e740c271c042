#include "data/Team.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "tests/support/Fixture.h"

namespace {

// A mature player (no phase bonus) of the given position, attack and defence.
CardRef makeCard(const std::string& id, int position, int offense, int defense) {
    CardRef card = engine::makeRef<Card>();
    card->playerID = id;
    card->playerName = id;
    card->position = position;
    card->offense = offense;
    card->defense = defense;
    card->sportLife = 1.0f;
    card->playerClass = 1;
    return card;
}

// Eleven players for formation 0 ("4-4-2"), each in his own position.
CardArray elevenFor442(int offense, int defense) {
    CardArray eleven;
    for (int slot = 1; slot <= 11; ++slot) {
        const int position = Team::lineOfSlot(0, slot);
        eleven.push_back(makeCard("p" + std::to_string(slot), position, offense, defense));
    }
    return eleven;
}

}  // namespace

using testsupport::DbTest;

class TeamTest : public DbTest {
protected:
    // Stores the eleven and a crew text naming them in slot order.
    void storeLineUp() {
        Json::Value crew(Json::objectValue);
        for (size_t i = 0; i < eleven.size(); ++i) {
            CardDao::saveCard(eleven[i].get());
            crew[std::to_string(i + 1)] = eleven[i]->playerID;
        }
        ConfigDao::setString("crew", json::writeCompact(crew));
    }

    CardArray eleven;
};

TEST_F(TeamTest, WorkedExampleOfFormationZero) {
    eleven = elevenFor442(100, 100);
    Team team;
    team.formation = 0;
    // 160, then 160 + 280 = 440, then 440 + 100 = 540, the goalkeeper adds nothing.
    EXPECT_EQ(team.getOffense(eleven), 540);
    // 40, then 40 + 180 = 220, then 220 + 360 = 580, then 580 + 100 = 680.
    EXPECT_EQ(team.getDefense(eleven), 680);
}

TEST_F(TeamTest, SlotsFollowTheFormationTable) {
    // Forwards, midfielders and defenders of every formation; slot 11 is the goalkeeper.
    const int expected[8][3] = {{2, 4, 4}, {3, 3, 4}, {1, 5, 4}, {2, 5, 3},
                                {3, 4, 3}, {1, 6, 3}, {1, 4, 5}, {2, 3, 5}};
    for (int formation = 0; formation < 8; ++formation) {
        int counts[5] = {0, 0, 0, 0, 0};
        for (int slot = 1; slot <= 11; ++slot) ++counts[Team::lineOfSlot(formation, slot)];
        EXPECT_EQ(counts[1], expected[formation][0]) << formation;
        EXPECT_EQ(counts[2], expected[formation][1]) << formation;
        EXPECT_EQ(counts[3], expected[formation][2]) << formation;
        EXPECT_EQ(Team::lineOfSlot(formation, 11), 4);
    }
    EXPECT_EQ(Team::lineOfSlot(8, 1), 0);
    EXPECT_EQ(Team::lineOfSlot(0, 12), 0);
}

TEST_F(TeamTest, PlayerOutOfPositionCountsFourFifths) {
    eleven = elevenFor442(0, 0);
    // A forward with defence 101 in a defender's slot (slot 7): trunc(101 x 0.8) = 80 to the defenders,
    // whose sum 80 gives trunc(80 x 0.9) = 72.
    eleven[6]->position = 1;
    eleven[6]->defense = 101;
    Team team;
    EXPECT_EQ(team.getDefense(eleven), 72);
}

TEST_F(TeamTest, UnknownFormationOrShortListGivesZero) {
    eleven = elevenFor442(100, 100);
    Team team;
    team.formation = 8;
    EXPECT_EQ(team.getOffense(eleven), 0);
    EXPECT_EQ(team.getDefense(eleven), 0);
    team.formation = 0;
    CardArray ten(eleven.begin(), eleven.end() - 1);
    EXPECT_EQ(team.getOffense(ten), 0);
}

TEST_F(TeamTest, GetInfoReadsTheStoredLineUpAndFormation) {
    eleven = elevenFor442(100, 100);
    storeLineUp();
    clubInfo["usedFormation"] = 0;
    Team team;
    team.getInfo();
    EXPECT_EQ(team.formation, 0);
    EXPECT_EQ(team.offense, 540);
    EXPECT_EQ(team.defense, 680);
    EXPECT_EQ(team.offenseText, "540");
    EXPECT_EQ(team.defenseText, "680");

    // Formation 1 ("4-3-3") moves slot 3 to the forwards: a midfielder there counts four fifths.
    clubInfo["usedFormation"] = 1;
    team.getInfo();
    EXPECT_EQ(team.formation, 1);
    // Forwards 100 + 100 + 80 = 280 -> 224; midfielders 300 -> 434; defenders 400 -> 534.
    EXPECT_EQ(team.offense, 534);
}

TEST_F(TeamTest, SoldStarterGivesZeroAndKeepsTheFormation) {
    eleven = elevenFor442(100, 100);
    storeLineUp();
    CardDao::deleteCardById("p5");
    clubInfo["usedFormation"] = 3;
    Team team;
    team.formation = 6;
    team.getInfo();
    EXPECT_EQ(team.offense, 0);
    EXPECT_EQ(team.defense, 0);
    EXPECT_EQ(team.offenseText, "0");
    EXPECT_EQ(team.defenseText, "0");
    EXPECT_EQ(team.formation, 6);
}

TEST_F(TeamTest, NoLineUpGivesZeroTexts) {
    Team team;
    EXPECT_TRUE(team.offenseText.empty());
    team.getInfo();
    EXPECT_EQ(team.offenseText, "0");
    EXPECT_EQ(team.defenseText, "0");
}
