// The client's own CPU per frame on the idle hub, against an empty frame of the engine.
//
// Empty frame: the director's frame (clock, queued functions, scheduler, actions, scene swap,
// autorelease pool) with an empty scene running, before the game is launched.
// Idle hub: the game launched as brevinor-host launches it, the newcomer's walk played with the
// host's script player against the stand-in server (a child process), in the host's server-paced
// time as ./run.sh plays it (frames as fast as they go, waiting in real time only for the server's
// replies), five seconds of game time to settle, then frame after frame, unpaced, on the hub: its
// schedules and actions and the link's service (the socket polled each frame, replies read and
// dispatched). The host's own work (the transcript, the activity's calls) is not timed.
//
// Both are measured twice: frame after frame as fast as they run (caches warm), and paced, one frame
// every 1/30 s of wall time as a device shows them (the caches gone cold in between); a paced figure
// is the wall time of the frame alone.
//
// The walk is $BREVINOR_WALK, else the repository's newcomer walk; its server log and the host
// transcript stay in the scratch directory until the program ends.
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <thread>

#include "Classes/Util/PageKit/HubTags.h"
#include "app/AppMain.h"
#include "app/Settings.h"
#include "bench/BenchSupport.h"
#include "bench/FloorTable.h"
#include "bench/ServerProcess.h"
#include "host/HostActivity.h"
#include "host/Script.h"
#include "host/ServerPace.h"
#include "host/Transcript.h"
#include "net/SocketManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Scene.h"
#include "scenes/hub/Manage.h"

namespace {

constexpr int kFrameWidth = 720;
constexpr int kFrameHeight = 1200;
constexpr double kSettleSeconds = 5;
constexpr double kWalkLimitSeconds = 900;  // game time the walk may take at most
constexpr int kServiceEvery = 1024;        // frames between two untimed host services
constexpr int kPacedFrameMicros = 1000000 / 30;
constexpr int kPacedFrames = 600;  // twenty seconds

class World {
public:
    static World& get() {
        static World world;
        return world;
    }

    // An empty scene running, the game not launched; false once the game runs.
    bool emptyScene() {
        engine::Director* director = engine::Director::getInstance();
        if (appmain::isStarted()) return false;
        if (!director->getRunningScene()) director->runWithScene(engine::Scene::create());
        return true;
    }

    // The hub after the walk; false with `failure` set when the walk did not get there.
    bool hub() {
        if (!launched_) {
            launched_ = true;
            launchAndWalk();
        }
        return failure.empty();
    }

    void service() {
        if (activity_) activity_->service();
    }

    std::string failure;
    std::string walk;

private:
    World()
        : transcript_([this](const std::string& line) {
              // The host's own lines about missing pictures say nothing about the walk.
              if (line.find(" log ") != std::string::npos) return;
              lastLines_.push_back(line);
              if (lastLines_.size() > 4) lastLines_.pop_front();
          }) {}

    std::string lastLines() const {
        std::string text;
        for (const std::string& line : lastLines_) text += "\n  " + line;
        return text;
    }

    void launchAndWalk() {
        try {
            bench::quietLog();
            dataDir_ = bench::scratchDir("brevinor-bench-host");
            server_ = std::make_unique<bench::ServerProcess>(dataDir_ + "server.log");
            walk = bench::walkScript();
            host::Script script;
            std::string error;
            if (!script.load(walk, error)) {
                failure = error;
                return;
            }
            engine::FileUtils* files = engine::FileUtils::getInstance();
            files->setResourceRoot(BREVINOR_ASSETS_DIR);
            files->setWritablePath(dataDir_);
            Settings::setServerOverride("127.0.0.1", server_->port());
            activity_ = std::make_unique<host::HostActivity>(transcript_, dataDir_, BREVINOR_PRESET_PATH);
            activity_->installPreset();
            activity_->install();
            appmain::rendererStarted(kFrameWidth, kFrameHeight);
            activity_->service();
            transcript_.observe();

            engine::Director* director = engine::Director::getInstance();
            const int64_t limit = static_cast<int64_t>(kWalkLimitSeconds * 1e6);
            host::ServerPace pace(*SocketManager::getInstance(), transcript_);
            int64_t elapsed = 0;
            auto frame = [&] {
                pace.beforeFrame();
                elapsed += director->mainLoop();
                activity_->service();
                transcript_.observe();
            };
            host::Script::State state = host::Script::State::Running;
            while (elapsed < limit) {
                state = script.step(transcript_, *activity_);
                if (state != host::Script::State::Running) break;
                frame();
            }
            if (state != host::Script::State::Done) {
                failure = "the walk " + walk + " did not finish (last transcript lines:" + lastLines() + ")";
                return;
            }
            const int64_t settled = elapsed + static_cast<int64_t>(kSettleSeconds * 1e6);
            while (elapsed < settled) frame();
            engine::Scene* scene = director->getRunningScene();
            if (!scene || !dynamic_cast<Manage*>(scene->getChildByTag(hub::kHubLayerTag))) {
                failure = "the walk " + walk +
                          " did not end on the hub (last transcript lines:" + lastLines() + ")";
            }
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }

    std::deque<std::string> lastLines_;  // before the transcript, which writes into it
    host::Transcript transcript_;
    std::string dataDir_;
    std::unique_ptr<bench::ServerProcess> server_;
    std::unique_ptr<host::HostActivity> activity_;
    bool launched_ = false;
};

void frames(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    int sinceService = 0;
    for (auto _ : state) {
        director->mainLoop();
        if (++sinceService == kServiceEvery) {
            state.PauseTiming();
            World::get().service();
            sinceService = 0;
            state.ResumeTiming();
        }
    }
}

// One frame every 1/30 s; the host's service runs after each, untimed, as the host runs it.
void pacedFrames(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    auto next = std::chrono::steady_clock::now();
    for (auto _ : state) {
        next += std::chrono::microseconds(kPacedFrameMicros);
        std::this_thread::sleep_until(next);
        const auto start = std::chrono::steady_clock::now();
        director->mainLoop();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        World::get().service();
    }
}

void BM_EmptyEngineFramePaced(benchmark::State& state) {
    if (!World::get().emptyScene()) {
        state.SkipWithError("the game is already launched in this run");
        return;
    }
    pacedFrames(state);
}

void BM_IdleHubFramePaced(benchmark::State& state) {
    if (!World::get().hub()) {
        state.SkipWithError(World::get().failure.c_str());
        return;
    }
    pacedFrames(state);
    state.counters["link_up"] = SocketManager::getInstance()->isConnected() ? 1 : 0;
}

void BM_EmptyEngineFrame(benchmark::State& state) {
    if (!World::get().emptyScene()) {
        state.SkipWithError("the game is already launched in this run");
        return;
    }
    frames(state);
}

void BM_IdleHubFrame(benchmark::State& state) {
    if (!World::get().hub()) {
        state.SkipWithError(World::get().failure.c_str());
        return;
    }
    frames(state);
    // Whether the link was still up at the end: its service is part of the frame only then.
    state.counters["link_up"] = SocketManager::getInstance()->isConnected() ? 1 : 0;
    state.SetLabel("walk " + World::get().walk.substr(World::get().walk.rfind('/') + 1));
}

}  // namespace

// The empty frames first: they need the game not yet launched. Each repetition is ten minutes of
// game time (the hub's countdowns and refreshes come round as they would for a player who leaves it
// open).
constexpr int kTenMinutesOfFrames = 10 * 60 * 30;
BENCHMARK(BM_EmptyEngineFrame)
    ->Unit(benchmark::kNanosecond)
    ->Iterations(kTenMinutesOfFrames)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EmptyEngineFramePaced)->Unit(benchmark::kNanosecond)->Iterations(kPacedFrames)->UseManualTime();
BENCHMARK(BM_IdleHubFrame)
    ->Unit(benchmark::kNanosecond)
    ->Iterations(kTenMinutesOfFrames)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_IdleHubFramePaced)->Unit(benchmark::kNanosecond)->Iterations(kPacedFrames)->UseManualTime();

int main(int argc, char** argv) {
    bench::RowOptions cpu;
    cpu.basis = bench::Basis::Cpu;
    bench::pairWithFloor("idle hub frame after the walk (floor: empty frame)",
                         "BM_IdleHubFrame/iterations:18000/repeats:5",
                         "BM_EmptyEngineFrame/iterations:18000/repeats:5", cpu);
    bench::pairWithFloor("same, paced 1/30 s apart, cold caches (floor: same)",
                         "BM_IdleHubFramePaced/iterations:600/manual_time",
                         "BM_EmptyEngineFramePaced/iterations:600/manual_time");
    return bench::run(argc, argv);
}
