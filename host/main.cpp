// brevinor-host: runs the game library on Linux the way the Android app does. It sets the frame size,
// the writable directory and the resource root, puts the preset database in place, answers the
// library's activity calls, calls the renderer's start hook and runs the frame loop at the interval
// the game sets (1/30 s): in server-paced virtual time (frames as fast as they go, waiting in real
// time only while the game waits for its server, see ServerPace), or paced to the wall clock with
// --realtime. The transcript of the session goes to stdout.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "app/AppMain.h"
#include "app/Settings.h"
#include "host/ContactSheet.h"
#include "host/HostActivity.h"
#include "host/HostOptions.h"
#include "host/MissingServerNote.h"
#include "host/Script.h"
#include "host/ServerPace.h"
#include "host/Transcript.h"
#include "net/SocketManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"

namespace {

std::string directoryWithSlash(const std::filesystem::path& path) {
    std::string text = std::filesystem::absolute(path).lexically_normal().string();
    if (text.empty() || text.back() != '/') text += '/';
    return text;
}

std::string seconds(int64_t micros) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(micros) / 1e6);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::string message;
    int exitCode = 0;
    std::optional<host::Options> parsed = host::parseOptions(argc, argv, message, exitCode);
    if (!parsed) {
        std::fputs(message.c_str(), exitCode == 0 ? stdout : stderr);
        return exitCode;
    }
    const host::Options& options = *parsed;

    const std::string dataDir =
        directoryWithSlash(options.dataDir.empty() ? std::filesystem::current_path() / "var"
                                                   : std::filesystem::path(options.dataDir));
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error || !std::filesystem::is_directory(dataDir)) {
        std::fprintf(stderr, "cannot create the data directory %s: %s\n", dataDir.c_str(),
                     error.message().c_str());
        return 1;
    }
    const std::string assetsDir =
        directoryWithSlash(options.assetsDir.empty() ? BREVINOR_ASSETS_DIR : options.assetsDir);
    const std::string presetFile = options.presetFile.empty() ? BREVINOR_PRESET_PATH : options.presetFile;

    host::Script script;
    script.setSharedDirectory(BREVINOR_HOST_SCRIPTS_DIR);
    if (!options.scriptFile.empty() && !script.load(options.scriptFile, message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 2;
    }

    host::Transcript transcript;
    std::optional<host::ContactSheet> sheet;
    if (!options.picturesDir.empty()) {
        sheet.emplace(options.picturesDir,
                      options.scriptFile.empty() ? std::string("brevinor-host")
                                                 : std::filesystem::path(options.scriptFile).filename().string(),
                      transcript);
        if (!sheet->open(message)) {
            std::fprintf(stderr, "%s\n", message.c_str());
            return 2;
        }
        script.setCommandObserver([&sheet](const host::ScriptCommand& command) { sheet->beforeCommand(command); });
    }
    transcript.print("host", "frame " + std::to_string(options.frameWidth) + "x" +
                                 std::to_string(options.frameHeight) + ", data " + dataDir + ", assets " +
                                 assetsDir);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(assetsDir);
    files->setWritablePath(dataDir);
    if (!options.serverHost.empty()) {
        Settings::setServerOverride(options.serverHost, options.serverPort);
        transcript.print("host",
                         "game server " + options.serverHost + ":" + std::to_string(options.serverPort));
    }

    host::HostActivity activity(transcript, dataDir, presetFile);
    activity.installPreset();
    activity.install();

    appmain::rendererStarted(options.frameWidth, options.frameHeight);
    activity.service();
    transcript.observe();
    if (sheet) sheet->afterFrame();

    engine::Director* director = engine::Director::getInstance();
    SocketManager* link = SocketManager::getInstance();
    host::ServerPace pace(*link, transcript);
    host::MissingServerNote missingServer(*link, transcript);
    const int64_t limitMicros = options.seconds ? static_cast<int64_t>(*options.seconds * 1e6 + 0.5) : -1;
    const auto wallStart = std::chrono::steady_clock::now();
    int64_t elapsed = 0;
    std::string reason;
    int status = 0;
    while (true) {
        if (!options.scriptFile.empty()) {
            host::Script::State state = script.step(transcript, activity);
            if (state == host::Script::State::Failed) {
                reason = "the script failed";
                status = 1;
                break;
            }
            if (state == host::Script::State::Quit) {
                reason = "the script quit";
                break;
            }
            if (state == host::Script::State::Done && limitMicros < 0) {
                reason = "the script ended";
                break;
            }
        }
        const bool ended = director->isEnded();
        if (ended || (limitMicros >= 0 && elapsed >= limitMicros)) {
            reason = ended ? "the director ended" : "time is up";
            // A script not played to its end fails the run, unless all it had left was its quit.
            if (!options.scriptFile.empty() && script.cutShort(transcript, reason) == host::Script::State::Failed)
                status = 1;
            break;
        }
        if (!options.realtime) pace.beforeFrame();
        elapsed += director->mainLoop();
        activity.service();
        transcript.observe();
        missingServer.afterFrame();
        if (sheet) sheet->afterFrame();
        if (options.realtime) std::this_thread::sleep_until(wallStart + std::chrono::microseconds(elapsed));
    }
    if (sheet) sheet->finish();
    // A request still waiting in the send list leaves before the link closes.
    link->writeOut();
    link->closeSocket();
    activity.service();
    transcript.print("host", "end: " + reason + " after " + seconds(elapsed) + " s of game time, " +
                                 std::to_string(director->getTotalFrames()) + " frames");
    return status;
}
