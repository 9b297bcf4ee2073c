#pragma once
// A small RAII owner of one SQLite connection. Statements are prepared with SqliteStatement and
// always take their values as bound parameters; exec() is only for fixed SQL written in our code.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

struct sqlite3;

namespace pellumo::core {

// Any failure of SQLite, with its message (the statement and SQLite's words), its extended
// result code, and SQLite's own words alone.
class SqliteError : public std::runtime_error {
public:
    SqliteError(const std::string& message, int code, std::string sqliteWords = {}, int systemError = 0)
        : std::runtime_error(message), m_code(code), m_sqliteWords(std::move(sqliteWords)),
          m_systemError(systemError) {}
    int code() const { return m_code; }
    // SQLite's message (empty for failures our code raises itself).
    const std::string& sqliteWords() const { return m_sqliteWords; }
    // The operating system's error number behind an I/O failure (errno), 0 when there is none.
    int systemError() const { return m_systemError; }

private:
    int m_code;
    std::string m_sqliteWords;
    int m_systemError;
};

// A failure in the program's words (Chinese), naming the file by what it is to the user
// (`fileWord`: "题库", "错题本") and, when its folder cannot be written, that folder. SQLite's own
// English words are never part of it.
std::string databaseFailureText(const SqliteError& error, const std::filesystem::path& file,
                                std::string_view fileWord);

class SqliteDatabase {
public:
    enum class Mode { ReadOnly, ReadWrite, ReadWriteCreate };

    // Opens the file (throws SqliteError on failure).
    SqliteDatabase(const std::filesystem::path& file, Mode mode);
    // A private in-memory database.
    static SqliteDatabase inMemory();

    SqliteDatabase(SqliteDatabase&& other) noexcept;
    SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase();

    // Runs fixed SQL (no values from outside) such as a pragma or a schema statement.
    void exec(const char* sql);
    // The first column of the first row of a fixed query, as an integer (0 when there is no row).
    std::int64_t queryInt(const char* sql);

    // True when the connection cannot write (a write-protected file is opened read-only).
    bool isReadOnly() const;
    std::int64_t lastInsertRowId() const;
    int changes() const;
    sqlite3* handle() const { return m_db; }

    // Throws SqliteError with the connection's message when rc is not a success code.
    void check(int rc, const char* what) const;

private:
    SqliteDatabase() = default;
    sqlite3* m_db = nullptr;
};

// BEGIN IMMEDIATE … COMMIT; rolled back when destroyed without commit().
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase& db);
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    ~SqliteTransaction();
    void commit();

private:
    SqliteDatabase& m_db;
    bool m_open = true;
};

} // namespace pellumo::core
