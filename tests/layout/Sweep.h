#pragma once
// One state of a sweep: the picture of the running scene saved under the build's folder of layout
// pictures (to look at), and the layout check over it expected clean but for the known exceptions.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/layout/LayoutCheck.h"
#include "tests/support/ScenePicture.h"

namespace layouttest {

inline void expectClean(const std::string& page, const std::vector<layoutcheck::Exception>& exceptions) {
    const std::string pictures = std::string(BREVINOR_BINARY_DIR) + "/pictures/layout/";
    std::filesystem::create_directories(pictures);
    EXPECT_TRUE(testsupport::savePicture(pictures + page + ".png"));
    const std::vector<layoutcheck::Finding> findings = layoutcheck::check(page, exceptions);
    EXPECT_TRUE(findings.empty()) << layoutcheck::report(findings);
}

}  // namespace layouttest
