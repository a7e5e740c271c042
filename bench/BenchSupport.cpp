/*
 * Prepares the ground for benchmark runs: scratch directories, a fresh game on a copied preset
 * database, a silent log and the walk script's path. scratchDir records each directory it makes in
 * a function-local static, whose destructor removes them at normal program exit; a run that is
 * killed leaves them behind. freshGameData takes a new directory from it on each call.
 */
#include "bench/BenchSupport.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "app/SharedState.h"
#include "data/KompexSQLiteManage.h"
#include "platform/engine/Log.h"

namespace bench {
namespace {

// Removes the scratch directories when the program ends.
struct ScratchDirs {
    std::mutex mutex;
    std::vector<std::filesystem::path> paths;
    ~ScratchDirs() {
        // With an error_code, remove_all reports a failed removal instead of throwing out of the
        // destructor.
        std::error_code ignored;
        for (const auto& path : paths) std::filesystem::remove_all(path, ignored);
    }
};

ScratchDirs& scratchDirs() {
    static ScratchDirs dirs;
    return dirs;
}

}  // namespace

std::string scratchDir(const std::string& prefix) {
    const char* root = std::getenv("BREVINOR_BENCH_DIR");
    std::filesystem::path base =
        root && *root ? std::filesystem::path(root) : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(base);
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the six X characters in place, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()))
        throw std::runtime_error("cannot make a scratch directory under " + base.string());
    std::filesystem::path made(name.data());
    {
        std::lock_guard<std::mutex> lock(scratchDirs().mutex);
        scratchDirs().paths.push_back(made);
    }
    return made.string() + "/";
}

std::string freshGameData() {
    const std::string dir = scratchDir("brevinor-bench-db");
    std::filesystem::copy_file(BREVINOR_PRESET_PATH, dir + "preset.sqlite",
                               std::filesystem::copy_options::overwrite_existing);
    // The preset is copied before the reset, which points the database manager at this directory.
    resetSharedState(dir);
    if (!KompexSQLiteManage::getInstance()->cacheReady())
        throw std::runtime_error("cache database not opened");
    return dir;
}

void quietLog() {
    engine::setLogSink([](engine::LogLevel, const std::string&) {}, engine::LogLevel::Error);
}

std::string walkScript() {
    const char* given = std::getenv("BREVINOR_WALK");
    if (given && *given) return given;
    return std::string(BREVINOR_SOURCE_DIR) + "/host/scripts/newcomer.txt";
}

}  // namespace bench
