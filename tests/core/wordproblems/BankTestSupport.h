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

namespace pellumo::test {

class TempDir {
public:
    TempDir() {
        std::random_device device;
        m_path = std::filesystem::temp_directory_path() / ("pellumo-words-" + std::to_string(device()));
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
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
    return core::BankRecord::makeTemplate(grade, semester, difficulty, operation, category,
                                          {noun1, noun2, "", "", "", ""}, text);
}

} // namespace pellumo::test
