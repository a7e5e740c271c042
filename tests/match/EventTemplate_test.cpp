// Commentary templates: reading a template, filling its text with names, cutting and splitting it,
// and the height a line takes in the commentary list.
#include "match/EventTemplate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Parsing reads keys "1", "2" and "3" as tokens in number order and leaves the markers and bars in
// the text alone, since commentary::fill and commentary::parts handle those separately.
TEST(EventTemplate, ReadsIncrementsTokensAndText) {
    const EventTemplate t =
        EventTemplate::parse(R"({"e":[1,0,0,0,1,0,0,1,0],"1":"ao","2":"eg","3":"an","s":"%s进球|%s扑空"})");
    ASSERT_TRUE(t.valid);
    EXPECT_EQ(t.increments, (std::array<int, 9>{1, 0, 0, 0, 1, 0, 0, 1, 0}));
    // The size must hold before the indexing below, so a mismatch stops the test here.
    ASSERT_EQ(t.tokens.size(), 3u);
    EXPECT_EQ(t.tokens[0].text, "ao");
    EXPECT_EQ(t.tokens[1].text, "eg");
    EXPECT_EQ(t.tokens[2].text, "an");
    EXPECT_EQ(t.text, "%s进球|%s扑空");
}

// An entry that is not an integer counts 0 but keeps its place: in [0,"1",true,null,2.5,3] only
// the 3 at index 5 survives. Missing entries read as 0, those past the ninth are dropped, and an
// "e" that is no array gives nine zeros.
TEST(EventTemplate, ShortOrOddStatisticsCountZero) {
    struct Case {
        const char* json;
        std::array<int, 9> increments;
    } cases[] = {
        {R"({"e":[1,0,1],"s":""})", {1, 0, 1, 0, 0, 0, 0, 0, 0}},
        {R"({"e":[0,"1",true,null,2.5,3],"s":""})", {0, 0, 0, 0, 0, 3, 0, 0, 0}},
        {R"({"e":[1,1,1,1,1,1,1,1,1,7,7],"s":""})", {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {R"({"e":"1,2","s":""})", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {R"({"s":""})", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(EventTemplate::parse(c.json).increments, c.increments) << c.json;
}

// A missing or null key ends the list, so with "1" and "3" only the first token is read, and
// without "1" there is none.
TEST(EventTemplate, TokensEndAtTheFirstGapAndNineAtMost) {
    EXPECT_EQ(EventTemplate::parse(R"({"1":"ao","3":"eg","s":""})").tokens.size(), 1u);
    EXPECT_EQ(EventTemplate::parse(R"({"1":"ao","2":null,"3":"eg","s":""})").tokens.size(), 1u);
    EXPECT_EQ(EventTemplate::parse(R"({"2":"ao","s":""})").tokens.size(), 0u);
    std::string many = "{";
    // Every entry ends in a comma because "s" follows the last one, which keeps the object valid
    // JSON.
    for (int i = 1; i <= 12; ++i) many += "\"" + std::to_string(i) + "\":\"ao\",";
    many += "\"s\":\"\"}";
    EXPECT_EQ(EventTemplate::parse(many).tokens.size(), 9u);
    // A value that is present but not text is no gap: the 5 keeps its position with isText false,
    // so "ad" still belongs to the second marker.
    const EventTemplate odd = EventTemplate::parse(R"({"1":5,"2":"ad","s":"%s%s"})");
    ASSERT_EQ(odd.tokens.size(), 2u);
    EXPECT_FALSE(odd.tokens[0].isText);
    EXPECT_TRUE(odd.tokens[1].isText);
}

TEST(EventTemplate, TextsThatAreNoTemplate) {
    for (const char* text : {"", "not json", "[1,2]", "\"s\"", "7", "{\"s\":"})
        EXPECT_FALSE(EventTemplate::parse(text).valid) << text;
    // Being an object is enough to be valid; a text of the wrong type reads as empty.
    const EventTemplate noText = EventTemplate::parse(R"({"e":[0,1],"s":12})");
    EXPECT_TRUE(noText.valid);
    EXPECT_EQ(noText.text, "");
}

// Markers left without a name become empty, and surplus names are ignored.
TEST(Commentary, NamesGoInPlaceOfEachMarkerInOrder) {
    EXPECT_EQ(commentary::fill("%s传给%s，%s射门", {"甲", "乙", "丙"}), "甲传给乙，丙射门");
    EXPECT_EQ(commentary::fill("%s和%s", {"甲"}), "甲和");
    EXPECT_EQ(commentary::fill("无人", {"甲", "乙"}), "无人");
}

// Only %s and %% are replaced, scanning from the left: in "%%s" the pair is consumed first and the
// s stays plain. The last case has eleven markers for nine names, so two spaces remain at the end.
TEST(Commentary, TheTextIsDataNotAFormat) {
    const std::vector<std::string> names(9, "名");
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"%d%n%x", "%d%n%x"},
        {"100%", "100%"},
        {"100%%", "100%"},
        {"%", "%"},
        {"%%s", "%s"},
        {"%s%%%s", "名%名"},
        {"%5s|%-s", "%5s|%-s"},
        {"%1$s", "%1$s"},
        {"%s %s %s %s %s %s %s %s %s %s %s", "名 名 名 名 名 名 名 名 名  "},
    };
    for (const Case& c : cases) EXPECT_EQ(commentary::fill(c.text, names), c.shown) << c.text;
}

TEST(Commentary, LongTextsAreCutWhereACharacterBegins) {
    std::string text = "a";
    while (text.size() < 1100) text += "球";  // 1 + 3k bytes
    const std::string cut = commentary::fill(text, {});
    EXPECT_EQ(cut.size(), 1021u);  // 1 + 340 x 3: the 341st character would end at byte 1024
    EXPECT_EQ(cut, text.substr(0, 1021));
    std::string aligned;
    while (aligned.size() < 1100) aligned += "球";
    // Here 341 x 3 = 1023 bytes fit exactly, so the limit itself is allowed.
    EXPECT_EQ(commentary::fill(aligned, {}).size(), 1023u);
    // Names count toward the limit as well.
    EXPECT_EQ(commentary::fill("%s", {std::string(2000, 'x')}).size(), 1023u);
    // A character that does not fit whole is dropped, even if nothing is left.
    EXPECT_EQ(commentary::cutUtf8("短", 2), "");
    EXPECT_EQ(commentary::cutUtf8("短", 3), "短");
}

TEST(Commentary, PartsBetweenBarsWithoutEmptyOnes) {
    EXPECT_EQ(commentary::parts("一|二|三"), (std::vector<std::string>{"一", "二", "三"}));
    EXPECT_EQ(commentary::parts("|一||二|"), (std::vector<std::string>{"一", "二"}));
    // Bars alone give no part at all, so a caller that needs a line must supply its own.
    EXPECT_TRUE(commentary::parts("|||").empty());
    EXPECT_TRUE(commentary::parts("").empty());
}

// A row holds 56 units and is 40 high, with rows rounded up: 57 units take two rows, and 112 still
// take two. An empty line takes no height.
TEST(Commentary, RowsAndHeightsByDisplayWidth) {
    struct Case {
        std::string line;
        int rows;
        float height;
    } cases[] = {
        {"", 0, 0},
        {std::string(56, 'a'), 1, 40},
        {std::string(57, 'a'), 2, 80},
        {std::string(112, 'a'), 2, 80},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(commentary::rows(c.line), c.rows) << c.line.size();
        EXPECT_FLOAT_EQ(commentary::cellHeight(c.line), c.height) << c.line.size();
    }
    std::string cjk28, cjk29;
    for (int i = 0; i < 28; ++i) cjk28 += "中";
    cjk29 = cjk28 + "中";
    // Three-byte characters count as two units: 28 x 2 = 56 fills one row, 29 x 2 = 58 needs a
    // second.
    EXPECT_FLOAT_EQ(commentary::cellHeight(cjk28), 40);
    EXPECT_FLOAT_EQ(commentary::cellHeight(cjk29), 80);
    // Two-byte characters count as one, like ASCII.
    std::string greek;
    // These 57 characters are 114 bytes; counting bytes would give three rows and a height of 120.
    for (int i = 0; i < 57; ++i) greek += "é";
    EXPECT_FLOAT_EQ(commentary::cellHeight(greek), 80);
}

}  // namespace
