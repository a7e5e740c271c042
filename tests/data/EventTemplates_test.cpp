// The commentary templates of the preset table event: every row must be a template that the match
// tick can fill and count without surprises (names, format, statistics).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/JsonUtil.h"
#include "tests/support/TestPaths.h"

namespace {

// One row of the event table. Type 0 marks a type not stored as an integer, which templateProblem
// then rejects.
struct EventRow {
    std::string text;
    int type = 0;
};

constexpr int kTypeCount = 11;
constexpr int kStatCount = 9;
// Room left for each filled name: twenty three-byte characters, more than any club or player name.
constexpr size_t kNameBytes = 64;
// The tick formats into a buffer of 1024 bytes.
constexpr size_t kLineBytes = 1023;

// Statistic positions in "e", in event-type order.
enum Stat { Goals, RedCards, YellowCards, Offsides, Corners, FreeKicks, Fouls, ShotsOnTarget, Shots };

const std::set<std::string>& knownTokens() {
    // Keepers and club names, then players of the acting ("a") or other ("e") side as attacker
    // ("o"), defender ("d") or random ("r").
    static const std::set<std::string> tokens = {"ag", "eg", "an", "en", "ao", "ad", "ar", "eo", "ed", "er"};
    return tokens;
}

// Of the known tokens this accepts ao, ad and ar; the exclusions drop the acting side's keeper and
// club name.
bool isActingPlayerToken(const std::string& token) {
    return token.size() == 2 && token[0] == 'a' && token != "ag" && token != "an";
}

using testsupport::readFile;

// Empty parts are kept, and templateProblem relies on that: "a||" gives "a" and two empty parts,
// and an empty text gives one empty part.
std::vector<std::string> splitParts(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == '|') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// What the tick adds to the acting side's counters for a template told as `type`: "e" with the
// shot that a shot on target implies, less what the drawn event itself already counted.
std::array<int, kStatCount> addedStatistics(const Json::Value& e, int type) {
    std::array<int, kStatCount> net{};
    for (int k = 0; k < kStatCount; ++k) net[k] = e[k].asInt();
    // Has to run before ShotsOnTarget is reduced below. A goal template with 1 in Goals and in
    // ShotsOnTarget gets Shots 0 + 1 = 1, and the drawn goal takes that back to 0.
    net[Shots] += net[ShotsOnTarget];
    if (type == 1) {
        net[Goals] -= 1;
        net[ShotsOnTarget] -= 1;
        net[Shots] -= 1;
    } else if (type >= 2 && type <= 9) {
        // Types 2 to 9 are the Stat positions shifted by one, so type 5 takes one from Corners at
        // index 4. Types 10 and 11 have nothing taken off.
        net[type - 1] -= 1;
    }
    // A template may leave out what the draw already counted: type 5 with 0 corners reaches -1,
    // which is no surplus and becomes 0.
    for (int& v : net) v = v > 0 ? v : 0;
    return net;
}

// Empty when the text is a sound template of `type`, otherwise the first problem found.
std::string templateProblem(const std::string& text, int type) {
    // The checks stop at the first problem, so later ones can build on earlier ones, and a text
    // with two faults reports the one tested first.
    if (type < 1 || type > kTypeCount) return "type outside 1..11";
    Json::Value t;
    // The object test must come before the lookups by name, which JsonCpp allows only on an object
    // or a null value.
    if (!json::parse(text, t) || !t.isObject()) return "not a JSON object";

    const Json::Value& e = t["e"];
    if (!e.isArray() || e.size() != kStatCount) return "\"e\" is not an array of nine";
    // Without this test asInt would silently cut 1.5 down to 1.
    for (const auto& v : e)
        if (!v.isInt()) return "\"e\" holds a value that is not an integer";

    // Counts the keys "1", "2" and so on up to the first gap. With "1" and "3" present the count
    // is 1, and the member loop below then reports "3" as unexpected.
    size_t tokens = 0;
    while (tokens < 9 && t.isMember(std::to_string(tokens + 1))) ++tokens;
    std::vector<std::string> names;
    for (size_t j = 1; j <= tokens; ++j) {
        const Json::Value& v = t[std::to_string(j)];
        if (!v.isString() || knownTokens().count(v.asString()) == 0)
            return "token " + std::to_string(j) + " is not a known name token";
        names.push_back(v.asString());
    }
    for (const auto& key : t.getMemberNames()) {
        bool tokenKey =
            key.size() == 1 && key[0] >= '1' && key[0] <= '9' && static_cast<size_t>(key[0] - '0') <= tokens;
        if (key != "e" && key != "s" && !tokenKey) return "unexpected member \"" + key + "\"";
    }

    if (!t["s"].isString()) return "\"s\" is not a text";
    const std::string s = t["s"].asString();
    size_t conversions = 0;
    // Only "%s" is accepted, so "%%" fails as well as a '%' at the end of the text. Stepping over
    // the 's' moves on to the next possible conversion.
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') continue;
        if (i + 1 >= s.size() || s[i + 1] != 's') return "a '%' that is not \"%s\"";
        ++conversions;
        ++i;
    }
    if (conversions != tokens) return "the number of \"%s\" differs from the number of tokens";
    // This also rejects an empty "s", which splits into one empty part.
    for (const auto& part : splitParts(s))
        if (part.empty()) return "an empty part between '|'";
    // Each two-byte "%s" is replaced in the sum by 64 bytes. Sizes are bytes, not characters, so a
    // Chinese character counts as three in UTF-8.
    if (s.size() - 2 * conversions + kNameBytes * conversions > kLineBytes)
        return "the filled text may not fit the line buffer";

    const auto added = addedStatistics(e, type);
    if (added[Goals] != 0) return "adds a goal the match result does not have";
    if (added[RedCards] != 0) return "adds a red card without a sent-off player";
    // Reached for instance by type 9 with 1 in ShotsOnTarget and 0 in Shots: the implied shot is
    // used up by the drawn event (0 + 1 - 1 = 0), yet one shot on target remains.
    if (added[ShotsOnTarget] > added[Shots]) return "adds a shot on target that is not a shot";
    if (type >= 2 && type <= 9 && added[type - 1] != 0) return "counts its own event twice";
    if ((type == 2 || type == 3) && added[Fouls] != 0) return "counts the card's foul twice";
    // For type 8 only ShotsOnTarget is reduced, so a 1 there still leaves the implied shot: Shots
    // is 0 + 1 = 1. Such a template must therefore keep both entries at 0.
    if ((type == 1 || type == 8) && added[Shots] != 0) return "counts the shot twice";

    // Looks at the raw "e", because a goal template with 0 goals would reach -1, be raised to 0
    // and pass the check on added goals.
    if (type == 1 && (e[Goals].asInt() != 1 || names.empty() || names[0] != "ao"))
        return "a goal template must count the goal and name the scorer (\"ao\") first";
    if (type == 2 && (names.empty() || !isActingPlayerToken(names[0])))
        return "a red-card template must name the sent-off player of the acting side first";
    return "";
}

class EventTemplates : public ::testing::Test {
protected:
    // Runs once for the suite, so both tests read the same rows. Failures are kept in loadError_
    // for SetUp to report, and clearing first stops a repeated run from collecting every row
    // twice.
    static void SetUpTestSuite() {
        rows_.clear();
        loadError_.clear();
        const std::string sql = readFile(testsupport::sourceDir() + "/assets/preset/event.sql");
        if (sql.empty()) {
            loadError_ = "assets/preset/event.sql is missing or empty";
            return;
        }
        sqlite3* db = nullptr;
        if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
            loadError_ = "cannot open an in-memory database";
            // SQLite usually hands back a handle even when opening fails, so it has to be closed
            // here too.
            sqlite3_close(db);
            return;
        }
        char* message = nullptr;
        // The table exists before the file's statements run, so the file must not create it again.
        // The second call runs only if the first succeeded, and message belongs to whichever
        // failed.
        if (sqlite3_exec(db, "CREATE TABLE event(event TEXT, type INTEGER)", nullptr, nullptr, &message) !=
                SQLITE_OK ||
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            loadError_ = message ? message : "the statements fail";
            sqlite3_free(message);
            sqlite3_close(db);
            return;
        }
        sqlite3_stmt* stmt = nullptr;
        // typeof shows how the value is really stored: the INTEGER column turns '5' into 5 but
        // keeps 2.5 as a real, which sqlite3_column_int would read as 2.
        if (sqlite3_prepare_v2(db, "SELECT event, type, typeof(type) FROM event ORDER BY rowid", -1, &stmt,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                const unsigned char* kind = sqlite3_column_text(stmt, 2);
                EventRow row;
                row.text = text ? reinterpret_cast<const char*>(text) : "";
                // A type stored as anything but an integer can not match the tick's lookup.
                row.type = kind && std::string(reinterpret_cast<const char*>(kind)) == "integer"
                               ? sqlite3_column_int(stmt, 1)
                               : 0;
                rows_.push_back(row);
            }
        } else {
            loadError_ = "cannot read the table back";
        }
        // The statement goes first, because sqlite3_close refuses to close a connection with an
        // unfinalized statement. After a failed prepare stmt is null, which finalize accepts.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }

    // A fatal failure here skips the test body, so no test runs on a partly loaded table.
    void SetUp() override { ASSERT_EQ(loadError_, ""); }

    static std::vector<EventRow> rows_;
    static std::string loadError_;
};

std::vector<EventRow> EventTemplates::rows_;
std::string EventTemplates::loadError_;

TEST_F(EventTemplates, EveryRowIsASoundTemplateOfItsType) {
    // An empty table would let the loop pass without checking anything.
    ASSERT_FALSE(rows_.empty());
    for (const auto& row : rows_) {
        SCOPED_TRACE("type " + std::to_string(row.type) + ": " + row.text);
        EXPECT_EQ(templateProblem(row.text, row.type), "");
    }
}

TEST_F(EventTemplates, EveryTypeHasEnoughVariety) {
    std::map<int, int> counts;
    std::set<std::string> seen;
    int multiPart = 0;
    for (const auto& row : rows_) {
        ++counts[row.type];
        // Texts are compared across all types, so the same template under two types counts as
        // repeated.
        EXPECT_TRUE(seen.insert(row.text).second) << "repeated template: " << row.text;
        Json::Value t;
        if (json::parse(row.text, t) && t.isObject() && t["s"].isString() &&
            splitParts(t["s"].asString()).size() > 1)
            ++multiPart;
    }
    // A type without rows is created in the map with 0 and fails the minimum. Types 1 and 7 to 11
    // need 12 templates, types 2 to 6 need 8.
    for (int type = 1; type <= kTypeCount; ++type) {
        const bool busy = type == 1 || type >= 7;
        EXPECT_GE(counts[type], busy ? 12 : 8) << "templates of type " << type;
    }
    EXPECT_GE(multiPart, 5) << "templates shown in several parts";
}

// The checks above reject the slips that break a match line, each for its own reason.
TEST(EventTemplateCheck, RejectsBrokenTemplates) {
    struct Case {
        const char* text;
        int type;
        const char* problem;
    };
    // The first row is sound and expects no problem; the broken ones name the problem that must be
    // found first.
    const Case cases[] = {
        {R"({"e":[0,0,0,0,1,0,0,0,0],"1":"ao","s":"%s开出角球。"})", 5, ""},
        {R"({"e":[0,0,0,0,1,0,0,0,0],"1":"ao","s":"%s开出角球)", 5, "not a JSON object"},
        {R"({"e":[0,0,0,0,1,0,0,0],"1":"ao","s":"%s开出角球。"})", 5, "\"e\" is not an array of nine"},
        {R"({"e":[0,0,0,0,1.5,0,0,0,0],"1":"ao","s":"%s开出角球。"})", 5,
         "\"e\" holds a value that is not an integer"},
        {R"({"e":[0,0,0,0,1,0,0,0,0],"1":"ao","3":"eg","s":"%s开出角球。"})", 5, "unexpected member \"3\""},
        {R"({"e":[0,0,0,0,1,0,0,0,0],"1":"xo","s":"%s开出角球。"})", 5, "token 1 is not a known name token"},
        {R"({"e":[0,0,0,0,1,0,0,0,0],"1":"ao","s":"%s开出角球，%s解围。"})", 5,
         "the number of \"%s\" differs from the number of tokens"},
        {R"({"e":[0,0,0,0,1,0,0,0,0],"1":"ao","s":"%s控球率100%"})", 10, "a '%' that is not \"%s\""},
        {R"({"e":[0,0,0,0,1,0,0,0,0],"1":"ao","s":"%s开出角球。||"})", 5, "an empty part between '|'"},
        {R"({"e":[0,0,0,0,2,0,0,0,0],"1":"ao","s":"%s开出角球。"})", 5, "counts its own event twice"},
        {R"({"e":[1,0,0,0,1,0,0,1,0],"1":"ao","s":"%s开出角球。"})", 5,
         "adds a goal the match result does not have"},
        {R"({"e":[0,0,1,0,0,0,1,0,0],"1":"ad","s":"%s吃到黄牌。"})", 3, "counts the card's foul twice"},
        {R"({"e":[0,0,0,0,0,0,0,1,0],"1":"ao","2":"eg","s":"%s射门，%s扑出。"})", 8, "counts the shot twice"},
        {R"({"e":[1,0,0,0,0,0,0,1,0],"1":"eg","2":"ao","s":"%s没能挡住%s的射门。"})", 1,
         "a goal template must count the goal and name the scorer (\"ao\") first"},
        {R"({"e":[0,1,0,0,0,0,0,0,0],"1":"eo","2":"ad","s":"%s被%s放倒，红牌！"})", 2,
         "a red-card template must name the sent-off player of the acting side first"},
        {R"({"e":[0,0,0,0,0,0,0,0,0],"s":"比赛继续。"})", 12, "type outside 1..11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(templateProblem(c.text, c.type), c.problem);
    }
    // The text is 2 + 1023 = 1025 bytes; filled, it counts as 1025 - 2 + 64 = 1087, above the
    // limit of 1023.
    const std::string longText =
        R"({"e":[0,0,0,0,0,0,0,0,0],"1":"ar","s":"%s)" + std::string(kLineBytes, 'x') + R"("})";
    EXPECT_EQ(templateProblem(longText, 10), "the filled text may not fit the line buffer");
}

}  // namespace
