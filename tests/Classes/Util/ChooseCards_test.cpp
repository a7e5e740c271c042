#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/Util/PopupParts.h"
#include "Classes/Util/UtilChooseCardsLayer.h"
#include "Classes/Util/UtilDialog.h"
#include "app/Global.h"
#include "data/CardDao.h"
#include "data/ConfigDao.h"
#include "data/KompexSQLiteManage.h"
#include "platform/ui/ImageView.h"
#include "tests/Classes/Util/PopupFixture.h"
#include "tests/support/TestPaths.h"

namespace {

struct CardSeed {
    const char* id;
    int position;
    int playerClass;
    int offense;
    int defense;
};

// A squad over every position, with ties of class broken by offense + defense.
const std::vector<CardSeed> kSquad = {
    {"fw-white", 1, 1, 90, 10},  // forward, class 1
    {"fw-blue", 1, 3, 20, 20},   // forward, class 3
    {"mf-blue-low", 2, 3, 30, 30}, {"mf-orange", 2, 5, 10, 10}, {"mf-blue-high", 2, 3, 50, 40},
    {"df-green", 3, 2, 40, 60},    {"df-purple", 3, 4, 30, 30}, {"gk-green", 4, 2, 10, 70},
    {"gk-white", 4, 1, 20, 20},
};

class ChooseCardsTest : public uikit::PopupTest {
protected:
    static void save(const CardSeed& seed, int level = 10, float sportLife = 0.9f) {
        Card card;
        card.playerID = seed.id;
        card.playerName = std::string("名") + seed.id;
        card.position = seed.position;
        card.playerClass = seed.playerClass;
        card.offense = seed.offense;
        card.defense = seed.defense;
        card.playerLevel = level;
        card.sportLife = sportLife;
        card.avtaorID = 7;
        card.playerType = 2;
        CardDao::saveCard(&card);
    }
    static void saveSquad() {
        for (const CardSeed& seed : kSquad) save(seed);
    }

    static std::vector<std::string> ids(const std::vector<UtilChooseCardsLayer::CardRef>& cards) {
        std::vector<std::string> out;
        for (const auto& card : cards) out.push_back(card ? card->playerID : "<null>");
        return out;
    }
    // The opener's cards, read from the store as an opener holds them.
    static std::vector<UtilChooseCardsLayer::CardRef> stored(const std::vector<std::string>& playerIds) {
        std::vector<UtilChooseCardsLayer::CardRef> cards;
        for (const std::string& id : playerIds) cards.push_back(CardDao::getCardById(id));
        return cards;
    }

    // A picker opened the way the line-up and training screens open it: inside a dialog on the
    // running scene at z 9000 with tag 2.
    UtilChooseCardsLayer* open(int mode, int maxChosen, std::vector<std::string> excluded = {},
                               const std::vector<std::string>& chosen = {}) {
        UtilChooseCardsLayer* picker = UtilChooseCardsLayer::create();
        if (!picker) return nullptr;
        picker->mode = mode;
        picker->maxChosen = maxChosen;
        picker->excludedIds = std::move(excluded);
        picker->chosenCards = stored(chosen);
        picker->initCardsList();
        UtilDialog* dialog = UtilDialog::create();
        dialog->setContentLayer(picker);
        dialog->setTitle("选择球员");
        scene->addChild(dialog, 9000, popup::kDialogTag);
        return picker;
    }

    // The tags of row i, its press highlight and its tick box.
    static int rowTag(size_t index) { return UtilChooseCardsLayer::kRowTagBase + static_cast<int>(index); }
    static int highlightTag(size_t index) { return UtilChooseCardsLayer::kHighlightOffset + rowTag(index); }
    static int tickTag(size_t index) { return UtilChooseCardsLayer::kTickOffset + rowTag(index); }

    static ui::Widget* row(UtilChooseCardsLayer* picker, size_t index) {
        return picker->getListView()->getItem(index);
    }
    static ui::ImageView* tick(UtilChooseCardsLayer* picker, size_t index) {
        return dynamic_cast<ui::ImageView*>(row(picker, index)->getChildByTag(tickTag(index)));
    }
    // For each row: "+" ticked, "-" unticked and tappable, "x" hidden and not tappable.
    static std::string ticks(UtilChooseCardsLayer* picker) {
        std::string out;
        for (size_t i = 0; i < picker->getListView()->getItemCount(); ++i) {
            ui::ImageView* box = tick(picker, i);
            const bool shown = box->isVisible() && row(picker, i)->isTouchEnabled();
            if (!shown) {
                out += box->isVisible() || row(picker, i)->isTouchEnabled() ? "?" : "x";
            } else {
                out += box->getTexture() == "icon_clicked.png" ? "+" : "-";
            }
        }
        return out;
    }
};

TEST_F(ChooseCardsTest, RowsFollowTheModesOrder) {
    saveSquad();
    ConfigDao::setString("crew", R"({"1":"fw-blue","2":"mf-orange","3":"gone","11":"gk-white"})");
    struct Case {
        int mode;
        std::vector<std::string> excluded;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> all = {"fw-blue",   "fw-white", "mf-orange", "mf-blue-high", "mf-blue-low",
                                          "df-purple", "df-green", "gk-green",  "gk-white"};
    const std::vector<Case> cases = {
        {0, {"fw-blue"}, all},  // mode 0 ignores the exclusion list
        {1, {}, {"fw-blue", "mf-orange", "gk-white"}},
        {2, {}, {"fw-white", "mf-blue-high", "mf-blue-low", "df-purple", "df-green", "gk-green"}},
        {3, {}, all},
        {3,
         {"mf-orange", "gk-green"},
         {"fw-blue", "fw-white", "mf-blue-high", "mf-blue-low", "df-purple", "df-green", "gk-white"}},
        {4,
         {"df-green"},
         {"fw-blue", "fw-white", "mf-orange", "mf-blue-high", "mf-blue-low", "df-purple", "gk-green",
          "gk-white"}},
        // Midfielders first, then the other positions in the order of mode 3.
        {5,
         {"fw-white"},
         {"mf-orange", "mf-blue-high", "mf-blue-low", "fw-blue", "df-purple", "df-green", "gk-green",
          "gk-white"}},
        {6,
         {},
         {"df-purple", "df-green", "fw-blue", "fw-white", "mf-orange", "mf-blue-high", "mf-blue-low",
          "gk-green", "gk-white"}},
        {7,
         {"mf-orange", "mf-blue-high", "mf-blue-low"},
         {"gk-green", "gk-white", "fw-blue", "fw-white", "df-purple", "df-green"}},
        {8, {}, {}},
        {-1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        UtilChooseCardsLayer* picker = open(c.mode, 11, c.excluded);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(ids(picker->listedCards), c.expected);
        ASSERT_EQ(picker->getListView()->getItemCount(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(row(picker, i)->getName(), c.expected[i]);
            EXPECT_EQ(row(picker, i)->getTag(), rowTag(i));
        }
        scene->removeChildByTag(popup::kDialogTag);
    }
}

TEST_F(ChooseCardsTest, ExcludedIdsAreBoundNeverPartOfTheQuery) {
    saveSquad();
    save({"o'neil", 2, 4, 10, 10});
    save({"x') OR ('1'='1", 2, 1, 1, 1});
    const std::vector<std::string> hostile = {
        "x') OR ('1'='1",  // would turn "NOT IN" into a match of every row
        "'); DROP TABLE card; --", "o'neil", "@id1", "",
    };
    for (int mode : {3, 5}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        std::vector<std::string> listed = ids(UtilChooseCardsLayer::cardsForMode(mode, hostile));
        EXPECT_EQ(listed.size(), kSquad.size());  // exactly the two odd ids are left out
        for (const char* gone : {"o'neil", "x') OR ('1'='1"}) {
            EXPECT_EQ(std::count(listed.begin(), listed.end(), gone), 0) << gone;
        }
    }
    EXPECT_EQ(CardDao::getCardCount(), static_cast<int>(kSquad.size()) + 2);  // the table is still there

    // An empty list leaves out nothing, and a long one (every player) leaves out everything.
    EXPECT_EQ(UtilChooseCardsLayer::cardsForMode(3, {}).size(), kSquad.size() + 2);
    std::vector<std::string> everyone = {"o'neil", "x') OR ('1'='1"};
    for (const CardSeed& seed : kSquad) everyone.push_back(seed.id);
    for (int mode : {3, 4, 7}) EXPECT_TRUE(UtilChooseCardsLayer::cardsForMode(mode, everyone).empty());
}

TEST_F(ChooseCardsTest, RowShowsThePlayerCard) {
    std::filesystem::create_directories(driver->writableDir() + "head");
    std::ofstream(driver->writableDir() + "head/7.png") << "x";
    // Only the pictures of this test: the shipped heads would hide the fallback.
    engine::FileUtils::getInstance()->setResourceRoot(driver->writableDir());
    save({"mf", 2, 3, 50, 40}, 12, 0.5f);  // golden phase: +10 and +8
    save({"gk", 4, 2, 5, 70}, 3, 0.05f);

    UtilChooseCardsLayer* picker = open(5, 3, {}, {"gk"});
    ASSERT_NE(picker, nullptr);
    ui::ListView* list = picker->getListView();
    EXPECT_EQ(list->getContentSize(), engine::Size(680, 765));
    EXPECT_EQ(list->getAnchorPoint(), engine::Point(0, 0.5f));
    EXPECT_EQ(list->getPosition(), engine::Point(5, 390));
    EXPECT_EQ(list->getDirection(), ui::ScrollDirection::Vertical);
    EXPECT_EQ(picker->getPosition(), engine::Point(0, 0));

    ui::Widget* first = row(picker, 0);
    EXPECT_EQ(first->getContentSize(), engine::Size(720, 200));
    EXPECT_EQ(driver->textLine(first),
              "名mf | 中场 | lv.12 | 攻 | 防 | 50 | 40 | ＋10 | ＋8 | 防素 | 攻素 | 0 | 0 | 速");
    EXPECT_EQ(driver->textLine(row(picker, 1)),
              "名gk | 门将 | lv.3 | 攻 | 防 | 5 | 70 | 防素 | 攻素 | 0 | 0 | 速");
    // The highlight is hidden until a finger is down; the tick box shows the opener's choice.
    engine::Node* highlight = first->getChildByTag(highlightTag(0));
    ASSERT_NE(highlight, nullptr);
    EXPECT_FALSE(highlight->isVisible());
    EXPECT_FLOAT_EQ(highlight->getScaleX(), 680.0f / 294.0f);
    EXPECT_EQ(tick(picker, 0)->getTexture(), "icon_click.png");
    EXPECT_EQ(tick(picker, 1)->getTexture(), "icon_clicked.png");
    EXPECT_EQ(picker->tickedTags, std::vector<int>{tickTag(1)});

    // Head image: the numbered file while it exists (later "head/444.png"); type letter black on a
    // green corner (class 2), white on blue (class 3).
    auto pictures = [this](ui::Widget* r) {
        std::vector<std::string> out;
        testsupport::ScreenDriver::visit(r, [&](engine::Node* n, int) {
            if (n->getTypeName() == std::string("ImageView")) out.push_back(n->getPictureName());
        });
        return out;
    };
    EXPECT_EQ(pictures(first)[1], "head/7.png");
    auto letter = [this](ui::Widget* r) { return dynamic_cast<ui::Label*>(driver->findByText("速", r)); };
    ASSERT_NE(letter(first), nullptr);
    EXPECT_EQ(letter(first)->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(letter(row(picker, 1))->getColor(), engine::Color3B(0, 0, 0));

    std::filesystem::remove(driver->writableDir() + "head/7.png");
    scene->removeChildByTag(popup::kDialogTag);
    picker = open(5, 3);
    EXPECT_EQ(pictures(row(picker, 0))[1], "head/444.png");
}

TEST_F(ChooseCardsTest, MaximumOfThreeClosesTheOtherRows) {
    saveSquad();
    // Training: mode 0, maximum 3, three trainees already chosen (rows 0, 2 and 3).
    UtilChooseCardsLayer* picker = open(0, 3, {}, {"fw-blue", "mf-blue-high", "mf-orange"});
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(ticks(picker), "+x++xxxxx");

    ASSERT_TRUE(driver->tap(row(picker, 1)));  // a closed row does not react
    EXPECT_EQ(ids(picker->chosenCards), (std::vector<std::string>{"fw-blue", "mf-blue-high", "mf-orange"}));
    EXPECT_EQ(ticks(picker), "+x++xxxxx");

    ASSERT_TRUE(driver->tap(row(picker, 2)));  // unticking one opens every row again
    EXPECT_EQ(ticks(picker), "+--+-----");
    EXPECT_EQ(ids(picker->chosenCards), (std::vector<std::string>{"fw-blue", "mf-blue-high"}));

    ASSERT_TRUE(driver->tap(row(picker, 1)));
    EXPECT_EQ(ticks(picker), "++x+xxxxx");
    EXPECT_EQ(ids(picker->chosenCards), (std::vector<std::string>{"fw-blue", "mf-blue-high", "fw-white"}));
}

TEST_F(ChooseCardsTest, MaximumOfOneForTheGoalkeeper) {
    saveSquad();
    UtilChooseCardsLayer* picker =
        open(7, 1, {"fw-blue", "fw-white", "mf-orange", "mf-blue-high", "mf-blue-low"});
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(ids(picker->listedCards),
              (std::vector<std::string>{"gk-green", "gk-white", "df-purple", "df-green"}));
    EXPECT_EQ(ticks(picker), "----");

    ASSERT_TRUE(driver->tap(row(picker, 1)));
    EXPECT_EQ(ticks(picker), "x+xx");
    ASSERT_TRUE(driver->tap(row(picker, 0)));
    EXPECT_EQ(ids(picker->chosenCards), std::vector<std::string>{"gk-white"});

    ASSERT_TRUE(driver->tap(row(picker, 1)));
    EXPECT_EQ(ticks(picker), "----");
    EXPECT_TRUE(picker->chosenCards.empty());
    ASSERT_TRUE(driver->tap(row(picker, 0)));
    EXPECT_EQ(ids(picker->chosenCards), std::vector<std::string>{"gk-green"});
    EXPECT_EQ(ticks(picker), "+xxx");
}

TEST_F(ChooseCardsTest, ReturnsTheOpenersCardsThenTheTapsInOrder) {
    saveSquad();
    // The line-up's midfield: the opener's picks, one of them (df-green) not listed here.
    UtilChooseCardsLayer* picker = open(5, 3, {"df-green"}, {"mf-blue-low", "df-green", "mf-orange"});
    ASSERT_NE(picker, nullptr);
    // Rows: mf-orange, mf-blue-high, mf-blue-low, fw-blue, fw-white, ...; a chosen card without a row does
    // not count toward the maximum.
    EXPECT_EQ(ticks(picker), "+-+-----");

    picker->onClickChooseCards(row(picker, 0));  // untick mf-orange
    picker->onClickChooseCards(row(picker, 3));  // fw-blue
    picker->onClickChooseCards(row(picker, 1));  // mf-blue-high: the maximum is reached
    EXPECT_EQ(ticks(picker), "x+++xxxx");
    picker->onClickChooseCards(row(picker, 2));  // untick mf-blue-low
    picker->onClickChooseCards(row(picker, 0));  // mf-orange again, read fresh, after the taps
    EXPECT_EQ(ids(picker->chosenCards),
              (std::vector<std::string>{"df-green", "fw-blue", "mf-blue-high", "mf-orange"}));
    EXPECT_EQ(picker->tickedTags, (std::vector<int>{tickTag(3), tickTag(1), tickTag(0)}));

    // The opener keeps the records after the picker is gone.
    std::vector<UtilChooseCardsLayer::CardRef> taken = picker->chosenCards;
    scene->removeChildByTag(popup::kDialogTag);
    driver->frames(1);
    EXPECT_EQ(taken[3]->playerName, "名mf-orange");
}

TEST_F(ChooseCardsTest, TapOnAPlayerWhoLeftTheSquadDoesNothing) {
    saveSquad();
    UtilChooseCardsLayer* picker = open(0, 3, {}, {"fw-white"});
    ASSERT_NE(picker, nullptr);
    CardDao::deleteCardById("mf-orange");  // sold while the picker is open (row 2)
    CardDao::deleteCardById("fw-white");   // and a pre-ticked one (row 1)

    ASSERT_TRUE(driver->tap(row(picker, 2)));
    EXPECT_EQ(ids(picker->chosenCards), std::vector<std::string>{"fw-white"});
    EXPECT_EQ(tick(picker, 2)->getTexture(), "icon_click.png");
    EXPECT_EQ(picker->tickedTags, std::vector<int>{tickTag(1)});

    // Unticking the pre-ticked one still works (it needs no store read); ticking it again does nothing.
    ASSERT_TRUE(driver->tap(row(picker, 1)));
    EXPECT_TRUE(picker->chosenCards.empty());
    ASSERT_TRUE(driver->tap(row(picker, 1)));
    EXPECT_TRUE(picker->chosenCards.empty());
    EXPECT_TRUE(picker->tickedTags.empty());
    EXPECT_EQ(ticks(picker), "---------");
}

TEST_F(ChooseCardsTest, PressHighlightFollowsTheFinger) {
    saveSquad();
    UtilChooseCardsLayer* picker = open(0, 3);
    ASSERT_NE(picker, nullptr);
    ui::Widget* first = row(picker, 0);
    engine::Node* highlight = first->getChildByTag(highlightTag(0));
    const engine::Rect box = first->worldBoundingBox();
    const engine::Point at(box.midX(), box.midY());

    engine::Director::getInstance()->getTouchDispatcher()->touchBegan(90, at);
    EXPECT_TRUE(highlight->isVisible());
    engine::Director::getInstance()->getTouchDispatcher()->touchMoved(90, at + engine::Point(0, 40));
    EXPECT_FALSE(highlight->isVisible());  // the list scrolls: no press, no tick
    engine::Director::getInstance()->getTouchDispatcher()->touchEnded(90, at + engine::Point(0, 40));
    EXPECT_TRUE(picker->chosenCards.empty());

    ASSERT_TRUE(driver->tap(first));
    EXPECT_FALSE(highlight->isVisible());
    EXPECT_EQ(ids(picker->chosenCards), std::vector<std::string>{"fw-blue"});
}

TEST_F(ChooseCardsTest, FailedQueryListsNoRows) {
    saveSquad();
    ConfigDao::setString("crew", R"({"1":"fw-blue"})");
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open((writablePath + "db.sqlite").c_str(), &handle), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(handle, "ALTER TABLE card RENAME TO card_gone", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(handle);
    for (int mode = 0; mode <= 7; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        UtilChooseCardsLayer* picker = open(mode, 3, {"fw-white"});
        ASSERT_NE(picker, nullptr);
        EXPECT_TRUE(picker->listedCards.empty());
        EXPECT_EQ(picker->getListView()->getItemCount(), 0u);
        scene->removeChildByTag(popup::kDialogTag);
    }
}

}  // namespace
