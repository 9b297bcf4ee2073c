/*
 * Thin wrappers over one prepared statement; every SQLite call is passed through the owning
 * SqliteDatabase's check(), so a failure throws SqliteError with the connection's message.
 */
#include "core/wordproblems/SqliteStatement.h"

#include <sqlite3.h>

#include "core/wordproblems/SqliteDatabase.h"

namespace pellumo::core {

SqliteStatement::SqliteStatement(SqliteDatabase& db, std::string_view sql) : m_db(db) {
    // The length is passed, so the SQL text need not end with a null byte.
    m_db.check(sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &m_stmt, nullptr),
               "prepare");
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_stmt);
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
    m_db.check(sqlite3_bind_int64(m_stmt, index, value), "bind");
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end before step() runs.
    m_db.check(sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT),
               "bind");
    return *this;
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // check throws for every code other than ROW and DONE, so the return below is not reached.
    m_db.check(rc, "step");
    return false;
}

void SqliteStatement::run() {
    while (step()) {
    }
}

void SqliteStatement::reset() {
    sqlite3_reset(m_stmt);
    // Bindings are cleared too, so a reused statement starts with every parameter NULL.
    sqlite3_clear_bindings(m_stmt);
}

std::int64_t SqliteStatement::columnInt(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

std::string SqliteStatement::columnText(int column) const {
    const auto* text = sqlite3_column_text(m_stmt, column);
    const int size = sqlite3_column_bytes(m_stmt, column);
    // A NULL column gives a null pointer and an empty string; the byte count keeps any zero bytes
    // inside the text.
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size))
                : std::string();
}

} // namespace pellumo::core
