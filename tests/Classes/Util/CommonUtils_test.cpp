/*
 * Checks the validators for e-mail addresses, Chinese names and passwords, and the general pattern
 * matcher beside them. Three of the tests walk a table of labelled texts and compare the returned
 * bool with the expected one, so a failing row prints its label. The locale test repeats a few of
 * those texts under a UTF-8 locale, because the verdicts must rest on the bytes of the text and
 * not on process-wide C settings.
 */
#include "Classes/Util/CommonUtils.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    // A std::string, because a char pointer would end at the first NUL and the embedded-NUL rows
    // would then test only the harmless-looking front part.
    std::string text;
    bool expected;
};

TEST(CommonUtils, EmailMatchesTheWholeText) {
    // The end after the last dot has two to four letters: "cn" and "info" pass, "c" and "comcn"
    // fail. In the NUL row the length 12 is 7 for the address, 1 for the NUL and 4 for "evil".
    const std::vector<Case> cases = {
        {"dot before the at sign, three-letter end", "first.last@mail.com", true},
        {"plus, percent and dash", "a+b%c-d_e@sub-domain.example.org", true},
        {"two-letter end", "x@y.cn", true},
        {"four-letter end", "x@y.info", true},
        {"digits", "123@456.com", true},
        {"one-letter end", "x@y.c", false},
        {"five-letter end", "x@y.comcn", false},
        {"digit in the end", "x@y.c0m", false},
        {"space inside", "first last@mail.com", false},
        {"leading space", " x@y.com", false},
        {"empty", "", false},
        {"no at sign", "mail.com", false},
        {"nothing before the at sign", "@mail.com", false},
        {"accented letter", "jos\xC3\xA9@mail.com", false},  // "josé"
        {"kana", "\xE3\x81\x82@mail.com", false},            // "あ"
        {"ideographs", "球员@mail.com", false},
        // Several lines never pass, even when one line is a valid address.
        {"valid line first", "a@b.com\nrubbish", false},
        {"valid line last", "rubbish\na@b.com", false},
        {"two valid lines", "a@b.com\nc@d.com", false},
        {"carriage return", "a@b.com\r", false},
        {"trailing line feed", "a@b.com\n", false},
        {"tab", "a@b.com\t", false},
        {"embedded NUL", std::string("a@b.com\0evil", 12), false},
        {"delete character", "a@b.com\x7F", false},
    };
    for (const auto& c : cases) EXPECT_EQ(CommonUtils::emailMatch(c.text), c.expected) << c.name;
}

TEST(CommonUtils, ChineseNameByCodePoint) {
    // Both ends of the range U+4E00 to U+9FA5 belong to it, and their direct neighbours do not.
    // Broken UTF-8 fails as well, so a cut-off last character spoils a text that began well. The
    // NUL row is 3 + 1 + 3 = 7 bytes long.
    const std::vector<Case> cases = {
        {"two ideographs", "球员", true},
        {"first of the range U+4E00", "\xE4\xB8\x80", true},
        {"last of the range U+9FA5", "\xE9\xBE\xA5", true},
        {"long name", "北京国安足球俱乐部", true},
        {"empty", "", false},
        {"latin letter", "球员A", false},
        {"only latin", "Club", false},
        {"digit", "球员1", false},
        {"space", "球 员", false},
        {"accented letter", "\xC3\xA9", false},             // "é"
        {"kana", "\xE3\x81\x82\xE3\x81\x84", false},        // "あい"
        {"ideographs with kana", "球\xE3\x82\xA2", false},  // "球ア"
        {"below the range U+4DFF", "\xE4\xB7\xBF", false},
        {"above the range U+9FA6", "\xE9\xBE\xA6", false},
        {"full-width comma", "球，员", false},
        {"multi-line", "球员\n教练", false},
        {"trailing line feed", "球员\n", false},
        {"truncated ideograph", "球\xE5\x91", false},
        {"lone continuation bytes", "\x80\x80\x80", false},
        {"overlong or bad continuation", "\xE5\xC0\x80", false},
        {"four-byte character", "\xF0\xA0\x80\x80", false},  // U+20000, outside the range
        {"embedded NUL", std::string("球\0员", 7), false},
    };
    for (const auto& c : cases) EXPECT_EQ(CommonUtils::chineseMatch(c.text), c.expected) << c.name;
}

TEST(CommonUtils, PasswordOnlyLettersAndDigits) {
    // An empty password passes here, unlike an empty address or name, so a caller that needs some
    // length has to check it separately.
    const std::vector<Case> cases = {
        {"letters and digits", "abcXYZ019", true},
        {"empty", "", true},
        {"underscore", "abc_def", false},
        {"space", "abc def", false},
        {"accented letter", "caf\xC3\xA9", false},
        {"kana", "\xE3\x81\x82", false},
        {"ideograph", "密码", false},
        {"multi-line", "abc\ndef", false},
        {"embedded NUL", std::string("abc\0$$", 6), false},
    };
    for (const auto& c : cases) EXPECT_EQ(CommonUtils::passwordMatch(c.text), c.expected) << c.name;
}

TEST(CommonUtils, ResultsDoNotDependOnTheLocale) {
    // Copied at once, since a later setlocale call may overwrite the buffer behind the returned
    // pointer.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    bool switched = false;
    // The same locale goes by different names on different systems. A failed call returns null and
    // changes nothing, so the skip below needs no clean-up.
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
        if (std::setlocale(LC_ALL, name)) {
            switched = true;
            break;
        }
    }
    if (!switched) GTEST_SKIP() << "no UTF-8 locale installed";
    EXPECT_TRUE(CommonUtils::chineseMatch("球员"));
    EXPECT_FALSE(CommonUtils::chineseMatch("\xE3\x81\x82"));  // kana
    EXPECT_FALSE(CommonUtils::chineseMatch("\xC3\xA9"));      // "é"
    EXPECT_FALSE(CommonUtils::emailMatch("jos\xC3\xA9@mail.com"));
    EXPECT_TRUE(CommonUtils::emailMatch("jose@mail.com"));
    EXPECT_FALSE(CommonUtils::passwordMatch("caf\xC3\xA9"));
    EXPECT_TRUE(CommonUtils::passwordMatch("cafe"));
    // The locale belongs to the whole process, so later tests would inherit it. The checks above
    // are EXPECT and not ASSERT, which lets a failure still reach this line.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(CommonUtils, MatchRunsAPatternOverTheWholeText) {
    EXPECT_TRUE(match("^[0-9]+$", "12345"));
    // Each line holds digits alone, yet the anchors stand for the ends of the whole text and not
    // of a line.
    EXPECT_FALSE(match("^[0-9]+$", "123\n45"));
    EXPECT_TRUE(match("b", "abc"));   // unanchored patterns find a match anywhere
    EXPECT_FALSE(match("(", "abc"));  // a pattern that does not compile matches nothing
}

}  // namespace
