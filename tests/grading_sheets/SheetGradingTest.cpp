// Real answer sheets graded end to end: a sheet made from its code, laid out and painted as it
// is printed, filled in by the test corpus with mostly right answers, some wrong and some left
// empty, scanned with a scanner's faults; then graded through the keys the code gives, by the
// library and by `pellumo-cli grade` (JSON, CSV and the marked PDF read back, a roster with a
// row that has no 学号).

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <random>

#include "FilledAnswerSheet.h"
#include "core/generation/HeadlessHost.h"
#include "core/generation/RecipeRun.h"
#include "core/practice/MistakeBook.h"
#include "core/sheet/AnswerSheetLayout.h"
#include "core/sheet/SheetCode.h"
#include "corpus/ScanCorpus.h"
#include "grading/DigitSheet.h"
#include "grading/GradeResults.h"
#include "grading/GradeRun.h"
#include "grading/keys/SheetKeys.h"

using namespace pellumo;
using namespace pellumo::grading;
using namespace pellumo::grading::testing;

namespace {

class SheetGrading : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance())
            application = new QGuiApplication(argc, argv);
    }
    static inline QGuiApplication* application = nullptr;

    void SetUp() override {
        std::string error;
        reader =
            DigitReader::load(std::filesystem::path(PELLUMO_SOURCE_DATA) / DigitModel::kFileName, &error);
        sheet = DigitSheet::load(DigitSheet::debianPath());
        ASSERT_TRUE(reader && sheet) << error;
        corpus.emplace(*sheet);
    }

    FilledSheet filledSheet(std::uint64_t seed, int formulaKind, const std::string& seat) {
        return filledAnswerSheet(*corpus, seed, formulaKind, seat);
    }

    std::optional<DigitReader> reader;
    std::optional<DigitSheet> sheet;
    std::optional<corpus::ScanCorpus> corpus;
};

Verdict truthOf(const std::string& written, const std::string& expected) {
    return written.empty() ? Verdict::Empty : written == expected ? Verdict::Right : Verdict::Wrong;
}

TEST_F(SheetGrading, printedSheets_gradedByTheirCodes_verdictsAreTheTruthOrUnsure) {
    SheetKeys keys;
    int decided = 0, misjudged = 0, answers = 0;
    for (const auto& [seed, kind, seat] : {std::tuple{101u, 0, "07"}, std::tuple{102u, 9, "23"}}) {
        const FilledSheet filled = filledSheet(seed, kind, seat);
        std::vector<GradedAnswer> graded;
        for (const cv::Mat& scan : filled.scans) {
            const ScannedPage page = gradePicture(scan, keys.source(), *reader);
            ASSERT_TRUE(page.found) << page.problem;
            EXPECT_EQ(page.code.code, filled.code);
            if (page.code.page == 1) {
                EXPECT_EQ(page.seat.value_or(seat), seat);
            }
            graded.insert(graded.end(), page.answers.begin(), page.answers.end());
        }
        ASSERT_EQ(graded.size(), filled.written.size());
        for (size_t i = 0; i < graded.size(); ++i) {
            const Verdict truth = truthOf(filled.written[i], graded[i].expected);
            ++answers;
            if (graded[i].verdict == Verdict::Unsure)
                continue;
            ++decided;
            if (graded[i].verdict != truth) {
                ++misjudged;
                std::printf("misjudged: item %d %s wrote \"%s\" expected %s read %s judged %s\n",
                            graded[i].item, graded[i].exercise.c_str(), filled.written[i].c_str(),
                            graded[i].expected.c_str(), graded[i].read.c_str(),
                            verdictName(graded[i].verdict));
            }
            EXPECT_FALSE(truth == Verdict::Empty && graded[i].verdict != Verdict::Empty)
                << "item " << graded[i].item;
        }
    }
    std::printf("%d answers, %d decided, %d misjudged\n", answers, decided, misjudged);
    EXPECT_GE(decided, answers * 8 / 10);
    // The digit reader is now and then sure of a wrong digit (an open 4 taken for a 6): bounded
    // here, measured on the whole corpus by the benchmark.
    EXPECT_LE(misjudged * 20, decided);
}

// Each pupil's wrong and empty answers go into the mistake book under the pupil's own name, with
// the exercise's item as the code makes it, so that 错题重练 builds that pupil's sheet; a page
// whose 学号 was not read records nothing.
TEST_F(SheetGrading, mistakes_recordedPerPupil_withTheSheetsItems) {
    SheetKeys keys;
    std::vector<ScannedPage> pages;
    for (const auto& [seed, seat] : {std::pair{401u, "08"}, std::pair{402u, "31"}})
        pages.push_back(gradePicture(filledSheet(seed, 0, seat).scans[0], keys.source(), *reader));
    pages.push_back(pages[0]);
    pages.back().seat.reset();
    pages.back().code.page = 1;
    Roster roster = parseRoster("学号,姓名\n31,赵六\n");
    const std::vector<PupilResult> pupils = collectPupils(pages, roster);
    const auto book = core::MistakeBook::inMemory();
    const int recorded = recordMistakes(*book, pupils, pages, keys);

    int expected = 0;
    for (const PupilResult& pupil : pupils) {
        if (pupil.seat.empty())
            continue;
        const auto entries = book->entries(mistakeBookPupil(pupil));
        ASSERT_EQ(entries.size(), pupil.wrongItems().size()) << mistakeBookPupil(pupil);
        expected += int(entries.size());
        const core::SheetItems& items = *keys.items(pages[pupil.pages[0]].code.code);
        for (size_t i = 0; i < entries.size(); ++i) {
            ASSERT_EQ(entries[i].items.size(), 1u);
            EXPECT_EQ(entries[i].items[0], items[size_t(pupil.wrongItems()[i] - 1)]);
        }
    }
    EXPECT_EQ(recorded, expected);
    EXPECT_GT(recorded, 0);
    const auto names = book->pupils();
    EXPECT_EQ(names.size(), 2u);
    EXPECT_NE(std::find(names.begin(), names.end(), "31 赵六"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "学号" + pages[0].seat.value_or("?")), names.end());
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int run(const std::string& command) {
    return std::system(command.c_str());
}

TEST_F(SheetGrading, cliGrade_writesJsonCsvAndMarkedPdf_withTheRosterNames) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pellumo_cli_grade";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const FilledSheet first = filledSheet(201, 0, "03"), second = filledSheet(202, 9, "12");
    // The second pupil's page before the first's, and a page that is no answer sheet.
    cv::imwrite((folder / "1.png").string(), second.scans[0]);
    cv::imwrite((folder / "2.jpg").string(), first.scans[0]);
    cv::Mat noSheet(800, 600, CV_8U, cv::Scalar(240));
    cv::putText(noSheet, "no code here", cv::Point(50, 300), cv::FONT_HERSHEY_SIMPLEX, 2, cv::Scalar(20), 3);
    cv::imwrite((folder / "3.png").string(), noSheet);
    std::ofstream(folder / "名单.csv") << "\xEF\xBB\xBF学号,姓名\n3,张三\n,李四\n12,王五\n";
    const std::string cli = std::string(PELLUMO_CLI) + " grade " + (folder / "1.png").string() + " " +
                            (folder / "2.jpg").string() + " " + (folder / "3.png").string() + " --roster " +
                            (folder / "名单.csv").string();
    ASSERT_EQ(run(cli + " --format json -o " + (folder / "结果.json").string() + " 2>" +
                  (folder / "err.txt").string()),
              0);
    const std::string told = readFile(folder / "err.txt");
    EXPECT_NE(told.find("名单第 3 行没有学号（李四）"), std::string::npos) << told;
    EXPECT_NE(told.find("没有找到答题卡的二维码"), std::string::npos) << told;

    const QJsonObject root =
        QJsonDocument::fromJson(QByteArray::fromStdString(readFile(folder / "结果.json"))).object();
    const QJsonArray pages = root[QStringLiteral("pages")].toArray();
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[0].toObject()[QStringLiteral("code")].toString().toStdString(), second.code);
    EXPECT_EQ(pages[1].toObject()[QStringLiteral("seat")].toString(), QStringLiteral("03"));
    EXPECT_FALSE(pages[2].toObject()[QStringLiteral("found")].toBool());
    EXPECT_TRUE(pages[2].toObject()[QStringLiteral("code")].isNull());
    const QJsonArray pupils = root[QStringLiteral("pupils")].toArray();
    ASSERT_EQ(pupils.size(), 2);
    const QJsonObject three = pupils[0].toObject();
    EXPECT_EQ(three[QStringLiteral("seat")].toString(), QStringLiteral("03"));
    EXPECT_EQ(three[QStringLiteral("name")].toString(), QStringLiteral("张三"));
    EXPECT_EQ(pupils[1].toObject()[QStringLiteral("name")].toString(), QStringLiteral("王五"));
    int right = 0;
    const QJsonArray answers = three[QStringLiteral("answers")].toArray();
    EXPECT_EQ(answers.size(), int(first.written.size()));
    for (const auto& value : answers) {
        const QJsonObject answer = value.toObject();
        const QString verdict = answer[QStringLiteral("verdict")].toString();
        EXPECT_TRUE(verdict == QStringLiteral("right") || verdict == QStringLiteral("wrong") ||
                    verdict == QStringLiteral("empty") || verdict == QStringLiteral("unsure"));
        right += verdict == QStringLiteral("right");
        EXPECT_FALSE(answer[QStringLiteral("expected")].toString().isEmpty());
    }
    EXPECT_EQ(three[QStringLiteral("score")].toInt(), right);

    ASSERT_EQ(run(cli + " --format csv -o " + (folder / "结果.csv").string() + " 2>/dev/null"), 0);
    const std::string csv = readFile(folder / "结果.csv");
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBF学号,姓名,得分", 0), 0u);
    EXPECT_NE(csv.find("\r\n03,张三," + std::to_string(right) + "," + std::to_string(first.written.size())),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("题型,答题数,错误数,错误率"), std::string::npos);
    EXPECT_NE(csv.find("比大小,"), std::string::npos);

    ASSERT_EQ(run(cli + " --format pdf -o " + (folder / "批改.pdf").string() + " 2>/dev/null"), 0);
    ASSERT_EQ(run("pdftotext " + (folder / "批改.pdf").string() + " " + (folder / "批改.txt").string()), 0);
    const std::string text = readFile(folder / "批改.txt");
    EXPECT_NE(text.find("张三 得分 " + std::to_string(right) + "/" + std::to_string(first.written.size())),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("学号 12 王五"), std::string::npos) << text;
    std::filesystem::remove_all(folder);
}

} // namespace
