#pragma once
// The base fixture of every test that touches the game's shared state.
//
// SetUp makes a fresh database directory (with the built preset copied in unless `withPreset` says
// otherwise) and puts all shared state back to a fresh start with `resetSharedState` (app/
// SharedState.h), the database manager pointed at that directory; TearDown does the reset again
// with no directory, so nothing a test leaves behind reaches the next one. A fixture of its own
// derives from it and calls `GameTest::SetUp()` first and `GameTest::TearDown()` last:
//
//     class MyPageTest : public testsupport::GameTest {
//     protected:
//         void SetUp() override {
//             GameTest::SetUp();
//             clubInfo["gameLevel"] = 3;  // what every test of the fixture starts from
//         }
//     };
//
// A test that goes through cases from a fresh start each calls `restart()` between them (wrapped in
// ASSERT_NO_FATAL_FAILURE when the fixture's SetUp asserts).
#include <gtest/gtest.h>

#include <string>

namespace testsupport {

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Whether SetUp copies the built preset into the new directory.
    virtual bool withPreset() const { return true; }
    // Copies the built preset into the test's directory, replacing one there the way the activity
    // does: a new file put in its place (a connection open on the old one keeps reading that).
    void copyPreset();
    // Tears the fixture down and sets it up again (the fixture's own TearDown and SetUp), with a new
    // directory.
    void restart();

    std::string dir;  // the database directory of the current set-up, ending in "/"
};

}  // namespace testsupport
