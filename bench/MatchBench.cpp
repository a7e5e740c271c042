// The match scene against its floors:
// - skipping a match of 95 entries, from the click to the result view (the remaining minutes played
//   at once, the end of the match, the board and one reload of the commentary), against the 95
//   commentary template reads such a match makes (MatchupDao::getEvent, the preset's random row);
// - a whole match watched at speed 3 in virtual time: every frame of its 53 s, with each tick, each
//   part of a line and each reload of the commentary, against as many frames of an empty scene.
// The scene's set-up (reading the script, building the screen) is not timed in either.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <stdexcept>
#include <string>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "bench/BenchSupport.h"
#include "bench/FloorTable.h"
#include "data/ConfigDao.h"
#include "data/MatchupDao.h"
#include "match/Matchup.h"
#include "platform/engine/Engine.h"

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

void BM_NinetyFiveTemplateReads(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        size_t bytes = 0;
        for (int i = 0; i < kEntries; ++i) bytes += MatchupDao::getEvent(1 + i % 11).size();
        benchmark::DoNotOptimize(bytes);
    }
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

void BM_EmptyFramesOfAMatch(benchmark::State& state) {
    setUp();
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        director->replaceScene(engine::Scene::create());
        director->mainLoop();
        state.ResumeTiming();
        for (int i = 0; i < framesOfAMatch(); ++i) director->mainLoop();
    }
}

}  // namespace

BENCHMARK(BM_SkipNinetyFiveEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NinetyFiveTemplateReads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WatchedMatchAtSpeedThree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyFramesOfAMatch)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    bench::pairWithFloor("match skip of 95 entries to result (floor: 95 getEvent)",
                         "BM_SkipNinetyFiveEntries", "BM_NinetyFiveTemplateReads");
    bench::pairWithFloor("match watched at speed 3, 53 s (floor: empty frames)",
                         "BM_WatchedMatchAtSpeedThree", "BM_EmptyFramesOfAMatch");
    return bench::run(argc, argv);
}
