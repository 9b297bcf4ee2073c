/*
 * These tests check SqliteDatabase, SqliteStatement and SqliteTransaction on an in-memory
 * database, whose table t is created in SetUp. They cover bound parameters, statement reuse,
 * rollback unless committed, and SqliteError messages.
 */
#include <gtest/gtest.h>

#include "core/wordproblems/SqliteDatabase.h"
#include "core/wordproblems/SqliteStatement.h"

using namespace pellumo::core;

namespace {

class SqliteTest : public ::testing::Test {
protected:
    void SetUp() override { db.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, n INTEGER)"); }

    int rowCount() { return static_cast<int>(db.queryInt("SELECT count(*) FROM t")); }

    SqliteDatabase db = SqliteDatabase::inMemory();
};

TEST_F(SqliteTest, boundTextIsStoredVerbatim_neverRunAsSql) {
    // The text contains a quote, a separator and a comment marker. It reads back unchanged, and
    // table t survives for the later select.
    const std::string hostile = "x'); DROP TABLE t; --";
    SqliteStatement insert(db, "INSERT INTO t (name, n) VALUES (?1, ?2)");
    insert.bind(1, hostile).bind(2, std::int64_t{-7}).run();

    SqliteStatement select(db, "SELECT name, n FROM t");
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.columnText(0), hostile);
    EXPECT_EQ(select.columnInt(1), -7);
    EXPECT_FALSE(select.step());
}

TEST_F(SqliteTest, statementIsReusableAfterReset) {
    SqliteStatement insert(db, "INSERT INTO t (name) VALUES (?1)");
    for (const char* name : {"一", "二", "三"}) {
        // The statement is reset before each new bind and run. INTEGER PRIMARY KEY ids start at 1
        // in the empty table, so the last id is 3.
        insert.reset();
        insert.bind(1, std::string_view(name)).run();
    }
    EXPECT_EQ(rowCount(), 3);
    EXPECT_EQ(db.lastInsertRowId(), 3);
}

TEST_F(SqliteTest, transactionWithoutCommit_isRolledBack) {
    {
        // Leaving the scope without commit discards the insert.
        SqliteTransaction transaction(db);
        db.exec("INSERT INTO t (name) VALUES ('gone')");
    }
    EXPECT_EQ(rowCount(), 0);
    {
        SqliteTransaction transaction(db);
        db.exec("INSERT INTO t (name) VALUES ('kept')");
        transaction.commit();
    }
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(SqliteTest, failures_throwWithSqliteMessage) {
    EXPECT_THROW(db.exec("SELECT * FROM missing"), SqliteError);
    EXPECT_THROW(SqliteStatement(db, "NOT SQL"), SqliteError);
    try {
        db.exec("INSERT INTO missing VALUES (1)");
        FAIL();
    } catch (const SqliteError& error) {
        // The message names the missing table.
        EXPECT_NE(std::string(error.what()).find("missing"), std::string::npos);
    }
}

} // namespace
