// The job count of the project's build scripts: BREVINOR_JOBS when set, else the machine's cores,
// taken in one place (scripts/jobs.sh) by every script that builds or runs tests in parallel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/support/ProgramRun.h"
#include "tests/support/TestPaths.h"

namespace {

testsupport::ProgramRun jobs(const std::string& environment) {
    return testsupport::runCommand(environment + " " +
                                   testsupport::shellQuote(testsupport::sourceDir() + "/scripts/jobs.sh") + " 2>&1");
}

TEST(BuildJobs, TheCountComesFromBrevinorJobsElseTheCores) {
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    ASSERT_GT(cores, 0);
    struct Case {
        std::string environment;
        int status;
        std::string out;
    };
    const Case cases[] = {
        {"env -u BREVINOR_JOBS", 0, std::to_string(cores) + "\n"},
        {"BREVINOR_JOBS=", 0, std::to_string(cores) + "\n"},
        {"BREVINOR_JOBS=3", 0, "3\n"},
        {"BREVINOR_JOBS=12", 0, "12\n"},
        {"BREVINOR_JOBS=0", 2, "BREVINOR_JOBS must be a whole number from 1, not '0'\n"},
        {"BREVINOR_JOBS=four", 2, "BREVINOR_JOBS must be a whole number from 1, not 'four'\n"},
        {"BREVINOR_JOBS=-2", 2, "BREVINOR_JOBS must be a whole number from 1, not '-2'\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        const testsupport::ProgramRun run = jobs(c.environment);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
    }
}

// Every parallel build or test run of the scripts takes its count from scripts/jobs.sh.
TEST(BuildJobs, EveryScriptTakesItsCountFromOnePlace) {
    // "-j" followed by a command substitution or a variable.
    const std::regex parallel(R"(-j\s*"?\$(\(([^)]*)\)|\w+))");
    for (const char* script : {"run.sh", "test.sh", "bench.sh", "tests/fuzz/fuzz.sh", "host/play.sh"}) {
        SCOPED_TRACE(script);
        std::ifstream in(testsupport::sourceDir() + "/" + script);
        ASSERT_TRUE(in);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string body = text.str();
        EXPECT_EQ(body.find("nproc"), std::string::npos);
        int counted = 0;
        for (std::sregex_iterator it(body.begin(), body.end(), parallel), end; it != end; ++it) {
            const std::string count = (*it)[1].str();
            if (count == "jobs") {
                EXPECT_NE(body.find("jobs=\"$(./scripts/jobs.sh)\""), std::string::npos);
            } else {
                EXPECT_NE(count.find("scripts/jobs.sh"), std::string::npos) << (*it)[0];
            }
            ++counted;
        }
        EXPECT_GT(counted, 0);
    }
}

}  // namespace
