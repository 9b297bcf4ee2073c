// The class corpus: real answer sheets filled in as the ground truth says. What each pupil
// wrote follows the sheet's answers (right, wrong or empty, in the item's own cells), and on the
// printed page the ink lands in exactly the cells written: read back through the ground truth's
// page-to-image transform, written digit cells read as written, ticked boxes are marked and
// every other cell is empty.

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <optional>

#include <opencv2/imgproc.hpp>

#include "GradingFixture.h"
#include "corpus/ClassCorpus.h"
#include "grading/BoxMark.h"
#include "grading/CellInk.h"

using namespace pellumo;

namespace {

class ClassCorpusTest : public ::testing::Test {
protected:
    // The application is created once per suite and only if none exists; argc and argv are static
    // because Qt keeps referring to them for the application's lifetime.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance())
            new QGuiApplication(argc, argv);
    }
};

// The sheet is loaded once on first use; the throw stops any test that needs it before the empty
// optional is dereferenced.
const grading::DigitSheet& digitSheet() {
    static const auto loaded = grading::DigitSheet::load(grading::DigitSheet::debianPath());
    if (!loaded)
        throw std::runtime_error("digits.png (opencv-doc) missing");
    return *loaded;
}

} // namespace

TEST_F(ClassCorpusTest, pupilsWriteTheAnswersRightWrongOrEmptyInTheirOwnCells) {
    for (const auto kind : {corpus::CorpusSheetKind::Sums, corpus::CorpusSheetKind::Comparisons,
                            corpus::CorpusSheetKind::Remainders, corpus::CorpusSheetKind::Decimals,
                            corpus::CorpusSheetKind::Fractions}) {
        std::string error;
        // Three sheets are expected here; when fewer come back, error carries the reason shown in
        // the assertion message.
        const auto sheets = corpus::classSheets(kind, 3, 11, error);
        ASSERT_EQ(sheets.size(), 3u) << error;
        EXPECT_NE(sheets[0].code, sheets[1].code);
        // A fixed seed makes the fill repeatable, and one generator runs on across all three
        // sheets, so each sheet depends on the sheets filled before it.
        std::mt19937 random(5);
        int empty = 0, wrong = 0, answers = 0;
        for (const corpus::PupilSheet& sheet : sheets) {
            EXPECT_EQ(sheet.variant, sheet.seat);
            // The two shares drive the empty and wrong answers that the bounds after the loop
            // count.
            const corpus::PupilTruth truth = corpus::fillSheet(sheet, {0.1, 0.2}, random);
            ASSERT_EQ(truth.answers.size(), sheet.items.size());
            // The seat is written as two digits, zero-padded: seat 7 gives "07" and seat 12 gives
            // "12".
            EXPECT_EQ(truth.written, (sheet.seat < 10 ? "0" : "") + std::to_string(sheet.seat));
            for (const corpus::WrittenAnswer& answer : truth.answers) {
                ++answers;
                // The cells' digits in order, or the ticked sign; the separator of the part a
                // written cell starts ("……" before the remainder, "." before the digits after the
                // point, "又" after the whole part, "/" before the denominator).
                std::string cells;
                const core::AnswerArea& area = sheet.layout.items[answer.item];
                ASSERT_EQ(answer.cells.size(), area.cells.size());
                std::optional<core::AnswerCellRole> part;
                for (std::size_t c = 0; c < area.cells.size(); ++c) {
                    using Role = core::AnswerCellRole;
                    const Role role = area.cells[c].role;
                    // A ticked sign box adds its printed sign and does not start a part, so it
                    // never causes a separator.
                    if (answer.cells[c] == "tick") {
                        cells += area.cells[c].sign;
                        continue;
                    }
                    if (answer.cells[c].empty())
                        continue;
                    // part remembers only written cells, so empty cells between parts add nothing;
                    // for example Whole "1", Numerator "2" and Denominator "5" build "1", then
                    // "1又2", then "1又2/5".
                    if (part && *part != role)
                        cells += role == Role::Remainder     ? "……"
                                 : role == Role::Decimal     ? "."
                                 : role == Role::Denominator ? "/"
                                 : *part == Role::Whole      ? "又"
                                                             : "";
                    part = role;
                    cells += answer.cells[c];
                }
                EXPECT_EQ(cells, answer.written);
                if (answer.written.empty())
                    ++empty;
                else if (answer.written != answer.expected)
                    ++wrong;
            }
        }
        // Shares of 10 % and 20 % over 120 answers (and a few the cells cannot hold left empty).
        EXPECT_GT(empty, 2);
        EXPECT_LT(empty, 30);
        EXPECT_GT(wrong, 8);
        EXPECT_LT(wrong, 45);
        EXPECT_EQ(answers, 120);
    }
}

TEST_F(ClassCorpusTest, theInkIsInTheCellsWrittenAndReadsAsWritten) {
    const auto reader = grading::testing::shippedReader();
    ASSERT_TRUE(reader);
    // The handwriting drawn onto the scanned pages comes from the digit sheet.
    const corpus::ScanCorpus scanCorpus(digitSheet());
    for (const auto kind : {corpus::CorpusSheetKind::Comparisons, corpus::CorpusSheetKind::Remainders}) {
        std::string error;
        const auto sheets = corpus::classSheets(kind, 1, 3, error, 16);
        ASSERT_EQ(sheets.size(), 1u) << error;
        std::mt19937 random(9);
        const corpus::PupilTruth truth = corpus::fillSheet(sheets[0], {0.15, 0.15}, random);
        for (const double dpi : {150.0, 300.0}) {
            const corpus::ScannedPage page =
                corpus::scanPage(scanCorpus, sheets[0], truth, 1, dpi, corpus::FaultRanges::none(), random);
            int digits = 0, readRight = 0;
            for (const corpus::WrittenAnswer& answer : truth.answers) {
                const core::AnswerArea& area = sheets[0].layout.items[answer.item];
                for (std::size_t c = 0; c < area.cells.size(); ++c) {
                    const cv::Mat cell = corpus::cutCell(page, area.cells[c].rect);
                    const std::string& written = answer.cells[c];
                    // A sign box must read Marked exactly when it was ticked, and Empty otherwise.
                    if (area.cells[c].role == core::AnswerCellRole::Sign) {
                        EXPECT_EQ(grading::readBoxMark(cell),
                                  written == "tick" ? grading::BoxMark::Marked : grading::BoxMark::Empty);
                    } else if (written.empty()) {
                        EXPECT_TRUE(grading::findCellInk(cell).empty())
                            << "item " << answer.item << " cell " << c;
                    } else {
                        ++digits;
                        // The comparison adds 1 when the best digit equals the cell's first
                        // character taken as a digit, and 0 otherwise.
                        readRight += reader->readDigit(cell).best() == written[0] - '0';
                    }
                }
            }
            // The seat number is written in the 学号 cells.
            for (std::size_t c = 0; c < sheets[0].layout.seat.size(); ++c) {
                ++digits;
                readRight += reader->readDigit(corpus::cutCell(page, sheets[0].layout.seat[c].rect)).best() ==
                             truth.written[c] - '0';
            }
            // Only the Remainders sheet must reach 90 % read right; with integer division, 25
            // digits need 22. Comparisons sheets still check their marks and empty cells above.
            if (kind == corpus::CorpusSheetKind::Remainders) {
                ASSERT_GT(digits, 10);
                EXPECT_GE(readRight, digits * 9 / 10) << dpi;
            }
        }
    }
}

TEST_F(ClassCorpusTest, theSameSeedMakesTheSameScan) {
    const corpus::ScanCorpus scanCorpus(digitSheet());
    std::string error;
    const auto sheets = corpus::classSheets(corpus::CorpusSheetKind::Sums, 1, 4, error, 12);
    ASSERT_EQ(sheets.size(), 1u) << error;
    // Each call builds its own generator, so both the fill and the phone-fault scan depend only on
    // the seed.
    const auto scan = [&](std::uint32_t seed) {
        std::mt19937 random(seed);
        const corpus::PupilTruth truth = corpus::fillSheet(sheets[0], {}, random);
        return corpus::scanPage(scanCorpus, sheets[0], truth, 1, 150, corpus::FaultRanges::phone(), random)
            .scan.encoded;
    };
    // The same seed must give identical encoded bytes, and a different seed must give different
    // ones.
    EXPECT_EQ(scan(1), scan(1));
    EXPECT_NE(scan(1), scan(2));
}
