/*
 * Checks the storing, changing and querying of cards against a test database by comparing returned
 * ids, fields and raw rows with expected ones. Cards are built from fixed defaults, so a test
 * names just the values it depends on, and a shared squad serves the line-up, query and
 * replacement tests. The line-up is kept as JSON text in the configuration, and the helpers that
 * use it take that text as an argument. Storage order matters in several places, as it settles
 * ties and picks the row when an id occurs twice.
 */
#include "data/CardDao.h"

#include <map>

#include "app/JsonUtil.h"
#include "data/ConfigDao.h"
#include "tests/support/Fixture.h"

namespace {

class CardDaoTest : public testsupport::DbTest {
protected:
    // Tests below count on these defaults: experience 100, two goals and three games are the
    // starting points of the counter and experience checks, and level 30 is high enough for the
    // replacement queries.
    static CardRef make(const std::string& id, int position, int clz, int offense, int defense,
                        int level = 30, float sportLife = 0.9f, int type = 1) {
        CardRef c = engine::makeRef<Card>();
        c->playerID = id;
        c->playerRealID = 1001;
        c->playerName = "球员" + id;
        c->playerLevel = level;
        c->offense = offense;
        c->defense = defense;
        c->offenseQuality = 5;
        c->defenseQuality = 6;
        c->playerClass = clz;
        c->position = position;
        c->experience = 100;
        c->avtaorID = 7;
        c->sportLife = sportLife;
        c->playerType = type;
        c->playerComment = "说明";
        c->abordTimesCount = 1;
        c->goalTimes = 2;
        c->playedTimes = 3;
        return c;
    }
    static void save(const CardRef& c) { CardDao::saveCard(c.get()); }
    static std::vector<std::string> ids(const CardArray& cards) {
        std::vector<std::string> out;
        for (const CardRef& c : cards) out.push_back(c->playerID);
        return out;
    }
    // JsonCpp orders object members by key text, so with eleven slots "10" and "11" are written
    // before "2". A reader has to go by the slot number to give the starters back as s1 to s11.
    static std::string crewOf(const std::vector<std::string>& slots) {
        Json::Value crew(Json::objectValue);
        for (size_t i = 0; i < slots.size(); ++i) crew[std::to_string(i + 1)] = slots[i];
        return json::write(crew);
    }
    // Eleven starters s1..s11 (positions by a 4-4-2) and four substitutes.
    void squad() {
        const int positions[] = {1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4};
        // Strength rises with the number: s1 has 50 + 40 = 90 and s11 has 60 + 40 = 100. Types run
        // from 0 to 4 and start again, so s1, s6 and s11 have type 0.
        for (int i = 0; i < 11; ++i)
            save(make("s" + std::to_string(i + 1), positions[i], 3, 50 + i, 40, 30, 0.9f, i % 5));
        save(make("b1", 1, 3, 60, 60, 25));
        save(make("b2", 2, 3, 70, 70, 19));  // too low a level for replacement
        save(make("p1", 3, 4, 80, 80, 40));
        save(make("b3", 4, 3, 10, 10, 20));
        starters.clear();
        for (int i = 1; i <= 11; ++i) starters.push_back("s" + std::to_string(i));
        ConfigDao::setString("crew", crewOf(starters));
    }
    std::vector<std::string> starters;
};

TEST_F(CardDaoTest, SaveReadsBackEveryFieldAndRaisesTeamSize) {
    CardRef c = make("p-1", 2, 4, 55, 66);
    c->playerComment = "三个<br/>词语<br/>组成";
    c->sportLife = 0.8f;
    save(c);
    EXPECT_TRUE(json::getBool(status, "teamSizeStatus"));
    CardRef read = CardDao::getCardById("p-1");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getReferenceCount(), 1u);  // the returned reference is the only one
    EXPECT_EQ(read->playerComment, "三个\n词语\n组成");
    EXPECT_EQ(read->sportLife, 0.8f);  // the single-precision value survives the REAL column
    EXPECT_EQ(read->playerRealID, 1001);
    EXPECT_EQ(read->playerName, "球员p-1");
    EXPECT_EQ(read->playerLevel, 30);
    EXPECT_EQ(read->offense, 55);
    EXPECT_EQ(read->defense, 66);
    EXPECT_EQ(read->offenseQuality, 5);
    EXPECT_EQ(read->defenseQuality, 6);
    EXPECT_EQ(read->playerClass, 4);
    EXPECT_EQ(read->position, 2);
    EXPECT_EQ(read->experience, 100);
    EXPECT_EQ(read->avtaorID, 7);
    EXPECT_EQ(read->playerType, 1);
    EXPECT_EQ(read->abordTimesCount, 1);
    EXPECT_EQ(read->goalTimes, 2);
    EXPECT_EQ(read->playedTimes, 3);
    EXPECT_FALSE(CardDao::getCardById("nobody"));
    EXPECT_EQ(CardDao::replaceComment("a<br/><br/>b<br/"), "a\n\nb<br/");
}

TEST_F(CardDaoTest, UpdatesAndDeletesReachEveryRowOfTheId) {
    save(make("dup", 1, 2, 10, 10));
    save(make("dup", 1, 2, 20, 20));
    CardRef changed = make("dup", 3, 5, 99, 98, 50, 1.3f, 2);
    changed->playerName = "新名字";
    changed->playerComment = "新说明";
    // The update writes the figures but leaves name and comment alone: offense becomes 99 in both
    // rows while the stored texts stay.
    CardDao::updateCard(changed.get());
    EXPECT_EQ(rawQuery("SELECT offense || '/' || playerName || '/' || playerComment FROM card"),
              (std::vector<std::string>{"99/球员dup/说明", "99/球员dup/说明"}));
    // Experience is set to the given value, whereas the two counters add one per call: goals 2 + 1
    // = 3, games 3 + 2 = 5.
    CardDao::updateCardExperience("dup", 777);
    CardDao::updateCardGoalTimes("dup");
    CardDao::updateCardPlayedTimes("dup");
    CardDao::updateCardPlayedTimes("dup");
    EXPECT_EQ(rawQuery("SELECT experience || ',' || goalTimes || ',' || playedTimes FROM card"),
              (std::vector<std::string>{"777,3,5", "777,3,5"}));
    // Saving had already raised the flag; it is lowered here so that the check below depends on
    // the delete raising it again.
    status["teamSizeStatus"] = false;
    CardDao::deleteCardById("dup");
    EXPECT_TRUE(json::getBool(status, "teamSizeStatus"));
    EXPECT_EQ(CardDao::getCardCount(), 0);
    CardDao::deleteCardById(nullptr);
}

TEST_F(CardDaoTest, UpdateCardInfoSkipsIncompleteElements) {
    save(make("a", 1, 2, 10, 10));
    save(make("b", 1, 2, 10, 10));
    Json::Value list;
    // The first element lacks sl and the second has it as null, so both are passed over and a
    // keeps level 30. The third is complete and still applied after them, with level 12 taken from
    // pl.
    json::parse(R"([{"pid":"a","pl":9,"o":1,"d":2,"e":3},
                    {"pid":"x","pl":9,"o":1,"d":2,"e":3,"sl":null},
                    {"pid":"b","pl":12,"o":31,"d":32,"e":1728,"sl":0.8}])",
                list);
    CardDao::updateCardInfo(list);
    CardRef a = CardDao::getCardById("a");
    CardRef b = CardDao::getCardById("b");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->playerLevel, 30);
    EXPECT_EQ(b->playerLevel, 12);
    EXPECT_EQ(b->offense, 31);
    EXPECT_EQ(b->defense, 32);
    EXPECT_EQ(b->experience, 1728);
    EXPECT_EQ(b->sportLife, 0.8f);
}

// An incomplete element is skipped by itself, but a wrong type, such as pl given as text or pid as
// a number, rejects the whole list. The rows are compared before and after to show that no partial
// update remains.
TEST_F(CardDaoTest, UpdateCardInfoWithAMistypedElementChangesNoRow) {
    save(make("a", 1, 2, 10, 10));
    save(make("b", 1, 2, 10, 10));
    const std::vector<std::string> before =
        rawQuery("SELECT playerID || ':' || playerLevel || ':' || offense FROM card ORDER BY playerID");
    // The first element is sound and comes before the mistyped one: it is not written either.
    for (
        const char* text :
        {R"([{"pid":"a","pl":9,"o":1,"d":2,"e":3,"sl":0.5},{"pid":"b","pl":"12","o":1,"d":2,"e":3,"sl":0.5}])",
         R"([{"pid":"a","pl":9,"o":1,"d":2,"e":3,"sl":0.5},{"pid":7,"pl":12,"o":1,"d":2,"e":3,"sl":0.5}])"}) {
        SCOPED_TRACE(text);
        Json::Value list;
        ASSERT_TRUE(json::parse(text, list));
        CardDao::updateCardInfo(list);
        EXPECT_EQ(
            rawQuery("SELECT playerID || ':' || playerLevel || ':' || offense FROM card ORDER BY playerID"),
            before);
    }
}

TEST_F(CardDaoTest, AllPlayersComeByPositionThenColourThenStrength) {
    save(make("gk", 4, 5, 1, 1));
    save(make("fw-weak", 1, 3, 10, 10));
    save(make("mf", 2, 2, 90, 90));
    save(make("fw-strong", 1, 3, 50, 50));
    save(make("fw-orange", 1, 5, 1, 1));
    // Position goes up while colour and strength go down. Of the three cards in position 1,
    // fw-orange leads with class 5 despite a strength of 2, then 100 comes before 20.
    EXPECT_EQ(ids(CardDao::getAllPlayer()),
              (std::vector<std::string>{"fw-orange", "fw-strong", "fw-weak", "mf", "gk"}));
}

TEST_F(CardDaoTest, PlayersOfEqualRankComeInTheOrderTheyWereStored) {
    // Ties of every key, stored out of name order, among a player whose colour and attack are unset.
    const struct {
        const char* id;
        int position, colour, offense, defense;
    } rows[] = {{"t3", 2, 3, 30, 30}, {"t1", 2, 3, 40, 20}, {"t2", 2, 3, 20, 40}, {"u", 1, 3, 0, 0},
                {"t0", 2, 3, 10, 50}, {"u2", 1, 3, 0, 0},   {"w", 2, 4, 1, 1}};
    for (const auto& r : rows) save(make(r.id, r.position, r.colour, r.offense, r.defense));
    // The NULLs are set by SQL because the card was saved with plain numbers. SQLite ranks NULL
    // below any number, so in descending colour order u falls behind u2 although it was stored
    // earlier. The four t rows all add up to 60 and therefore keep their storage order.
    rawExec("UPDATE card SET playerClass = NULL, offense = NULL WHERE playerID = 'u'");
    EXPECT_EQ(ids(CardDao::getAllPlayer()),
              (std::vector<std::string>{"u2", "u", "w", "t3", "t1", "t2", "t0"}));
}

TEST_F(CardDaoTest, CrewHelpers) {
    squad();
    std::string crew = ConfigDao::getStringForKey("crew");
    EXPECT_EQ(ids(CardDao::getStartPlayer(crew)), starters);
    EXPECT_EQ(ids(CardDao::getSubstitutePlayer(crew)), (std::vector<std::string>{"b1", "b2", "p1", "b3"}));
    EXPECT_TRUE(CardDao::isStartPlayer("s11", crew));
    EXPECT_FALSE(CardDao::isStartPlayer("b1", crew));
    EXPECT_FALSE(CardDao::isStartPlayer("s1", "not json"));
    EXPECT_FALSE(CardDao::isStartPlayer("", crewOf({"s1"})));
    EXPECT_EQ(CardDao::getStartCardName(crew).front(), "球员s1");
    EXPECT_EQ(CardDao::getStartCardName(crew).size(), 11u);
    // Types i % 5 of s1..s11: 0,1,2,3,4,0,1,2,3,4,0 -> type 1 twice, 2 twice, 3 twice, 4 twice.
    EXPECT_EQ(CardDao::getStartCardType(crew), (std::vector<int>{2, 2, 2, 2}));
    // Types 1 to 4 have a count each; the three starters of type 0 appear in none, so the counts
    // above add up to 8 of 11. An unreadable line-up gives four zeros, not an empty vector.
    EXPECT_EQ(CardDao::getStartCardType("{"), (std::vector<int>{0, 0, 0, 0}));

    // A sold starter is skipped; the others keep their slot order.
    CardDao::deleteCardById("s5");
    std::vector<std::string> expected = starters;
    expected.erase(expected.begin() + 4);
    EXPECT_EQ(ids(CardDao::getStartPlayer(crew)), expected);

    // A player named in two slots shows in both, each a card of its own.
    const CardArray twice = CardDao::getStartPlayer(crewOf({"s2", "s1", "s2"}));
    EXPECT_EQ(ids(twice), (std::vector<std::string>{"s2", "s1", "s2"}));
    // A failed EXPECT does not end the test, so the size is tested again before the elements are
    // indexed.
    if (twice.size() == 3) {
        EXPECT_NE(twice[0].get(), twice[2].get());
    }

    // Unreadable line-ups: no starters, every player a substitute.
    for (const char* bad : {"", "not json", "[1,2]", R"({"1":5})"}) {
        EXPECT_TRUE(CardDao::getStartPlayer(bad).empty()) << bad;
        // Fourteen is the squad's fifteen cards less the deleted s5.
        EXPECT_EQ(ids(CardDao::getSubstitutePlayer(bad)).size(), 14u) << bad;
    }
}

TEST_F(CardDaoTest, AStarterStoredTwiceIsReadFromItsFirstRow) {
    // Rows stored so that neither the name order nor the order of the ids matches the storage order.
    CardRef later = make("a", 1, 3, 10, 10);
    later->playerName = "Later";
    CardRef first = make("a", 1, 3, 10, 10);
    first->playerName = "First";
    save(make("z", 2, 3, 10, 10));
    save(first);
    save(later);
    save(make("b", 2, 3, 10, 10));
    CardRef third = make("a", 1, 3, 10, 10);
    third->playerName = "Also later";
    save(third);
    // The storage order is z, First, Later, b, Also later. The different ways of reading a by its
    // id have to settle on the same row, or the line-up and the single card would disagree, so
    // both slots of a show First.
    const std::string crew = crewOf({"b", "a", "z", "a"});
    const CardArray starters = CardDao::getStartPlayer(crew);
    ASSERT_EQ(ids(starters), (std::vector<std::string>{"b", "a", "z", "a"}));
    EXPECT_EQ(starters[1]->playerName, "First");
    EXPECT_EQ(starters[3]->playerName, "First");
    EXPECT_EQ(CardDao::getCardById("a")->playerName, "First");
    EXPECT_EQ(CardDao::getStartCardName(crew),
              (std::vector<std::string>{"球员b", "First", "球员z", "First"}));
}

TEST_F(CardDaoTest, AddedExperienceSignsALevelUp) {
    save(make("t", 1, 2, 10, 10, 10));
    // This card is a copy in memory that does not follow the table, so it serves as the old state.
    // The stored row is measured against it: 130 - 100 gives -30 while the level stays at 10, and
    // 150 - 100 gives +50 once the stored level is 11.
    const CardRef before = CardDao::getCardById("t");
    ASSERT_TRUE(before);
    CardDao::updateCardExperience("t", 130);  // +30, same level
    EXPECT_EQ(CardDao::getCardAddExperience(before.get()), -30);
    CardRef up = make("t", 1, 2, 10, 10, 11);
    up->experience = 150;
    CardDao::updateCard(up.get());
    EXPECT_EQ(CardDao::getCardAddExperience(before.get()), 50);
    CardDao::deleteCardById("t");  // the row vanished: nothing to report
    EXPECT_EQ(CardDao::getCardAddExperience(before.get()), 0);
    EXPECT_EQ(CardDao::getCardAddExperience(nullptr), 0);
}

TEST_F(CardDaoTest, CardsBySqlBindsItsValues) {
    squad();
    // Position 1 holds b1 with 120, s2 with 91 and s1 with 90, so the limit cuts off s1.
    EXPECT_EQ(ids(CardDao::getCardsBySql(CardDao::selectCards() +
                                         " WHERE position = 1 ORDER BY ( offense + defense ) DESC LIMIT 2")),
              (std::vector<std::string>{"b1", "s2"}));
    // Each id is bound to a placeholder of its own, so parameterList must be given the length of
    // this list. The third id is compared as plain text and matches no card; pasted into the
    // statement, its quote would end the literal.
    std::vector<std::string> excluded = {"s1", "s2", "x' OR 1=1 --"};
    EXPECT_EQ(
        ids(CardDao::getCardsBySql(CardDao::selectCards() + " WHERE position = 1 AND playerID NOT IN (" +
                                       CardDao::parameterList(excluded.size()) + ")",
                                   excluded)),
        std::vector<std::string>{"b1"});
    EXPECT_TRUE(CardDao::getCardsBySql(CardDao::selectCards() + " WHERE nowhere = 1").empty());
    EXPECT_TRUE(logsMention("CardDao::getCardsBySql"));
}

TEST_F(CardDaoTest, CardsBySqlReadsOnlyTheCardColumns) {
    squad();
    // Columns are read by their place in the selection, so this text and the code that fills a
    // card must change together.
    EXPECT_EQ(CardDao::selectCards(),
              "SELECT playerID, playerRealID, playerName, playerLevel, offense, defense, offenseQuality, "
              "defenseQuality, playerClass, position, experience, avtaorID, sportLife, playerType, "
              "playerComment, abordTimesCount, goalTimes, playedTimes FROM card");
    // Another selection would be read into the wrong fields: it is refused, not misread.
    for (const char* other :
         {"SELECT * FROM card", "SELECT playerName, playerID FROM card", "select playerID from card", ""}) {
        SCOPED_TRACE(other);
        logs.clear();
        EXPECT_TRUE(CardDao::getCardsBySql(other).empty());
        EXPECT_TRUE(logsMention("CardDao::getCardsBySql"));
    }
}

TEST_F(CardDaoTest, IdListParsing) {
    struct Case {
        const char* text;
        std::vector<std::string> ids;
    };
    // A quote closes an id when a comma or the end of the text follows, so the inner quotes of
    // it's and x' OR stay part of the id. Commas inside quotes belong to the id, unquoted text is
    // split at commas, and empty pieces are dropped.
    const Case cases[] = {
        {"", {}},
        {"'a','b','c'", {"a", "b", "c"}},
        {"'a', 'b'", {"a", "b"}},
        {"a,b", {"a", "b"}},
        {"'x' OR 1=1 --'", {"x' OR 1=1 --"}},
        {"'a,b','c'", {"a,b", "c"}},
        {"'it's','ok'", {"it's", "ok"}},
        {"'open", {"open"}},
        {",,'a',,", {"a"}},
    };
    for (const auto& c : cases) EXPECT_EQ(CardDao::parseIdList(c.text), c.ids) << c.text;
}

TEST_F(CardDaoTest, SubstitutesByClassExcludeEveryListedId) {
    squad();
    std::string excluded;
    for (const auto& id : starters) excluded += (excluded.empty() ? "'" : ",'") + id + "'";
    EXPECT_EQ(ids(CardDao::getSubstitutePlayerAndClz(excluded, 3)), (std::vector<std::string>{"b1", "b3"}));
    EXPECT_EQ(CardDao::getSubstitutePlayerAndClzCount(excluded, 3), 2);
    EXPECT_EQ(ids(CardDao::getSubstitutePlayerAndClz(excluded, 4)), std::vector<std::string>{"p1"});
    // The eleven starters plus b1 at level 25 and b3 at level 20 make 13; p1 is of class 4.
    EXPECT_EQ(CardDao::getSubstitutePlayerAndClzCount("", 3), 13);  // nothing excluded, b2 too low
    EXPECT_EQ(CardDao::getSubstitutePlayerAndClzCount("'b1'", 9), 0);
}

TEST_F(CardDaoTest, HostileExclusionIdsAreOnlyIds) {
    save(make("x' OR 1=1 --", 1, 3, 10, 10));
    save(make("a,b", 2, 3, 10, 10));
    save(make("it's", 3, 3, 10, 10));
    save(make("plain", 4, 3, 10, 10));
    struct Case {
        const char* excluded;
        std::vector<std::string> left;
    };
    // Text that looks like SQL has to act as an id: the first case drops just the card with
    // exactly that id, and the fourth matches no card, so all four stay. List and count are both
    // checked because they must apply the same filter.
    const Case cases[] = {
        {"'x' OR 1=1 --'", {"a,b", "it's", "plain"}},
        {"'a,b'", {"x' OR 1=1 --", "it's", "plain"}},
        {"'it's','plain'", {"x' OR 1=1 --", "a,b"}},
        {"') OR 1=1 --", {"x' OR 1=1 --", "a,b", "it's", "plain"}},
        {"'x' OR 1=1 --','a,b','it's','plain'", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.excluded);
        EXPECT_EQ(ids(CardDao::getSubstitutePlayerAndClz(c.excluded, 3)), c.left);
        EXPECT_EQ(CardDao::getSubstitutePlayerAndClzCount(c.excluded, 3), static_cast<int>(c.left.size()));
    }
    EXPECT_EQ(CardDao::getCardCount(), 4);
}

TEST_F(CardDaoTest, SignedOfferBecomesACardWithZeroCounters) {
    TransferCard offer;
    offer.playerID = "t-9";
    offer.playerRealID = 1002;
    offer.playerName = "新援";
    offer.playerLevel = 22;
    offer.offense = 41;
    offer.defense = 42;
    offer.offenseQuality = 3;
    offer.defenseQuality = 4;
    offer.playerClass = 4;
    offer.position = 3;
    offer.experience = 900;
    offer.ttl = 123456;
    offer.avtaorID = 12;
    offer.sportLife = 0.45f;
    offer.playerType = 2;
    offer.playerComment = "后卫<br/>新星";
    // The offer's values are carried into a new row, with the break mark in its comment turned
    // into a newline as for a saved card. The offer is given no counters here, so the three start
    // at zero.
    CardDao::signInFromTransferList(&offer);
    EXPECT_TRUE(json::getBool(status, "teamSizeStatus"));
    const CardRef c = CardDao::getCardById("t-9");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->playerRealID, 1002);
    EXPECT_EQ(c->playerName, "新援");
    EXPECT_EQ(c->playerLevel, 22);
    EXPECT_EQ(c->offense + c->defense, 83);
    EXPECT_EQ(c->offenseQuality + c->defenseQuality, 7);
    EXPECT_EQ(c->playerClass, 4);
    EXPECT_EQ(c->position, 3);
    EXPECT_EQ(c->experience, 900);
    EXPECT_EQ(c->avtaorID, 12);
    EXPECT_EQ(c->sportLife, 0.45f);
    EXPECT_EQ(c->playerType, 2);
    EXPECT_EQ(c->playerComment, "后卫\n新星");
    EXPECT_EQ(c->abordTimesCount + c->goalTimes + c->playedTimes, 0);
}

TEST_F(CardDaoTest, LevelFormula) {
    // The pairs fit the whole part of experience raised to the power 0.3: 1024 is 2^10, which
    // gives 2^3 = 8, and 1023 stays just under it. Zero and below give 0, and there is no cap at
    // 99, as the largest int gives 630.
    const std::pair<int, int> cases[] = {{0, 0},        {-5, 0},       {1, 1},          {7, 1},
                                         {8, 1},        {1023, 7},     {1024, 8},       {4488663, 98},
                                         {4488664, 99}, {4600000, 99}, {INT32_MAX, 630}};
    for (const auto& c : cases) EXPECT_EQ(Card::levelForExperience(c.first), c.second) << c.first;
}

}  // namespace
