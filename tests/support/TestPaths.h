#pragma once
// Paths the tests share: the source tree, the build tree and fresh temporary directories.
#include <string>

namespace testsupport {

std::string sourceDir();
std::string assetsDir();
std::string binaryDir();
// A new empty directory under the system's temporary directory, removed when the process ends.
std::string makeTempDir(const std::string& prefix = "brevinor-test");
// The whole content of a file, "" when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace testsupport
