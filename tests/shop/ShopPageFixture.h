#pragma once
// Screen tests of the shop tab's sub-pages: the tab-page fixture (hub node tree, link to the
// game-server double, fresh database) with the real shop page under tag 400 in front, catalogues of
// the test's own found ahead of the shipped ones, players stored with the values a test names, the
// rows a table shows, and the payment stand-in the order dialog hands orders to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PopupParts.h"
#include "Classes/Util/QZPurchase.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Label.h"
#include "platform/plugin/AlipayStandIn.h"
#include "platform/plugin/PluginManager.h"
#include "platform/ui/TableView.h"
#include "shop/ShopMainLayer.h"
#include "tests/support/Fixture.h"
#include "tests/support/TabPageFixture.h"
#include "tests/support/TestPaths.h"

namespace shoptest {

// One product of a catalogue written by a test.
struct Product {
    std::string key;
    std::string tag;
    std::string name;
    std::string desc = "desc";
    std::string price = "1元";
    std::string iprice = "1.00";
    std::string comment = "comment";
};

// A player stored in table card; the experience follows from the level unless given.
struct Player {
    std::string id;
    int playerClass = 1;
    int level = 1;
    int position = 1;
    int offense = 50;
    int defense = 40;
    int offenseQuality = 3;
    int defenseQuality = 3;
    int experience = -1;
    float sportLife = 0.5f;
    int trips = 0;
    int avatar = 1;
    std::string name;
};

// The first experience of a level, as the level rule has it (double precision, truncated).
inline int firstExperience(int level) {
    return level < 1 ? 0
                     : static_cast<int>(std::floor(std::pow(static_cast<double>(level), 3.3333332538604736)));
}

class ShopPageTest : public tabtest::TabPageTest {
protected:
    void SetUp() override {
        TabPageTest::SetUp();
        catalogueDir = dir + "catalogues/";
        std::filesystem::create_directories(catalogueDir);
        engine::FileUtils::getInstance()->setSearchPaths({catalogueDir, testsupport::assetsDir()});
        shopPage = addPage(ShopMainLayer::create(), hub::kShopPage);
        shopPage->show(nowLayer);
        nowLayer = hub::kShopPage;
        pass(0.3);
    }
    void TearDown() override {
        QZPurchase::purgePurchase();
        TabPageTest::TearDown();
        // The next set-up (a test may start again within itself) begins with an empty cache.
        for (const char* file : {"db.sqlite", "db.sqlite-wal", "db.sqlite-shm", "db.sqlite-journal"})
            std::filesystem::remove(dir + file);
    }

    // Writes a catalogue property list of these products, in this order, under the file name.
    void writeCatalogue(const std::string& file, const std::vector<Product>& products) {
        std::ofstream out(catalogueDir + file);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
        for (const Product& p : products) {
            out << "<key>" << p.key << "</key>\n<dict>\n";
            const std::pair<const char*, std::string> fields[] = {
                {"TAG", p.tag},     {"NAME", p.name},     {"DESC", p.desc},
                {"PRICE", p.price}, {"iPRICE", p.iprice}, {"COMMENT", p.comment}};
            for (const auto& f : fields)
                out << "<key>" << f.first << "</key><string>" << f.second << "</string>\n";
            out << "</dict>\n";
        }
        out << "</dict>\n</plist>\n";
    }

    static void store(const Player& p) {
        Card card;
        card.playerID = p.id;
        card.playerName = p.name.empty() ? "N" + p.id : p.name;
        card.playerClass = p.playerClass;
        card.playerLevel = p.level;
        card.position = p.position;
        card.offense = p.offense;
        card.defense = p.defense;
        card.offenseQuality = p.offenseQuality;
        card.defenseQuality = p.defenseQuality;
        card.experience = p.experience >= 0 ? p.experience : firstExperience(p.level);
        card.sportLife = p.sportLife;
        card.abordTimesCount = p.trips;
        card.avtaorID = p.avatar;
        card.playerType = 1;
        CardDao::saveCard(&card);
    }
    // `count` players "s1", "s2", ... of class 1 at level 1.
    static void storeSquad(int count, const std::string& prefix = "s") {
        for (int i = 1; i <= count; ++i) {
            Player p;
            p.id = prefix + std::to_string(i);
            p.offense = 100 - i;
            store(p);
        }
    }
    // Config "crew" naming these ids as starters "1", "2", ...
    static void setCrew(const std::vector<std::string>& ids) {
        Json::Value crew(Json::objectValue);
        for (size_t i = 0; i < ids.size(); ++i) crew[std::to_string(i + 1)] = ids[i];
        ConfigDao::setString("crew", json::writeCompact(crew));
    }

    // The rows a table shows, by row index.
    static std::vector<ui::TableViewCell*> rows(ui::TableView* table) {
        std::vector<ui::TableViewCell*> cells =
            table ? table->getCellsInView() : std::vector<ui::TableViewCell*>();
        std::sort(cells.begin(), cells.end(),
                  [](ui::TableViewCell* a, ui::TableViewCell* b) { return a->getIdx() < b->getIdx(); });
        return cells;
    }
    // The row of an index, scrolled into view when it is not.
    static ui::TableViewCell* row(ui::TableView* table, unsigned int idx) {
        if (!table) return nullptr;
        if (!table->cellAtIndex(idx)) scrollTo(table, idx);
        return table->cellAtIndex(idx);
    }
    // Scrolls a table so that a row shows at its top (as far as the list goes).
    static void scrollTo(ui::TableView* table, unsigned int idx) {
        const engine::Rect r = table->rectForCellAtIndex(idx);
        table->setContentOffset(
            engine::Point(0, table->getContentSize().height - (r.origin.y + r.size.height)));
    }
    // Taps the middle of a row, scrolled into view first when its middle is not in view.
    void tapRow(ui::TableView* table, unsigned int idx) {
        ASSERT_NE(table, nullptr);
        auto middle = [&] {
            const engine::Rect r = table->rectForCellAtIndex(idx);
            return table->getInnerContainer()->convertToWorldSpace(
                engine::Point(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2));
        };
        if (!table->cellAtIndex(idx) || !table->worldBoundingBox().containsPoint(middle()))
            scrollTo(table, idx);
        driver.tapAt(middle());
    }
    // The text of a row's child label.
    static std::string rowText(engine::Node* row, int tag) {
        engine::Node* child = row ? row->getChildByTag(tag) : nullptr;
        return child ? child->getDescriptionText() : "<none>";
    }

    // Waits (real time, at most 5 s, no frames) until the double has received `count` requests of
    // the code: it reads them on its own thread.
    bool awaitRequests(const std::string& code, size_t count) {
        for (int i = 0; i < 500 && requestsOf(code) < count; ++i)
            server->waitForActivity(testsupport::milliseconds(10));
        return requestsOf(code) >= count;
    }

    static plugin::AlipayStandIn* payments() {
        return dynamic_cast<plugin::AlipayStandIn*>(
            plugin::PluginManager::getInstance()->findPlugin(QZPurchase::kPluginName));
    }

    // The pop-up on the running scene under tag 2 (dialogs and pickers), of a type, or null.
    template <typename T>
    T* dialog() const {
        return driver.scene() ? dynamic_cast<T*>(driver.scene()->getChildByTag(popup::kDialogTag)) : nullptr;
    }
    size_t dialogCount() const {
        size_t n = 0;
        for (engine::Node* child : driver.scene()->getChildren()) n += child->getTag() == popup::kDialogTag;
        return n;
    }
    bool loadingUp() const { return driver.find({popup::kLoadingTag}) != nullptr; }

    std::string catalogueDir;
    ShopMainLayer* shopPage = nullptr;
};

}  // namespace shoptest
