#pragma once
// A fresh database directory per test: the manager is pointed at a new temporary directory (with
// the built preset copied in unless a test asks otherwise), the shared documents are emptied and
// log lines are captured.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Global.h"
#include "app/Random.h"
#include "data/CardDao.h"
#include "data/KompexSQLiteManage.h"
#include "platform/android/ActivityBridge.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "tests/support/TestPaths.h"

// A random source that answers a script of lrand48 values (then 0) and records the seeds.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::deque<long> values = {}) : values(std::move(values)) {}
    void srand48(long seed) override { seeds.push_back(seed); }
    long lrand48() override {
        ++draws;
        if (values.empty()) return 0;
        long v = values.front();
        values.pop_front();
        return v;
    }
    void srand(unsigned) override {}
    int rand() override { return 0; }

    std::deque<long> values;
    std::vector<long> seeds;
    int draws = 0;
};

class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::makeTempDir("brevinor-data");
        status = Json::Value();
        clubInfo = Json::Value();
        timestampFix = 0;
        CardDao::waitList.clear();
        CardDao::getList.clear();
        android::RecordingActivity::instance().reset();
        Random::setSource(nullptr);
        previousSink = engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Warn) logs.push_back(line);
        });
        if (withPreset()) copyPreset();
        KompexSQLiteManage::resetForTests(dir);
    }

    void TearDown() override {
        KompexSQLiteManage::resetForTests("");
        engine::setLogSink(previousSink);
        Random::setSource(nullptr);
        engine::Clock::resetToWallClock();
        android::RecordingActivity::instance().reset();
    }

    virtual bool withPreset() const { return true; }

    void copyPreset() {
        std::filesystem::copy_file(BREVINOR_PRESET_PATH, dir + "preset.sqlite",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Column 0 of every row of a query on a database file of the test directory, as text.
    std::vector<std::string> rawQuery(const std::string& sql, const std::string& file = "db.sqlite") {
        std::vector<std::string> rows;
        sqlite3* handle = nullptr;
        if (sqlite3_open_v2((dir + file).c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
                int rc;
                while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                    const unsigned char* text = sqlite3_column_text(st, 0);
                    rows.push_back(text ? reinterpret_cast<const char*>(text) : "");
                }
                if (rc != SQLITE_DONE) ADD_FAILURE() << "raw query failed: " << sqlite3_errmsg(handle);
            } else {
                ADD_FAILURE() << "raw prepare failed: " << sqlite3_errmsg(handle);
            }
            sqlite3_finalize(st);
        }
        sqlite3_close(handle);
        return rows;
    }

    // Runs one or more statements on a database file of the test directory.
    void rawExec(const std::string& sql, const std::string& file = "db.sqlite") {
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open_v2((dir + file).c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                  nullptr),
                  SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(handle);
    }

    bool logsMention(const std::string& word) const {
        for (const auto& line : logs) {
            if (line.find(word) != std::string::npos) return true;
        }
        return false;
    }

    std::string dir;
    std::vector<std::string> logs;
    engine::LogSink previousSink;
};

// Releases a list of cards (records returned by the stores are owned by the caller).
template <typename T>
void releaseAll(std::vector<T*>& list) {
    for (T* item : list) item->release();
    list.clear();
}
