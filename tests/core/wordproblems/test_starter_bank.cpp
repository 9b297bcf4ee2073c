// The starter bank shipped in data/: it must read cleanly and every template must be fillable
// from the shipped nouns of the first grade.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "BankTestSupport.h"
#include "core/wordproblems/BankText.h"

using namespace pellumo::core;

namespace {

class StarterBankTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto parsed = parseBankText(pellumo::test::readFile(pellumo::test::starterSource()));
        ASSERT_FALSE(parsed.error) << "line " << parsed.error->line << ": " << parsed.error->message;
        for (const auto& record : parsed.records)
            (record.isTemplate() ? templates : nouns).push_back(record);
    }

    // Nouns a first-grade template may draw for a category.
    int nounsFor(const std::string& category) const {
        int count = 0;
        for (const auto& noun : nouns) {
            if ((noun.grade == 1 || noun.grade == kAllGrades) &&
                (noun.category() == category || noun.category2() == category))
                ++count;
        }
        return count;
    }

    std::vector<BankRecord> templates;
    std::vector<BankRecord> nouns;
};

TEST_F(StarterBankTest, coversBothSemestersAndAllDifficultiesOfTheFirstGrade) {
    EXPECT_GE(templates.size(), 40u);
    std::map<std::pair<int, int>, int> perSemesterAndDifficulty;
    for (const auto& t : templates) {
        EXPECT_EQ(t.grade, 1) << t.text;
        ++perSemesterAndDifficulty[{t.semester, t.difficulty}];
    }
    for (int semester = 0; semester <= 1; ++semester) {
        for (int difficulty = 0; difficulty <= 2; ++difficulty)
            EXPECT_GE((perSemesterAndDifficulty[{semester, difficulty}]), 4) << semester << "/" << difficulty;
    }
    EXPECT_GE(nouns.size(), 80u);
    for (const auto& noun : nouns) {
        EXPECT_TRUE(noun.grade == 1 || noun.grade == kAllGrades) << noun.noun();
        EXPECT_FALSE(noun.unit().empty()) << noun.noun();
        EXPECT_FALSE(noun.category().empty()) << noun.noun();
    }
}

TEST_F(StarterBankTest, everyPlaceholderOfEveryTemplateCanBeFilled) {
    const std::regex placeholder("<(SZ|MC|DW)([0-9])>");
    for (const auto& t : templates) {
        std::set<int> nounIndexes;
        int numbers = 0;
        for (std::sregex_iterator it(t.text.begin(), t.text.end(), placeholder), end; it != end; ++it) {
            const int index = std::stoi((*it)[2]);
            EXPECT_GE(index, 1) << t.text;
            EXPECT_LE(index, 6) << t.text;
            if ((*it)[1] == "SZ")
                ++numbers;
            else
                nounIndexes.insert(index);
        }
        EXPECT_GE(numbers, 1) << t.text;
        for (int i = 1; i <= 6; ++i) {
            const auto& category = t.nounCategory(i);
            if (nounIndexes.count(i)) {
                ASSERT_FALSE(category.empty()) << "noun " << i << " of " << t.text;
                // Two or more nouns, so that worksheets vary.
                EXPECT_GE(nounsFor(category), 2) << category << " in " << t.text;
            } else {
                EXPECT_TRUE(category.empty()) << "unused category " << category << " in " << t.text;
            }
        }
        // Nothing else in angle brackets, which would show literally.
        const auto stripped = std::regex_replace(t.text, placeholder, "");
        EXPECT_EQ(stripped.find('<'), std::string::npos) << t.text;
    }
}

TEST_F(StarterBankTest, holdsNoDuplicates) {
    std::set<std::string> keys;
    for (const auto& record : templates)
        EXPECT_TRUE(keys.insert(duplicateKey(record)).second) << record.text;
    for (const auto& record : nouns)
        EXPECT_TRUE(keys.insert(duplicateKey(record)).second) << record.noun();
}

} // namespace
