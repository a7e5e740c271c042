/*
 * Converts text between UTF-8 and UTF-16 and compares the result unit by unit. Valid text must
 * survive both directions, while malformed input turns into U+FFFD instead of failing.
 */
#include "platform/android/Utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

TEST(Utf16, ConvertsBothWaysExactly) {
    // The row with a NUL gives its length of 3, since a bare literal would end at the NUL.
    const Case cases[] = {
        {"empty", "", u""},
        {"ascii", "getUC|320", u"getUC|320"},
        {"nul inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"two-byte", "\xC3\xA9", u"\u00E9"},
        {"chinese", "进球", u"进球"},
        {"emoji outside the BMP", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"mixed", "赛季😀|ok", u"赛季😀|ok"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.utf16, android::utf8ToUtf16(c.utf8)) << c.name;
        EXPECT_EQ(c.utf8, android::utf16ToUtf8(c.utf16)) << c.name;
    }
}

TEST(Utf16, MalformedUtf8BecomesReplacementCharacters) {
    // One broken sequence gives one replacement, however many bytes it has: F4 90 80 80 becomes a
    // single U+FFFD. A byte that cannot continue the sequence, like the x after E4, is kept.
    const Case cases[] = {
        {"truncated at the end", "a\xE4\xB8", u"a\uFFFD"},
        {"stray continuation", "\x80z", u"\uFFFDz"},
        {"bad lead byte", "\xFF", u"\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD"},
        {"encoded surrogate (modified UTF-8)", "\xED\xA0\xBD", u"\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
        {"missing continuation, next char kept", "\xE4x", u"\uFFFDx"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.utf16, android::utf8ToUtf16(c.utf8)) << c.name;
}

TEST(Utf16, LoneSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ("x\xEF\xBF\xBD", android::utf16ToUtf8(std::u16string(u"x") + char16_t(0xD800)));
    EXPECT_EQ("\xEF\xBF\xBDy", android::utf16ToUtf8(std::u16string(1, char16_t(0xDC00)) + u"y"));
    // A high surrogate followed by another high one: both are lone.
    EXPECT_EQ("\xEF\xBF\xBD\xEF\xBF\xBD",
              android::utf16ToUtf8(std::u16string{char16_t(0xD83D), char16_t(0xD83D)}));
}

}  // namespace
