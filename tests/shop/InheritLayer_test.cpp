// The inheritance page and its picker: the squad size it needs, who each picker lists, the cap of
// three teachers with its marks, the exact "s099" body, the success (teachers deleted, the gain
// shown, the level-up badge at the threshold and not one below, "t006" under the same overlay with
// its own time-out) and the failures, and back.
#include "shop/InheritLayer.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "Classes/Util/UtilTips.h"
#include "shop/InheritChoosePlayerLayer.h"
#include "tests/shop/ShopPageFixture.h"

namespace {

using shoptest::Player;
using testsupport::storedCard;

// Plays inheritance, in which a student gains experience from up to three teachers who then leave
// the squad, on the real page with scripted server replies. SetUp stores a squad of 17; openPage
// shows the page, the picker helpers fill the slots, and confirm accepts the question, which sends
// "s099". A successful answer deletes the teachers and sends "t006", whose reply refreshes the
// student. Replies are read by a check that runs once a second, so the pass() times are chosen to
// fall just before or after a given check. Answers have to be set before confirm or pushed while
// the page waits.
class InheritLayerTest : public shoptest::ShopPageTest {
protected:
    void SetUp() override {
        ShopPageTest::SetUp();
        // Starters a1..a11, then substitutes b1..b6 (17 players); the student "st" is one of them.
        for (int i = 1; i <= 11; ++i) {
            Player p;
            p.id = "a" + std::to_string(i);
            // Integer division puts three players in a position: a1 to a3 get 1, a4 to a6 get 2,
            // a7 to a9 get 3, a10 and a11 get 4. That makes a1 a fitting first row of a list in
            // position order.
            p.position = 1 + (i - 1) / 3;
            store(p);
        }
        std::vector<std::string> crew;
        for (int i = 1; i <= 11; ++i) crew.push_back("a" + std::to_string(i));
        // Being named in the crew is what makes a1 to a11 starters. Players stored without it
        // count as substitutes, and the teachers are drawn from those.
        setCrew(crew);
        for (int i = 1; i <= 5; ++i) {
            Player p;
            p.id = "b" + std::to_string(i);
            p.position = 2;
            // Falls from 79 for b1 to 75 for b5, so the order of strength and the order of storing
            // agree.
            p.offense = 80 - i;
            store(p);
        }
        Player student;
        student.id = "st";
        student.name = "学生";
        // The gains in the tests below count from the 213 experience at which level 5 begins. With
        // this card the squad is 11 + 5 + 1 = 17, exactly the size the page asks for.
        student.level = 5;
        student.position = 3;
        store(student);
    }

    InheritLayer* openPage() {
        // The hub holds the page; this pointer just refers to it. A test that calls restart()
        // therefore opens a new page before it uses the pointer again.
        page = addPage(InheritLayer::create(), hub::kInheritPage);
        page->show(hub::kShopPage);
        pass(0.3);
        return page;
    }
    InheritChoosePlayerLayer* picker() { return dialog<InheritChoosePlayerLayer>(); }
    // Opens the picker of a slot: the student's or a teacher's head.
    InheritChoosePlayerLayer* openPicker(int slotTag) {
        // Calls the tap handler directly with the slot's head. The result is null when the page
        // refuses to open a picker.
        page->choosePlayer(page->getChildByTag(slotTag));
        return picker();
    }
    std::vector<std::string> listedIds() {
        std::vector<std::string> ids;
        for (const CardRef& card : picker()->getPlayers()) ids.push_back(card->playerID);
        return ids;
    }
    // Index of a player in the picker's rows.
    unsigned int indexOf(const std::string& id) {
        // A player's place in getPlayers() serves as the table row, so the helpers that tap or
        // read a row depend on both having the same order.
        const CardArray& players = picker()->getPlayers();
        for (unsigned int i = 0; i < players.size(); ++i)
            if (players[i]->playerID == id) return i;
        // A fatal ASSERT cannot be used in a function that returns a value. This one marks the
        // test as failed and carries on with row 0.
        ADD_FAILURE() << id << " not listed";
        return 0;
    }
    void tapPlayer(const std::string& id) { tapRow(picker()->getTableView(), indexOf(id)); }
    std::string mark(const std::string& id) {
        ui::TableViewCell* cell = row(picker()->getTableView(), indexOf(id));
        // An empty string means the row is there without a mark, which is a state the tests
        // expect, so a missing row needs a text of its own.
        return cell ? shop::playerrow::mark(cell) : "<no row>";
    }
    std::string text(int tag) {
        engine::Node* node = page->getChildByTag(tag);
        return node ? node->getDescriptionText() : "<none>";
    }
    // The search is limited to the picker because the page has a "确定" button of its own
    // underneath.
    engine::Node* findOk() { return driver.findByText("确定", picker()); }
    // Marks these players in the first teacher slot's picker and takes them with OK.
    void chooseTeachers(std::initializer_list<const char*> ids) {
        // Any teacher slot opens the picker for the whole set, so slot 0 will do. The order of the
        // taps becomes the order of the teachers. A teacher already chosen comes up marked, and
        // tapping that one would take it out.
        openPicker(InheritLayer::teacherHeadTag(0));
        for (const char* id : ids) tapPlayer(id);
        ASSERT_TRUE(driver.tap(findOk()));
    }
    // The student "st" and these teachers, as an inheritance is set up.
    void chooseStudentAndTeachers(std::initializer_list<const char*> teachers) {
        // The student's picker closes on the first tap and needs no OK. Choosing the student first
        // also keeps "st" off the teachers' list.
        openPicker(InheritLayer::kStudentHeadTag);
        tapPlayer("st");
        chooseTeachers(teachers);
    }
    void confirm() {
        ASSERT_TRUE(driver.tap(page->getChildByTag(InheritLayer::kOkTag)));
        ASSERT_EQ(tipText(), "传承会增加学生球员的经验值，传承后老师球员将从球队退役，确定传承？");
        // The tip is checked before its button is used; accepting it is what starts the "s099"
        // request.
        ASSERT_NE(lastTip(), nullptr);
        ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    }
    Json::Value playerReply(const std::string& id, int experience, int level) {
        Json::Value p = testsupport::playerObject(id);
        p["e"] = experience;
        p["pl"] = level;
        // The reply is meant to refresh the stored student, so it has to carry the same name as
        // the card in SetUp.
        p["pn"] = "学生";
        return p;
    }

    InheritLayer* page = nullptr;
};

TEST_F(InheritLayerTest, TheLayoutAndItsSlots) {
    openPage();
    EXPECT_FLOAT_EQ(page->getPositionX(), pointZ.x);
    // The page takes the hub's place on screen while the menu bar moves 720 to the left;
    // BackReturnsToTheShopPage checks that the bar comes back.
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x - 720);
    // A head and its target share one point, as the target covers an empty slot. The three
    // teachers stand in columns 240 apart: 120, 360 and 600. The badge's x of 160 is also where
    // its animation has to end.
    const struct {
        int tag;
        float x, y;
    } nodes[] = {{InheritLayer::kStudentHeadTag, 360, 805},
                 {InheritLayer::kStudentTargetTag, 360, 805},
                 {InheritLayer::kFireTag, 360, 755},
                 {InheritLayer::kStudentNameTag, 360, 665},
                 {InheritLayer::kStudentLevelTag, 360, 625},
                 {InheritLayer::teacherHeadTag(0), 120, 500},
                 {InheritLayer::teacherHeadTag(1), 360, 500},
                 {InheritLayer::teacherHeadTag(2), 600, 500},
                 {InheritLayer::teacherTargetTag(0), 120, 500},
                 {InheritLayer::teacherTargetTag(1), 360, 500},
                 {InheritLayer::teacherTargetTag(2), 600, 500},
                 {InheritLayer::teacherNameTag(0), 120, 350},
                 {InheritLayer::teacherNameTag(1), 360, 350},
                 {InheritLayer::teacherNameTag(2), 600, 350},
                 {InheritLayer::kResultTag, 360, 200},
                 {InheritLayer::kLevelUpTag, 160, 605},
                 {InheritLayer::kOkTag, 180, 65},
                 {InheritLayer::kBackTag, 540, 65}};
    for (const auto& n : nodes) {
        engine::Node* node = page->getChildByTag(n.tag);
        ASSERT_NE(node, nullptr) << n.tag;
        EXPECT_FLOAT_EQ(node->getPositionX(), n.x) << n.tag;
        EXPECT_FLOAT_EQ(node->getPositionY(), n.y) << n.tag;
    }
    EXPECT_EQ(page->getChildByTag(InheritLayer::kStudentHeadTag)->getPictureName(), "no_head.png");
    EXPECT_EQ(page->getChildByTag(InheritLayer::kStudentTargetTag)->getPictureName(), "target.png");
    EXPECT_GT(page->getChildByTag(InheritLayer::kStudentTargetTag)->numberOfRunningActions(), 0u);
    EXPECT_FALSE(page->getChildByTag(InheritLayer::kFireTag)->isVisible());
    EXPECT_EQ(page->getChildByTag(InheritLayer::kFireTag)->getZOrder(), 888);
    EXPECT_FALSE(page->getChildByTag(InheritLayer::kLevelUpTag)->isVisible());
    EXPECT_EQ(page->getChildByTag(InheritLayer::kLevelUpTag)->getPictureName(), "player_lvup.png");
    EXPECT_EQ(text(InheritLayer::kStudentNameTag), "未知");
    EXPECT_EQ(text(InheritLayer::teacherNameTag(0)), "未知");
    EXPECT_EQ(text(InheritLayer::kOkTag), "确定");
    EXPECT_EQ(text(InheritLayer::kBackTag), "返回");
    engine::Node* flash = driver.find({shop::Flash::kTag});
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getZOrder(), 500);
    EXPECT_FALSE(flash->isVisible());
}

TEST_F(InheritLayerTest, SixteenPlayersAreTooFewSeventeenAreEnough) {
    // Without b5 the squad is 16, one short. Both kinds of slot have to refuse, as either could be
    // tapped first.
    CardDao::deleteCardById("b5");
    openPage();
    for (int slot : {InheritLayer::kStudentHeadTag, InheritLayer::teacherHeadTag(0)}) {
        page->choosePlayer(page->getChildByTag(slot));
        EXPECT_EQ(picker(), nullptr);
        EXPECT_EQ(tipText(), "球队球员过少，不能进行传承。");
        ASSERT_NE(lastTip(), nullptr);
        EXPECT_EQ(lastTip()->getCancelButton(), nullptr);
        // Removed so that the next round's lastTip() cannot be the one left from this round.
        lastTip()->removeFromParent();
    }
    Player back;
    back.id = "b5";
    store(back);
    for (int slot : {InheritLayer::kStudentHeadTag, InheritLayer::teacherHeadTag(0)}) {
        ASSERT_TRUE(driver.tap(page->getChildByTag(slot)));
        ASSERT_NE(picker(), nullptr) << slot;
        EXPECT_EQ(picker()->getZOrder(), 9000);
        EXPECT_NE(driver.findByText("球员传承", picker()), nullptr);
        picker()->back(nullptr);
    }
}

TEST_F(InheritLayerTest, WhoEachPickerLists) {
    openPage();
    // The student: every player, starters too, in position order, with no marks and one button.
    openPicker(InheritLayer::kStudentHeadTag);
    EXPECT_EQ(listedIds().size(), 17u);
    EXPECT_EQ(listedIds().front(), "a1");
    EXPECT_EQ(mark("b1"), "");
    // Counted inside the picker, where OK is the sole button: a tap on a row already decides the
    // student.
    EXPECT_EQ(driver.findAllByText("确定", picker()).size(), 1u);
    EXPECT_EQ(driver.findByText("取消", picker()), nullptr);
    tapPlayer("st");
    EXPECT_EQ(picker(), nullptr);
    ASSERT_TRUE(page->getStudent());
    EXPECT_EQ(page->getStudent()->playerID, "st");
    EXPECT_EQ(text(InheritLayer::kStudentNameTag), "学生");
    EXPECT_EQ(text(InheritLayer::kStudentLevelTag), "Lv.5");
    EXPECT_FALSE(page->getChildByTag(InheritLayer::kStudentTargetTag)->isVisible());
    EXPECT_EQ(page->getChildByTag(InheritLayer::kStudentBorderTag)->getPictureName(), "pborder_w.png");

    // The teachers: the substitutes but the student, unmarked at first.
    openPicker(InheritLayer::teacherHeadTag(0));
    // "st" is a substitute too and is missing here just because it is the chosen student. The
    // starters are missing because they are in the crew.
    EXPECT_EQ(listedIds(), (std::vector<std::string>{"b1", "b2", "b3", "b4", "b5"}));
    EXPECT_EQ(mark("b1"), "icon_click.png");
    EXPECT_NE(driver.findByText("取消", picker()), nullptr);
    tapPlayer("b2");
    tapPlayer("b4");
    ASSERT_TRUE(driver.tap(findOk()));
    EXPECT_EQ(picker(), nullptr);
    ASSERT_EQ(page->getTeachers().size(), 2u);
    EXPECT_EQ(page->getTeachers()[0]->playerID, "b2");
    // Teachers fill the slots from the left in the order they were marked, without gaps, whichever
    // rows they came from.
    EXPECT_EQ(text(InheritLayer::teacherNameTag(0)), "Nb2");
    EXPECT_EQ(text(InheritLayer::teacherNameTag(1)), "Nb4");
    EXPECT_EQ(text(InheritLayer::teacherNameTag(2)), "未知");
    EXPECT_FALSE(page->getChildByTag(InheritLayer::teacherTargetTag(0))->isVisible());
    EXPECT_TRUE(page->getChildByTag(InheritLayer::teacherTargetTag(2))->isVisible());

    // The student picker now leaves the teachers out.
    openPicker(InheritLayer::kStudentHeadTag);
    // 17 players less the two teachers. The exclusion works both ways, so nobody can be student
    // and teacher at once.
    EXPECT_EQ(listedIds().size(), 15u);
    for (const std::string& id : listedIds()) EXPECT_TRUE(id != "b2" && id != "b4") << id;
    picker()->back(nullptr);
}

TEST_F(InheritLayerTest, AtMostThreeTeachersAndTheMarksFollow) {
    openPage();
    openPicker(InheritLayer::teacherHeadTag(0));
    for (const char* id : {"b1", "b2", "b3"}) tapPlayer(id);
    EXPECT_EQ(picker()->getChosenIds().size(), 3u);
    EXPECT_EQ(mark("b1"), "icon_clicked.png");
    // At three marks the remaining rows lose even the empty mark, which shows that they take no
    // more taps. "st" is listed here since no student has been chosen.
    EXPECT_EQ(mark("b4"), "");
    EXPECT_EQ(mark("st"), "");
    // A fourth is ignored.
    tapPlayer("b4");
    EXPECT_EQ(picker()->getChosenIds(), (std::vector<std::string>{"b1", "b2", "b3"}));
    // Unmarking one brings the marks and the taps back.
    tapPlayer("b2");
    EXPECT_EQ(mark("b4"), "icon_click.png");
    EXPECT_EQ(mark("b2"), "icon_click.png");
    tapPlayer("b4");
    // Unmarking b2 closed its gap, leaving b1 and b3, and b4 was added at the end.
    EXPECT_EQ(picker()->getChosenIds(), (std::vector<std::string>{"b1", "b3", "b4"}));
    ASSERT_TRUE(driver.tap(findOk()));
    ASSERT_EQ(page->getTeachers().size(), 3u);
    EXPECT_EQ(page->getTeachers()[2]->playerID, "b4");

    // Reopened, the teachers come marked; Cancel leaves the slots as they were.
    openPicker(InheritLayer::teacherHeadTag(1));
    EXPECT_EQ(mark("b1"), "icon_clicked.png");
    EXPECT_EQ(mark("b5"), "");
    // The picker changes a list of its own: b1 is unmarked there, yet after Cancel the page still
    // has its three teachers.
    tapPlayer("b1");
    ASSERT_TRUE(driver.tapText("取消"));
    EXPECT_EQ(picker(), nullptr);
    EXPECT_EQ(page->getTeachers().size(), 3u);
    EXPECT_EQ(text(InheritLayer::teacherNameTag(0)), "Nb1");

    // OK with nothing marked empties every slot.
    openPicker(InheritLayer::teacherHeadTag(0));
    for (const char* id : {"b1", "b3", "b4"}) tapPlayer(id);
    ASSERT_TRUE(driver.tap(findOk()));
    EXPECT_TRUE(page->getTeachers().empty());
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(page->getChildByTag(InheritLayer::teacherHeadTag(slot))->getPictureName(), "no_head.png");
        EXPECT_TRUE(page->getChildByTag(InheritLayer::teacherTargetTag(slot))->isVisible());
        EXPECT_EQ(text(InheritLayer::teacherNameTag(slot)), "未知");
    }
}

TEST_F(InheritLayerTest, MarkingATeacherKeepsTheListWhereItStood) {
    openPage();
    openPicker(InheritLayer::teacherHeadTag(0));
    ui::TableView* table = picker()->getTableView();
    ASSERT_EQ(listedIds().size(), 6u);
    // The list must be clearly longer than its view, or there would be no scroll position to lose
    // and the check below would prove nothing.
    ASSERT_LT(table->minContainerOffset().y, -100);
    // The end of the list: every tap rebuilds the rows and puts the list back where it stood.
    table->setContentOffset(engine::Point(0, 0));
    // The taps cover the different kinds of rebuild: two plain marks, a third that reaches the cap
    // and strips the other rows, and the unmarking of b4, which leaves b5 and "st".
    for (const char* id : {"b5", "b4", "st", "b4"}) {
        SCOPED_TRACE(id);
        tapPlayer(id);
        EXPECT_FLOAT_EQ(table->getContentOffset().y, 0);
    }
    EXPECT_EQ(picker()->getChosenIds(), (std::vector<std::string>{"b5", "st"}));
    picker()->back(nullptr);
}

TEST_F(InheritLayerTest, OkNeedsAStudentAndATeacher) {
    openPage();
    ASSERT_TRUE(driver.tap(page->getChildByTag(InheritLayer::kOkTag)));
    EXPECT_EQ(tipText(), "请选择传承球员");
    ASSERT_NE(lastTip(), nullptr);
    EXPECT_EQ(lastTip()->getCancelButton(), nullptr);
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    openPicker(InheritLayer::kStudentHeadTag);
    tapPlayer("st");
    // The student is asked for before the teachers, so with "st" chosen the tip moves on to the
    // missing teacher.
    ASSERT_TRUE(driver.tap(page->getChildByTag(InheritLayer::kOkTag)));
    EXPECT_EQ(tipText(), "请选择老师球员进行传承。");
    ASSERT_TRUE(driver.tap(lastTip()->getOkButton()));
    openPicker(InheritLayer::teacherHeadTag(0));
    tapPlayer("b1");
    ASSERT_TRUE(driver.tap(findOk()));
    ASSERT_TRUE(driver.tap(page->getChildByTag(InheritLayer::kOkTag)));
    EXPECT_EQ(tipText(), "传承会增加学生球员的经验值，传承后老师球员将从球队退役，确定传承？");
    ASSERT_NE(lastTip(), nullptr);
    ASSERT_NE(lastTip()->getCancelButton(), nullptr);
    ASSERT_TRUE(driver.tap(lastTip()->getCancelButton()));
    // Gives a request time to go out, so that the count of zero means none was sent.
    pass(1.0);
    EXPECT_EQ(requestsOf("s099"), 0u);
}

TEST_F(InheritLayerTest, ASuccessDeletesTheTeachersShowsTheGainAndRefreshesTheStudent) {
    // Level 5 starts at 213 experience, level 6 at 392: a gain of 179 reaches it exactly.
    ASSERT_EQ(shoptest::firstExperience(5), 213);
    ASSERT_EQ(shoptest::firstExperience(6), 392);
    Json::Value ok;
    ok["ret"] = 0;
    ok["xp"] = 179;
    answer("s099", ok);
    answer("t006", playerReply("st", 392, 6));
    // The squad becomes 20, and 18 after two teachers retire. Without these three it would fall to
    // 15, and the picker for the second round would not open.
    shoptest::ShopPageTest::storeSquad(3, "c");  // enough players for a second inheritance
    openPage();
    // A failed ASSERT inside a helper leaves just the helper; this wrapper makes it end the test
    // as well. b3 is marked before b1 so that the order can be recognised in the request and in
    // the text.
    ASSERT_NO_FATAL_FAILURE(chooseStudentAndTeachers({"b3", "b1"}));
    confirm();
    EXPECT_TRUE(loadingUp());
    EXPECT_TRUE(page->getChildByTag(InheritLayer::kFireTag)->isVisible());
    EXPECT_GT(driver.find({shop::Flash::kTag})->numberOfRunningActions(), 0u);
    EXPECT_EQ(json::getString(status, "pid"), "st");
    // Just past the first one-second check, which reads the "s099" answer.
    pass(1.05);
    // The reply is in: teachers gone, the text, the badge, and "t006" under the same overlay.
    ASSERT_TRUE(awaitRequests("t006", 1));
    const std::vector<std::string> sent = server->requests();
    auto s099 = std::find(sent.begin(), sent.end(), "s099{\"s\":\"st\",\"t\":\"['b3','b1']\"}");
    ASSERT_NE(s099, sent.end());
    // The search starts at the "s099" entry, so it also proves that "t006" went out after it.
    EXPECT_NE(std::find(s099, sent.end(), "t006{\"pid\":\"st\"}"), sent.end());
    EXPECT_FALSE(storedCard("b1"));
    EXPECT_FALSE(storedCard("b3"));
    EXPECT_TRUE(storedCard("b2"));
    EXPECT_EQ(CardDao::getCardCount(), 18);
    EXPECT_EQ(text(InheritLayer::kResultTag), "学生获得了179点经验值\nNb3,Nb1已从球队退役！");
    EXPECT_TRUE(page->getChildByTag(InheritLayer::kLevelUpTag)->isVisible());
    // One more check reads the "t006" answer, and with it the overlay, the fire and the flash have
    // to end.
    pass(1.1);
    EXPECT_FALSE(loadingUp());
    EXPECT_FALSE(page->getChildByTag(InheritLayer::kFireTag)->isVisible());
    EXPECT_FALSE(driver.find({shop::Flash::kTag})->isVisible());
    EXPECT_EQ(driver.find({shop::Flash::kTag})->numberOfRunningActions(), 0u);
    // The reply is taken out of the shared map once used, so the second round cannot mistake it
    // for its own.
    EXPECT_EQ(RET.count("t006"), 0u);
    // The student stays chosen, refreshed; the teacher slots are empty; the text stays.
    ASSERT_TRUE(page->getStudent());
    EXPECT_EQ(page->getStudent()->experience, 392);
    EXPECT_EQ(text(InheritLayer::kStudentLevelTag), "Lv.6");
    EXPECT_TRUE(page->getTeachers().empty());
    EXPECT_EQ(text(InheritLayer::teacherNameTag(0)), "未知");
    EXPECT_EQ(text(InheritLayer::teacherNameTag(1)), "未知");
    EXPECT_EQ(text(InheritLayer::kResultTag), "学生获得了179点经验值\nNb3,Nb1已从球队退役！");
    // The badge ends where it started, hidden.
    pass(2.0);
    EXPECT_FALSE(page->getChildByTag(InheritLayer::kLevelUpTag)->isVisible());
    EXPECT_FLOAT_EQ(page->getChildByTag(InheritLayer::kLevelUpTag)->getPositionX(), 160);

    // A second level-up in the same visit shows the badge again, opaque.
    ok["xp"] = 10000;
    answer("s099", ok);
    answer("t006", playerReply("st", 10392, 16));
    ASSERT_NO_FATAL_FAILURE(chooseTeachers({"b2"}));
    confirm();
    pass(1.05);
    engine::Node* badge = page->getChildByTag(InheritLayer::kLevelUpTag);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->getOpacity(), 255);
    pass(1.1);
}

TEST_F(InheritLayerTest, OneBelowTheThresholdPlaysNoBadge) {
    Json::Value ok;
    ok["ret"] = 0;
    // 213 + 178 = 391, one short of the 392 that level 6 needs.
    ok["xp"] = 178;
    answer("s099", ok);
    answer("t006", playerReply("st", 391, 5));
    openPage();
    ASSERT_NO_FATAL_FAILURE(chooseStudentAndTeachers({"b1"}));
    confirm();
    pass(1.05);
    EXPECT_EQ(text(InheritLayer::kResultTag), "学生获得了178点经验值\nNb1已从球队退役！");
    EXPECT_FALSE(page->getChildByTag(InheritLayer::kLevelUpTag)->isVisible());
    pass(1.1);
    EXPECT_EQ(text(InheritLayer::kStudentLevelTag), "Lv.5");
}

TEST_F(InheritLayerTest, FailuresAndTimeOuts) {
    // A refusal: nothing is deleted, no second request.
    answerRet("s099", 1);
    openPage();
    ASSERT_NO_FATAL_FAILURE(chooseStudentAndTeachers({"b1"}));
    confirm();
    pass(1.1);
    EXPECT_FALSE(loadingUp());
    EXPECT_TRUE(tips().empty());
    // Teachers are deleted on a successful answer and not on sending, so after a refusal b1 is
    // still stored and still in its slot.
    EXPECT_TRUE(storedCard("b1"));
    EXPECT_EQ(requestsOf("t006"), 0u);
    EXPECT_EQ(page->getTeachers().size(), 1u);
    EXPECT_FALSE(page->getChildByTag(InheritLayer::kFireTag)->isVisible());
    EXPECT_FALSE(driver.find({shop::Flash::kTag})->isVisible());

    // No reply to "s099": silent at the 7th check.
    restart();
    openPage();
    ASSERT_NO_FATAL_FAILURE(chooseStudentAndTeachers({"b1"}));
    confirm();
    // Six checks have passed by now and the page is still waiting; the seventh falls within the
    // next second.
    pass(6.5);
    EXPECT_TRUE(loadingUp());
    pass(1.0);
    EXPECT_FALSE(loadingUp());
    EXPECT_TRUE(tips().empty());
    EXPECT_FALSE(page->getChildByTag(InheritLayer::kFireTag)->isVisible());

    // No reply to "t006": its own seven checks after it went out; the teachers stay deleted.
    restart();
    Json::Value ok;
    ok["ret"] = 0;
    ok["xp"] = 5;
    answer("s099", ok);
    openPage();
    ASSERT_NO_FATAL_FAILURE(chooseStudentAndTeachers({"b1"}));
    confirm();
    pass(1.05);
    ASSERT_TRUE(awaitRequests("t006", 1));
    // Tells the second wait from the first, since the overlay is up during both.
    EXPECT_TRUE(page->isAwaitingPlayer());
    pass(6.0);
    EXPECT_TRUE(loadingUp());
    pass(1.0);
    EXPECT_FALSE(loadingUp());
    EXPECT_FALSE(storedCard("b1"));
    // The text and the deletion come from the "s099" answer, so losing "t006" costs just the
    // refresh: the level shown stays at 5.
    EXPECT_EQ(text(InheritLayer::kResultTag), "学生获得了5点经验值\nNb1已从球队退役！");
    EXPECT_EQ(text(InheritLayer::kStudentLevelTag), "Lv.5");
}

TEST_F(InheritLayerTest, TheSecondRequestHasItsOwnSevenChecksAfterALateFirstAnswer) {
    // "s099" is answered only after four checks; "t006" then gets seven checks of its own.
    openPage();
    ASSERT_NO_FATAL_FAILURE(chooseStudentAndTeachers({"b1"}));
    confirm();
    // Four checks have found nothing. The answer pushed now is read by the fifth, at 5 seconds,
    // which the following 0.6 passes.
    pass(4.5);
    Json::Value ok;
    ok["ret"] = 0;
    ok["xp"] = 5;
    ASSERT_TRUE(server->push(testsupport::replies::line("s099", ok)));
    pass(0.6);
    ASSERT_TRUE(awaitRequests("t006", 1));
    // About 11.1 seconds in, six checks of the second wait are over. A count carried on from the
    // first wait would have ended at 7 seconds; the new one ends at 12.
    pass(6.0);
    EXPECT_TRUE(loadingUp()) << "the second wait counts from its own start";
    pass(1.0);
    EXPECT_FALSE(loadingUp());
}

TEST_F(InheritLayerTest, AStudentThatCannotBeReadBackEmptiesTheSlot) {
    Json::Value ok;
    ok["ret"] = 0;
    ok["xp"] = 5;
    answer("s099", ok);
    openPage();
    ASSERT_NO_FATAL_FAILURE(chooseStudentAndTeachers({"b1"}));
    confirm();
    pass(1.05);
    ASSERT_TRUE(awaitRequests("t006", 1));
    // Deleted after "t006" has gone out and before its reply, so the page gets a good answer but
    // finds no card to read back. That is why the reply is pushed by hand and not set beforehand.
    CardDao::deleteCardById("st");
    ASSERT_TRUE(server->push(testsupport::replies::line("t006", playerReply("st", 300, 5))));
    pass(1.1);
    EXPECT_FALSE(loadingUp());
    EXPECT_FALSE(page->getStudent());
    EXPECT_EQ(text(InheritLayer::kStudentNameTag), "未知");
    EXPECT_EQ(text(InheritLayer::kStudentLevelTag), "未知");
    EXPECT_EQ(page->getChildByTag(InheritLayer::kStudentHeadTag)->getPictureName(), "no_head.png");
    EXPECT_TRUE(page->getChildByTag(InheritLayer::kStudentTargetTag)->isVisible());
    // The border node exists just while the slot holds a player, unlike the target, which is
    // hidden and shown.
    EXPECT_EQ(page->getChildByTag(InheritLayer::kStudentBorderTag), nullptr);
}

TEST_F(InheritLayerTest, BackReturnsToTheShopPage) {
    openPage();
    ASSERT_TRUE(driver.tap(page->getChildByTag(InheritLayer::kBackTag)));
    pass(0.3);
    EXPECT_EQ(hubChild(hub::kInheritPage), nullptr);
    // The flash is searched for in the whole tree, so this shows that it went away together with
    // the page.
    EXPECT_EQ(driver.find({shop::Flash::kTag}), nullptr);
    EXPECT_FLOAT_EQ(shopPage->getPositionX(), pointZ.x);
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x);
    EXPECT_EQ(nowLayer, hub::kShopPage);
}

}  // namespace
