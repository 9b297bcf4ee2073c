/*
 * Keeps the mistake book in SQLite with two tables: one row per wrong answer, and the exercise's
 * items keyed by that row's id and their position. Opening checks the file's application id and
 * schema version before anything is written, and creates the schema in a new file. Recording and
 * clearing each run in one transaction. List fields are stored as separator-terminated text and
 * read back by splitting. The public operations go through inProgramWords, so SQLite errors reach
 * callers as MistakeBookError.
 */
#include "core/practice/MistakeBook.h"

#include <charconv>
#include <stdexcept>
#include <system_error>

#include "core/output/ProtectedFile.h"
#include "core/text/PathText.h"
#include "core/wordproblems/SqliteDatabase.h"
#include "core/wordproblems/SqliteStatement.h"

namespace pellumo::core {

namespace {

// "PMB1": marks the file as a mistake book.
constexpr std::int64_t kApplicationId = kMistakeBookFileMark;
// Stored as user_version; open refuses a file whose version is higher.
constexpr std::int64_t kSchemaVersion = 1;

// The index on (pupil, id) serves the per-pupil query, which orders by id. Items are ordered by
// their position within an entry.
constexpr const char* kSchema = R"(
CREATE TABLE mistakes (
    id INTEGER PRIMARY KEY,
    pupil TEXT NOT NULL,
    exercise TEXT NOT NULL,
    wrong_answer TEXT NOT NULL,
    right_answer TEXT NOT NULL,
    answered_at TEXT NOT NULL
);
CREATE INDEX mistakes_by_pupil ON mistakes (pupil, id);
CREATE TABLE mistake_items (
    mistake_id INTEGER NOT NULL REFERENCES mistakes (id),
    position INTEGER NOT NULL,
    formula_kind INTEGER NOT NULL,
    placement INTEGER NOT NULL,
    text TEXT NOT NULL,
    answer TEXT NOT NULL,
    operands TEXT NOT NULL,
    operators TEXT NOT NULL,
    partial_products TEXT NOT NULL,
    numbers TEXT NOT NULL,
    formula TEXT NOT NULL,
    unit TEXT NOT NULL,
    PRIMARY KEY (mistake_id, position)
);
)";

// A list of texts as one column: each element followed by the unit separator, so an empty list
// and a list of one empty text stay apart.
constexpr char kSeparator = '\x1f';

// For example, {"a", ""} gives "a\x1f\x1f" and {} gives "", so the two stay distinct.
std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        text += part;
        text += kSeparator;
    }
    return text;
}

// Each separator ends one part, and text after the last separator is dropped. "a\x1f\x1f" gives
// {"a", ""}, and text with no separator gives an empty list.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> parts;
    std::string::size_type from = 0;
    for (auto end = text.find(kSeparator); end != std::string::npos; end = text.find(kSeparator, from)) {
        parts.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return parts;
}

// Numbers in their shortest text that reads back to the same double.
std::string joinedNumbers(const std::vector<double>& numbers) {
    std::vector<std::string> parts;
    for (double n : numbers) {
        char buffer[32];
        // to_chars with no format writes the shortest text that reads back to the same double, and
        // 32 characters hold any such text.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
        parts.emplace_back(buffer, result.ptr);
    }
    return joined(parts);
}

std::vector<double> splitNumbers(const std::string& text) {
    std::vector<double> numbers;
    for (const std::string& part : split(text)) {
        double n = 0;
        // A part that does not parse leaves n at 0.
        std::from_chars(part.data(), part.data() + part.size(), n);
        numbers.push_back(n);
    }
    return numbers;
}

std::vector<MistakeEntry> readEntries(SqliteDatabase& db, const std::optional<std::string>& pupil) {
    std::vector<MistakeEntry> entries;
    {
        SqliteStatement query(db, pupil
                                      ? "SELECT id, pupil, exercise, wrong_answer, right_answer, answered_at "
                                        "FROM mistakes WHERE pupil = ?1 ORDER BY id"
                                      : "SELECT id, pupil, exercise, wrong_answer, right_answer, answered_at "
                                        "FROM mistakes ORDER BY id");
        if (pupil)
            query.bind(1, *pupil);
        while (query.step()) {
            MistakeEntry entry;
            entry.id = query.columnInt(0);
            entry.pupil = query.columnText(1);
            entry.exercise = query.columnText(2);
            entry.wrongAnswer = query.columnText(3);
            entry.rightAnswer = query.columnText(4);
            entry.answeredAt = query.columnText(5);
            entries.push_back(std::move(entry));
        }
    }
    // One item statement serves every entry; it is reset and rebound for each id.
    SqliteStatement items(
        db, "SELECT formula_kind, placement, text, answer, operands, operators, partial_products, "
            "numbers, formula, unit FROM mistake_items WHERE mistake_id = ?1 ORDER BY position");
    for (MistakeEntry& entry : entries) {
        items.reset();
        items.bind(1, entry.id);
        while (items.step()) {
            SheetItem item;
            item.formulaKind = static_cast<int>(items.columnInt(0));
            // The integers were written by recordEntry from the same fields, so these casts undo
            // those writes.
            item.placement = static_cast<AnswerPlacement>(items.columnInt(1));
            item.text = items.columnText(2);
            item.answer = items.columnText(3);
            item.operands = split(items.columnText(4));
            item.operators = split(items.columnText(5));
            item.partialProducts = split(items.columnText(6));
            item.numbers = splitNumbers(items.columnText(7));
            item.formula = items.columnText(8);
            item.unit = items.columnText(9);
            entry.items.push_back(std::move(item));
        }
    }
    return entries;
}

} // namespace

namespace {

// Runs a step on the book; a failure of SQLite leaves it as MistakeBookError in the program's words.
template <class Step> auto inProgramWords(const std::filesystem::path& file, Step step) -> decltype(step()) {
    try {
        return step();
    } catch (const SqliteError& error) {
        throw MistakeBookError(databaseFailureText(error, file, "错题本"));
    }
}

} // namespace

MistakeBook::MistakeBook(std::unique_ptr<SqliteDatabase> db, std::filesystem::path file)
    : m_db(std::move(db)), m_file(std::move(file)) {}

MistakeBook::~MistakeBook() = default;

// SQLite failures here come back as the error text of the result instead of an exception.
MistakeBookOpenResult MistakeBook::open(const std::filesystem::path& file) {
    MistakeBookOpenResult result;
    try {
        std::error_code ignored;
        // A failure to make the folder is ignored here and shows up when the database cannot be
        // opened.
        if (file.has_parent_path())
            std::filesystem::create_directories(file.parent_path(), ignored);
        auto db = std::make_unique<SqliteDatabase>(file, SqliteDatabase::Mode::ReadWriteCreate);
        // Waits up to 3000 ms for a lock held by another connection before failing.
        db->exec("PRAGMA busy_timeout = 3000");
        // A count of zero means the file is new or holds no schema, so it gets the book's schema
        // below.
        const std::int64_t tables = db->queryInt("SELECT count(*) FROM sqlite_schema");
        const std::int64_t id = db->queryInt("PRAGMA application_id");
        // Both refusals come before the journal-mode change, which writes to the file, so a
        // foreign or newer file is left as it was.
        if (tables > 0 && id != kApplicationId) {
            result.error = "该文件不是错题本文件：" + pathText(file);
            return result;
        }
        if (db->queryInt("PRAGMA user_version") > kSchemaVersion) {
            result.error = "错题本文件来自更新版本的程序，无法使用：" + pathText(file);
            return result;
        }
        // The write-ahead log keeps every committed entry through a crash; FULL waits for the disk.
        db->exec("PRAGMA journal_mode = WAL");
        db->exec("PRAGMA synchronous = FULL");
        // The schema, application id and version are committed together.
        if (tables == 0) {
            SqliteTransaction transaction(*db);
            db->exec(kSchema);
            db->exec(("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str());
            db->exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
            transaction.commit();
        }
        // The constructor is private, so make_unique cannot reach it.
        result.book.reset(new MistakeBook(std::move(db), file));
    } catch (const SqliteError& e) {
        result.error =
            "错题本文件无法打开：" + pathText(file) + "\n" + databaseFailureText(e, file, "错题本");
    }
    return result;
}

std::unique_ptr<MistakeBook> MistakeBook::inMemory() {
    auto db = std::make_unique<SqliteDatabase>(SqliteDatabase::inMemory());
    db->exec(kSchema);
    return std::unique_ptr<MistakeBook>(new MistakeBook(std::move(db), {}));
}

std::int64_t MistakeBook::record(const MistakeEntry& entry) {
    return inProgramWords(m_file, [&] { return recordEntry(entry); });
}

std::int64_t MistakeBook::recordEntry(const MistakeEntry& entry) {
    // The entry row and all its item rows are written under one transaction and become visible
    // together at commit.
    SqliteTransaction transaction(*m_db);
    SqliteStatement insert(*m_db,
                           "INSERT INTO mistakes (pupil, exercise, wrong_answer, right_answer, answered_at) "
                           "VALUES (?1, ?2, ?3, ?4, ?5)");
    insert.bind(1, entry.pupil)
        .bind(2, entry.exercise)
        .bind(3, entry.wrongAnswer)
        .bind(4, entry.rightAnswer)
        .bind(5, entry.answeredAt);
    insert.run();
    // The id SQLite just gave the entry row is the key of its items and the return value.
    const std::int64_t id = m_db->lastInsertRowId();
    SqliteStatement item(*m_db,
                         "INSERT INTO mistake_items (mistake_id, position, formula_kind, placement, text, "
                         "answer, operands, operators, partial_products, numbers, formula, unit) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
    // Positions run 0, 1, 2 in the order of entry.items; readEntries orders by them to rebuild the
    // same list.
    std::int64_t position = 0;
    for (const SheetItem& i : entry.items) {
        item.reset();
        item.bind(1, id)
            .bind(2, position++)
            .bind(3, std::int64_t{i.formulaKind})
            .bind(4, static_cast<std::int64_t>(i.placement))
            .bind(5, i.text)
            .bind(6, i.answer)
            .bind(7, joined(i.operands))
            .bind(8, joined(i.operators))
            .bind(9, joined(i.partialProducts))
            .bind(10, joinedNumbers(i.numbers))
            .bind(11, i.formula)
            .bind(12, i.unit);
        item.run();
    }
    transaction.commit();
    return id;
}

std::vector<MistakeEntry> MistakeBook::entries(const std::optional<std::string>& pupil) const {
    return inProgramWords(m_file, [&] { return readEntries(*m_db, pupil); });
}

std::vector<std::string> MistakeBook::pupils() const {
    return inProgramWords(m_file, [&] {
        std::vector<std::string> names;
        SqliteStatement query(*m_db, "SELECT DISTINCT pupil FROM mistakes ORDER BY pupil");
        while (query.step())
            names.push_back(query.columnText(0));
        return names;
    });
}

int MistakeBook::clear(const std::optional<std::string>& pupil) {
    return inProgramWords(m_file, [&] { return clearEntries(pupil); });
}

int MistakeBook::clearEntries(const std::optional<std::string>& pupil) {
    // Items are deleted before their entries because mistake_items refers to mistakes by id.
    SqliteTransaction transaction(*m_db);
    if (pupil) {
        SqliteStatement items(*m_db, "DELETE FROM mistake_items WHERE mistake_id IN "
                                     "(SELECT id FROM mistakes WHERE pupil = ?1)");
        items.bind(1, *pupil);
        items.run();
        SqliteStatement entries(*m_db, "DELETE FROM mistakes WHERE pupil = ?1");
        entries.bind(1, *pupil);
        entries.run();
    } else {
        m_db->exec("DELETE FROM mistake_items");
        m_db->exec("DELETE FROM mistakes");
    }
    // changes() counts only the last statement, the delete from mistakes. The result is therefore
    // the number of entries removed, not items.
    const int removed = m_db->changes();
    transaction.commit();
    return removed;
}

} // namespace pellumo::core
