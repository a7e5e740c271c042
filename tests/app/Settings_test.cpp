/*
 * Checks where Settings takes its values from: the compiled-in defaults, a JSON file given to
 * load, and a server override that wins over both. Settings is reached through static calls, so
 * what one load leaves behind is visible to the next, and several tests load a full file first to
 * prove that a later load resets it. The fixture catches the log, which lets the tests count
 * warnings and search the output for payment values.
 */
#include "app/Settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/RuleTables.h"
#include "platform/engine/Log.h"
#include "tests/support/GameTest.h"
#include "tests/support/TestPaths.h"

namespace {

// Swaps in a log sink for the length of one test and writes settings files into the test's own
// directory.
class SettingsTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Installed after the base set-up, so lines logged there are not counted. The lambda holds
        // this, which is why TearDown must put the previous sink back before the fixture is gone.
        previous = engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
            // warnings keeps lines of level Warn and above, while logged gathers every line the
            // sink receives.
            if (level >= engine::LogLevel::Warn) warnings.push_back(line);
            logged += line + "\n";
        });
    }
    void TearDown() override {
        engine::setLogSink(previous);
        GameTest::TearDown();
    }
    std::string write(const std::string& name, const std::string& text) {
        std::string path = dir + name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. Writing the same name again replaces the file.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    engine::LogSink previous;
    std::vector<std::string> warnings;
    std::string logged;
};

// Each payment value except the notify host contains the word secret, so one search of the log
// finds a leak of any of them.
const char* const kFull = R"({
  "server": {"host": "10.1.2.3"},
  "web": {"announcementHost": "news.test", "downloadPage": "http://dl.test/page", "downloadShortLink": "http://s.test/x"},
  "payment": {"AlipayPartner": "partner-secret-1", "AlipaySeller": "seller-secret-2",
              "AlipayRsaPrivate": "private-secret-3", "AlipayPublic": "public-secret-4",
              "AlipayPluginName": "plugin-secret-5", "AlipayNotifyHost": "notify.test"}
})";

TEST_F(SettingsTest, CompiledInDefaults) {
    EXPECT_EQ(Settings::serverHost(), Settings::kDefaultServerHost);
    EXPECT_EQ(DEFAULT_IP, Settings::kDefaultServerHost);
    EXPECT_EQ(Settings::serverPort(), DEFAULT_PORT);
    EXPECT_EQ(Settings::announcementHost(), "");
    EXPECT_EQ(Settings::downloadPage(), "");
    EXPECT_EQ(Settings::downloadShortLink(), "");
    const auto info = Settings::paymentDeveloperInfo();
    const std::vector<std::string> keys = {"AlipayNotifyUrl", "AlipayPartner",    "AlipayPluginName",
                                           "AlipayPublic",    "AlipayRsaPrivate", "AlipaySeller"};
    ASSERT_EQ(info.size(), keys.size());
    for (const auto& key : keys) {
        // Asserted before at(), which would throw on an absent key. AlipayNotifyUrl is among the
        // keys although the file supplies a host, not a URL.
        ASSERT_EQ(info.count(key), 1u) << key;
        EXPECT_EQ(info.at(key), "") << key;  // no built-in payment values
    }
}

TEST_F(SettingsTest, ReadsEveryValueAndNeverLogsPaymentValues) {
    ASSERT_TRUE(Settings::load(write("settings.json", kFull)));
    EXPECT_EQ(Settings::serverHost(), "10.1.2.3");
    EXPECT_EQ(DEFAULT_IP, "10.1.2.3");
    EXPECT_EQ(Settings::serverPort(), 9999);
    EXPECT_EQ(Settings::announcementHost(), "news.test");
    EXPECT_EQ(Settings::downloadPage(), "http://dl.test/page");
    EXPECT_EQ(Settings::downloadShortLink(), "http://s.test/x");
    const auto info = Settings::paymentDeveloperInfo();
    EXPECT_EQ(info.at("AlipayPartner"), "partner-secret-1");
    EXPECT_EQ(info.at("AlipaySeller"), "seller-secret-2");
    EXPECT_EQ(info.at("AlipayRsaPrivate"), "private-secret-3");
    EXPECT_EQ(info.at("AlipayPublic"), "public-secret-4");
    EXPECT_EQ(info.at("AlipayPluginName"), "plugin-secret-5");
    // Built from AlipayNotifyHost, with the scheme, port and path added around it. Without a host
    // the result is empty, as the defaults test shows, not a URL with a gap.
    EXPECT_EQ(info.at("AlipayNotifyUrl"), "http://notify.test:888/alipay/callback.php");
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(logged.find("secret"), std::string::npos) << logged;
}

TEST_F(SettingsTest, MissingOrMalformedFileKeepsDefaults) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: the file does not exist
    };
    const std::vector<Case> cases = {
        {"missing", nullptr},
        {"not JSON", "{\"server\": {\"host\": \"10.9.9.9\""},
        {"array root", "[\"10.9.9.9\"]"},
        {"text root", "\"10.9.9.9\""},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        // A good file first, so the test sees the defaults come back.
        ASSERT_TRUE(Settings::load(write("good.json", kFull)));
        // The good load precedes this, so the single warning expected below belongs to the failing
        // load.
        warnings.clear();
        const std::string path = c.text ? write("bad.json", c.text) : dir + "absent.json";
        EXPECT_FALSE(Settings::load(path)) << c.name;
        EXPECT_EQ(Settings::serverHost(), Settings::kDefaultServerHost) << c.name;
        EXPECT_EQ(Settings::downloadPage(), "") << c.name;
        EXPECT_EQ(Settings::paymentDeveloperInfo().at("AlipayPartner"), "") << c.name;
        ASSERT_EQ(warnings.size(), 1u) << c.name;
        // The warning must name the file, which tells a reader of the log which path was tried.
        EXPECT_NE(warnings[0].find(path), std::string::npos) << warnings[0];
    }
}

TEST_F(SettingsTest, WrongTypedValuesKeepTheirDefaultsOnly) {
    const std::string path = write("partial.json", R"({
      "server": {"host": 12345},
      "web": "news.test",
      "payment": {"AlipayPartner": "partner-secret-1", "AlipaySeller": 7, "AlipayNotifyHost": "n.test"}
    })");
    // The result is false as soon as one value has the wrong type, yet the well-typed ones are
    // still taken: AlipayPartner is set while AlipaySeller stays empty. A false result therefore
    // does not mean that nothing was loaded.
    EXPECT_FALSE(Settings::load(path));
    EXPECT_EQ(Settings::serverHost(), Settings::kDefaultServerHost);
    EXPECT_EQ(Settings::announcementHost(), "");
    const auto info = Settings::paymentDeveloperInfo();
    EXPECT_EQ(info.at("AlipayPartner"), "partner-secret-1");
    EXPECT_EQ(info.at("AlipaySeller"), "");
    EXPECT_EQ(info.at("AlipayNotifyUrl"), "http://n.test:888/alipay/callback.php");
    ASSERT_EQ(warnings.size(), 3u);  // server.host, web, payment.AlipaySeller
    EXPECT_EQ(logged.find("secret"), std::string::npos) << logged;

    // An empty host is no address.
    EXPECT_FALSE(Settings::load(write("empty-host.json", R"({"server": {"host": ""}})")));
    EXPECT_EQ(Settings::serverHost(), Settings::kDefaultServerHost);
}

TEST_F(SettingsTest, ServerOverrideReplacesTheDefaultAddress) {
    ASSERT_TRUE(Settings::load(write("settings.json", kFull)));
    struct Case {
        std::string host;
        int port;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"127.0.0.1", 19999, true}, {"", 9999, false},          {"10.0.0.1", 0, false},
        {"10.0.0.1", -1, false},    {"10.0.0.1", 65536, false}, {"10.0.0.2", 65535, true},
    };
    std::string host = "10.1.2.3";
    int port = 9999;
    for (const auto& c : cases) {
        EXPECT_EQ(Settings::setServerOverride(c.host, c.port), c.accepted) << c.host << ":" << c.port;
        if (c.accepted) {
            host = c.host;
            port = c.port;
        }
        EXPECT_EQ(Settings::serverHost(), host);
        EXPECT_EQ(DEFAULT_IP, host);
        EXPECT_EQ(Settings::serverPort(), port);
    }
    // Reloading the file keeps the override; clearing it brings the file's address back.
    ASSERT_TRUE(Settings::load(write("settings.json", kFull)));
    EXPECT_EQ(Settings::serverHost(), "10.0.0.2");
    // The override covers host and port together, so clearing it also returns the port to
    // DEFAULT_PORT.
    Settings::clearServerOverride();
    EXPECT_EQ(Settings::serverHost(), "10.1.2.3");
    EXPECT_EQ(Settings::serverPort(), DEFAULT_PORT);
}

TEST_F(SettingsTest, ShippedFileHoldsOnlyFakePaymentValues) {
    ASSERT_TRUE(Settings::load(testsupport::assetsDir() + Settings::kFileName));
    EXPECT_TRUE(warnings.empty());
    EXPECT_FALSE(Settings::serverHost().empty());
    // Covers the derived notify URL too, so the host in the shipped file needs a marker as well.
    // An empty value fails, since it contains none of the markers.
    for (const auto& [key, value] : Settings::paymentDeveloperInfo()) {
        const bool fake =
            value.find("FAKE") != std::string::npos || value.find("Fake") != std::string::npos ||
            value.find("fake") != std::string::npos || value.find(".invalid") != std::string::npos;
        // Prints the key alone, which keeps a real payment value out of the test output.
        EXPECT_TRUE(fake) << key;
    }
}

}  // namespace
