/*
 * Gives each test a new directory and resets the shared state onto it, with the preset copied in
 * before that reset runs.
 */
#include "tests/support/GameTest.h"

#include <filesystem>

#include "app/SharedState.h"
#include "tests/support/TestPaths.h"

namespace testsupport {

void GameTest::SetUp() {
    dir = makeTempDir("brevinor-test");
    if (withPreset()) copyPreset();
    resetSharedState(dir);
}

void GameTest::TearDown() { resetSharedState(""); }

void GameTest::copyPreset() {
    // The copy sits beside its target, so the rename stays within one file system.
    const std::string copy = dir + "preset.sqlite.copy";
    std::filesystem::copy_file(BREVINOR_PRESET_PATH, copy, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(copy, dir + "preset.sqlite");
}

void GameTest::restart() {
    TearDown();
    SetUp();
}

}  // namespace testsupport
