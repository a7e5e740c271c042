/*
 * Checks that one column list yields names, @-parameters and whole SELECT and INSERT texts in the
 * same order, so that each value lines up with its column.
 */
#include "data/Columns.h"

#include <gtest/gtest.h>

namespace {

TEST(ColumnsTest, NamesParametersAndStatementsFollowTheListOrder) {
    const db::Columns one{"key"};
    EXPECT_EQ(one.names(), "key");
    EXPECT_EQ(one.parameters(), "@key");
    EXPECT_EQ(one.count(), 1);

    const db::Columns columns{"uuid", "serverId"};
    EXPECT_EQ(columns.names(), "uuid, serverId");
    EXPECT_EQ(columns.parameters(), "@uuid, @serverId");
    EXPECT_EQ(columns.count(), 2);
    // The argument follows FROM as it stands, so a WHERE clause may come after the table name.
    EXPECT_EQ(columns.selectFrom("gameAccount WHERE serverId = @serverId"),
              "SELECT uuid, serverId FROM gameAccount WHERE serverId = @serverId");
    EXPECT_EQ(columns.insertInto("gameAccount"),
              "INSERT INTO gameAccount (uuid, serverId) VALUES (@uuid, @serverId)");

    const db::Columns longer(columns, {"isCurrent"});
    EXPECT_EQ(longer.names(), "uuid, serverId, isCurrent");
    EXPECT_EQ(longer.parameters(), "@uuid, @serverId, @isCurrent");
    EXPECT_EQ(longer.count(), 3);
    EXPECT_EQ(columns.count(), 2);  // the first list is left as it was
}

}  // namespace
