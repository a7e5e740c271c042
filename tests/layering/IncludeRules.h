#pragma once
// A checker of include rules over a source tree: it reads every `#include "..."` of the files under
// the scanned folders and reports each one a rule forbids, with the file and line. The rules are data
// (include-rules.txt holds the product code's; its head comment gives the form).
#include <filesystem>
#include <string>
#include <vector>

namespace layering {

struct Rule {
    enum class Kind { Only, Never, Apart };
    Kind kind = Kind::Only;
    std::vector<std::string> subjects;    // only/never: the one folder (or file) the rule is about
    std::vector<std::string> paths;       // only: what may be included; never: what may not
    std::vector<std::string> exceptions;  // never/apart: what may be included all the same
    std::string text;                     // the rule as written
    int line = 0;                         // its line in the rules text
};

struct Rules {
    std::vector<std::string> scan;
    std::vector<Rule> rules;
};

// Reads rules. False, with "line N: why" in `error`, on a line that is not a rule.
bool parseRules(const std::string& text, Rules& rules, std::string& error);

struct Include {
    std::string file;    // the including file, from the root
    int line = 0;        // 1-based
    std::string header;  // the included header, from the root (as resolved)
};

// Every quoted include of the sources under the folders (missing folders are skipped), in file and
// line order.
std::vector<Include> readIncludes(const std::filesystem::path& root, const std::vector<std::string>& folders);

struct Violation {
    Include include;
    std::string ruleText;
    int ruleLine = 0;
    // "file:line: includes "header", against the rule `text` (line N of the rules)".
    std::string describe() const;
};

// The includes of the scanned folders that break a rule.
std::vector<Violation> check(const std::filesystem::path& root, const Rules& rules);

}  // namespace layering
