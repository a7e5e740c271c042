// The fuzz target's dictionary (tests/fuzz/net_fuzz.dict) names every reply code the dispatcher
// routes, so that a new handler is reached by the fuzzer from its first run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "tests/net/RecordingHandlers.h"
#include "tests/support/TestPaths.h"

namespace {

// The codes of a family that route to a handler: registering no handler for a number succeeds only
// for a routed one (and, with none registered, changes nothing).
std::vector<std::string> routedCodes() {
    engine::LogSink previous = engine::setLogSink([](engine::LogLevel, const std::string&) {});
    std::vector<std::string> codes;
    for (char letter : std::string("agiptvsx")) {
        FamilyFunctions family = familyOf(letter);
        for (int number = 0; number <= 999; ++number) {
            if (family.registeredHandler(number)) continue;  // a test's handler is never touched
            if (!family.registerHandler(number, ReplyHandler())) continue;
            char code[5];
            std::snprintf(code, sizeof code, "%c%03d", letter, number);
            codes.push_back(code);
        }
    }
    engine::setLogSink(previous);
    return codes;
}

}  // namespace

TEST(FuzzDictionary, NamesEveryRoutedReplyCode) {
    std::ifstream file(testsupport::sourceDir() + "/tests/fuzz/net_fuzz.dict");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    const std::vector<std::string> codes = routedCodes();
    for (const char* known : {"a888", "g001", "i515", "p004", "s111", "t010", "v001", "x003"})
        EXPECT_NE(std::find(codes.begin(), codes.end(), known), codes.end()) << known;
    for (const std::string& code : codes)
        EXPECT_NE(text.str().find("\n\"" + code + "\"\n"), std::string::npos)
            << code << " is not in the dictionary";
}
