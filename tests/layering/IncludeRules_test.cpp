/*
 * Checks the include-rule checker from two sides: it runs the product's own rules over the real
 * source tree, and it runs them over small trees planted under the temporary directory, where the
 * expected violations are known. The planted tests still load the rules from the real tree, so a
 * change to include-rules.txt can change what they expect. The last two tests need no files: they
 * feed rule text straight to the parser and compare the fields it fills or the message it gives.
 */
#include "tests/layering/IncludeRules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The environment variable wins when it is set and not empty; otherwise the path compiled in
// through the macro of the same name is used. An empty value counts as unset, since an empty path
// would make the later lookups relative to the working directory.
fs::path sourceRoot() {
    const char* fromEnvironment = std::getenv("BREVINOR_SOURCE_DIR");
    return fromEnvironment && *fromEnvironment ? fs::path(fromEnvironment) : fs::path(BREVINOR_SOURCE_DIR);
}

// A file that cannot be opened gives an empty string rather than an error, so the caller has to
// check for that.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The checks are EXPECT and not ASSERT because ASSERT can only be used in a function returning
// void. After a failure the test is marked as failed but goes on with whatever rules were read.
layering::Rules productRules() {
    layering::Rules rules;
    std::string error;
    const std::string text = readFile(sourceRoot() / "tests/layering/include-rules.txt");
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(layering::parseRules(text, rules, error)) << error;
    return rules;
}

// A source tree of its own under the temporary directory, removed with the test.
class IncludeRulesPlanted : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run at the same time out of
        // each other's trees.
        root = fs::temp_directory_path() / ("brevinor-layering-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before TearDown may have left under the same name; a
        // missing folder is no error here.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // The path is taken from the planted root, and a file already there is overwritten. The stream
    // is a temporary, so the text is flushed and closed before the next statement reads the tree.
    void plant(const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    }

    std::vector<std::string> described(const layering::Rules& rules) {
        std::vector<std::string> out;
        for (const layering::Violation& v : layering::check(root, rules)) out.push_back(v.describe());
        return out;
    }

    fs::path root;
};

}  // namespace

// The repository's own code keeps the rules. Every include read from every folder is checked; every
// scanned folder that exists must have been read, so that an empty scan cannot pass.
TEST(IncludeRules, TheProductCodeKeepsThem) {
    const layering::Rules rules = productRules();
    std::set<std::string> foldersRead;
    for (const layering::Include& include : layering::readIncludes(sourceRoot(), rules.scan)) {
        // Keeps the top folder with its slash, so that it compares equal to a scan entry:
        // "scenes/hub/Manage.cpp" has its first slash at 6 and gives "scenes/". A scan entry two
        // folders deep would never match.
        foldersRead.insert(include.file.substr(0, include.file.find('/') + 1));
    }
    int foldersThere = 0;
    for (const std::string& folder : rules.scan) {
        if (!fs::is_directory(sourceRoot() / folder)) continue;
        ++foldersThere;
        EXPECT_TRUE(foldersRead.count(folder)) << "no include read under " << folder;
    }
    // app/ Classes/ data/ net/ scenes/ match/ team/ club/ shop/ system/ platform/ at least.
    EXPECT_GE(foldersThere, 11);
    // ADD_FAILURE does not stop the test, so one run lists all the violations.
    for (const layering::Violation& violation : layering::check(sourceRoot(), rules)) {
        ADD_FAILURE() << violation.describe();
    }
}

TEST_F(IncludeRulesPlanted, AViolationIsReportedWithItsFileAndLine) {
    plant("platform/engine/Planted.h",
          "#pragma once\n"
          "#include \"platform/engine/Node.h\"\n"
          "#include \"app/Global.h\"\n");
    const std::vector<std::string> found = described(productRules());
    ASSERT_EQ(found.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test; the end of the
    // message, with the rule's line number, is left open.
    EXPECT_EQ(found[0].rfind("platform/engine/Planted.h:3: includes \"app/Global.h\", against the rule `only "
                             "platform/ : platform/`",
                             0),
              0u)
        << found[0];
}

// Each rule of the product's rules on one planted file and one include.
TEST_F(IncludeRulesPlanted, EachRuleAllowsAndForbidsWhatItSays) {
    struct Case {
        const char* file;
        const char* header;
        bool forbidden;
    };
    // The headers are not planted, only named in the include, so a header that does not exist must
    // still be judged by its path as written. Each forbidden pair must break exactly one rule, as
    // the count below is compared with 1.
    const Case cases[] = {
        {"platform/android/Bridge.cpp", "app/Global.h", true},
        {"platform/android/Bridge.cpp", "platform/engine/Log.h", false},
        {"Classes/Util/Socket/Link.cpp", "net/SocketManager.h", true},
        {"Classes/Util/Socket/Link.cpp", "Classes/Util/UtilTips.h", true},
        {"Classes/Util/Socket/Link.cpp", "app/Global.h", true},
        {"Classes/Util/Socket/Link.cpp", "Classes/Util/Socket/CNetDelegate.h", false},
        {"Classes/Util/Socket/Link.cpp", "platform/engine/Scheduler.h", false},
        {"data/Record.cpp", "net/SocketManager.h", true},
        {"data/Record.cpp", "Classes/Util/PageKit/HubTags.h", true},
        {"data/Record.cpp", "scenes/hub/HubEntry.h", true},
        {"data/Record.cpp", "story/ChapterOneLayer.h", true},
        {"data/Record.cpp", "app/JsonUtil.h", false},
        {"data/Record.cpp", "data/Card.h", false},
        {"net/Handler.cpp", "Classes/Util/UtilTips.h", true},
        {"net/Handler.cpp", "Classes/Util/PageKit/PageFactory.h", true},
        {"net/Handler.cpp", "club/ClubMainLayer.h", true},
        {"net/Handler.cpp", "scenes/hub/HubEntry.h", true},
        {"net/Handler.cpp", "Classes/Util/Socket/CNetDelegate.h", false},
        {"net/Handler.cpp", "data/CardDao.h", false},
        {"club/Page.cpp", "team/TeamMainLayer.h", true},
        {"club/Page.cpp", "scenes/hub/Manage.h", true},
        {"club/Page.cpp", "scenes/login/Login.h", true},
        {"club/Page.cpp", "scenes/hub/HubEntry.h", false},
        {"club/Page.cpp", "club/ClubMainLayer.h", false},
        {"club/Page.cpp", "Classes/Util/PageKit/TabPageParts.h", false},
        {"scenes/login/Login.cpp", "scenes/hub/Manage.h", true},
        {"scenes/login/Login.cpp", "scenes/hub/HubEntry.h", false},
        {"scenes/hub/Manage.cpp", "scenes/login/Login.h", true},
        {"scenes/hub/Manage.cpp", "system/SystemMainLayer.h", true},
        {"scenes/hub/Manage.cpp", "scenes/hub/ManageMainLayer.h", false},
        {"match/Matchup.cpp", "story/ChapterOneLayer.h", true},
        {"story/Chapter.cpp", "shop/ShopMainLayer.h", true},
        {"system/Page.cpp", "match/Matchup.h", true},
        {"team/Page.cpp", "net/SocketManager.h", false},
        {"app/AppMain.cpp", "scenes/login/Login.h", false},
    };
    const layering::Rules rules = productRules();
    for (const Case& c : cases) {
        // Without this the files of earlier cases would stay and add their violations to the
        // count; plant creates the folders again.
        fs::remove_all(root);
        plant(c.file, std::string("// planted\n#include \"") + c.header + "\"\n");
        const std::vector<std::string> found = described(rules);
        const std::string expected = std::string(c.file) + ":2: includes \"" + c.header + "\"";
        if (c.forbidden) {
            ASSERT_EQ(found.size(), 1u) << c.file << " including " << c.header;
            EXPECT_EQ(found[0].rfind(expected, 0), 0u) << found[0];
        } else {
            // The message is evaluated only when the check fails, and then found has a first
            // element.
            EXPECT_TRUE(found.empty()) << found[0];
        }
    }
}

// A header next to the including file is found there, as the compiler finds it; a path with ".."
// is taken apart; a commented-out include and files outside the scanned folders are not read.
TEST_F(IncludeRulesPlanted, IncludesAreResolvedAsTheCompilerFindsThem) {
    plant("team/TeamMainLayer.h", "#pragma once\n");
    plant("team/Page.cpp", "#include \"TeamMainLayer.h\"\n");
    // The second include has spaces around the "#" and must still be read; from club/,
    // "../team/TeamMainLayer.h" comes to "team/TeamMainLayer.h".
    plant("club/Page.cpp", "#include \"club/Page.h\"\n  #  include \"../team/TeamMainLayer.h\"\n");
    plant("data/Record.cpp", "// #include \"net/SocketManager.h\"\n/* #include is not here */\n");
    plant("tests/club/Page_test.cpp", "#include \"team/TeamMainLayer.h\"\n");
    plant("host/main.cpp", "#include \"net/SocketManager.h\"\n");
    const std::vector<std::string> found = described(productRules());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rfind("club/Page.cpp:2: includes \"team/TeamMainLayer.h\"", 0), 0u) << found[0];

    const std::vector<layering::Include> read = layering::readIncludes(root, productRules().scan);
    // Two includes from club/Page.cpp and then one from team/Page.cpp, whose bare
    // "TeamMainLayer.h" resolves to the planted neighbour.
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[2].file, "team/Page.cpp");
    EXPECT_EQ(read[2].header, "team/TeamMainLayer.h");
}

TEST(IncludeRules, RulesAreReadAsWritten) {
    layering::Rules rules;
    std::string error;
    ASSERT_TRUE(
        layering::parseRules("# head\n"
                             "scan a/ b/  # two folders\n"
                             "\n"
                             "  never a/ : b/ c/ except b/x.h\n"
                             "apart a/ b/\n",
                             rules, error))
        << error;
    EXPECT_EQ(rules.scan, (std::vector<std::string>{"a/", "b/"}));
    ASSERT_EQ(rules.rules.size(), 2u);
    EXPECT_EQ(rules.rules[0].kind, layering::Rule::Kind::Never);
    EXPECT_EQ(rules.rules[0].subjects, (std::vector<std::string>{"a/"}));
    EXPECT_EQ(rules.rules[0].paths, (std::vector<std::string>{"b/", "c/"}));
    EXPECT_EQ(rules.rules[0].exceptions, (std::vector<std::string>{"b/x.h"}));
    // The kept text has lost its indentation.
    EXPECT_EQ(rules.rules[0].text, "never a/ : b/ c/ except b/x.h");
    EXPECT_EQ(rules.rules[0].line, 4);
    EXPECT_EQ(rules.rules[1].kind, layering::Rule::Kind::Apart);
    EXPECT_EQ(rules.rules[1].line, 5);
}

TEST(IncludeRules, AMalformedRuleIsRefusedWithItsLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"scan a/\nallow a/ : b/\n", "line 2: unknown rule \"allow\""},
        {"scan\n", "line 1: scan names no folder"},
        {"only a/ b/ : c/\n", "line 1: only takes one folder or file, then \":\""},
        {"only a/ c/\n", "line 1: only takes one folder or file, then \":\""},
        {"only a/ :\n", "line 1: only names nothing after \":\""},
        {"only a/ : b/ except c/\n", "line 1: only takes no except"},
        {"never a/ : b/ except\n", "line 1: except names nothing"},
        {"\n\napart a/\n", "line 3: apart takes two folders or more"},
        {"apart a/ b/ except\n", "line 1: except names nothing"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so that a message left from the case before cannot pass for this
        // one's.
        layering::Rules rules;
        std::string error;
        EXPECT_FALSE(layering::parseRules(c.text, rules, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}
