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
#include "corpus/ClassCorpus.h"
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
            // The digit reader sometimes takes a 学号 digit for another one (a 7 for a 9): counted
            // and reported, the teacher corrects it in the window's pages table.
            if (page.code.page == 1 && page.seat.value_or(seat) != seat)
                std::printf("学号 %s read as %s\n", seat, page.seat->c_str());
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

// Class sets of decimals and of fractions, filled in by the corpus (digits before and after the
// printed point; numerators, denominators and whole parts) and graded through their codes: the
// corpus writes nearly every answer, the grader reads them all, and its verdicts are the truth
// or 待确认. The 学号 is read right or left for the teacher, never read as another pupil's.
TEST_F(SheetGrading, decimalsAndFractions_filledByTheCorpus_gradedByTheirCodes) {
    SheetKeys keys;
    for (const auto kind : {corpus::CorpusSheetKind::Decimals, corpus::CorpusSheetKind::Fractions}) {
        std::string error;
        const std::vector<corpus::PupilSheet> sheets = corpus::classSheets(kind, 2, 31, error, 20);
        ASSERT_EQ(sheets.size(), 2u) << error;
        std::mt19937 random(5);
        int written = 0, decided = 0, misjudged = 0, answers = 0;
        for (const corpus::PupilSheet& sheet : sheets) {
            const corpus::PupilTruth truth = corpus::fillSheet(sheet, {}, random);
            for (const corpus::WrittenAnswer& answer : truth.answers)
                written += !answer.written.empty();
            for (int p = 1; p <= sheet.layout.pageCount; ++p) {
                const corpus::ScannedPage scan =
                    corpus::scanPage(*corpus, sheet, truth, p, 200, corpus::FaultRanges::scanner(), random);
                const ScannedPage page = gradePicture(scan.scan.image, keys.source(), *reader);
                ASSERT_TRUE(page.found) << page.problem;
                if (p == 1) {
                    EXPECT_EQ(page.seat.value_or(truth.written), truth.written);
                }
                for (const GradedAnswer& graded : page.answers) {
                    const corpus::WrittenAnswer& answer = truth.answers.at(size_t(graded.item - 1));
                    ++answers;
                    if (graded.verdict == Verdict::Unsure)
                        continue;
                    ++decided;
                    if (graded.verdict != truthOf(answer.written, answer.expected)) {
                        ++misjudged;
                        std::printf("misjudged: %s wrote \"%s\" expected %s read %s judged %s\n",
                                    graded.exercise.c_str(), answer.written.c_str(), answer.expected.c_str(),
                                    graded.read.c_str(), verdictName(graded.verdict));
                    }
                }
            }
        }
        std::printf("%d answers, %d written, %d decided, %d misjudged\n", answers, written, decided,
                    misjudged);
        EXPECT_EQ(answers, 40);
        EXPECT_GE(written, 30); // the corpus fills them (5 % left empty, a few may not fit)
        EXPECT_GE(decided * 10, answers * 6);
        EXPECT_LE(misjudged * 20, decided);
    }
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
    std::vector<std::string> named;
    for (const PupilResult& pupil : pupils)
        if (!pupil.seat.empty() && !pupil.wrongItems().empty())
            named.push_back(mistakeBookPupil(pupil));
    std::sort(named.begin(), named.end());
    EXPECT_EQ(book->pupils(), named);
    for (const std::string& name : named)
        EXPECT_TRUE(name == "31 赵六" || name == "学号08") << name;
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
    const QJsonValue firstSeat = pages[1].toObject()[QStringLiteral("seat")];
    EXPECT_TRUE(firstSeat.isNull() || firstSeat.toString() == QStringLiteral("03"));
    EXPECT_FALSE(pages[2].toObject()[QStringLiteral("found")].toBool());
    EXPECT_TRUE(pages[2].toObject()[QStringLiteral("code")].isNull());

    // A 学号 is either read as written or left unread (never another pupil's), and a pupil read
    // gets the roster's name.
    const std::map<QString, QString> roster{{QStringLiteral("03"), QStringLiteral("张三")},
                                            {QStringLiteral("12"), QStringLiteral("王五")}};
    const QJsonArray pupils = root[QStringLiteral("pupils")].toArray();
    ASSERT_EQ(pupils.size(), 2);
    std::vector<std::pair<std::string, int>> scores; // "seat,name," and the score
    int seatsRead = 0;
    for (const auto& entry : pupils) {
        const QJsonObject pupil = entry.toObject();
        const QJsonValue seat = pupil[QStringLiteral("seat")];
        const QString name = pupil[QStringLiteral("name")].toString();
        if (seat.isNull()) {
            EXPECT_TRUE(name.isEmpty());
        } else {
            ++seatsRead;
            const auto listed = roster.find(seat.toString());
            EXPECT_EQ(name, listed == roster.end() ? QString() : listed->second);
        }
        int right = 0;
        const QJsonArray answers = pupil[QStringLiteral("answers")].toArray();
        EXPECT_EQ(answers.size(), 20);
        for (const auto& value : answers) {
            const QJsonObject answer = value.toObject();
            const QString verdict = answer[QStringLiteral("verdict")].toString();
            EXPECT_TRUE(verdict == QStringLiteral("right") || verdict == QStringLiteral("wrong") ||
                        verdict == QStringLiteral("empty") || verdict == QStringLiteral("unsure"));
            right += verdict == QStringLiteral("right");
            EXPECT_FALSE(answer[QStringLiteral("expected")].toString().isEmpty());
        }
        EXPECT_EQ(pupil[QStringLiteral("score")].toInt(), right);
        scores.push_back({seat.toString().toStdString() + "," + name.toStdString() + ",", right});
    }
    EXPECT_GE(seatsRead, 1);
    EXPECT_NE(told.find("名单第 3 行没有学号（李四）"), std::string::npos) << told;

    ASSERT_EQ(run(cli + " --format csv -o " + (folder / "结果.csv").string() + " 2>/dev/null"), 0);
    const std::string csv = readFile(folder / "结果.csv");
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBF学号,姓名,得分", 0), 0u);
    for (const auto& [who, right] : scores)
        EXPECT_NE(csv.find("\r\n" + who + std::to_string(right) + ",20,"), std::string::npos) << who << "\n"
                                                                                              << csv;
    EXPECT_NE(csv.find("题型,答题数,错误数,错误率"), std::string::npos);
    EXPECT_NE(csv.find("比大小,"), std::string::npos);

    ASSERT_EQ(run(cli + " --format pdf -o " + (folder / "批改.pdf").string() + " 2>/dev/null"), 0);
    ASSERT_EQ(run("pdftotext " + (folder / "批改.pdf").string() + " " + (folder / "批改.txt").string()), 0);
    const std::string text = readFile(folder / "批改.txt");
    for (const auto& [who, right] : scores)
        EXPECT_NE(text.find("得分 " + std::to_string(right) + "/20"), std::string::npos) << text;
    for (const auto& [seat, name] : roster) {
        if (csv.find("\r\n" + seat.toStdString() + ",") != std::string::npos) {
            EXPECT_NE(text.find("学号 " + seat.toStdString() + " " + name.toStdString()), std::string::npos)
                << text;
        }
    }
    std::filesystem::remove_all(folder);
}

} // namespace
