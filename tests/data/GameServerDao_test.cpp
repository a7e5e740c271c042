/*
 * Checks the stored game server list, and the lookup of an account by its server, through static
 * data-access calls on the database that the fixture provides. Rows go in through save(), and what
 * comes back is compared as a list of ids, as the id of the current server or field by field.
 * Optional results are asserted before they are dereferenced, so a missing row ends the test
 * instead of reading an empty value.
 */
#include "data/GameServerDao.h"

#include "data/GameAccountDao.h"
#include "tests/support/Fixture.h"

namespace {

class GameServerDaoTest : public testsupport::DbTest {
protected:
    static void save(int id, const std::string& name, int status = 1, int current = 0) {
        GameServer s;
        s.serverId = id;
        s.ip = "10.0.0." + std::to_string(id % 100);
        s.name = name;
        s.port = 9000 + id % 100;
        s.status = status;
        s.isCurrent = current;
        GameServerDao::saveGameServer(&s);
    }
    static std::vector<int> ids(const std::vector<GameServer>& list) {
        std::vector<int> out;
        for (const GameServer& s : list) out.push_back(s.serverId);
        return out;
    }
    // -1 stands for no current server, and no test here stores that id.
    static int currentId() {
        std::optional<GameServer> s = GameServerDao::getCurrentServer();
        return s ? s->serverId : -1;
    }
};

TEST_F(GameServerDaoTest, ListComesInIncreasingIdOrder) {
    // Saved out of order, so a list in insertion order would read 2003, 2001, 2002 and fail.
    save(2003, "三区");
    save(2001, "一区");
    save(2002, "二区");
    EXPECT_EQ(ids(GameServerDao::getAllGameServer()), (std::vector<int>{2001, 2002, 2003}));
    std::optional<GameServer> s = GameServerDao::getServerByServerId(2002);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "二区");
    EXPECT_EQ(s->ip, "10.0.0.2");
    EXPECT_EQ(s->port, 9002);
    EXPECT_EQ(s->status, 1);
    EXPECT_EQ(s->statusText, "正常");
    EXPECT_EQ(s->isCurrent, 0);
    GameServerDao::deleteAll();
    EXPECT_TRUE(GameServerDao::getAllGameServer().empty());
}

TEST_F(GameServerDaoTest, CurrentServerRules) {
    save(2001, "一区", 0, 1);
    save(2002, "二区");
    EXPECT_EQ(currentId(), 2001);
    GameServerDao::updateCurrentServer(2002);
    EXPECT_EQ(currentId(), 2002);
    // Counting in the table shows that the mark moved from 2001 to 2002; with both rows marked,
    // getCurrentServer could still return the expected one.
    EXPECT_EQ(rawQuery("SELECT COUNT(*) FROM gameServer WHERE isCurrent = 1"), std::vector<std::string>{"1"});
    GameServerDao::updateCurrentServer(7777);  // not in the table: no current server at all
    EXPECT_EQ(currentId(), -1);
    std::optional<GameServer> current = GameServerDao::getCurrentServer();
    EXPECT_FALSE(current);
}

TEST_F(GameServerDaoTest, DuplicateIdKeepsTheFirstRow) {
    save(2001, "first");
    save(2001, "second");
    EXPECT_EQ(ids(GameServerDao::getAllGameServer()), std::vector<int>{2001});
    std::optional<GameServer> s = GameServerDao::getServerByServerId(2001);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "first");
    // The second save is dropped without a log line, so a repeated id counts as ordinary input.
    EXPECT_TRUE(logs.empty());
}

TEST_F(GameServerDaoTest, StatusTexts) {
    // 7 and -1 lie on either side of the known codes 0 to 4 and share the fallback text.
    const std::pair<int, const char*> cases[] = {{0, "推荐"}, {1, "正常"}, {2, "繁忙"}, {3, "关闭注册"},
                                                 {4, "离线"}, {7, "未知"}, {-1, "未知"}};
    for (const auto& c : cases) EXPECT_EQ(GameServerDao::chooseStatus(c.first), c.second) << c.first;
    // save() sets no statusText, so the text read back has to come from status 7.
    save(2005, "新区", 7);
    std::optional<GameServer> s = GameServerDao::getServerByServerId(2005);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->statusText, "未知");
}

TEST_F(GameServerDaoTest, HostileServerNamesAreStoredUnchanged) {
    // The leading quote would end an SQL literal early if the name were pasted into the statement.
    save(2001, "'; DROP TABLE card; --");
    save(2002, "区\n🏆'\"");
    auto list = GameServerDao::getAllGameServer();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "'; DROP TABLE card; --");
    EXPECT_EQ(list[1].name, "区\n🏆'\"");
}

TEST_F(GameServerDaoTest, AccountsByServer) {
    GameAccount a;
    a.uuid = "uuid-2001";
    a.serverId = 2001;
    GameAccountDao::saveGameAccount(&a);
    a.uuid = "uuid-2002";
    a.serverId = 2002;
    GameAccountDao::saveGameAccount(&a);
    std::optional<GameAccount> found = GameAccountDao::getGameAccountByServerId(2002);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->uuid, "uuid-2002");
    EXPECT_EQ(found->serverId, 2002);
    std::optional<GameAccount> none = GameAccountDao::getGameAccountByServerId(2009);
    EXPECT_FALSE(none);
    GameAccountDao::deleteAll();
    // This account was stored above, so its absence shows that deleteAll removed it.
    std::optional<GameAccount> gone = GameAccountDao::getGameAccountByServerId(2001);
    EXPECT_FALSE(gone);
}

}  // namespace
