// The art under assets/ is what tools/make-assets makes: the tool is run into a fresh folder and
// every file it writes must match the shipped one (text files byte for byte, pictures pixel for
// pixel), and every shipped picture, sheet, font and effect must be one it writes. So the art can be
// remade from its source at any time, and a change to the source without its art fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/render/Image.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// Files under a folder, by path relative to it.
std::set<std::string> filesUnder(const fs::path& root) {
    std::set<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) out.insert(fs::relative(entry.path(), root).generic_string());
    }
    return out;
}

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool isPicture(const std::string& name) {
    const std::string ext = fs::path(name).extension().string();
    return ext == ".png" || ext == ".jpg";
}

// Why two files of one name differ, or "" when they match: pictures are compared by their pixels
// (a JPEG within the few levels its decoders may differ by), other files byte for byte.
std::string difference(const std::string& name, const std::string& made, const std::string& shipped) {
    if (made == shipped) return "";
    if (!isPicture(name)) return "the contents differ";
    render::Image a, b;
    std::string error;
    if (!render::decodeImage(made, &a, &error)) return "the made picture does not decode: " + error;
    if (!render::decodeImage(shipped, &b, &error)) return "the shipped picture does not decode: " + error;
    if (a.width != b.width || a.height != b.height) {
        return "the sizes differ: " + std::to_string(a.width) + "x" + std::to_string(a.height) + " made, " +
               std::to_string(b.width) + "x" + std::to_string(b.height) + " shipped";
    }
    const int tolerance = fs::path(name).extension() == ".jpg" ? 3 : 0;
    size_t differing = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        differing += std::abs(static_cast<int>(a.pixels[i]) - static_cast<int>(b.pixels[i])) > tolerance;
    }
    return differing == 0 ? "" : std::to_string(differing) + " channel values differ";
}

TEST(GeneratedArt, MakeAssetsRemakesTheShippedArt) {
    const fs::path shipped = testsupport::assetsDir();
    const fs::path made = testsupport::makeTempDir("brevinor-art");
    const testsupport::ProgramRun run = testsupport::runCommand(
        testsupport::shellQuote(BREVINOR_MAKE_ASSETS_PATH) + " " + testsupport::shellQuote(shipped.string()) +
        " " + testsupport::shellQuote(made.string()) + " 2>&1");
    ASSERT_EQ(run.status, 0) << run.out;

    const std::set<std::string> madeFiles = filesUnder(made);
    ASSERT_GT(madeFiles.size(), 100u) << run.out;
    for (const std::string& name : madeFiles) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(shipped / name)) << name << " is made but not shipped";
        EXPECT_EQ(difference(name, contents(made / name), contents(shipped / name)), "")
            << name << " differs from what make-assets makes: run make-assets assets and commit the art";
    }
    // Everything else under assets/ is source, not art: the build files, the preset database's SQL,
    // the settings, the guide page and the shop's product catalogues.
    for (const std::string& name : filesUnder(shipped)) {
        if (madeFiles.count(name) || name == "CMakeLists.txt" || name == "settings.json" ||
            name == "userguide.html" || name == "products_android.plist" ||
            name == "products_android_1.plist" || name.rfind("preset/", 0) == 0) {
            continue;
        }
        ADD_FAILURE() << name << " is shipped but make-assets does not make it";
    }
}

}  // namespace
