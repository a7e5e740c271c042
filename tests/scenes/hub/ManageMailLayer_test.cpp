/*
 * Saves mails for the test account, opens the mail page over the hub's home page and works it as a
 * player would: reading, deleting, cancelling and going back. Rows carry the mail's id as their
 * tag, which ties a row on screen to its record in MailDao, so the tests can check both sides of
 * each change. Deleting goes through a tip whose left button confirms and whose right one cancels.
 * The text cutting and the scroll height of the detail layer are checked without a hub.
 */
#include "scenes/hub/ManageMailLayer.h"

#include <gtest/gtest.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PageKit/HubWidgets.h"
#include "data/MailDao.h"
#include "platform/ui/Label.h"
#include "scenes/hub/ManageMainLayer.h"
#include "tests/scenes/hub/HubFixture.h"

// The tag of a sender that is not the mail page's back button.
namespace tags {
constexpr int kOtherButton = 5;
}  // namespace tags

class MailPageTest : public HubTest {
protected:
    // A statue of 1 is unread and 0 is read. The counter gives every later mail a later day, so
    // the order of the calls is the age order; it is a single digit after a fixed 0, which holds
    // for nine mails in a test. The uuid matches the account the fixture puts into status.
    void addMail(const std::string& from, const std::string& content, int statue, int flag = 5) {
        Mail mail;
        mail.fromName = from;
        mail.content = content;
        mail.date = "2026-12-0" + std::to_string(++saved);
        mail.flagId = flag;
        mail.statue = statue;
        mail.currentUuid = "acct-1";
        MailDao::saveMail(&mail);
    }
    // Opens the mail page over the home page as the home tab does.
    ManageMailLayer* openPage() {
        // Callers save their mails before this, so the list has its rows when the page comes up.
        enterHub();
        ManageMailLayer* page = ManageMailLayer::create();
        hub()->addChild(page, 20, hub::kMailPage);
        page->show(hub::kHomePage);
        driver.advance(0.3);
        return page;
    }
    // A row's parts are tagged with the row's own tag plus a fixed offset. A missing label gives
    // an empty text, which fails the comparison instead of crashing.
    static std::string rowText(ui::Widget* row, int offset) {
        auto* label = dynamic_cast<ui::Label*>(row->getChildByTag(row->getTag() + offset));
        return label ? label->getString() : std::string();
    }
    static engine::Color3B badgeColour(ui::Widget* row) {
        auto* badge =
            dynamic_cast<ui::Layout*>(row->getChildByTag(row->getTag() + ManageMailLayer::kReadBadgeOffset));
        // No test expects this colour, so a row without a badge can't pass for a read or an unread
        // one.
        return badge ? badge->getBackGroundColor() : engine::Color3B(1, 2, 3);
    }
    // Keeps the last tip in child order, so with several on the scene the later child wins; null
    // when there is none.
    UtilTips* topTip() const {
        UtilTips* found = nullptr;
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* tip = dynamic_cast<UtilTips*>(child)) found = tip;
        }
        return found;
    }
    int saved = 0;
};

TEST_F(MailPageTest, NamesAndTextsAreCutByCharacter) {
    // Fourteen characters fit; with fifteen, the first thirteen stay and three dots follow.
    EXPECT_EQ(ManageMailLayer::senderText("一二三四五六七八九十一二三四"), "一二三四五六七八九十一二三四");
    EXPECT_EQ(ManageMailLayer::senderText("一二三四五六七八九十一二三四五"), "一二三四五六七八九十一二三...");
    // Fifteen characters but sixteen bytes in UTF-8, so a cut that counted bytes would show here.
    // The next text has sixteen characters and keeps fourteen before the dots.
    EXPECT_EQ(ManageMailLayer::summaryText("abcdefghijklmnö"), "abcdefghijklmnö");
    EXPECT_EQ(ManageMailLayer::summaryText("一二三四五六七八九十一二三四五六"),
              "一二三四五六七八九十一二三四...");
}

TEST_F(MailPageTest, UnreadFirstThenNewestAndReadingMarksTheRow) {
    setClub();
    addMail("甲", "第一封", 1);
    addMail("乙", "第二封", 0);
    addMail("丙", "第三封", 1);
    ManageMailLayer* page = openPage();
    std::vector<ui::Widget*> rows = page->getMailList()->getItems();
    ASSERT_EQ(rows.size(), 3u);
    // Saved as 甲, 乙, 丙 from oldest to newest. The unread 丙 and 甲 lead, newest first, and the read
    // 乙 comes last although it is newer than 甲.
    EXPECT_NE(driver.findByText("丙", rows[0]), nullptr);
    EXPECT_NE(driver.findByText("甲", rows[1]), nullptr);
    EXPECT_NE(driver.findByText("乙", rows[2]), nullptr);
    EXPECT_EQ(rowText(rows[0], ManageMailLayer::kReadLabelOffset), "未读");
    EXPECT_EQ(badgeColour(rows[0]), engine::Color3B(0, 255, 0));
    EXPECT_EQ(rowText(rows[2], ManageMailLayer::kReadLabelOffset), "已读");
    EXPECT_EQ(badgeColour(rows[2]), engine::Color3B(255, 255, 255));
    // The tab bar slid away while the page came in.
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), -720);

    // Cleared first, so that the true found below can only come from opening the mail.
    status["mailCountStatus"] = false;
    driver.tap(rows[0]);
    EXPECT_TRUE(page->isDialogOpen());
    ASSERT_NE(scene()->getChildByTag(hub::kDialogTag), nullptr);
    EXPECT_NE(driver.findByText("第三封", scene()->getChildByTag(hub::kDialogTag)), nullptr);
    // The row that was tapped is changed in place; the same pointer is still valid after the
    // reading.
    EXPECT_EQ(rowText(rows[0], ManageMailLayer::kReadLabelOffset), "已读");
    EXPECT_EQ(badgeColour(rows[0]), engine::Color3B(255, 255, 255));
    EXPECT_EQ(MailDao::getUnreadMailCount(), 1);
    EXPECT_TRUE(status["mailCountStatus"].asBool());
    page->onClickCloseDialog();
    EXPECT_FALSE(page->isDialogOpen());
}

TEST_F(MailPageTest, DeleteFromTheDialogAndCancelKeepsEverything) {
    setClub();
    addMail("甲", "一", 1);
    addMail("乙", "二", 1);
    ManageMailLayer* page = openPage();
    ui::Widget* first = page->getMailList()->getItems()[0];
    // The id is taken now because the row is gone by the time the record is looked up.
    const int id = first->getTag();
    driver.tap(first);
    ASSERT_TRUE(page->isDialogOpen());
    // The dialog's "删除" asks; Cancel keeps the row, the mail and the dialog.
    page->getDialog()->clickRight();
    ASSERT_NE(page->getTip(), nullptr);
    page->getTip()->clickRight();
    driver.frames(1);
    EXPECT_TRUE(page->isDialogOpen());
    EXPECT_EQ(page->getMailList()->getItemCount(), 2u);

    // The dialog survived the cancel, so its delete button can ask a second time. Confirming then
    // removes the row, the record and the dialog together.
    page->getDialog()->clickRight();
    page->getTip()->clickLeft();
    driver.frames(1);
    EXPECT_FALSE(page->isDialogOpen());
    EXPECT_EQ(scene()->getChildByTag(hub::kDialogTag), nullptr);
    EXPECT_EQ(page->getMailList()->getItemCount(), 1u);
    EXPECT_FALSE(MailDao::getMailById(id));
}

TEST_F(MailPageTest, DeletingTheLastMailClosesThePage) {
    setClub();
    addMail("甲", "一", 1);
    addMail("乙", "二", 0);
    ManageMailLayer* page = openPage();
    for (int i = 0; i < 2; ++i) {
        // Fetched anew in each round, since the confirmed delete took the former first row away.
        ui::Widget* row = page->getMailList()->getItems()[0];
        engine::Node* item = driver.findByText("删除", row);
        ASSERT_NE(item, nullptr);
        driver.tap(item);
        ASSERT_NE(page->getTip(), nullptr);
        page->getTip()->clickLeft();
        driver.frames(1);
    }
    EXPECT_EQ(MailDao::getMailCount(), 0);
    // Emptying the list brings up one more tip, with no cancel button; the page leaves when that
    // tip is confirmed, and home and the tab bar slide back to 0.
    UtilTips* closing = topTip();
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->getTipLabel()->getString(), "暂时没有您的信息");
    EXPECT_EQ(closing->getCancelButton(), nullptr);
    closing->clickLeft();
    driver.advance(0.3);
    EXPECT_EQ(hubChild(hub::kMailPage), nullptr);
    EXPECT_EQ(topTip(), nullptr);
    EXPECT_FLOAT_EQ(hubChild(hub::kHomePage)->getPositionX(), 0);
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), 0);
}

TEST_F(MailPageTest, BackButtonClicksAndClosesOnlyForItsTag) {
    setClub();
    addMail("甲", "一", 1);
    ManageMailLayer* page = openPage();
    const size_t before = clicks();
    // The handler plays the click for either sender, but closes the page only when the tag is the
    // back button's.
    engine::Node* other = engine::Node::create();
    other->setTag(tags::kOtherButton);
    page->onClickMailList(other);
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_NE(hubChild(hub::kMailPage), nullptr);
    driver.tapText("返回");
    EXPECT_EQ(clicks(), before + 2);
    driver.frames(1);
    EXPECT_EQ(hubChild(hub::kMailPage), nullptr);
}

TEST_F(MailPageTest, MissingFlagFallsBackAndUnknownIdOpensNothing) {
    setClub();
    addMail("甲", "一", 1, 99);
    addMail("乙", "二", 0, 5);
    ManageMailLayer* page = openPage();
    std::vector<ui::Widget*> rows = page->getMailList()->getItems();
    ASSERT_EQ(rows.size(), 2u);
    auto shows = [](ui::Widget* row, const std::string& picture) {
        for (engine::Node* child : row->getChildren()) {
            if (child->getPictureName() == picture) return true;
        }
        return false;
    };
    // The unread mail with flag 99 is row 0 and the read one with flag 5 is row 1, whatever their
    // age.
    EXPECT_TRUE(shows(rows[0], "flag/0.png"));
    EXPECT_FALSE(shows(rows[0], "flag/99.png"));
    EXPECT_TRUE(shows(rows[1], "flag/5.png"));
    ui::Widget* row = rows[0];
    // Deletes the record behind the page's back: the row still stands with its old id, and the
    // handler must cope with finding no mail for it.
    MailDao::deleteMailById(row->getTag());
    page->onClickMailDetail(row);
    EXPECT_FALSE(page->isDialogOpen());
    EXPECT_EQ(scene()->getChildByTag(hub::kDialogTag), nullptr);
}

TEST_F(MailPageTest, LongTextScrollsShortTextStandsAtTheTop) {
    Mail mail;
    mail.fromName = "甲";
    mail.content = std::string(2000, 'x');
    ManageMailDetailLayer* detail = ManageMailDetailLayer::create();
    detail->updateLayer(&mail);
    ui::ScrollView* scroll = nullptr;
    for (engine::Node* child : detail->getChildren()) {
        if (auto* found = dynamic_cast<ui::ScrollView*>(child)) scroll = found;
    }
    ASSERT_NE(scroll, nullptr);
    // The inner container grows with the text but doesn't shrink below 520, which keeps a short
    // text at the top instead of at the bottom.
    EXPECT_GT(scroll->getInnerContainerSize().height, 520);

    mail.content = "短";
    // The short text gets a new layer, so the height left by the long one can't influence the
    // result.
    detail = ManageMailDetailLayer::create();
    detail->updateLayer(&mail);
    for (engine::Node* child : detail->getChildren()) {
        if (auto* found = dynamic_cast<ui::ScrollView*>(child)) scroll = found;
    }
    EXPECT_FLOAT_EQ(scroll->getInnerContainerSize().height, 520);
}
