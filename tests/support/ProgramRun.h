#pragma once
// Running a built program from a test: a shell command whose stdout (and stderr, with "2>&1") is
// collected, with its exit status.
#include <string>

namespace testsupport {

struct ProgramRun {
    int status = -1;  // exit status; -1 when it did not exit normally or could not start
    std::string out;
};

ProgramRun runCommand(const std::string& command);
// The text in single quotes for the shell (for paths without quotes in them).
std::string shellQuote(const std::string& text);

}  // namespace testsupport
