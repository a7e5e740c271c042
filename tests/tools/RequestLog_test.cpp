/*
 * Checks the single log line describeRequest makes of a request's code and body: which values are
 * masked, how nested values are summed up, and how long or unprintable text is made to fit.
 */
#include "tools/RequestLog.h"

#include <gtest/gtest.h>

namespace {

using standin::describeRequest;

// Members come out in key order, whatever their order in the body. A nested object is only
// counted, so the uuid inside "m" does not show.
TEST(RequestLog, CredentialsAreMaskedAndOthersSummed) {
    struct Case {
        const char* body;
        const char* expected;
    } cases[] = {
        {R"({"password":"e10adc3949ba59abbe56e057f20f883e","uc":"d1","username":"a@b.cn"})",
         R"(i006 {password=***, uc="d1", username="a@b.cn"})"},
        {R"({"uuid":"abc","sno":"s1","userid":7,"gameAccountList":[{"uuid":"x"}]})",
         "i006 {gameAccountList=***, sno=***, userid=***, uuid=***}"},
        {R"({"a":1,"m":{"601":1,"uuid":"inner"}})", "i006 {a=1, m={2 members}}"},
        {"[1,2,3]", "i006 [3 elements]"},
        {"{}\n", "i006 {}"},
        {"", "i006 (empty)"},
        {"{oops", "i006 (not JSON, 5 bytes)"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, describeRequest("i006", c.body)) << c.body;
}

TEST(RequestLog, LongTextsAreCutBetweenCharacters) {
    std::string name;
    for (int i = 0; i < 20; ++i) name += "球";  // 60 bytes
    // The cut keeps 39 bytes, thirteen whole three-byte characters, so the line stays valid UTF-8.
    const std::string text = describeRequest("i004", "{\"clubName\":\"" + name + "\"}");
    EXPECT_EQ("i004 {clubName=\"" + name.substr(0, 39) + "…\"}", text);
}

TEST(RequestLog, ControlCharactersNeverBreakTheLine) {
    EXPECT_EQ("a005 {i=\"a?b?\"}", describeRequest("a005", R"({"i":"a\nb\r"})"));
    EXPECT_EQ("a005 {a?b=1}", describeRequest("a005", R"({"a\nb":1})"));
    // The code is cleaned like the body: escape, delete and newline each become "?".
    EXPECT_EQ("a??? (empty)", describeRequest(std::string("a\x1b\x7f\n"), ""));
}

}  // namespace
