// The product numbers the stand-in sells: the TAGs of a catalogue text and of the two shipped
// catalogues.
#include "tools/ProductTags.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "tests/support/TestPaths.h"

namespace {

// Tags keep their document order, 501 before 206, and a string or an integer element will do.
// "12ab" is no whole number and 99999999999 does not fit a 32-bit int; both are skipped, and the
// entries around them still count.
TEST(ProductTags, TheTagsOfACatalogueInDocumentOrder) {
    const std::string text =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
        "<key>b</key><dict><key>NAME</key><string>x</string><key>TAG</key><string>501</string></dict>"
        "<key>a</key><dict><key>TAG</key><string>206</string></dict>"
        "<key>n</key><dict><key>TAG</key><integer>101</integer></dict>"
        "<key>bad</key><dict><key>TAG</key><string>12ab</string></dict>"
        "<key>big</key><dict><key>TAG</key><string>99999999999</string></dict>"
        "<key>none</key><dict><key>NAME</key><string>y</string></dict>"
        "</dict></plist>";
    EXPECT_EQ(standin::productTagsOf(text), (std::vector<int>{501, 206, 101}));
    // Text that is no plist, or a plist with an array as its root, gives an empty list.
    EXPECT_TRUE(standin::productTagsOf("not a plist").empty());
    EXPECT_TRUE(standin::productTagsOf("<plist><array/></plist>").empty());
}

TEST(ProductTags, BothShippedCataloguesAreRead) {
    int found = 0;
    const std::vector<int> tags = standin::productTagsIn(testsupport::sourceDir() + "/assets", &found);
    EXPECT_EQ(found, 2);
    size_t expected = 0;
    // The raw key count does not depend on the reader, so an entry it dropped or merged would make
    // the two sizes differ.
    for (const char* file : standin::kCatalogueFiles) {
        std::ifstream in(testsupport::sourceDir() + "/assets/" + file);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string all = text.str();
        const std::regex tag("<key>TAG</key>");
        expected += static_cast<size_t>(
            std::distance(std::sregex_iterator(all.begin(), all.end(), tag), std::sregex_iterator()));
    }
    // A file that fails to open reads as empty text; without this check, zero tags would equal
    // zero expected.
    EXPECT_GT(expected, 0u);
    EXPECT_EQ(tags.size(), expected);
    int none = 0;
    EXPECT_TRUE(standin::productTagsIn(testsupport::makeTempDir("no-catalogues"), &none).empty());
    EXPECT_EQ(none, 0);
}

}  // namespace
