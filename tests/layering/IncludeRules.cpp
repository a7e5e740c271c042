/*
 * Checks the quoted includes of a source tree against layering rules written as text. Parsing
 * turns the text into the folders to scan and a list of rules, each with its wording and line
 * number. The scan then lists the includes of the source files in those folders, and every include
 * is tested against every rule. Paths are compared as text, relative to the root and with forward
 * slashes, so the prefixes in the rules must be written the same way. Rules must be parsed before
 * the check, since the folders to scan come from them too.
 */
#include "tests/layering/IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace layering {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string word;
    while (in >> word) out.push_back(word);
    return out;
}

// A path is under a folder ("x/") when it starts with it, under a file when it is that file.
bool under(const std::string& path, const std::string& prefix) {
    // The closing slash keeps "src/app/" from matching "src/application/A.h". A folder written
    // without it, "src/app", matches only a path of exactly that name.
    if (!prefix.empty() && prefix.back() == '/') return path.compare(0, prefix.size(), prefix) == 0;
    return path == prefix;
}

// False for an empty list, so a rule without exceptions exempts nothing.
bool underAny(const std::string& path, const std::vector<std::string>& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const std::string& p) { return under(path, p); });
}

// The longest of the prefixes the path is under, or null.
const std::string* memberOf(const std::string& path, const std::vector<std::string>& prefixes) {
    // With "src/" and "src/net/" both listed, "src/net/A.h" belongs to "src/net/". The result
    // points into the caller's vector and lives only as long as it.
    const std::string* found = nullptr;
    for (const std::string& p : prefixes) {
        if (under(path, p) && (!found || p.size() > found->size())) found = &p;
    }
    return found;
}

// Splits "A B : C D except E F" style word lists at a separator word.
std::vector<std::string> takeUntil(std::vector<std::string>::const_iterator& at,
                                   std::vector<std::string>::const_iterator end, const std::string& stop) {
    // Leaves the caller's iterator on the separator, or at the end when there is none. That is how
    // callers tell the two apart, and they must step over the separator themselves.
    std::vector<std::string> out;
    while (at != end && *at != stop) out.push_back(*at++);
    return out;
}

// Needs at least one word. A scan line goes straight into the rules and leaves the single rule
// untouched; the other keywords fill the single rule, which may be half filled when the result is
// false.
bool parseLine(const std::vector<std::string>& w, Rules& rules, Rule& rule, std::string& why) {
    const std::string& keyword = w[0];
    auto at = w.begin() + 1;
    if (keyword == "scan") {
        std::vector<std::string> folders(at, w.end());
        if (folders.empty()) {
            why = "scan names no folder";
            return false;
        }
        rules.scan.insert(rules.scan.end(), folders.begin(), folders.end());
        return true;
    }
    if (keyword == "only" || keyword == "never") {
        rule.kind = keyword == "only" ? Rule::Kind::Only : Rule::Kind::Never;
        rule.subjects = takeUntil(at, w.end(), ":");
        // Reaching the end here means the ":" is missing. It must stand as a word of its own:
        // "only a/: b/" has none.
        if (rule.subjects.size() != 1 || at == w.end()) {
            why = keyword + " takes one folder or file, then \":\"";
            return false;
        }
        ++at;
        // An empty list is caught only after the exceptions are read, so "never a/ : except b/" is
        // reported as naming nothing after ":".
        rule.paths = takeUntil(at, w.end(), "except");
        if (at != w.end()) {
            if (rule.kind == Rule::Kind::Only) {
                why = "only takes no except";
                return false;
            }
            ++at;
            rule.exceptions.assign(at, w.end());
            if (rule.exceptions.empty()) {
                why = "except names nothing";
                return false;
            }
        }
        if (rule.paths.empty()) {
            why = keyword + " names nothing after \":\"";
            return false;
        }
        return true;
    }
    if (keyword == "apart") {
        rule.kind = Rule::Kind::Apart;
        rule.subjects = takeUntil(at, w.end(), "except");
        if (at != w.end()) {
            ++at;
            rule.exceptions.assign(at, w.end());
            if (rule.exceptions.empty()) {
                why = "except names nothing";
                return false;
            }
        }
        if (rule.subjects.size() < 2) {
            why = "apart takes two folders or more";
            return false;
        }
        return true;
    }
    why = "unknown rule \"" + keyword + "\"";
    return false;
}

// The root-relative path of a quoted include: next to the including file when it is there, else from
// the root (as the compiler looks it up).
std::string resolve(const fs::path& root, const std::string& file, const std::string& header) {
    // For "src/app/A.cpp" including "../net/B.h" this gives "src/net/B.h". Without the
    // normalising, the ".." would stay in the path and no prefix would match.
    const fs::path beside = (fs::path(file).parent_path() / header).lexically_normal();
    std::error_code error;
    if (fs::is_regular_file(root / beside, error)) return beside.generic_string();
    return fs::path(header).lexically_normal().generic_string();
}

bool isSource(const fs::path& path) {
    static const char* const kExtensions[] = {".h", ".hpp", ".inl", ".cpp", ".cc", ".c"};
    const std::string extension = path.extension().string();
    return std::any_of(std::begin(kExtensions), std::end(kExtensions),
                       [&](const char* e) { return extension == e; });
}

// Whether the rule forbids the include.
bool breaks(const Rule& rule, const Include& include) {
    switch (rule.kind) {
        case Rule::Kind::Only:
            // Includes from the subject's own folder are not exempt; that folder must be among the
            // allowed paths as well.
            return under(include.file, rule.subjects[0]) && !underAny(include.header, rule.paths);
        case Rule::Kind::Never:
            return under(include.file, rule.subjects[0]) && underAny(include.header, rule.paths) &&
                   !underAny(include.header, rule.exceptions);
        case Rule::Kind::Apart: {
            const std::string* from = memberOf(include.file, rule.subjects);
            const std::string* to = memberOf(include.header, rule.subjects);
            // A path outside all the listed folders breaks nothing. Exceptions are matched against
            // the included header, not the including file.
            return from && to && *from != *to && !underAny(include.header, rule.exceptions);
        }
    }
    return false;
}

}  // namespace

// Stops at the first bad line; what earlier lines added stays in the rules.
bool parseRules(const std::string& text, Rules& rules, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string content = line.substr(0, line.find('#'));
        const std::vector<std::string> w = words(content);
        if (w.empty()) continue;
        Rule rule;
        std::string why;
        if (!parseLine(w, rules, rule, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        if (w[0] == "scan") continue;
        rule.text = content.substr(content.find_first_not_of(" \t"));
        // The "\r" goes too, so text with Windows line ends gives the same wording.
        rule.text.erase(rule.text.find_last_not_of(" \t\r") + 1);
        rule.line = number;
        rules.rules.push_back(std::move(rule));
    }
    return true;
}

std::vector<Include> readIncludes(const fs::path& root, const std::vector<std::string>& folders) {
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> files;
    for (const std::string& folder : folders) {
        std::error_code error;
        if (!fs::is_directory(root / folder, error)) continue;
        for (fs::recursive_directory_iterator it(root / folder, error), end; !error && it != end;
             it.increment(error)) {
            if (it->is_regular_file(error) && isSource(it->path())) {
                files.push_back(it->path().lexically_relative(root).generic_string());
            }
        }
    }
    // Directory order is unspecified, so sorting makes the reports repeatable. It also brings
    // together duplicates from overlapping scan folders, such as "src/" and "src/net/", for
    // removal.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());

    std::vector<Include> includes;
    for (const std::string& file : files) {
        std::ifstream in(root / file);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::smatch match;
            if (std::regex_search(line, match, kInclude)) {
                includes.push_back({file, number, resolve(root, file, match[1].str())});
            }
        }
    }
    return includes;
}

std::string Violation::describe() const {
    return include.file + ":" + std::to_string(include.line) + ": includes \"" + include.header +
           "\", against the rule `" + ruleText + "` (line " + std::to_string(ruleLine) + " of the rules)";
}

// An include that breaks two rules gives two violations. They come ordered by file, then line,
// then rule.
std::vector<Violation> check(const fs::path& root, const Rules& rules) {
    std::vector<Violation> violations;
    for (const Include& include : readIncludes(root, rules.scan)) {
        for (const Rule& rule : rules.rules) {
            if (breaks(rule, include)) violations.push_back({include, rule.text, rule.line});
        }
    }
    return violations;
}

}  // namespace layering
