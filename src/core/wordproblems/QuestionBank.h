#pragma once
// The question bank: templates and nouns in one SQLite table, kept in table order by an integer
// key. Records are numbered 1 … N in that order; removing a record renumbers every later one.
// Every write is one transaction (rollback journal, synchronous FULL), so a crash or a kill
// leaves either the old or the new bank on disk.
//
// A bank of an earlier version (without the columns 算式, 数量 and 分步 of a template's formula,
// quantity rules and steps, or without the last two) gets the columns when it is opened, in one
// transaction; a write-protected one is read as it is, the missing fields empty.
//
// Opening never modifies a file that is not our bank: the header is checked before SQLite may
// write (for instance to roll back an interrupted transaction), and the table layout before any
// read is trusted. A missing file is created, filled from the starter source.
//
// Reads come from an in-memory copy that is refreshed after our own writes and whenever another
// connection (another pellumo process) has committed a change.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/wordproblems/BankRecord.h"

namespace pellumo::core {

class SqliteDatabase;
class QuestionBank;
class ProtectedFile;

// Outcome of a write: ok, or a message for the user (capacity, missing record, disk error).
struct BankResult {
    bool ok = true;
    std::string message;

    explicit operator bool() const { return ok; }
    static BankResult success() { return {}; }
    static BankResult failure(std::string message) { return {false, std::move(message)}; }
};

// Outcome of adding records that may duplicate others: how many were added and skipped.
struct BankAddResult {
    BankResult written;
    int added = 0;
    int skipped = 0; // records that duplicated one of the bank or an earlier one of the list
};

struct BankOpenResult {
    std::unique_ptr<QuestionBank> bank; // null when the bank is unavailable
    bool created = false;               // the file was missing and has been created
    std::string error;                  // why the bank is unavailable (bank is null)
    std::string notice;                 // a remark worth showing once (starter source unusable)
};

class QuestionBank {
public:
    static constexpr const char* kFileName = "题库.EDB";

    // Whether open creates a missing bank file, and its folder (the program's own bank), or
    // refuses (a path the user typed, where a missing file is most likely a typing mistake; a new
    // bank there is made with create()).
    enum class Missing { Create, Refuse };

    // Opens the bank file. A missing file is created and filled from starterSource (a bank text,
    // see BankText.h; an empty path or a missing source gives an empty bank). A file that exists
    // but is not a bank of ours is left exactly as it is and reported in error. A file without
    // any write permission bit is opened for reading only, also for the superuser. While the bank
    // is open, the program's file writer refuses to write over it (see ProtectedFile). Opening
    // removes the program's stale temporary files in the bank's folder.
    static BankOpenResult open(const std::filesystem::path& file,
                               const std::filesystem::path& starterSource = {},
                               Missing missing = Missing::Create);
    // Makes a new bank file filled from starterSource and opens it; an existing file or a missing
    // folder is refused and nothing is written.
    static BankOpenResult create(const std::filesystem::path& file,
                                 const std::filesystem::path& starterSource);
    // A bank that lives only in memory (tests, previews).
    static std::unique_ptr<QuestionBank> createInMemory();

    ~QuestionBank();
    QuestionBank(const QuestionBank&) = delete;
    QuestionBank& operator=(const QuestionBank&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    bool isReadOnly() const { return m_readOnly; }

    int recordCount() const;
    // The record with this number (1 … recordCount()); empty when there is none.
    std::optional<BankRecord> record(int number) const;
    // Every record in table order: record n is element n − 1. The snapshot stays valid and
    // unchanged while the bank changes.
    std::shared_ptr<const std::vector<BankRecord>> snapshot() const;
    // The stable key of record `number` (0 when there is none). Unlike the number, a key stays
    // with its record when earlier records are removed.
    std::int64_t keyOf(int number) const;
    // The current number of the record with this key; 0 when it is no longer in the bank.
    int numberOfKey(std::int64_t key) const;
    // The keys of every record in table order, as keyOf gives them (key n − 1 for record n).
    std::vector<std::int64_t> keys() const;

    // Appends a record at the end.
    BankResult add(const BankRecord& record);
    // Appends several records in one transaction: all of them or none.
    BankResult addAll(const std::vector<BankRecord>& records);
    // Appends, in one transaction, the records that duplicate neither a record of the bank nor an
    // earlier record of the list (see DuplicateKeys). The bank is judged inside the write lock, so
    // two processes adding the same record at once cannot both add it.
    BankAddResult addNew(const std::vector<BankRecord>& records);
    // Overwrites record `number`.
    BankResult modify(int number, const BankRecord& record);
    // Deletes record `number` for good; later records move one number down.
    BankResult remove(int number);

    // Grows with every change of the content (our writes and changes seen from other processes);
    // a window compares it to decide whether to rebuild its lists.
    std::uint64_t changeCount() const;
    // Called after each successful write through this object.
    int addChangeListener(std::function<void()> listener);
    void removeChangeListener(int id);

private:
    QuestionBank(std::unique_ptr<SqliteDatabase> db, std::filesystem::path path, bool readOnly);
    void load() const;
    void refreshIfChangedElsewhere() const;
    BankResult write(const std::function<void()>& body);

    std::unique_ptr<SqliteDatabase> m_db;
    std::filesystem::path m_path;
    std::unique_ptr<ProtectedFile> m_protection;
    bool m_readOnly = false;
    // Record columns the table has: fewer than kFieldCount for a write-protected bank of an
    // earlier version, read as it is.
    std::size_t m_presentColumns = kFieldCount;

    mutable std::shared_ptr<const std::vector<BankRecord>> m_records;
    mutable std::vector<std::int64_t> m_keys; // table key of record n at n − 1
    mutable std::int64_t m_dataVersion = 0;
    mutable std::uint64_t m_changeCount = 0;

    std::vector<std::pair<int, std::function<void()>>> m_listeners;
    int m_nextListenerId = 1;
};

} // namespace pellumo::core
