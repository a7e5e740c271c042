/*
 * Tests how transfer offers are stored, listed, counted and deleted, with the clock fixed in
 * SetUp. An offer's ttl is a point in time compared with that clock, not a duration. The open list
 * and its count leave out expired offers, while the lookup by id and the last eleven still return
 * them.
 */
#include "data/TransferCardDao.h"

#include "tests/support/Fixture.h"

namespace {

class TransferCardDaoTest : public testsupport::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        engine::Clock::setSeconds(1800000000);
    }
    // Strength fills both offense and defense, so a single number decides how two offers compare.
    // The other fields are fixed, and the test that reads a record back relies on their values.
    static void save(const std::string& id, int ttl, int clz = 2, int strength = 10) {
        TransferCard offer;
        offer.playerID = id;
        offer.playerRealID = 1003;
        offer.playerName = "试训" + id;
        offer.playerLevel = 15;
        offer.offense = strength;
        offer.defense = strength;
        offer.playerClass = clz;
        offer.position = 2;
        offer.experience = 400;
        offer.ttl = ttl;
        offer.avtaorID = 9;
        offer.sportLife = 0.8f;
        offer.playerType = 3;
        offer.playerComment = "速度<br/>很快";
        TransferCardDao::saveTransferCard(&offer);
    }
    static std::vector<std::string> ids(const TransferCardArray& offers) {
        std::vector<std::string> out;
        for (const TransferCardRef& o : offers) out.push_back(o->playerID);
        return out;
    }
    static const int kNow = 1800000000;
};

TEST_F(TransferCardDaoTest, OpenOffersLeaveOutTheOneExpiringNow) {
    save("now", kNow);
    // Stored before the weaker offer of equal expiry but expected after it: expiry decides first,
    // then rising strength.
    save("later-strong", kNow + 100, 2, 50);
    save("later-weak", kNow + 100, 2, 5);
    save("soon", kNow + 1);
    save("past", kNow - 10);
    EXPECT_EQ(ids(TransferCardDao::getAllCards()),
              (std::vector<std::string>{"soon", "later-weak", "later-strong"}));
    EXPECT_EQ(TransferCardDao::getCardsCount(), 3);
    // Expired offers stay readable by id.
    const TransferCardRef past = TransferCardDao::getTransferCardById("past");
    ASSERT_TRUE(past);
    EXPECT_EQ(past->ttl, kNow - 10);
    // Puts the clock exactly on the latest ttl. An offer is open only while its ttl is greater
    // than the present time, so none is left.
    engine::Clock::setSeconds(kNow + 100);
    EXPECT_EQ(TransferCardDao::getCardsCount(), 0);
}

TEST_F(TransferCardDaoTest, OffersOfEqualExpiryAndStrengthComeInTheOrderTheyWereStored) {
    // The ids are not in alphabetical order, so a tie broken by id would show. "weaker" is stored
    // last yet comes before these four, as 9 is below 10.
    for (const char* id : {"c", "a", "d", "b"}) save(id, kNow + 50, 2, 10);
    save("sooner", kNow + 20, 2, 99);
    save("weaker", kNow + 50, 2, 9);
    EXPECT_EQ(ids(TransferCardDao::getAllCards()),
              (std::vector<std::string>{"sooner", "weaker", "c", "a", "d", "b"}));
}

TEST_F(TransferCardDaoTest, RecordReadsBackWithTheCommentsLineBreaks) {
    save("p", kNow + 5);
    const TransferCardRef o = TransferCardDao::getTransferCardById("p");
    ASSERT_TRUE(o);
    EXPECT_EQ(o->playerRealID, 1003);
    // The id is a number in the record but is held as text in the table.
    EXPECT_EQ(rawQuery("SELECT typeof(playerRealID) FROM transferCard"), std::vector<std::string>{"text"});
    EXPECT_EQ(o->playerName, "试训p");
    EXPECT_EQ(o->playerLevel, 15);
    EXPECT_EQ(o->offense, 10);
    EXPECT_EQ(o->defense, 10);
    EXPECT_EQ(o->playerClass, 2);
    EXPECT_EQ(o->position, 2);
    EXPECT_EQ(o->experience, 400);
    EXPECT_EQ(o->avtaorID, 9);
    EXPECT_EQ(o->sportLife, 0.8f);
    EXPECT_EQ(o->playerType, 3);
    EXPECT_EQ(o->playerComment, "速度\n很快");
    EXPECT_FALSE(TransferCardDao::getTransferCardById("none"));
}

TEST_F(TransferCardDaoTest, LastElevenAreTheNewestByColour) {
    // These four share the highest class, 5, and are still open, yet must not appear. The eleven
    // newest rows are picked first, whether expired or not, and only then ordered by falling
    // class.
    for (int i = 0; i < 4; ++i) save("old" + std::to_string(i), kNow + 50, 5);
    const int colours[] = {3, 5, 4, 3, 4, 5, 3, 3, 4, 5, 3};
    for (int i = 0; i < 11; ++i) save("star" + std::to_string(i), kNow - 1, colours[i]);
    const TransferCardArray last = TransferCardDao::getLast11Cards();
    ASSERT_EQ(last.size(), 11u);
    // Starts above the highest class used here, so the first offer passes.
    int previous = 9;
    for (const TransferCardRef& o : last) {
        EXPECT_EQ(o->getReferenceCount(), 1u);  // the list's reference is the only one
        EXPECT_EQ(o->playerID.rfind("star", 0), 0u) << o->playerID;
        EXPECT_LE(o->playerClass, previous);
        previous = o->playerClass;
    }
}

TEST_F(TransferCardDaoTest, DeletesReachEveryRowOfTheId) {
    save("twice", kNow + 5);
    // A second offer under the same id, so a delete that stopped after one row would leave "twice"
    // in the list.
    save("twice", kNow + 6);
    save("other", kNow + 7);
    TransferCardDao::deleteTransferCardById("twice");
    EXPECT_EQ(ids(TransferCardDao::getAllCards()), std::vector<std::string>{"other"});
    TransferCardDao::deleteAll();
    EXPECT_EQ(TransferCardDao::getCardsCount(), 0);
    EXPECT_TRUE(TransferCardDao::getLast11Cards().empty());
}

}  // namespace
