/*
 * Exercises the stores of friends and friend requests, where each row ties an own account (uuid)
 * to another club (fuid). Records built by make are added, accepted, refused or deleted, and the
 * lists read back must show the change for that account and leave other accounts alone. The last
 * tests drop a table to see what callers get and what is logged when a statement fails.
 */
#include "data/FriendDao.h"

#include "data/ConfigDao.h"
#include "tests/support/Fixture.h"

namespace {

class FriendDaoTest : public testsupport::DbTest {
protected:
    // An empty nick is replaced by a name made from fuid, so records stay distinguishable. The
    // caller gets a counted reference; in calls such as addFriend(make(...).get()) the temporary
    // keeps the record alive until the statement ends.
    static engine::RefPtr<Friend> make(const std::string& own, const std::string& fuid,
                                       const std::string& nick = "") {
        engine::RefPtr<Friend> f = engine::makeRef<Friend>();
        f->uuid = own;
        f->fuid = fuid;
        f->nickname = nick.empty() ? "经理" + fuid : nick;
        f->clubname = "俱乐部" + fuid;
        f->flag = 4;
        f->gameLevel = 3;
        f->power = 1500;
        f->pvpRank = 12;
        return f;
    }
    static std::vector<std::string> fuids(const FriendArray& list) {
        std::vector<std::string> out;
        for (const auto& f : list) out.push_back(f->fuid);
        return out;
    }
};

TEST_F(FriendDaoTest, ReplacingOneAccountsFriendsKeepsTheOthers) {
    std::string a = "A", b = "B";
    FriendDao::addFriend(make(a, "a1").get());
    FriendDao::addFriend(make(b, "b1").get());
    FriendDao::addFriend(make(b, "b2").get());
    // The friend-list reply for A: delete A's rows, add the new ones.
    EXPECT_EQ(FriendDao::delFriendsByUuid(a), 1);
    FriendDao::addFriend(make(a, "a2").get());
    FriendDao::addFriend(make(a, "a3").get());
    EXPECT_EQ(fuids(FriendDao::friends(a)), (std::vector<std::string>{"a2", "a3"}));
    EXPECT_EQ(fuids(FriendDao::friends(b)), (std::vector<std::string>{"b1", "b2"}));

    FriendArray list = FriendDao::friends(a);
    ASSERT_EQ(list.size(), 2u);
    // A count of 1 means the list is the record's only owner, so the record goes away with the
    // list.
    EXPECT_EQ(list[0]->getReferenceCount(), 1u);
    EXPECT_EQ(list[0]->uuid, "A");
    EXPECT_EQ(list[0]->nickname, "经理a2");
    EXPECT_EQ(list[0]->clubname, "俱乐部a2");
    EXPECT_EQ(list[0]->flag, 4);
    EXPECT_EQ(list[0]->gameLevel, 3);
    EXPECT_EQ(list[0]->power, 1500);
    EXPECT_EQ(list[0]->pvpRank, 12);
}

TEST_F(FriendDaoTest, AcceptingARequestMovesIt) {
    std::string me = "me";
    FriendDao::addFriendReq(make(me, "c1").get());
    FriendDao::addFriendReq(make(me, "c2").get());
    auto requests = FriendDao::friendReqes(me);
    ASSERT_EQ(requests.size(), 2u);
    // One call both adds the friend and deletes the request, so c1 must appear in one list and
    // vanish from the other. The records in requests were read earlier and stay usable after their
    // rows are gone.
    EXPECT_EQ(FriendDao::addFriendDeleFriendReq(requests[0].get()), 1);
    EXPECT_EQ(fuids(FriendDao::friends(me)), std::vector<std::string>{"c1"});
    EXPECT_EQ(fuids(FriendDao::friendReqes(me)), std::vector<std::string>{"c2"});
    // Refusing deletes the request only.
    EXPECT_EQ(FriendDao::delFriendReq(me, requests[1].get()), 1);
    EXPECT_TRUE(FriendDao::friendReqes(me).empty());
    EXPECT_EQ(fuids(FriendDao::friends(me)), std::vector<std::string>{"c1"});
}

TEST_F(FriendDaoTest, DuplicateRequestKeepsOneRowQuietly) {
    std::string me = "me", other = "other";
    FriendDao::addFriendReq(make(me, "c1", "first").get());
    // The second request returns 1 like a successful one, but the first row stays as it was, so
    // the nickname is still "first". The own account is part of what makes a duplicate.
    EXPECT_EQ(FriendDao::addFriendReq(make(me, "c1", "second").get()), 1);
    FriendDao::addFriendReq(make(other, "c1").get());  // same club, another own account
    auto requests = FriendDao::friendReqes(me);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]->nickname, "first");
    EXPECT_EQ(FriendDao::friendReqes(other).size(), 1u);
    EXPECT_TRUE(logs.empty());
}

TEST_F(FriendDaoTest, CountIsOfTheCurrentAccount) {
    // getFriendCount takes no account; it counts for the uuid stored in the configuration, so that
    // has to be set first.
    ConfigDao::setString("uuid", "me");
    for (const char* f : {"1", "2", "3"}) FriendDao::addFriend(make("me", f).get());
    for (const char* f : {"4", "5"}) FriendDao::addFriend(make("other", f).get());
    EXPECT_EQ(FriendDao::getFriendCount(), 3);
    std::string me = "me", nobody = "nobody";
    // The result is 1 although no row matches, so it can not be read as the number of deleted
    // rows.
    EXPECT_EQ(FriendDao::delFriendByFid(me, nobody), 1);
    EXPECT_EQ(FriendDao::getFriendCount(), 3);
    std::string two = "2";
    FriendDao::delFriendByFid(me, two);
    EXPECT_EQ(fuids(FriendDao::friends(ConfigDao::getStringForKey("uuid"))),
              (std::vector<std::string>{"1", "3"}));
}

TEST_F(FriendDaoTest, HostileNamesAreStoredUnchanged) {
    std::string me = "me'--";
    const std::string names[] = {"'; DROP TABLE card; --", "a\"b'c", "换\n行", "🏆⚽"};
    for (const auto& n : names) FriendDao::addFriend(make(me, n, n).get());
    auto list = FriendDao::friends(me);
    ASSERT_EQ(list.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(list[i]->fuid, names[i]);
        EXPECT_EQ(list[i]->nickname, names[i]);
    }
    // Pasted into the SQL text, this value would make the condition true for every row; as a plain
    // value it matches no account.
    std::string everyone = "' OR '1'='1";
    EXPECT_TRUE(FriendDao::friends(everyone).empty());
}

TEST_F(FriendDaoTest, ErrorsGiveEmptyResults) {
    // The manager is started before the table is dropped, since DROP TABLE without IF EXISTS fails
    // when there is no such table.
    KompexSQLiteManage::getInstance();
    rawExec("DROP TABLE friend");
    std::string me = "me";
    EXPECT_TRUE(FriendDao::friends(me).empty());
    EXPECT_EQ(FriendDao::getFriendCount(), 0);
    // Adding returns 1 even though the table is gone, so only the log shows the failure.
    EXPECT_EQ(FriendDao::addFriend(make(me, "x").get()), 1);
    EXPECT_TRUE(logsMention("FriendDao::friends"));
    // The friend list alone adds its marker line, then the failure's place and message.
    EXPECT_TRUE(logsMention("Exception Occured"));
    EXPECT_TRUE(logsMention("no such table: friend"));
}

TEST_F(FriendDaoTest, OnlyTheFriendListWritesTheExceptionMarker) {
    KompexSQLiteManage::getInstance();
    rawExec("DROP TABLE friendReq");
    std::string me = "me";
    EXPECT_TRUE(FriendDao::friendReqes(me).empty());
    EXPECT_TRUE(logsMention("FriendDao::friendReqes"));
    // The captured lines pile up during a test, so this has to be checked before
    // FriendDao::friends is called, or a marker could not be put down to friendReqes.
    EXPECT_FALSE(logsMention("Exception Occured"));
    EXPECT_TRUE(FriendDao::friends(me).empty());  // the table is there: no failure, no marker
    EXPECT_FALSE(logsMention("Exception Occured"));
}

}  // namespace
