#include "core/wordproblems/QuestionBank.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "core/output/AtomicFileWriter.h"
#include "core/output/ProtectedFile.h"
#include "core/output/TemporaryFiles.h"
#include "core/text/BoundedInput.h"
#include "core/text/PathText.h"
#include "core/wordproblems/BankText.h"
#include "core/wordproblems/DuplicateKeys.h"
#include "core/wordproblems/SqliteDatabase.h"
#include "core/wordproblems/SqliteStatement.h"

namespace pellumo::core {

namespace {

// Marks the file as a bank of ours in the SQLite header (bytes 68 … 71): "PELB".
constexpr std::int64_t kApplicationId = kBankFileMark;
// Version 2 added the column 算式 (a template's formula) after 册, version 3 the columns 数量 (its
// quantity rules) and 分步 (its working steps).
constexpr std::int64_t kSchemaVersion = 3;

// The columns after seq, in record field order; a bank of an earlier version lacks the last ones.
constexpr std::array<const char*, kFieldCount> kColumns{"标识", "年级", "运算", "难度", "类1", "类2",
                                                        "类3",  "类4",  "类5",  "类6",  "类7", "文本",
                                                        "册",   "算式", "数量", "分步"};
// Columns of the first version: the thirteen fields of the original bank.
constexpr std::size_t kFirstVersionColumns = 13;

constexpr const char* kCreateTable = "CREATE TABLE bank_records ("
                                     "seq INTEGER PRIMARY KEY AUTOINCREMENT, "
                                     "标识 INTEGER NOT NULL DEFAULT 0, "
                                     "年级 INTEGER NOT NULL DEFAULT 0, "
                                     "运算 INTEGER NOT NULL DEFAULT 0, "
                                     "难度 INTEGER NOT NULL DEFAULT 0, "
                                     "类1 TEXT NOT NULL DEFAULT '', "
                                     "类2 TEXT NOT NULL DEFAULT '', "
                                     "类3 TEXT NOT NULL DEFAULT '', "
                                     "类4 TEXT NOT NULL DEFAULT '', "
                                     "类5 TEXT NOT NULL DEFAULT '', "
                                     "类6 TEXT NOT NULL DEFAULT '', "
                                     "类7 TEXT NOT NULL DEFAULT '', "
                                     "文本 TEXT NOT NULL DEFAULT '', "
                                     "册 INTEGER NOT NULL DEFAULT 0, "
                                     "算式 TEXT NOT NULL DEFAULT '', "
                                     "数量 TEXT NOT NULL DEFAULT '', "
                                     "分步 TEXT NOT NULL DEFAULT '')";

// The select of every record; the columns a bank of an earlier version lacks (present is how many
// it has) read as empty texts.
std::string selectAll(std::size_t present) {
    std::string sql = "SELECT seq";
    for (std::size_t i = 0; i < kColumns.size(); ++i)
        sql += i < present ? std::string(", ") + kColumns[i] : std::string(", ''");
    return sql + " FROM bank_records ORDER BY seq";
}

constexpr const char* kInsert =
    "INSERT INTO bank_records (标识, 年级, 运算, 难度, 类1, 类2, 类3, 类4, 类5, "
    "类6, 类7, 文本, 册, 算式, 数量, 分步) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)";
constexpr const char* kUpdate =
    "UPDATE bank_records SET 标识 = ?1, 年级 = ?2, 运算 = ?3, 难度 = ?4, 类1 = ?5, "
    "类2 = ?6, 类3 = ?7, 类4 = ?8, 类5 = ?9, 类6 = ?10, 类7 = ?11, 文本 = ?12, "
    "册 = ?13, 算式 = ?14, 数量 = ?15, 分步 = ?16 WHERE seq = ?17";
constexpr const char* kDelete = "DELETE FROM bank_records WHERE seq = ?1";

void bindRecord(SqliteStatement& statement, const BankRecord& record) {
    statement.bind(1, std::int64_t{record.kind})
        .bind(2, std::int64_t{record.grade})
        .bind(3, std::int64_t{record.operation})
        .bind(4, std::int64_t{record.difficulty});
    for (std::size_t i = 0; i < record.categories.size(); ++i)
        statement.bind(static_cast<int>(i) + 5, record.categories[i]);
    statement.bind(12, record.text)
        .bind(13, std::int64_t{record.semester})
        .bind(14, record.formula)
        .bind(15, record.quantities)
        .bind(16, record.steps);
}

void insertRecords(SqliteDatabase& db, const std::vector<BankRecord>& records) {
    SqliteStatement insert(db, kInsert);
    for (const auto& record : records) {
        insert.reset();
        bindRecord(insert, record);
        insert.run();
    }
}

void configure(SqliteDatabase& db) {
    db.exec("PRAGMA busy_timeout = 3000");
    db.exec("PRAGMA synchronous = FULL");
}

void createSchema(SqliteDatabase& db) {
    db.exec(kCreateTable);
    db.exec(("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str());
    db.exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
}

// A failure of SQLite on the bank, in the program's words.
std::string bankErrorText(const SqliteError& error, const std::filesystem::path& file) {
    return databaseFailureText(error, file, "题库");
}

// A file-system error in the program's words where it has them.
std::string fileErrorText(const std::error_code& ec) {
    const std::string_view text = writeFailureText(writeFailureOf(ec.value()));
    return text.empty() ? ec.message() : std::string(text);
}

// Looks at the first 100 bytes without SQLite, so that nothing (not even the rollback of an
// interrupted transaction) can touch a file that is not ours. Empty when the file is ours.
std::optional<std::string> headerProblem(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::string("无法读取该文件");
    std::array<unsigned char, 100> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    if (in.gcount() < static_cast<std::streamsize>(header.size()))
        return std::string("文件太短，不是题库文件");
    static constexpr char kMagic[] = "SQLite format 3";
    if (!std::equal(std::begin(kMagic), std::end(kMagic), header.begin()))
        return std::string("文件格式不是题库文件");
    const std::int64_t id =
        (std::int64_t{header[68]} << 24) | (header[69] << 16) | (header[70] << 8) | header[71];
    if (id != kApplicationId)
        return std::string("这是别的程序的数据库文件，不是题库文件");
    return std::nullopt;
}

// The columns of the table after seq, in table order.
std::vector<std::string> tableColumns(SqliteDatabase& db) {
    std::vector<std::string> columns;
    SqliteStatement info(db, "SELECT name FROM pragma_table_info('bank_records') ORDER BY cid");
    while (info.step())
        columns.push_back(info.columnText(0));
    if (!columns.empty())
        columns.erase(columns.begin());
    return columns;
}

std::optional<std::string> schemaProblem(SqliteDatabase& db) {
    if (db.queryInt("PRAGMA user_version") > kSchemaVersion)
        return std::string("题库文件来自更新版本的程序");
    // A bank of an earlier version has the first columns only: 13 (first version), 14 (second).
    const std::vector<std::string> columns = tableColumns(db);
    const bool known = columns.size() >= kFirstVersionColumns && columns.size() <= kColumns.size() &&
                       std::equal(columns.begin(), columns.end(), kColumns.begin());
    if (!known)
        return std::string("文件中没有题库的数据表");
    SqliteStatement check(db, "PRAGMA quick_check");
    if (!check.step() || check.columnText(0) != "ok")
        return std::string("题库文件已损坏");
    return std::nullopt;
}

std::vector<BankRecord> starterRecords(const std::filesystem::path& source, std::string& notice) {
    if (source.empty())
        return {};
    const BoundedRead content = readBoundedFile(source, kOutsideTextLimit);
    if (!content.ok()) {
        notice = "初始题库“" + pathText(source) + "”无法读取（" + content.error + "），已建立空题库";
        return {};
    }
    auto parsed = parseBankText(content.bytes);
    if (parsed.error) {
        notice = "初始题库“" + pathText(source) + "”第" + std::to_string(parsed.error->line) + "行有误（" +
                 parsed.error->message + "），已建立空题库";
        return {};
    }
    return std::move(parsed.records);
}

// Builds the new bank beside the target and moves it into place only when it is complete, so
// that a kill during creation never leaves a half-made bank under the bank's name.
std::optional<std::string> createBankFile(const std::filesystem::path& file,
                                          const std::filesystem::path& starter, bool createFolder,
                                          std::string& notice) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folderOf(file), ec)) {
        if (!createFolder)
            return "题库所在的文件夹“" + pathText(folderOf(file)) + "”不存在，没有建立题库";
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // A short name of the program's temporary pattern, so that no file of the user's beside the
    // bank is touched and a kill's leftover is cleaned at a later start.
    const auto temporary = temporaryPathIn(file.parent_path(), ".new");
    auto temporaryJournal = temporary;
    temporaryJournal += "-journal";
    const auto records = starterRecords(starter, notice);
    try {
        SqliteDatabase db(temporary, SqliteDatabase::Mode::ReadWriteCreate);
        configure(db);
        SqliteTransaction transaction(db);
        createSchema(db);
        insertRecords(db, records);
        transaction.commit();
    } catch (const SqliteError& error) {
        std::filesystem::remove(temporary, ec);
        std::filesystem::remove(temporaryJournal, ec);
        return "无法建立题库文件：" + bankErrorText(error, temporary);
    }
    // Moved into place only when no file has appeared there meanwhile (another process's new
    // bank, or anyone's file): a link never replaces an existing name.
    std::filesystem::create_hard_link(temporary, file, ec);
    if (ec == std::errc::file_exists) {
        std::filesystem::remove(temporary, ec);
        return std::nullopt;
    }
    if (ec) {
        // A file system without hard links: the rename, after a last look.
        if (std::filesystem::exists(file, ec)) {
            std::filesystem::remove(temporary, ec);
            return std::nullopt;
        }
        std::filesystem::rename(temporary, file, ec);
    } else {
        std::filesystem::remove(temporary, ec);
        ec.clear();
    }
    if (ec) {
        const std::string reason = fileErrorText(ec);
        std::filesystem::remove(temporary, ec);
        return "无法建立题库文件：" + reason;
    }
    return std::nullopt;
}

// The refusal of a change to a record number the bank does not have.
BankResult noRecordNumbered(int number) {
    return BankResult::failure("题库中没有第" + std::to_string(number) + "条记录");
}

// A change by key must have touched exactly one record; none means another program removed it
// meanwhile.
void requireOneRecordChanged(SqliteDatabase& db) {
    if (db.changes() != 1)
        throw SqliteError("记录已不存在", 0);
}

} // namespace

QuestionBank::QuestionBank(std::unique_ptr<SqliteDatabase> db, std::filesystem::path path, bool readOnly)
    : m_db(std::move(db)), m_path(std::move(path)), m_readOnly(readOnly) {
    if (!m_path.empty())
        m_protection = std::make_unique<ProtectedFile>(m_path);
}

QuestionBank::~QuestionBank() = default;

BankOpenResult QuestionBank::create(const std::filesystem::path& file,
                                    const std::filesystem::path& starterSource) {
    BankOpenResult result;
    std::error_code ec;
    if (std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found) {
        result.error = "“" + pathText(file) + "”已经存在，没有改动它；新题库要用一个新的文件名";
        return result;
    }
    if (auto error = createBankFile(file, starterSource, false, result.notice)) {
        result.error = *error;
        return result;
    }
    BankOpenResult opened = open(file, {}, Missing::Refuse);
    opened.created = true;
    opened.notice = std::move(result.notice);
    return opened;
}

BankOpenResult QuestionBank::open(const std::filesystem::path& file,
                                  const std::filesystem::path& starterSource, Missing missing) {
    BankOpenResult result;
    const std::string shown = pathText(file);
    removeStaleTemporaries(folderOf(file));
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found && missing == Missing::Refuse) {
        result.error = "题库文件不存在：" + shown + "，用 bank init 新建";
        return result;
    }
    if (status.type() == std::filesystem::file_type::not_found) {
        if (auto error = createBankFile(file, starterSource, true, result.notice)) {
            result.error = *error;
            return result;
        }
        result.created = true;
    } else if (ec) {
        result.error = "无法读取题库文件“" + shown + "”：" + fileErrorText(ec);
        return result;
    } else if (status.type() != std::filesystem::file_type::regular) {
        result.error = "“" + shown + "”不是文件，无法作为题库使用";
        return result;
    }
    if (auto problem = headerProblem(file)) {
        result.error = "无法使用题库文件“" + shown + "”：" + *problem + "。文件保持原样，未作任何改动。";
        return result;
    }
    std::unique_ptr<SqliteDatabase> db;
    bool readOnly = false;
    // No write bit at all says "leave this file alone", also to the superuser, whom the system
    // lets write anyway.
    const bool writeProtected = (std::filesystem::status(file, ec).permissions() &
                                 (std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                  std::filesystem::perms::others_write)) == std::filesystem::perms::none;
    try {
        if (!writeProtected) {
            try {
                // SQLite opens a file it may not write for reading without an error.
                db = std::make_unique<SqliteDatabase>(file, SqliteDatabase::Mode::ReadWrite);
            } catch (const SqliteError&) {
            }
        }
        if (!db)
            db = std::make_unique<SqliteDatabase>(file, SqliteDatabase::Mode::ReadOnly);
        readOnly = db->isReadOnly();
        configure(*db);
        if (auto problem = schemaProblem(*db)) {
            result.error = "无法使用题库文件“" + shown + "”：" + *problem + "。文件保持原样，未作任何改动。";
            return result;
        }
        std::size_t present = tableColumns(*db).size();
        if (present < kColumns.size() && !readOnly) {
            // A bank of an earlier version gets the columns it lacks, empty for every record, in
            // one transaction: a failure leaves the file as it was.
            SqliteTransaction transaction(*db);
            for (std::size_t i = present; i < kColumns.size(); ++i)
                db->exec((std::string("ALTER TABLE bank_records ADD COLUMN ") + kColumns[i] +
                          " TEXT NOT NULL DEFAULT ''")
                             .c_str());
            db->exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
            transaction.commit();
            present = kColumns.size();
        }
        std::unique_ptr<QuestionBank> bank(new QuestionBank(std::move(db), file, readOnly));
        bank->m_presentColumns = present;
        bank->load();
        result.bank = std::move(bank);
    } catch (const SqliteError& error) {
        result.error = "无法使用题库文件“" + shown + "”：" + bankErrorText(error, file) +
                       "。文件保持原样，未作任何改动。";
    }
    return result;
}

std::unique_ptr<QuestionBank> QuestionBank::createInMemory() {
    auto db = std::make_unique<SqliteDatabase>(SqliteDatabase::inMemory());
    createSchema(*db);
    std::unique_ptr<QuestionBank> bank(new QuestionBank(std::move(db), {}, false));
    bank->load();
    return bank;
}

void QuestionBank::load() const {
    auto records = std::make_shared<std::vector<BankRecord>>();
    std::vector<std::int64_t> keys;
    SqliteStatement select(*m_db, selectAll(m_presentColumns));
    while (select.step()) {
        BankRecord record;
        keys.push_back(select.columnInt(0));
        record.kind = static_cast<int>(select.columnInt(1));
        record.grade = static_cast<int>(select.columnInt(2));
        record.operation = static_cast<int>(select.columnInt(3));
        record.difficulty = static_cast<int>(select.columnInt(4));
        for (std::size_t i = 0; i < record.categories.size(); ++i)
            record.categories[i] = select.columnText(static_cast<int>(i) + 5);
        record.text = select.columnText(12);
        record.semester = static_cast<int>(select.columnInt(13));
        record.formula = select.columnText(14);
        record.quantities = select.columnText(15);
        record.steps = select.columnText(16);
        records->push_back(std::move(record));
    }
    m_records = std::move(records);
    m_keys = std::move(keys);
    m_dataVersion = m_db->queryInt("PRAGMA data_version");
}

void QuestionBank::refreshIfChangedElsewhere() const {
    try {
        if (m_db->queryInt("PRAGMA data_version") == m_dataVersion)
            return;
        load();
        ++m_changeCount;
    } catch (const SqliteError&) {
        // Keep the copy we have; the next read tries again.
    }
}

int QuestionBank::recordCount() const {
    refreshIfChangedElsewhere();
    return static_cast<int>(m_records->size());
}

std::optional<BankRecord> QuestionBank::record(int number) const {
    refreshIfChangedElsewhere();
    if (number < 1 || number > static_cast<int>(m_records->size()))
        return std::nullopt;
    return (*m_records)[static_cast<std::size_t>(number - 1)];
}

std::shared_ptr<const std::vector<BankRecord>> QuestionBank::snapshot() const {
    refreshIfChangedElsewhere();
    return m_records;
}

std::int64_t QuestionBank::keyOf(int number) const {
    refreshIfChangedElsewhere();
    if (number < 1 || number > static_cast<int>(m_keys.size()))
        return 0;
    return m_keys[static_cast<std::size_t>(number - 1)];
}

int QuestionBank::numberOfKey(std::int64_t key) const {
    refreshIfChangedElsewhere();
    // Keys ascend in table order.
    const auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key);
    if (key == 0 || it == m_keys.end() || *it != key)
        return 0;
    return static_cast<int>(it - m_keys.begin()) + 1;
}

std::vector<std::int64_t> QuestionBank::keys() const {
    refreshIfChangedElsewhere();
    return m_keys;
}

std::uint64_t QuestionBank::changeCount() const {
    refreshIfChangedElsewhere();
    return m_changeCount;
}

BankResult QuestionBank::write(const std::function<void()>& body) {
    if (m_readOnly)
        return BankResult::failure("题库文件是只读的，不能修改");
    try {
        refreshIfChangedElsewhere();
        {
            SqliteTransaction transaction(*m_db);
            body();
            transaction.commit();
        }
        load();
    } catch (const SqliteError& error) {
        try {
            load();
        } catch (const SqliteError&) {
        }
        return BankResult::failure("题库写入失败：" + bankErrorText(error, m_path));
    }
    ++m_changeCount;
    const auto listeners = m_listeners;
    for (const auto& [id, listener] : listeners)
        listener();
    return BankResult::success();
}

BankResult QuestionBank::add(const BankRecord& record) {
    return addAll({record});
}

BankResult QuestionBank::addAll(const std::vector<BankRecord>& records) {
    for (const auto& record : records) {
        if (auto problem = checkCapacities(record))
            return BankResult::failure(*problem);
    }
    return write([&] { insertRecords(*m_db, records); });
}

BankAddResult QuestionBank::addNew(const std::vector<BankRecord>& records) {
    BankAddResult result;
    for (const auto& record : records) {
        if (auto problem = checkCapacities(record)) {
            result.written = BankResult::failure(*problem);
            return result;
        }
    }
    std::vector<BankRecord> fresh;
    result.written = write([&] {
        // The bank as it is now that no other writer can change it.
        load();
        DuplicateKeys keys;
        for (const auto& existing : *m_records) {
            if (existing.isTemplate() || existing.isNoun())
                keys.insert(existing);
        }
        fresh.clear();
        result.skipped = 0;
        for (const auto& record : records) {
            if (keys.insert(record))
                fresh.push_back(record);
            else
                ++result.skipped;
        }
        insertRecords(*m_db, fresh);
    });
    if (result.written)
        result.added = static_cast<int>(fresh.size());
    else
        result.skipped = 0;
    return result;
}

BankResult QuestionBank::modify(int number, const BankRecord& record) {
    if (auto problem = checkCapacities(record))
        return BankResult::failure(*problem);
    const std::int64_t key = keyOf(number);
    if (key == 0)
        return noRecordNumbered(number);
    return write([&] {
        SqliteStatement update(*m_db, kUpdate);
        bindRecord(update, record);
        update.bind(17, key);
        update.run();
        requireOneRecordChanged(*m_db);
    });
}

BankResult QuestionBank::remove(int number) {
    const std::int64_t key = keyOf(number);
    if (key == 0)
        return noRecordNumbered(number);
    return write([&] {
        SqliteStatement erase(*m_db, kDelete);
        erase.bind(1, key);
        erase.run();
        requireOneRecordChanged(*m_db);
    });
}

int QuestionBank::addChangeListener(std::function<void()> listener) {
    const int id = m_nextListenerId++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void QuestionBank::removeChangeListener(int id) {
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

} // namespace pellumo::core
