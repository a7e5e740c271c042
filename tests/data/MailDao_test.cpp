/*
 * Covers storing, listing, marking and deleting mail, together with the flag in the shared status
 * object that tells the rest of the program to refresh its mail count. The current account is
 * status["uuid"], set to "me" before each test; lists and counts follow it, while a lookup by id
 * does not. Tests change that entry to look at the same table as another account.
 */
#include "data/MailDao.h"

#include <fstream>

#include "app/JsonUtil.h"
#include "tests/support/Fixture.h"

namespace {

class MailDaoTest : public testsupport::DbTest {
protected:
    // The base set-up runs first, so that nothing it prepares can replace the uuid set here.
    void SetUp() override {
        DbTest::SetUp();
        status["uuid"] = "me";
    }
    // The unread argument goes into statue, where 1 means unread and 0 read. All mails share one
    // date, so their order cannot come from it.
    static Mail mail(const std::string& account, const std::string& content, int unread = 1) {
        Mail m;
        m.cash = 10;
        m.fromUuid = "sender";
        m.fromName = "系统";
        m.content = content;
        m.flagId = 3;
        m.statue = unread;
        m.date = "2026-12-27";
        m.money = 500;
        m.currentUuid = account;
        return m;
    }
    static std::vector<std::string> contents(const std::vector<Mail>& mails) {
        std::vector<std::string> out;
        for (const Mail& m : mails) out.push_back(m.content);
        return out;
    }
    // Reads the flag and lowers it, so each call reports only the writes made since the last one.
    bool takeFlag() {
        bool raised = json::getBool(status, "mailCountStatus");
        status["mailCountStatus"] = false;
        return raised;
    }
};

TEST_F(MailDaoTest, UnreadFirstThenNewestFirst) {
    for (const char* c : {"first", "second", "third"}) {
        Mail m = mail("me", c);
        MailDao::saveMail(&m);
    }
    std::vector<Mail> all = MailDao::getAllMail();
    ASSERT_EQ(all.size(), 3u);
    // Newest first gives third, second, first, so index 1 is "second"; once read, it moves behind
    // both unread mails.
    int secondId = all[1].id;
    EXPECT_TRUE(takeFlag());
    MailDao::setMailReadedById(secondId);
    EXPECT_TRUE(takeFlag());
    EXPECT_EQ(contents(MailDao::getAllMail()), (std::vector<std::string>{"third", "first", "second"}));
    EXPECT_EQ(MailDao::getUnreadMailCount(), 2);
    EXPECT_EQ(MailDao::getMailCount(), 3);
}

TEST_F(MailDaoTest, ListsAndCountsAreLimitedToTheCurrentAccount) {
    Mail mine = mail("me", "mine");
    Mail theirs = mail("other", "theirs");
    MailDao::saveMail(&mine);
    MailDao::saveMail(&theirs);
    MailDao::saveMail(&theirs);  // delivered twice: stored twice
    EXPECT_EQ(contents(MailDao::getAllMail()), std::vector<std::string>{"mine"});
    EXPECT_EQ(MailDao::getMailCount(), 1);
    EXPECT_EQ(MailDao::getUnreadMailCount(), 1);
    status["uuid"] = "other";
    EXPECT_EQ(MailDao::getMailCount(), 2);
    std::vector<std::string> ids = rawQuery("SELECT id FROM mail WHERE currentUuid = 'other'");
    ASSERT_EQ(ids.size(), 2u);
    // Storing the same object twice makes two rows with ids of their own, so each copy can be
    // marked or deleted alone.
    EXPECT_NE(ids[0], ids[1]);
    // Any account's mail is found by id.
    status["uuid"] = "me";
    std::optional<Mail> found = MailDao::getMailById(std::stoi(ids[0]));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->content, "theirs");
}

TEST_F(MailDaoTest, ReadMailComesBackWithAllFieldsButTheAccount) {
    Mail m = mail("me", "hello", 0);
    MailDao::saveMail(&m);
    std::string id = rawQuery("SELECT id FROM mail").at(0);
    std::optional<Mail> read = MailDao::getMailById(std::stoi(id));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->statue, 0);
    EXPECT_EQ(read->currentUuid, "");
    EXPECT_EQ(read->cash, 10);
    EXPECT_EQ(read->money, 500);
    EXPECT_EQ(read->flagId, 3);
    EXPECT_EQ(read->fromUuid, "sender");
    EXPECT_EQ(read->fromName, "系统");
    EXPECT_EQ(read->date, "2026-12-27");
    // An unknown id gives an empty optional.
    EXPECT_FALSE(MailDao::getMailById(9999));
}

TEST_F(MailDaoTest, EveryWriteRaisesTheFlagEvenForAMissingRow) {
    // An UPDATE that matches no row still succeeds in SQL, and success is what raises the flag.
    MailDao::setMailReadedById(424242);
    EXPECT_TRUE(takeFlag());
    MailDao::deleteMailById(424242);
    EXPECT_TRUE(takeFlag());
    Mail m = mail("me", "x");
    MailDao::saveMail(&m);
    std::string id = rawQuery("SELECT id FROM mail").at(0);
    EXPECT_TRUE(takeFlag());
    MailDao::deleteMailById(std::stoi(id));
    EXPECT_TRUE(takeFlag());
    EXPECT_EQ(MailDao::getMailCount(), 0);
    MailDao::saveMail(&m);
    MailDao::deleteAll();
    EXPECT_EQ(rawQuery("SELECT COUNT(*) FROM mail"), std::vector<std::string>{"0"});
}

TEST_F(MailDaoTest, FailedWriteRaisesNoFlag) {
    // Opens the cache so that its tables exist; otherwise there would be no mail table to drop.
    KompexSQLiteManage::getInstance();
    rawExec("DROP TABLE mail");
    Mail m = mail("me", "lost");
    MailDao::saveMail(&m);
    EXPECT_FALSE(takeFlag());
    EXPECT_TRUE(logsMention("MailDao::saveMail"));
    // Reads on the missing table fall back to an empty list and a count of 0.
    EXPECT_TRUE(MailDao::getAllMail().empty());
    EXPECT_EQ(MailDao::getMailCount(), 0);
}

TEST_F(MailDaoTest, HostileTextsAreStoredUnchanged) {
    const std::string texts[] = {"O'Brien", "'; DROP TABLE card; --", "两行\n文字", "⚽🏆 emoji", "\\\"%s"};
    for (const auto& t : texts) {
        Mail m = mail("me", t);
        m.fromName = t;
        MailDao::saveMail(&m);
    }
    std::vector<Mail> all = MailDao::getAllMail();
    ASSERT_EQ(all.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        // Newest first reverses the order of saving: all[0] holds texts[4] and all[4] holds
        // texts[0].
        EXPECT_EQ(all[i].content, texts[4 - i]);
        EXPECT_EQ(all[i].fromName, texts[4 - i]);
    }
    // The card table named in the second text must still exist.
    EXPECT_EQ(rawQuery("SELECT COUNT(*) FROM sqlite_master WHERE name = 'card'"),
              std::vector<std::string>{"1"});
}

}  // namespace
