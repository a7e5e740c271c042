// Fuzz target: arbitrary server byte streams, delivered in arbitrary read sizes, through the line
// accumulator and the reply dispatcher to the game's own reply handlers (every one of them, as the
// library registers them), which write the shared documents and the cache database.
//
// Input layout: byte 0 gives k (its low four bits); the next k bytes are read sizes (each 1 to 512,
// used in turn); the rest is the stream. The accumulator's line limit is lowered to 4 KiB so that
// over-long lines are reached with inputs of a few KiB (a whole squad reply still fits).
//
// Each run of the target keeps its databases in a temporary directory of its own (under TMPDIR),
// with a copy of the preset, removed when the run ends. Every input starts from empty shared
// documents and an empty cache, so that a failing input fails again on its own. The
// dictionary net_fuzz.dict names the reply codes and the members the handlers read; the corpus holds
// a reply of every handler and a few sequences (tests/fuzz/fuzz.sh runs it all).
#include <json/json.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/Global.h"
#include "app/SharedState.h"
#include "data/CardDao.h"
#include "data/CrewName.h"
#include "data/KompexSQLiteManage.h"
#include "net/Message.h"
#include "net/SocketHandler.h"
#include "platform/engine/Log.h"

namespace {

constexpr size_t kLineLimit = 4096;

std::string& workspace() {
    static std::string dir;
    return dir;
}

void removeWorkspace() {
    KompexSQLiteManage::resetForTests("");  // both databases closed before their files go
    if (workspace().empty()) return;
    std::error_code error;
    std::filesystem::remove_all(workspace(), error);
    workspace().clear();
}

void runSql(std::unique_ptr<db::Statement> statement, const std::string& sql) {
    try {
        statement->prepare(sql);
        statement->step();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "net_fuzz: %s failed: %s\n", sql.c_str(), e.what());
    }
}

// Every input starts from an empty cache, so that it runs the same whatever ran before it.
void clearCache() {
    KompexSQLiteManage::begin("fuzz: empty the cache");
    for (const char* table : KompexSQLiteManage::kCacheTables)
        runSql(db::cacheStatement(), std::string("DELETE FROM ") + table);
    KompexSQLiteManage::commit("fuzz: empty the cache");
}

// A fresh directory for this run's databases, with the preset copied in.
bool makeWorkspace() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / "brevinor-fuzz-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        std::fprintf(stderr, "net_fuzz: cannot make a temporary directory under %s\n", base.c_str());
        return false;
    }
    workspace() = buffer.data();
#ifdef BREVINOR_PRESET_PATH
    std::filesystem::copy_file(BREVINOR_PRESET_PATH, workspace() + "/preset.sqlite", error);
    if (error) std::fprintf(stderr, "net_fuzz: no preset copied (%s)\n", error.message().c_str());
#endif
    resetSharedState(workspace());
    std::atexit(removeWorkspace);
    // The databases of a fuzz run belong to this process alone and need not survive it: the cache
    // keeps its locks and its journal in memory and never syncs, the preset keeps its read lock, so
    // that the run's time goes to the handlers rather than to the file system.
    for (const char* pragma :
         {"PRAGMA locking_mode=EXCLUSIVE", "PRAGMA journal_mode=MEMORY", "PRAGMA synchronous=OFF"})
        runSql(db::cacheStatement(), pragma);
    runSql(db::presetStatement(), "PRAGMA locking_mode=EXCLUSIVE");
    return true;
}

// The documents the handlers read and write, as a client has them before its first reply (the whole
// shared state is reset once, when the run starts).
void emptyDocuments() {
    status = Json::Value(Json::objectValue);
    clubInfo = Json::Value(Json::objectValue);
    sponsorInfo = Json::Value(Json::objectValue);
    RET.clear();
    timestampFix = 0;
    versionCheck = 0;
    crewName.clear();
    CardDao::waitList.clear();
    CardDao::getList.clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    if (!makeWorkspace()) std::exit(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    size_t k = data[0] & 0x0F;
    if (1 + k > size) k = size - 1;
    std::vector<size_t> readSizes;
    for (size_t i = 0; i < k; ++i) readSizes.push_back(1 + static_cast<size_t>(data[1 + i]) * 2);
    if (readSizes.empty()) readSizes.push_back(512);
    const char* stream = reinterpret_cast<const char*>(data + 1 + k);
    const size_t length = size - 1 - k;

    emptyDocuments();
    ReceiveAccumulator accumulator(kLineLimit);
    size_t offset = 0;
    for (size_t read = 0; offset < length; ++read) {
        size_t n = std::min(readSizes[read % readSizes.size()], length - offset);
        accumulator.feed(stream + offset, n,
                         [](Message& message) { SocketHandler::messageReceived(&message); });
        offset += n;
    }
    clearCache();
    return 0;
}
