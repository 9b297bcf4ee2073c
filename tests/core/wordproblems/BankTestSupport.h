/*
 * A TempDir makes a randomly named folder under the system temp folder and removes it on
 * destruction, even after tests have taken its write bits away. readFile and writeFile copy whole
 * files as raw bytes, so tests can compare a bank before and after. templateRecord puts up to two
 * nouns into makeTemplate's six slots. makeFirstVersionBank writes an old-layout SQLite bank
 * directly with SQL, bypassing the bank's own code.
 */
#pragma once
// Helpers shared by the word-problem tests: a temporary folder, whole-file reads, and small banks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "core/wordproblems/QuestionBank.h"
#include "core/wordproblems/SqliteDatabase.h"

namespace pellumo::test {

class TempDir {
public:
    TempDir() {
        std::random_device device;
        // A random number in the name keeps folders from concurrent runs apart.
        m_path = std::filesystem::temp_directory_path() / ("pellumo-words-" + std::to_string(device()));
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        // Uses the error_code overloads so the destructor never throws. Owner rwx is restored on
        // the top folder first, so remove_all can enter it after a test has made it read-only.
        std::error_code ec;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    // Copying is deleted because two copies would each remove the same folder.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

inline void writeFile(const std::filesystem::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary);
    out << content;
}

inline std::filesystem::path starterSource() {
    return std::filesystem::path(PELLUMO_SOURCE_DATA) / "starter_bank.txt";
}

inline core::BankRecord templateRecord(int grade, int semester, int difficulty, int operation,
                                       const std::string& category, const std::string& text,
                                       const std::string& noun1 = "", const std::string& noun2 = "") {
    // The nouns fill the first two of the six slots; the other four stay empty.
    return core::BankRecord::makeTemplate(grade, semester, difficulty, operation, category,
                                          {noun1, noun2, "", "", "", ""}, text);
}

// A bank file as the first version of the program wrote it: thirteen fields, no 算式, holding
// a noun and a template.
inline void makeFirstVersionBank(const std::filesystem::path& file) {
    core::SqliteDatabase db(file, core::SqliteDatabase::Mode::ReadWriteCreate);
    db.exec(
        "CREATE TABLE bank_records (seq INTEGER PRIMARY KEY AUTOINCREMENT, "
        "标识 INTEGER NOT NULL DEFAULT 0, 年级 INTEGER NOT NULL DEFAULT 0, 运算 INTEGER NOT NULL DEFAULT 0, "
        "难度 INTEGER NOT NULL DEFAULT 0, 类1 TEXT NOT NULL DEFAULT '', 类2 TEXT NOT NULL DEFAULT '', "
        "类3 TEXT NOT NULL DEFAULT '', 类4 TEXT NOT NULL DEFAULT '', 类5 TEXT NOT NULL DEFAULT '', "
        "类6 TEXT NOT NULL DEFAULT '', 类7 TEXT NOT NULL DEFAULT '', 文本 TEXT NOT NULL DEFAULT '', "
        "册 INTEGER NOT NULL DEFAULT 0)");
    // Stamps the file's header so the bank recognises it; user_version 1 marks the first layout.
    db.exec("PRAGMA application_id = 1346718786; PRAGMA user_version = 1");
    // Two rows: one with 标识 2 filling 类1 to 类3, and one with 标识 1 keeping its template in 文本 with
    // 册 1. Neither row has a formula column.
    db.exec("INSERT INTO bank_records (标识, 年级, 类1, 类2, 类3) VALUES (2, 7, '苹果', '个', '水果')");
    db.exec("INSERT INTO bank_records (标识, 年级, 类1, 类2, 文本, 册) "
            "VALUES (1, 1, '一共', '水果', '树上有<SZ1><DW1><MC1>,又结了<SZ2><DW1>?', 1)");
}

} // namespace pellumo::test
