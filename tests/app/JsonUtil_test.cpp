/*
 * Exercises the json helpers over Json::Value: the compact writer, the parser and two families of
 * member readers. The strict getters (getInt, getString and so on) throw json::TypeError when a
 * member holds another type, while intOf, textOf and boolOf fall back to 0, empty text or false.
 * The reader tests parse literal text first and assert success, so a broken parser stops them
 * before a misleading comparison. The parser tests also hold that a rejected text leaves the
 * output value null.
 */
#include "app/JsonUtil.h"

#include <gtest/gtest.h>

TEST(JsonUtil, WritesCompactSortedUtf8WithLineFeed) {
    Json::Value v;
    v["zeta"] = 1;
    v["alpha"] = "球员\"x\"";
    v["mid"] = Json::Value(Json::arrayValue);
    v["mid"].append(true);
    // Members come out in key order, so zeta, set first, is written last. The ideographs stay raw
    // UTF-8 and only the inner quotes gain a backslash.
    EXPECT_EQ(json::write(v), "{\"alpha\":\"球员\\\"x\\\"\",\"mid\":[true],\"zeta\":1}\n");
    EXPECT_EQ(json::write(Json::Value(Json::objectValue)), "{}\n");
}

TEST(JsonUtil, StrictGettersThrowOnOtherTypes) {
    Json::Value v;
    ASSERT_TRUE(json::parse(R"({"n":5,"s":"5","r":2.9,"b":true,"o":{},"a":[]})", v));
    EXPECT_EQ(json::getInt(v, "n"), 5);
    // A real number counts as a number here and loses its fraction: 2.9 gives 2.
    EXPECT_EQ(json::getInt(v, "r"), 2);
    EXPECT_EQ(json::getInt(v, "missing"), 0);
    EXPECT_EQ(json::getString(v, "missing"), "");
    EXPECT_FALSE(json::getBool(v, "missing"));
    EXPECT_THROW(json::getInt(v, "s"), json::TypeError);
    EXPECT_THROW(json::getString(v, "n"), json::TypeError);
    EXPECT_THROW(json::getBool(v, "n"), json::TypeError);
    EXPECT_THROW(json::getObject(v, "a"), json::TypeError);
    EXPECT_THROW(json::getArray(v, "o"), json::TypeError);
    // Text is not an object, so even asking it for a member throws. A null value instead acts as
    // an object without members and gives 0.
    EXPECT_THROW(json::getInt(Json::Value("text"), "n"), json::TypeError);
    EXPECT_EQ(json::getInt(Json::Value(), "n"), 0);
    EXPECT_TRUE(json::has(v, "o"));
    EXPECT_FALSE(json::has(v, "zz"));
}

TEST(JsonUtil, LenientReadersTakeAnotherTypeAsMissing) {
    Json::Value v;
    ASSERT_TRUE(json::parse(R"({"n":5,"s":"5","r":-2.9,"b":true,"o":{},"a":[],"z":null,"big":1e20})", v));
    EXPECT_EQ(json::intOf(v, "n"), 5);
    // The fraction is cut toward zero: -2.9 gives -2, where rounding down would give -3.
    EXPECT_EQ(json::intOf(v, "r"), -2);
    EXPECT_EQ(json::intOf(v, "big"), 2147483647);
    EXPECT_EQ(json::textOf(v, "s"), "5");
    EXPECT_TRUE(json::boolOf(v, "b"));
    // The number members n, r and big are left out of this list. Note that true reads as 0, not 1.
    for (const char* key : {"s", "b", "o", "a", "z", "missing"}) EXPECT_EQ(json::intOf(v, key), 0) << key;
    for (const char* key : {"n", "b", "o", "a", "z", "missing"}) EXPECT_EQ(json::textOf(v, key), "") << key;
    for (const char* key : {"n", "s", "r", "o", "a", "z", "missing"}) EXPECT_FALSE(json::boolOf(v, key)) << key;
    // A flag is the JSON true only: one, "1", "true" and false are not.
    Json::Value flags;
    ASSERT_TRUE(json::parse(R"({"one":1,"text1":"1","textTrue":"true","no":false})", flags));
    for (const char* key : {"one", "text1", "textTrue", "no"}) EXPECT_FALSE(json::boolOf(flags, key)) << key;
    // Not an object: every member reads as missing.
    for (const Json::Value& notObject : {Json::Value(), Json::Value("text"), Json::Value(3), Json::Value(Json::arrayValue)}) {
        EXPECT_EQ(json::intOf(notObject, "n"), 0);
        EXPECT_EQ(json::textOf(notObject, "s"), "");
        EXPECT_FALSE(json::boolOf(notObject, "b"));
    }
    EXPECT_FALSE(json::boolOf(Json::Value(true), "b"));
    // The value forms read the value itself.
    EXPECT_EQ(json::intOf(v["n"]), 5);
    EXPECT_EQ(json::intOf(v["s"]), 0);
    EXPECT_EQ(json::textOf(v["s"]), "5");
    EXPECT_EQ(json::textOf(v["n"]), "");
    EXPECT_TRUE(json::boolOf(v["b"]));
    EXPECT_FALSE(json::boolOf(v["n"]));
}

TEST(JsonUtil, ParseRejectsTrailingGarbageAndAcceptsScalars) {
    Json::Value v;
    // The object is complete before the x, yet the whole text is refused and the member a does not
    // survive in v.
    EXPECT_FALSE(json::parse("{\"a\":1} x", v));
    EXPECT_TRUE(v.isNull());
    EXPECT_FALSE(json::parse("", v));
    EXPECT_TRUE(json::parse("12", v));
    EXPECT_EQ(json::asInt(v), 12);
    EXPECT_TRUE(json::parse("[1,2]", v));
    EXPECT_TRUE(v.isArray());
}

TEST(JsonUtil, LargeNumbersClampInsteadOfOverflowing) {
    Json::Value v;
    ASSERT_TRUE(json::parse(R"({"big":99999999999,"neg":-99999999999,"huge":1e300})", v));
    EXPECT_EQ(json::getInt(v, "big"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest int has no
    // direct literal.
    EXPECT_EQ(json::getInt(v, "neg"), -2147483647 - 1);
    EXPECT_EQ(json::getInt(v, "huge"), 2147483647);
}

namespace {

std::string nestedArrays(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Depth 2 gives {"k":{"k":0}}: the innermost member needs a value, hence the 0 before the closing
// braces.
std::string nestedObjects(size_t depth) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += "{\"k\":";
    text += "0";
    text += std::string(depth, '}');
    return text;
}

}  // namespace

TEST(JsonUtil, TooDeepNestingIsNotJsonAndNeverThrows) {
    for (size_t depth : {2000u, 100000u}) {
        for (const std::string& text : {nestedArrays(depth), nestedObjects(depth)}) {
            // Both results start with the opposite of what is expected, so a parse that touched
            // neither would fail the checks below.
            Json::Value v(5);
            bool ok = true;
            EXPECT_NO_THROW(ok = json::parse(text, v)) << depth;
            EXPECT_FALSE(ok) << depth;
            EXPECT_TRUE(v.isNull()) << depth;
        }
    }
    Json::Value v;
    EXPECT_TRUE(json::parse(nestedArrays(900), v));
    EXPECT_TRUE(json::parse(nestedObjects(900), v));
    EXPECT_TRUE(v.isObject());
}

TEST(JsonUtil, CommentsAroundAndInsideTheValueAreSkipped) {
    struct Case {
        const char* text;
        bool parses;
    };
    const Case cases[] = {
        {"/* before */ {\"ret\":3}", true},  {"{\"ret\":3} // after", true},
        {"{\"ret\":3} /* after */\n", true}, {"// first line\n{\"ret\":3}\n// last line\n", true},
        {"{\"ret\": /* inside */ 3}", true}, {"{\"ret\":3} /* never closed", false},
        {"/* only a comment */", false},     {"{\"ret\":3} /* a */ x", false},
    };
    for (const Case& c : cases) {
        Json::Value v;
        EXPECT_EQ(json::parse(c.text, v), c.parses) << c.text;
        // A failed parse has no ret to compare, so the value is read for accepted texts alone.
        if (c.parses) {
            EXPECT_EQ(json::getInt(v, "ret"), 3) << c.text;
        }
    }
}
