// The mistake book: wrong answers land with their items, per pupil; clearing; a file that is not
// a mistake book is refused untouched; entries survive a process killed in the middle of writes;
// the re-practice sheet holds exactly the missed exercises; the report at the end of practice.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "core/generation/ProgramState.h"
#include "core/practice/MistakeBook.h"
#include "core/practice/PracticeReport.h"
#include "core/practice/RepracticeSheet.h"
#include "core/wordproblems/SqliteDatabase.h"

using namespace pellumo::core;

namespace {

// Sets only placement, text and answer; every other field keeps its default.
SheetItem item(AnswerPlacement placement, const char* text, const char* answer) {
    SheetItem i;
    i.placement = placement;
    i.text = text;
    i.answer = answer;
    return i;
}

// Fills operands and operators as well, so round trips through the book also cover those vector
// fields.
SheetItem verticalColumn() {
    SheetItem i = item(AnswerPlacement::VerticalForm, "37＋48＋9=", "94");
    i.formulaKind = 10;
    i.operands = {"37", "48", "9"};
    i.operators = {"＋", "＋"};
    return i;
}

// numbers holds 0.1 + 0.2, which has no short exact decimal form; because the later check compares
// the vectors with ==, the stored double must come back bit for bit.
SheetItem wordProblem() {
    SheetItem i = item(AnswerPlacement::WordProblem, "小明有3个苹果，又买了4个，现在有几个？", "7");
    i.formulaKind = kWordProblemKind;
    i.numbers = {3, 4, 0.1 + 0.2};
    i.formula = "a+b";
    i.unit = "个";
    return i;
}

// mistakeFor builds the entry, then answeredAt is overwritten with a fixed text so stored and
// expected entries can be compared whole.
MistakeEntry entry(const char* pupil, SheetItems items, const char* wrong, const char* when) {
    MistakeEntry e = mistakeFor(pupil, items, wrong);
    e.answeredAt = when;
    return e;
}

class TempFolder : public testing::Test {
protected:
    // mkdtemp replaces the XXXXXX with a unique name and creates the folder; the ASSERT stops the
    // test if that fails.
    void SetUp() override {
        char pattern[] = "/tmp/mistakebookXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    // The book lies in a subfolder no test creates, so MistakeBook::open must create missing
    // folders itself.
    std::filesystem::path file() const { return m_folder / "错题本" / "错题本.db"; }

    std::filesystem::path m_folder;
};

using MistakeBookFile = TempFolder;

// Three entries are recorded, the book is closed by leaving the scope, and the file is reopened.
// The entries must come back in recording order, including entry b with an empty item. An empty
// pupil name is stored as "默认". pupils() lists each pupil once, and an unknown pupil gives no
// entries.
TEST_F(MistakeBookFile, wrongAnswersLandWithTheirItemsPerPupilAndSurviveReopening) {
    const MistakeEntry a =
        entry("小明", {item(AnswerPlacement::AfterEquals, "17－9=", "8")}, "9", "2026-12-16 09:00:01");
    const MistakeEntry b = entry("", {verticalColumn(), item(AnswerPlacement::VerticalForm, "", "")}, "94",
                                 "2026-12-16 09:00:05");
    const MistakeEntry c = entry("小红", {wordProblem()}, "6", "2026-12-16 09:01:00");
    {
        MistakeBookOpenResult opened = MistakeBook::open(file());
        ASSERT_TRUE(opened.book) << opened.error;
        for (const MistakeEntry& e : {a, b, c})
            opened.book->record(e);
    }
    MistakeBookOpenResult reopened = MistakeBook::open(file());
    ASSERT_TRUE(reopened.book) << reopened.error;
    MistakeBook& book = *reopened.book;

    const std::vector<MistakeEntry> all = book.entries();
    ASSERT_EQ(all.size(), 3U);
    for (std::size_t i = 0; i < all.size(); ++i) {
        MistakeEntry expected = std::vector<MistakeEntry>{a, b, c}[i];
        // The book assigns ids, so the expected entry takes the stored id before the whole-entry
        // comparison.
        expected.id = all[i].id;
        EXPECT_EQ(all[i], expected) << i;
    }
    EXPECT_EQ(all[1].pupil, "默认"); // no name typed
    EXPECT_EQ(all[0].exercise, "17－9=");
    EXPECT_EQ(all[0].rightAnswer, "8");
    EXPECT_EQ(book.pupils(), (std::vector<std::string>{"小明", "小红", "默认"}));
    ASSERT_EQ(book.entries(std::string("小红")).size(), 1U);
    EXPECT_EQ(book.entries(std::string("小红"))[0].items[0].numbers, wordProblem().numbers);
    EXPECT_TRUE(book.entries(std::string("小刚")).empty());
}

TEST_F(MistakeBookFile, clearingOnePupilLeavesTheOthers) {
    MistakeBookOpenResult opened = MistakeBook::open(file());
    ASSERT_TRUE(opened.book);
    MistakeBook& book = *opened.book;
    for (const char* pupil : {"小明", "小红", "小明"})
        book.record(entry(pupil, {item(AnswerPlacement::AfterEquals, "1＋1=", "2")}, "3", "t"));
    // clear(pupil) returns how many entries it removed: the pupil recorded twice gives 2. clear()
    // with no argument removes the rest and returns 1, after which no pupil is listed.
    EXPECT_EQ(book.clear(std::string("小明")), 2);
    ASSERT_EQ(book.entries().size(), 1U);
    EXPECT_EQ(book.entries()[0].pupil, "小红");
    EXPECT_EQ(book.clear(), 1);
    EXPECT_TRUE(book.entries().empty());
    EXPECT_TRUE(book.pupils().empty());
}

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Two kinds of foreign file are tried: a plain text file and a valid SQLite database with an
// unrelated table. Each must be refused with a message that names 错题本 and contains none of
// SQLite's English wording. Its bytes must stay as they were, and no "-wal" write-ahead log may
// appear beside it.
TEST_F(MistakeBookFile, aFileThatIsNotAMistakeBookIsRefusedAndLeftAlone) {
    std::filesystem::create_directories(m_folder);
    const std::filesystem::path text = m_folder / "notes.db";
    {
        std::ofstream out(text, std::ios::binary);
        for (int i = 0; i < 20; ++i)
            out << "这不是数据库，只是一段文字。";
    }
    const std::filesystem::path foreign = m_folder / "other.db";
    {
        SqliteDatabase db(foreign, SqliteDatabase::Mode::ReadWriteCreate);
        db.exec("CREATE TABLE scores (name TEXT, score INTEGER); INSERT INTO scores VALUES ('a', 1)");
    }
    for (const std::filesystem::path& path : {text, foreign}) {
        SCOPED_TRACE(path.filename().string());
        const std::string before = bytesOf(path);
        MistakeBookOpenResult opened = MistakeBook::open(path);
        EXPECT_FALSE(opened.book);
        EXPECT_NE(opened.error.find("错题本"), std::string::npos) << opened.error;
        for (const char* english : {"file is not", "database", "error"})
            EXPECT_EQ(opened.error.find(english), std::string::npos) << opened.error;
        EXPECT_EQ(bytesOf(path), before);
        EXPECT_FALSE(std::filesystem::exists(path.string() + "-wal"));
    }
}

// A failure of an open book is told in the program's words, not SQLite's.
TEST_F(MistakeBookFile, failuresOfAnOpenBook_areToldInChinese) {
    // After one good record, a second connection drops both tables. Any later call on the first
    // book must then throw MistakeBookError; the catch ends at the first throw, so only that
    // call's message is checked. If nothing throws, ADD_FAILURE marks the test failed.
    MistakeBookOpenResult opened = MistakeBook::open(file());
    ASSERT_TRUE(opened.book) << opened.error;
    opened.book->record(
        entry("小明", {item(AnswerPlacement::AfterEquals, "1＋1=", "2")}, "3", "2026-01-01 08:00:00"));
    {
        // Another program takes the book's tables away.
        SqliteDatabase other(file(), SqliteDatabase::Mode::ReadWrite);
        other.exec("DROP TABLE mistake_items; DROP TABLE mistakes");
    }
    try {
        opened.book->record(
            entry("小明", {item(AnswerPlacement::AfterEquals, "2＋2=", "4")}, "5", "2026-01-01 08:01:00"));
        (void)opened.book->entries();
        opened.book->clear();
        ADD_FAILURE() << "the damaged book was used without a failure";
    } catch (const MistakeBookError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("错题本"), std::string::npos) << message;
        for (const char* english : {"no such table", "mistakes", "error"})
            EXPECT_EQ(message.find(english), std::string::npos) << message;
    }
}

// A child process records entries as fast as it can and reports each one that record() returned;
// the parent kills it without warning in the middle. Every reported entry is there, whole, and
// nothing half-written is.
TEST_F(MistakeBookFile, entriesSurviveAKillInTheMiddleOfWrites) {
    // The parent reads this many reports before sending SIGKILL, so the kill lands while the child
    // is still writing.
    constexpr int kReportedBeforeKill = 40;
    int pipeEnds[2];
    // The child writes one byte to the pipe each time record() returns, so every byte the parent
    // reads proves one finished record call.
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // Child branch: it exits with 2 if open fails and with 3 if the pipe write fails; otherwise it
    // loops until killed. Entry i carries wrong answer i, first item text "i＋1=" and second item
    // answer i, so the parent can check each entry by its position.
    if (child == 0) {
        close(pipeEnds[0]);
        MistakeBookOpenResult opened = MistakeBook::open(file());
        if (!opened.book)
            _exit(2);
        for (int i = 0;; ++i) {
            const std::string n = std::to_string(i);
            SheetItem first =
                item(AnswerPlacement::AfterEquals, (n + "＋1=").c_str(), std::to_string(i + 1).c_str());
            SheetItem second = verticalColumn();
            second.answer = n;
            opened.book->record(entry("小明", {first, second}, n.c_str(), "t"));
            const char done = 'x';
            if (write(pipeEnds[1], &done, 1) != 1)
                _exit(3);
        }
    }
    // The parent closes its write end so that read returns 0 once the killed child's end is
    // closed; otherwise the drain loop below would block.
    close(pipeEnds[1]);
    int reported = 0;
    char buffer = 0;
    while (reported < kReportedBeforeKill && read(pipeEnds[0], &buffer, 1) == 1)
        ++reported;
    kill(child, SIGKILL);
    // Entries reported after the count was reached, before the kill landed, are complete too.
    while (read(pipeEnds[0], &buffer, 1) == 1)
        ++reported;
    close(pipeEnds[0]);
    // waitpid reaps the child; WEXITSTATUS in the message shows code 2 or 3 if the child ended on
    // its own instead of being killed.
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself with " << WEXITSTATUS(status);

    // Reopening after the kill must succeed, and the entry count must be at least the number
    // reported.
    MistakeBookOpenResult reopened = MistakeBook::open(file());
    ASSERT_TRUE(reopened.book) << reopened.error;
    const std::vector<MistakeEntry> entries = reopened.book->entries();
    ASSERT_GE(static_cast<int>(entries.size()), reported);
    // At most the one entry whose commit had finished when the kill came before it was reported.
    EXPECT_LE(static_cast<int>(entries.size()), reported + 1);
    // Entries come back in recording order, so entry i must carry i's values and two whole items.
    // A gap or a half-written entry would break the index match.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string n = std::to_string(i);
        SCOPED_TRACE(n);
        EXPECT_EQ(entries[i].wrongAnswer, n);
        ASSERT_EQ(entries[i].items.size(), 2U);
        EXPECT_EQ(entries[i].items[0].text, n + "＋1=");
        EXPECT_EQ(entries[i].items[1].answer, n);
        EXPECT_EQ(entries[i].items[1].operands, verticalColumn().operands);
    }
    // The reopened book takes new entries.
    reopened.book->record(entry("小红", {item(AnswerPlacement::AfterEquals, "2＋2=", "4")}, "5", "t"));
    EXPECT_EQ(reopened.book->entries().size(), entries.size() + 1);
}

TEST(RepracticeSheet, holdsExactlyTheMissedExercisesEachOnceInTheOrderMissed) {
    const SheetItem a = item(AnswerPlacement::AfterEquals, "17－9=", "8");
    SheetItem b = item(AnswerPlacement::HiddenNumber, "x＋3=7", "4");
    b.formulaKind = 1;
    SheetItem c = item(AnswerPlacement::ComparisonSign, "45○54", "<");
    c.formulaKind = 9;
    const std::vector<MistakeEntry> missed{entry("小明", {a}, "9", "t"), entry("小明", {b}, "5", "t"),
                                           entry("小明", {a}, "7", "t"), entry("小明", {c}, ">", "t"),
                                           entry("小明", {wordProblem()}, "6", "t")};
    ProgramState state;
    state.worksheet.append("an old sheet");
    state.items.push_back(item(AnswerPlacement::AfterEquals, "old", "0"));

    // Five missed entries hold item a twice, so 4 distinct items remain, in the order first
    // missed; the return value is that count. The old worksheet text and old items are replaced,
    // not appended to.
    EXPECT_EQ(makeRepracticeSheet(state, missed, 2, 6), 4);
    EXPECT_EQ(state.items, (SheetItems{a, b, c, wordProblem()}));
    // The worksheet text holds the same exercises in the same order, two to a row, each once.
    const std::string& text = state.worksheet.text();
    EXPECT_EQ(text.find("old"), std::string::npos);
    // Each search starts after the previous match, which checks the order; a second search from
    // found + 1 catches a repeat. The word problem is expected with the prefix "1.".
    std::size_t at = 0;
    for (const std::string& shown : {std::string("17－9="), std::string("x＋3=7"), std::string("45○54"),
                                     std::string("1.") + wordProblem().text}) {
        const std::size_t found = text.find(shown, at);
        ASSERT_NE(found, std::string::npos) << shown;
        EXPECT_EQ(text.find(shown, found + 1), std::string::npos) << shown;
        at = found + shown.size();
    }
    // The first row, up to its CR LF, holds the first two exercises joined by two spaces.
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "17－9=  x＋3=7");
}

TEST(PracticeReport, showsTimeCountsRateAndEachMissedExerciseOnce) {
    const SheetItem a = item(AnswerPlacement::AfterEquals, "17－9=", "8");
    // 190 s is shown as 00:03:10; 10 right and 2 wrong give a total of 12 and 83.33%. Both entries
    // share item a, so it is listed once with its right answer. With no entries, one fixed line
    // replaces the list.
    const std::string report =
        practiceReport(190, 10, 2, {entry("小明", {a}, "9", "t"), entry("小明", {a}, "7", "t")});
    EXPECT_EQ(report, "练习时间:00:03:10\n总题数：12  答对次数：10  答错次数：2  正确率：83.33%\n\n"
                      "做错的题：\n17－9=  正确答案：8");
    EXPECT_EQ(practiceReport(5, 3, 0, {}),
              "练习时间:00:00:05\n总题数：3  答对次数：3  答错次数：0  正确率：100.00%\n\n没有做错的题。");
}

} // namespace
