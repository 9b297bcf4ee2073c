/*
 * Wraps one SQLite connection. The constructor opens a file with extended result codes on, check()
 * turns every failing code into a SqliteError with SQLite's message and the system errno, and
 * databaseFailureText later puts such an error into the user's words. SqliteTransaction brackets a
 * write with BEGIN IMMEDIATE and COMMIT, and rolls back in its destructor when commit() did not
 * finish.
 */
#include "core/wordproblems/SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "core/output/AtomicFileWriter.h"

#include "core/text/PathText.h"
#include "core/wordproblems/SqliteStatement.h"

namespace pellumo::core {

namespace {

// A write needs a journal file beside the database, so a folder that cannot be written stops
// every change even when the file itself is writable.
bool folderIsWritable(const std::filesystem::path& file) {
#ifdef _WIN32
    (void)file;
    return true;
#else
    // Only the folder is tested; databaseFailureText asks this first for every permission or I/O
    // code, so an unwritable folder is named even when SQLite only reported a read-only file.
    return ::access(folderOf(file).c_str(), W_OK) == 0;
#endif
}

} // namespace

std::string databaseFailureText(const SqliteError& error, const std::filesystem::path& file,
                                std::string_view fileWord) {
    const std::string word(fileWord);
    const WriteFailure systemCause = writeFailureOf(error.systemError());
    // A system errno meaning a full disk wins over SQLite's code; otherwise the low byte of the
    // extended code gives the primary code, so SQLITE_IOERR_WRITE lands in the SQLITE_IOERR case.
    switch (systemCause == WriteFailure::DiskFull ? SQLITE_FULL : error.code() & 0xFF) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_IOERR:
        if (!file.empty() && !folderIsWritable(file))
            return word + "所在的文件夹“" + pathText(folderOf(file)) + "”不能写入（只读或没有权限）";
        if ((error.code() & 0xFF) == SQLITE_READONLY)
            return word + "文件是只读的";
        // Compared with the whole extended code, which the connection reports only because the
        // constructor enabled extended result codes.
        if (error.code() == SQLITE_IOERR_WRITE)
            // A file size limit gives this too, and SQLite does not keep the system's reason.
            return "写入磁盘失败，可能是磁盘空间不足";
        if ((error.code() & 0xFF) == SQLITE_IOERR)
            return "读写磁盘时出错";
        if ((error.code() & 0xFF) == SQLITE_CANTOPEN)
            return "无法打开" + word + "文件";
        return "没有使用" + word + "文件的权限";
    case SQLITE_FULL:
        return "磁盘空间不足";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return word + "文件已损坏";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return word + "正被另一个程序使用，请稍后再试";
    case SQLITE_NOMEM:
        return "内存不足";
    case SQLITE_OK:
        // Raised by our own code: the message is ours already.
        return error.what();
    default:
        return word + "出错";
    }
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file, Mode mode) {
    // NOMUTEX gives the connection no locking of its own, so it must not be used from two threads
    // at once.
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case Mode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case Mode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case Mode::ReadWriteCreate:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    }
    const auto utf8 = file.u8string();
    const std::string name(utf8.begin(), utf8.end());
    const int rc = sqlite3_open_v2(name.c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite may return a handle even when opening fails; its message is read before the
        // handle is closed, and without a handle only the code's generic text is available.
        std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw SqliteError(message, rc, message);
    }
    sqlite3_extended_result_codes(m_db, 1);
}

SqliteDatabase SqliteDatabase::inMemory() {
    SqliteDatabase db;
    const int rc = sqlite3_open_v2(":memory:", &db.m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        throw SqliteError(sqlite3_errstr(rc), rc, sqlite3_errstr(rc));
    return db;
}

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept : m_db(std::exchange(other.m_db, nullptr)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
    if (this != &other) {
        // close_v2 does nothing for a null handle, so assigning onto a moved-from object is
        // harmless; a handle with unfinalised statements closes once they are finalised.
        sqlite3_close_v2(m_db);
        m_db = std::exchange(other.m_db, nullptr);
    }
    return *this;
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close_v2(m_db);
}

void SqliteDatabase::check(int rc, const char* what) const {
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE)
        return;
    const std::string words = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
    // The message is prefixed with `what` (the SQL, or prepare, bind, step), while sqliteWords
    // keeps SQLite's text alone and the errno feeds writeFailureOf in databaseFailureText.
    throw SqliteError(std::string(what) + ": " + words, rc, words, m_db ? sqlite3_system_errno(m_db) : 0);
}

void SqliteDatabase::exec(const char* sql) {
    check(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr), sql);
}

std::int64_t SqliteDatabase::queryInt(const char* sql) {
    SqliteStatement statement(*this, sql);
    return statement.step() ? statement.columnInt(0) : 0;
}

bool SqliteDatabase::isReadOnly() const {
    return sqlite3_db_readonly(m_db, "main") == 1;
}

std::int64_t SqliteDatabase::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(m_db);
}

int SqliteDatabase::changes() const {
    return sqlite3_changes(m_db);
}

SqliteTransaction::SqliteTransaction(SqliteDatabase& db) : m_db(db) {
    // IMMEDIATE takes the write lock at once, so a concurrent writer makes the constructor throw
    // SQLITE_BUSY before the body runs any statement.
    m_db.exec("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
    if (m_open)
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::commit() {
    // m_open is cleared only after COMMIT succeeds; when COMMIT throws, the destructor still
    // issues ROLLBACK.
    m_db.exec("COMMIT");
    m_open = false;
}

} // namespace pellumo::core
