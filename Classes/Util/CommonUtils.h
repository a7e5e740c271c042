#pragma once
// Checks of text the player types before it goes to the server: the e-mail address of an account
// and the club and manager names, which must be Chinese.
//
// Every check covers the whole text: a text of several lines, or one holding any control
// character (line breaks and NUL included), never passes. The results do not depend on the
// process's locale.
#include <string>

// One or more of letters, digits, ".", "_", "%", "+", "-"; the at sign; one or more of letters,
// digits, ".", "-"; a dot; two to four letters; nothing else.
extern const char* const emailRegex;
// Some character that is not an ASCII letter or digit.
extern const char* const pwdRegex;

// Compiles `pattern` (POSIX extended syntax, no sub-match reporting), runs it once over the whole
// of `text` and frees it. "^" and "$" match only at the ends of the text. False for a text holding
// a control character, and for a pattern that does not compile.
bool match(const char* pattern, const std::string& text);

class CommonUtils {
public:
    // A whole e-mail address (see `emailRegex`).
    static bool emailMatch(const std::string& text);
    // One or more characters, each a CJK ideograph from U+4E00 to U+9FA5 in well-formed UTF-8,
    // and nothing else. The name length limits belong to the club-creation screen.
    static bool chineseMatch(const std::string& text);
    // True when the text holds only ASCII letters and digits (the empty text included).
    static bool passwordMatch(const std::string& text);
};
