#pragma once
// A prepared statement, finalised when it goes out of scope. Values from outside the program
// reach SQL only through bind(), never through the SQL text.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace pellumo::core {

class SqliteDatabase;

class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& db, std::string_view sql);
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    // Parameters are numbered from 1, as in SQLite.
    SqliteStatement& bind(int index, std::int64_t value);
    SqliteStatement& bind(int index, std::string_view text);

    // Runs one step: true when a row is available, false when the statement is done.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    void reset();

    std::int64_t columnInt(int column) const;
    std::string columnText(int column) const;

private:
    SqliteDatabase& m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace pellumo::core
