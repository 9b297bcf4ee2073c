// The teacher's corrections refine the reader: a digit the model could not read (or read wrong),
// once confirmed in the review, is read as confirmed when the same writing comes again (another
// scan of it, a little moved, other noise); other digits read as before. The confirmed cells
// survive in the corrections folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "GradingFixture.h"
#include "grading/CorrectedDigits.h"
#include "grading/PageGrader.h"

using namespace pellumo::grading;
using namespace pellumo::grading::testing;

namespace {

cv::Mat cellWith(const DigitSample& sample, cv::Point at, double scale, std::uint32_t noiseSeed) {
    CellLook look;
    look.noise = 6;
    look.seed = noiseSeed;
    cv::Mat box = printedBox(look);
    writeDigit(box, sample, at, scale);
    return scanned(box, look);
}

class TempFolder {
public:
    TempFolder()
        : m_path(std::filesystem::temp_directory_path() /
                 ("pellumo-corrections-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)))) {
        std::filesystem::remove_all(m_path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

TEST(CorrectedDigits, aConfirmedDigitChangesTheVerdictOfTheSameWritingLater) {
    auto reader = shippedReader();
    ASSERT_TRUE(reader);
    const auto byDigit = heldOutByDigit();
    // Held-out writings the model does not judge right on its own.
    std::vector<const DigitSample*> hard;
    for (const auto& samples : byDigit)
        for (const DigitSample& sample : samples)
            if (hard.size() < 5 && checkAnswer({reader->readDigit(cellWith(sample, {12, 10}, 2.0, 1))},
                                               std::to_string(sample.digit))
                                           .verdict != Verdict::Right)
                hard.push_back(&sample);
    ASSERT_EQ(hard.size(), 5u) << "the model judges every held-out digit right";

    // Well-read writings of every digit, to see that the corrections leave them alone.
    std::vector<std::pair<cv::Mat, DigitShares>> others;
    for (const auto& samples : byDigit) {
        const cv::Mat cell = cellWith(samples.back(), {10, 12}, 2.0, 3);
        others.emplace_back(cell, reader->readDigit(cell).shares);
    }

    TempFolder folder;
    {
        CorrectedDigits kept;
        for (const DigitSample* sample : hard)
            ASSERT_TRUE(kept.keep(folder.path(), cellWith(*sample, {12, 10}, 2.0, 1), sample->digit));
        EXPECT_FALSE(kept.keep(folder.path(), emptyCell(CellLook{}), 3)); // no ink, nothing kept
    }
    const auto corrections = std::make_shared<const CorrectedDigits>(CorrectedDigits::load(folder.path()));
    ASSERT_EQ(corrections->size(), hard.size());
    reader->useCorrections(corrections);

    for (const DigitSample* sample : hard) {
        // The same writing scanned again: moved a pixel, another noise.
        const DigitReading again = reader->readDigit(cellWith(*sample, {13, 9}, 2.0, 7));
        EXPECT_EQ(again.best(), sample->digit);
        EXPECT_EQ(checkAnswer({again}, std::to_string(sample->digit)).verdict, Verdict::Right)
            << "digit " << sample->digit << " row " << sample->row << " column " << sample->column;
    }
    for (const auto& [cell, shares] : others)
        EXPECT_EQ(reader->readDigit(cell).shares, shares);
}

// The cells of a decided answer pair with the digits confirmed, the written cells in order;
// a count that does not match gives nothing rather than a digit in the wrong cell.
TEST(CorrectedDigits, confirmedDigitsPairWithTheWrittenCells) {
    const auto byDigit = heldOutByDigit();
    CellLook look;
    cv::Mat page(80, 3 * look.side + 20, CV_8U, cv::Scalar(look.paper));
    GradedAnswer answer;
    for (int c = 0; c < 3; ++c) {
        const cv::Rect rect(10 + c * look.side, 10, look.side, look.side);
        printedBox(look).copyTo(page(rect));
        answer.digitCells.push_back(rect);
    }
    cv::Mat first = page(answer.digitCells[0]), third = page(answer.digitCells[2]);
    writeDigit(first, byDigit[3].front(), {12, 10}, 2.0);
    writeDigit(third, byDigit[7].front(), {12, 10}, 2.0);

    const auto pairs = confirmedDigits(page, answer, "3……7");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].second, 3);
    EXPECT_EQ(pairs[1].second, 7);
    EXPECT_EQ(pairs[1].first.size(), answer.digitCells[2].size());
    EXPECT_TRUE(confirmedDigits(page, answer, "374").empty());
    EXPECT_TRUE(confirmedDigits(page, answer, "3").empty());
}

} // namespace
