#pragma once
// The mistake book (错题本): every wrong answer of the training ground, per pupil, in an SQLite
// file of its own (never the question bank). Each entry is written in one transaction of a
// write-ahead log with full synchronisation, so a crash or a killed process loses no entry whose
// record() returned; an interrupted one is simply not there.
//
// A file that is not a mistake book is refused and left untouched.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/practice/MistakeEntry.h"

namespace pellumo::core {

class SqliteDatabase;

class MistakeBook;

// A failure to read or write the book, in the program's words (Chinese).
class MistakeBookError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MistakeBookOpenResult {
    std::unique_ptr<MistakeBook> book; // null when the file could not be opened
    std::string error;                 // why, in Chinese
};

class MistakeBook {
public:
    // Opens the file, creating it (and its folder) when missing.
    static MistakeBookOpenResult open(const std::filesystem::path& file);
    // A book that lives only as long as the object (no file).
    static std::unique_ptr<MistakeBook> inMemory();

    ~MistakeBook();
    MistakeBook(const MistakeBook&) = delete;
    MistakeBook& operator=(const MistakeBook&) = delete;

    // Stores the entry and returns its id. Every operation throws MistakeBookError when the file cannot be
    // read or written.
    std::int64_t record(const MistakeEntry& entry);

    // The entries oldest first: of one pupil, or of every pupil.
    std::vector<MistakeEntry> entries(const std::optional<std::string>& pupil = std::nullopt) const;
    // The pupils with at least one entry, by name.
    std::vector<std::string> pupils() const;

    // Removes the entries of one pupil, or all of them; returns how many went.
    int clear(const std::optional<std::string>& pupil = std::nullopt);

private:
    MistakeBook(std::unique_ptr<SqliteDatabase> db, std::filesystem::path file);
    std::int64_t recordEntry(const MistakeEntry& entry);
    int clearEntries(const std::optional<std::string>& pupil);

    std::unique_ptr<SqliteDatabase> m_db;
    std::filesystem::path m_file; // empty for a book in memory
};

} // namespace pellumo::core
