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
    std::filesystem::copy_file(BREVINOR_PRESET_PATH, dir + "preset.sqlite",
                               std::filesystem::copy_options::overwrite_existing);
}

void GameTest::restart() {
    TearDown();
    SetUp();
}

}  // namespace testsupport
