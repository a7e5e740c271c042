/*
 * Brings the process to one of two states for the frame benchmarks: an empty scene before the
 * launch, or the hub after a scripted walk. The single instance launches at most once, on the
 * first `hub` call, and keeps the outcome in `failure`, where empty means success. Callers who
 * need the empty scene must therefore come first. The server and the activity stay members after
 * the walk, so later frames still have them.
 */
#include "bench/HubWalk.h"

#include "Classes/Util/PageKit/HubTags.h"
#include "app/AppMain.h"
#include "app/Settings.h"
#include "bench/BenchSupport.h"
#include "host/Script.h"
#include "host/ServerPace.h"
#include "net/SocketManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Scene.h"
#include "scenes/hub/Manage.h"

namespace bench {
namespace {

constexpr int kFrameWidth = 720;
constexpr int kFrameHeight = 1200;
constexpr double kSettleSeconds = 5;
constexpr double kWalkLimitSeconds = 900;  // game time the walk may take at most

}  // namespace

HubWalk& HubWalk::get() {
    static HubWalk walk;
    return walk;
}

HubWalk::HubWalk()
    : transcript_([this](const std::string& line) {
          // The host's own lines about missing pictures say nothing about the walk.
          if (line.find(" log ") != std::string::npos) return;
          // Only the latest four lines are kept, as context for the failure messages.
          lastLines_.push_back(line);
          if (lastLines_.size() > 4) lastLines_.pop_front();
      }) {}

bool HubWalk::emptyScene() {
    engine::Director* director = engine::Director::getInstance();
    if (appmain::isStarted()) return false;
    if (!director->getRunningScene()) director->runWithScene(engine::Scene::create());
    return true;
}

bool HubWalk::hub() {
    if (!launched_) {
        // Set before the walk, so a failed one is not tried again; later calls return the same
        // verdict.
        launched_ = true;
        launchAndWalk();
    }
    return failure.empty();
}

void HubWalk::service() {
    // Does nothing before the launch, so the same frame loops can serve the empty scene.
    if (activity_) activity_->service();
}

std::string HubWalk::lastLines() const {
    std::string text;
    for (const std::string& line : lastLines_) text += "\n  " + line;
    return text;
}

void HubWalk::launchAndWalk() {
    try {
        quietLog();
        dataDir_ = scratchDir("brevinor-bench-host");
        server_ = std::make_unique<ServerProcess>(dataDir_ + "server.log");
        walk = walkScript();
        host::Script script;
        std::string error;
        if (!script.load(walk, error)) {
            failure = error;
            return;
        }
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(BREVINOR_ASSETS_DIR);
        files->setWritablePath(dataDir_);
        // The port comes from the server process, so that is started first, and the override is in
        // place before the game starts.
        Settings::setServerOverride("127.0.0.1", server_->port());
        activity_ = std::make_unique<host::HostActivity>(transcript_, dataDir_, BREVINOR_PRESET_PATH);
        activity_->installPreset();
        activity_->install();
        appmain::rendererStarted(kFrameWidth, kFrameHeight);
        activity_->service();
        transcript_.observe();

        engine::Director* director = engine::Director::getInstance();
        // Elapsed time is summed in microseconds from what `mainLoop` returns, so 900 s becomes
        // 900,000,000.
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
        // Running out of time leaves the state at Running, so a timeout is reported here along
        // with a script that stopped early.
        if (state != host::Script::State::Done) {
            failure = "the walk " + walk + " did not finish (last transcript lines:" + lastLines() + ")";
            return;
        }
        // Counted from the walk's end: a walk of 60 s settles until 65 s.
        const int64_t settled = elapsed + static_cast<int64_t>(kSettleSeconds * 1e6);
        while (elapsed < settled) frame();
        engine::Scene* scene = director->getRunningScene();
        // The cast gives null both for a missing child and for one of another type.
        if (!scene || !dynamic_cast<Manage*>(scene->getChildByTag(hub::kHubLayerTag))) {
            failure =
                "the walk " + walk + " did not end on the hub (last transcript lines:" + lastLines() + ")";
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
}

}  // namespace bench
