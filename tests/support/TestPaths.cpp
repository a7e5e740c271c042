/*
 * Finds the directories the tests read from and hands out temporary ones. Each temporary directory
 * is recorded under a lock in one static list, whose destructor deletes them when the process
 * exits normally.
 */
#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace testsupport {
namespace {

struct TempDirs {
    std::mutex mutex;
    std::vector<std::string> dirs;
    ~TempDirs() {
        for (const auto& d : dirs) {
            // With the error code a failed removal is reported instead of thrown, so the loop goes
            // on to the remaining directories.
            std::error_code ec;
            std::filesystem::remove_all(d, ec);
        }
    }
};

TempDirs& tempDirs() {
    static TempDirs dirs;
    return dirs;
}

}  // namespace

std::string sourceDir() {
    if (const char* env = std::getenv("BREVINOR_SOURCE_DIR")) return env;
    return BREVINOR_SOURCE_DIR;
}

std::string assetsDir() { return sourceDir() + "/assets/"; }

std::string binaryDir() { return BREVINOR_BINARY_DIR; }

std::string makeTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp writes the final name over the X's, so it needs a writable buffer ending in a null
    // byte.
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
    std::string dir(buffer.data());
    std::lock_guard<std::mutex> lock(tempDirs().mutex);
    tempDirs().dirs.push_back(dir);
    return dir + "/";
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testsupport
