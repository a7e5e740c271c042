// The stores hand out reference-counted records held only by the returned references: a record
// with one reference more is never freed (a leak), one with one fewer is freed under its holder.
#include <string>
#include <vector>

#include "app/JsonUtil.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "data/FriendDao.h"
#include "data/TransferCardDao.h"
#include "platform/engine/Clock.h"
#include "tests/support/Fixture.h"

namespace {

constexpr int kNow = 1800000000;

// Reads the count of each record while its list is still alive. The loop binds by reference
// because a copied RefPtr would itself add one to the count. A null entry is reported as 0, which
// fails the comparison with 1 and avoids a dereference.
template <typename T>
std::vector<unsigned int> referenceCounts(const std::vector<engine::RefPtr<T>>& list) {
    std::vector<unsigned int> counts;
    for (const auto& record : list) counts.push_back(record ? record->getReferenceCount() : 0u);
    return counts;
}

// Comparing against a whole vector checks the length of the list together with the counts.
std::vector<unsigned int> ones(size_t n) { return std::vector<unsigned int>(n, 1u); }

// Stores three cards, two transfer offers and two friends of "me" before each test, so the
// expected list sizes below follow from this setup.
class RecordOwnershipTest : public testsupport::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The clock is pinned before the offers are stored, so their ttl of kNow + 60 lies a
        // minute ahead.
        engine::Clock::setSeconds(kNow);
        Json::Value crew(Json::objectValue);
        for (int i = 1; i <= 3; ++i) {
            Card card;
            card.playerID = "c" + std::to_string(i);
            card.playerClass = 3;
            card.playerLevel = 25;
            card.position = i;
            card.sportLife = 0.5f;
            CardDao::saveCard(&card);
            // Only c1 and c2 enter the line-up, under the keys "1" and "2"; c3 is left as the one
            // substitute.
            if (i < 3) crew[std::to_string(i)] = card.playerID;
        }
        ConfigDao::setString("crew", json::write(crew));
        for (int i = 1; i <= 2; ++i) {
            TransferCard offer;
            offer.playerID = "o" + std::to_string(i);
            offer.ttl = kNow + 60;
            TransferCardDao::saveTransferCard(&offer);
            Friend f;
            f.uuid = "me";
            f.fuid = "f" + std::to_string(i);
            FriendDao::addFriend(&f);
        }
    }
};

TEST_F(RecordOwnershipTest, EveryListHoldsTheOnlyReferenceOfEachRecord) {
    const std::string crew = ConfigDao::getStringForKey("crew");
    struct Case {
        const char* getter;
        std::vector<unsigned int> counts;
        size_t expected;
    };
    // The sizes follow from the setup: the line-up takes 2 of 3 cards and leaves 1, while an empty
    // line-up excludes nobody and leaves 3. All three cards have class 3, so leaving out c1 gives
    // 2. Two offers are fewer than 11, so both come back.
    const Case cases[] = {
        {"getAllPlayer", referenceCounts(CardDao::getAllPlayer()), 3},
        {"getStartPlayer", referenceCounts(CardDao::getStartPlayer(crew)), 2},
        {"getSubstitutePlayer", referenceCounts(CardDao::getSubstitutePlayer(crew)), 1},
        {"getSubstitutePlayer of no line-up", referenceCounts(CardDao::getSubstitutePlayer("")), 3},
        {"getCardsBySql", referenceCounts(CardDao::getCardsBySql(CardDao::selectCards())), 3},
        {"getSubstitutePlayerAndClz", referenceCounts(CardDao::getSubstitutePlayerAndClz("'c1'", 3)), 2},
        {"getAllCards", referenceCounts(TransferCardDao::getAllCards()), 2},
        {"getLast11Cards", referenceCounts(TransferCardDao::getLast11Cards()), 2},
        {"friends", referenceCounts(FriendDao::friends("me")), 2},
    };
    for (const Case& c : cases) EXPECT_EQ(c.counts, ones(c.expected)) << c.getter;
}

TEST_F(RecordOwnershipTest, OneRecordGettersHandOverTheirOnlyReference) {
    const CardRef card = CardDao::getCardById("c2");
    // Stops the test on a null result, which the next line would dereference.
    ASSERT_TRUE(card);
    EXPECT_EQ(card->getReferenceCount(), 1u);
    const TransferCardRef offer = TransferCardDao::getTransferCardById("o1");
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->getReferenceCount(), 1u);
}

// A screen that borrows a card of a list keeps its own reference: the card outlives the list.
TEST_F(RecordOwnershipTest, ABorrowedCardOutlivesItsList) {
    // Declared outside the block so that it is still there once the list is destroyed.
    CardRef shown;
    {
        CardArray list = CardDao::getAllPlayer();
        ASSERT_EQ(list.size(), 3u);
        // Copying the reference adds one holder: the list and `shown` make 2. When the block ends
        // the list drops its own, leaving 1 and a card that can still be read.
        shown = list[1];
        EXPECT_EQ(shown->getReferenceCount(), 2u);
    }
    EXPECT_EQ(shown->getReferenceCount(), 1u);
    EXPECT_EQ(shown->playerID, "c2");
}

}  // namespace
