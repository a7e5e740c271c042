// The match scene against its floors:
// - skipping a match of 95 entries, from the click to the result view (the remaining minutes played
//   at once, the end of the match, the board and one reload of the commentary), against the work a
//   skip cannot leave out: the same commentary lines made into labels, measured and added to a table;
// - a whole match watched at speed 3 in virtual time: every frame of its 53 s, with each tick, each
//   part of a line and each reload of the commentary, against as many frames of an empty scene with
//   the same lines added to a table of the match's size at the same frames;
// - preset reads by key: through the game's data access (which keeps the templates in memory once
//   read), and on connections of their own opened the way the game opens the preset (immutable, one
//   read transaction held throughout), immutable with a transaction per statement, with a read
//   transaction held across the burst only, with locking_mode=EXCLUSIVE, and with a lock per
//   statement (SQLite's default).
// The scene's set-up (reading the script, building the screen) is not timed in any.
#include <benchmark/benchmark.h>
#include <json/json.h>
#include <sqlite3.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "bench/BenchSupport.h"
#include "bench/FloorTable.h"
#include "data/CardTemplateDao.h"
#include "data/ConfigDao.h"
#include "match/EventTemplate.h"
#include "match/Matchup.h"
#include "match/MatchupParts.h"
#include "platform/engine/Engine.h"
#include "platform/ui/TableView.h"

namespace {

constexpr int kEntries = 95;

// A league script of 95 entries as the result handler stores one: two own goals, one of the opponent.
Json::Value script() {
    Json::Value s(Json::objectValue);
    s["hs"] = 2;
    s["gs"] = 1;
    s["fit"] = 2;
    s["gate"] = 150;
    s["bonus"] = 40;
    s["sbc"] = 0;
    s["gtn"] = "铁港联";
    s["flag"] = 9;
    s["f"] = "10042";
    s["xpAvg"] = 6;
    s["playerGk"] = "孙刚";
    s["enemeyGk"] = "欧门";
    for (const char* n : {"李明", "王强", "张伟", "刘洋", "陈杰", "杨帆"}) s["playerOffencer"].append(n);
    for (const char* n : {"张伟", "刘洋", "陈杰", "杨帆", "赵磊", "黄涛", "周鹏", "吴昊"})
        s["playerDefencer"].append(n);
    for (const char* n : {"韩锋", "乔越", "马中", "钱中", "孔中", "曹中"}) s["enemeyOffencer"].append(n);
    for (const char* n : {"马中", "钱中", "孔中", "曹中", "石卫", "田卫", "范卫", "苏卫"})
        s["enemeyDefencer"].append(n);
    for (int i = 0; i < kEntries; ++i) {
        Json::Value e(Json::objectValue);
        e["b"] = 50 + (i * 37) % 41 - 20;
        s["process"].append(e);
    }
    const struct {
        bool own;
        const char* card;
        int entry;
    } goals[] = {{true, "李明", 12}, {false, "范卫", 45}, {true, "刘洋", 79}};
    for (int k = 0; k < 3; ++k) {
        Json::Value g(Json::objectValue);
        g["isPlayer"] = goals[k].own;
        g["card"] = goals[k].card;
        g["pos"] = 0;
        g["time"] = goals[k].entry;
        s["goalList"].append(g);
        s["process"][goals[k].entry]["goal"].append(k);
    }
    return s;
}

// The headless engine at 720 x 1200 with 1/30 s frames, the game data with the script stored, VIP
// time (so a skip is allowed at any minute) and speed 3.
void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    bench::quietLog();
    const std::string dir = bench::freshGameData();
    engine::Director* director = engine::Director::getInstance();
    director->resetForTests();
    director->setAnimationInterval(1.0 / 30.0);
    director->getOpenGLView()->setFrameSize(720, 1200);
    director->getOpenGLView()->setDesignResolutionSize(720, 1200, engine::ResolutionPolicy::ExactFit);
    engine::FileUtils::getInstance()->resetForTests(BREVINOR_ASSETS_DIR, dir);
    engine::UserDefault::resetForTests(dir);
    for (const char* sheet : {"button.plist", "icon_sponsor.plist", "shadow.plist", "title.plist"})
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    gameScale = 1;
    status["uuid"] = "bench";
    clubInfo["clubName"] = "晨星";
    clubInfo["nickName"] = "主帅";
    clubInfo["clubFlag"] = 3;
    clubInfo["gameLevel"] = 3;
    clubInfo["vipttl"] = 3600;
    ConfigDao::setString("speed_bench", "3");
    director->runWithScene(engine::Scene::create());
}

// A new match scene running, set up and before its first minute.
Matchup* freshMatch() {
    ConfigDao::setString("pve_json", json::write(script()));
    engine::Director* director = engine::Director::getInstance();
    director->replaceScene(Matchup::scene(1));
    director->mainLoop();
    auto* match = dynamic_cast<Matchup*>(director->getRunningScene()->getChildByTag(1000));
    if (!match || !match->isSetUp()) throw std::runtime_error("the match scene did not set up");
    return match;
}

void BM_SkipNinetyFiveEntries(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        state.PauseTiming();
        Matchup* match = freshMatch();
        state.ResumeTiming();
        match->skipMatchup();
        state.PauseTiming();
        if (!match->isEnded() || match->getCurrentPanel() != Matchup::kResultPanel) {
            state.SkipWithError("the skip did not end the match");
            break;
        }
        state.ResumeTiming();
    }
}

// The commentary of one skipped match: its lines and their sides, as the scene shows them.
struct Commentary {
    std::vector<std::string> lines;
    std::vector<int> sides;
};

const Commentary& skippedCommentary() {
    static const Commentary commentary = [] {
        Matchup* match = freshMatch();
        match->skipMatchup();
        return Commentary{match->getLines(), match->getSides()};
    }();
    return commentary;
}

// A table of commentary lines and nothing else: each line measured and made into the scene's cell
// (its shade and its label).
class LineTable : public engine::Node, public ui::TableViewDataSource {
public:
    explicit LineTable(float viewHeight) {
        table_ = ui::TableView::create(this, engine::Size(kWidth, viewHeight));
        addChild(table_);
    }
    void add(const std::string& line, int side) {
        lines_.push_back(line);
        sides_.push_back(side);
        heights_.push_back(commentary::cellHeight(line));
    }
    void reload() { table_->reloadData(); }
    unsigned int numberOfCellsInTableView(ui::TableView*) override {
        return static_cast<unsigned int>(lines_.size());
    }
    engine::Size tableCellSizeForIndex(ui::TableView*, unsigned int idx) override {
        return engine::Size(kWidth, heights_[idx]);
    }
    ui::TableViewCell* tableCellAtIndex(ui::TableView*, unsigned int idx) override {
        auto built = cells_.find(idx);
        if (built != cells_.end()) return built->second.get();
        ui::TableViewCell* cell =
            matchparts::commentaryCell(lines_[idx], sides_[idx], idx, kWidth, heights_[idx]);
        cells_[idx] = cell;
        return cell;
    }

private:
    static constexpr float kWidth = 720;
    ui::TableView* table_ = nullptr;
    std::vector<std::string> lines_;
    std::vector<int> sides_;
    std::vector<float> heights_;
    std::map<unsigned int, engine::RefPtr<ui::TableViewCell>> cells_;
};

void BM_SkipCommentaryLabelsAlone(benchmark::State& state) {
    setUp();
    const Commentary& commentary = skippedCommentary();
    for (auto _ : state) {
        // Every line in view, so that every label is made.
        LineTable* table = new LineTable(1e6f);
        for (size_t i = 0; i < commentary.lines.size(); ++i)
            table->add(commentary.lines[i], commentary.sides[i]);
        table->reload();
        benchmark::DoNotOptimize(table->getChildrenCount());
        // What the skip leaves to later frames: the scene's end, the pool's release.
        state.PauseTiming();
        table->release();
        engine::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    state.counters["labels"] = static_cast<double>(skippedCommentary().lines.size());
}

// Frames a match at speed 3 takes: 96 ticks of 0.55 s (the last one blows the whistle).
int framesOfAMatch() { return static_cast<int>((kEntries + 1) * 0.55 * 30) + 2; }

void BM_WatchedMatchAtSpeedThree(benchmark::State& state) {
    setUp();
    engine::Director* director = engine::Director::getInstance();
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Matchup* match = freshMatch();
        state.ResumeTiming();
        for (int i = 0; i < framesOfAMatch() && !match->isEnded(); ++i) {
            director->mainLoop();
            ++frames;
        }
        state.PauseTiming();
        if (!match->isEnded()) {
            state.SkipWithError("the match did not end in its frames");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

// As many empty frames as the watched match takes, the same lines added at the same frames (spread
// evenly over the ticks) to a table of the scene's size, reloaded after each as the scene does.
void BM_CommentaryOverEmptyFrames(benchmark::State& state) {
    setUp();
    const Commentary& commentary = skippedCommentary();
    engine::Director* director = engine::Director::getInstance();
    constexpr float kTableHeight = 559;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Scene* scene = engine::Scene::create();
        LineTable* table = new LineTable(kTableHeight);
        table->autorelease();
        scene->addChild(table);
        director->replaceScene(scene);
        director->mainLoop();
        state.ResumeTiming();
        const int frames = framesOfAMatch();
        const size_t lines = commentary.lines.size();
        size_t added = 0;
        for (int i = 0; i < frames; ++i) {
            const size_t due = lines * static_cast<size_t>(i + 1) / static_cast<size_t>(frames);
            if (due > added) {
                for (; added < due; ++added) table->add(commentary.lines[added], commentary.sides[added]);
                table->reload();
            }
            director->mainLoop();
        }
    }
}

// ---- the preset connection ----

constexpr int kKeyedReads = 95;

enum class PresetOpen { Immutable, ImmutableHeld, HeldTransaction, Exclusive, LockPerStatement };

// Reads of 95 card templates by key on a connection of its own to the game's preset file.
void presetReads(benchmark::State& state, PresetOpen how) {
    setUp();
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "preset.sqlite";
    const bool immutable = how == PresetOpen::Immutable || how == PresetOpen::ImmutableHeld;
    const std::string uri = "file:" + path + (immutable ? "?immutable=1" : "");
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open the preset");
        sqlite3_close(db);
        return;
    }
    if (how == PresetOpen::Exclusive)
        sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, "SELECT CARD_ID, name, comment FROM cardtemplate WHERE CARD_ID = @CARD_ID", -1,
                       &read, nullptr);
    size_t bytes = 0;
    if (how == PresetOpen::ImmutableHeld) sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (auto _ : state) {
        if (how == PresetOpen::HeldTransaction) sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < kKeyedReads; ++i) {
            sqlite3_bind_int(read, 1, 1001 + i);
            if (sqlite3_step(read) == SQLITE_ROW) bytes += static_cast<size_t>(sqlite3_column_bytes(read, 1));
            sqlite3_reset(read);
        }
        if (how == PresetOpen::HeldTransaction) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    benchmark::DoNotOptimize(bytes);
    if (bytes == 0) state.SkipWithError("no template was read");
    sqlite3_finalize(read);
    sqlite3_close(db);
}

void BM_PresetReadsImmutable(benchmark::State& state) { presetReads(state, PresetOpen::Immutable); }
void BM_PresetReadsImmutableHeld(benchmark::State& state) { presetReads(state, PresetOpen::ImmutableHeld); }
void BM_PresetReadsHeldTransaction(benchmark::State& state) {
    presetReads(state, PresetOpen::HeldTransaction);
}
void BM_PresetReadsExclusive(benchmark::State& state) { presetReads(state, PresetOpen::Exclusive); }
void BM_PresetReadsLockPerStatement(benchmark::State& state) {
    presetReads(state, PresetOpen::LockPerStatement);
}

// The same reads through the game's own data access.
void BM_PresetReadsThroughTheGame(benchmark::State& state) {
    setUp();
    size_t bytes = 0;
    for (auto _ : state) {
        for (int i = 0; i < kKeyedReads; ++i) bytes += CardTemplateDao::getCardNameById(1001 + i).size();
    }
    benchmark::DoNotOptimize(bytes);
    if (bytes == 0) state.SkipWithError("no template was read");
}

}  // namespace

BENCHMARK(BM_SkipNinetyFiveEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkipCommentaryLabelsAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WatchedMatchAtSpeedThree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommentaryOverEmptyFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresetReadsThroughTheGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresetReadsImmutable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresetReadsImmutableHeld)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresetReadsHeldTransaction)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresetReadsExclusive)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresetReadsLockPerStatement)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    bench::RowOptions cpu;
    cpu.basis = bench::Basis::Cpu;
    cpu.goal = 2;
    bench::pairWithFloor("match skip of 95 entries to result (floor: its labels alone)",
                         "BM_SkipNinetyFiveEntries", "BM_SkipCommentaryLabelsAlone", cpu);
    bench::pairWithFloor("match watched at speed 3, 53 s (floor: labels over empty frames)",
                         "BM_WatchedMatchAtSpeedThree", "BM_CommentaryOverEmptyFrames", cpu);
    cpu.goal = 0;
    bench::pairWithFloor("preset: 95 templates by key, the game's (floor: SQL as it opens it)",
                         "BM_PresetReadsThroughTheGame", "BM_PresetReadsImmutableHeld", cpu);
    bench::pairWithFloor("  immutable, a transaction per statement (floor: the same)",
                         "BM_PresetReadsImmutable", "BM_PresetReadsImmutableHeld", cpu);
    bench::pairWithFloor("  read transaction held across the 95 (floor: the same)",
                         "BM_PresetReadsHeldTransaction", "BM_PresetReadsImmutableHeld", cpu);
    bench::pairWithFloor("  locking_mode=EXCLUSIVE (floor: the same)", "BM_PresetReadsExclusive",
                         "BM_PresetReadsImmutableHeld", cpu);
    bench::pairWithFloor("  a lock per statement (floor: the same)", "BM_PresetReadsLockPerStatement",
                         "BM_PresetReadsImmutableHeld", cpu);
    return bench::run(argc, argv);
}
