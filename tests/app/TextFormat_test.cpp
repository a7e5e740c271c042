/*
 * Checks that text::format expands printf conversions, positional ones such as %2$s included, and
 * that a 5000-character argument comes back whole inside its brackets.
 */
#include "app/TextFormat.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextFormat, FormatsAsPrintfWithoutALengthLimit) {
    EXPECT_EQ(text::format("%s: %d", "分组排名", 7), "分组排名: 7");
    EXPECT_EQ(text::format("%2$s %1$s", "b", "a"), "a b");
    EXPECT_EQ(text::format("%s", ""), "");
    // Far beyond any page's buffer: nothing is cut.
    const std::string name(5000, 'x');
    const std::string formatted = text::format("<%s>", name.c_str());
    EXPECT_EQ(formatted.size(), 5002u);
    EXPECT_EQ(formatted, "<" + name + ">");
}
