// The digit reader on the held-out digits of the sheet (never seen in training), on empty
// printed boxes as a scan shows them, and with model files it must refuse.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "GradingFixture.h"
#include "grading/CellInk.h"

using namespace pellumo::grading;
using namespace pellumo::grading::testing;

namespace {

// Share of held-out digits read right, written as the sheet has them, and written into a
// printed box with its lines, uneven light and scanner noise.
double heldOutAccuracy(const DigitReader& reader, const CellLook* box) {
    // With no look given, each sample's own cell is read as it is; otherwise the digit is drawn
    // into a printed box and scanned.
    int right = 0, total = 0;
    for (const auto& samples : heldOutByDigit()) {
        for (const DigitSample& sample : samples) {
            cv::Mat cell = sample.cell;
            if (box) {
                CellLook look = *box;
                // The seed follows the running count, so each sample gets different noise while
                // every run stays the same.
                look.seed = uint32_t(total + 1);
                cell = printedBox(look);
                // Pen-like placement: off centre by up to 6 px, digit height 34–42 px.
                const double scale = 1.7 + 0.1 * (total % 5);
                writeDigit(cell, sample, cv::Point(6 + total % 7, 5 + (total / 7) % 7), scale);
                cell = scanned(cell, look);
            }
            right += reader.readDigit(cell).best() == sample.digit;
            ++total;
        }
    }
    // The sheet is expected to hold 1000 held-out digits; max avoids a division by zero when the
    // sheet is missing.
    EXPECT_EQ(total, 1000);
    return double(right) / std::max(total, 1);
}

} // namespace

TEST(DigitReader, heldOutDigitsAreReadAboveTheFloor) {
    const auto reader = shippedReader();
    ASSERT_TRUE(reader);
    const double accuracy = heldOutAccuracy(*reader, nullptr);
    // The accuracy goes into the test's recorded properties as well as the console.
    RecordProperty("heldOutAccuracy", std::to_string(accuracy));
    std::printf("held-out accuracy %.2f %%\n", 100 * accuracy);
    EXPECT_GE(accuracy, 0.965);
}

TEST(DigitReader, boxLinesLightAndNoiseDoNotDisturbTheReading) {
    const auto reader = shippedReader();
    ASSERT_TRUE(reader);
    // The scanned look has paper 230, light falling off by 50 grey levels and noise 8, so the
    // floor is 95 % rather than the clean 96.5 %.
    const CellLook scanned{.side = 60, .line = 3, .paper = 230, .light = 50, .noise = 8};
    const double accuracy = heldOutAccuracy(*reader, &scanned);
    std::printf("held-out accuracy in scanned boxes %.2f %%\n", 100 * accuracy);
    EXPECT_GE(accuracy, 0.95);
}

TEST(DigitReader, emptyCellsAreEmpty) {
    const auto reader = shippedReader();
    ASSERT_TRUE(reader);
    const CellLook looks[] = {
        {},                                                 // clean box
        {.side = 40, .line = 1, .paper = 250},              // small box, thin lines
        {.side = 90, .line = 4, .paper = 200, .light = 60}, // grey paper, strong shadow
        {.side = 60, .line = 2, .paper = 235, .noise = 12}, // noisy scan
        {.side = 60, .line = 3, .paper = 220, .light = 30, .noise = 8, .seed = 7},
    };
    // Each look is checked three ways: a single cell, a box three sides wide read for several
    // digits, and the ink finder.
    for (const CellLook& look : looks) {
        const cv::Mat cell = emptyCell(look);
        EXPECT_TRUE(reader->readDigit(cell).empty) << "box " << look.side << " line " << look.line;
        EXPECT_TRUE(reader->readDigits(emptyCell(look, look.side * 3)).empty()) << "wide box " << look.side;
        EXPECT_TRUE(findCellInk(cell).empty());
    }
    // A cell without box lines, and one too small to hold anything.
    EXPECT_TRUE(reader->readDigit(cv::Mat(50, 50, CV_8U, cv::Scalar(240))).empty);
    EXPECT_TRUE(reader->readDigit(cv::Mat(3, 3, CV_8U, cv::Scalar(0))).empty);
}

TEST(DigitReader, colourAndSixteenBitCellsAreReadAsGrey) {
    const auto reader = shippedReader();
    ASSERT_TRUE(reader);
    const DigitSample sample = heldOutByDigit()[3].front();
    // The grey reading is the reference; the colour copy repeats the grey in all three channels,
    // and 257 stretches 255 to 65535, so the 16-bit copy spans the same range.
    const int expected = reader->readDigit(sample.cell).best();
    cv::Mat colour, deep;
    cv::cvtColor(sample.cell, colour, cv::COLOR_GRAY2BGR);
    sample.cell.convertTo(deep, CV_16U, 257);
    EXPECT_EQ(reader->readDigit(colour).best(), expected);
    EXPECT_EQ(reader->readDigit(deep).best(), expected);
}

TEST(DigitModel, missingOrForeignFilesAreRefusedWithAReason) {
    // Four bad files are tried: one missing, one declaring another format, one with the right
    // format but only a temperature, and plain text under a gzip name.
    const auto dir = std::filesystem::temp_directory_path() / "pellumo_digit_model_test";
    std::filesystem::create_directories(dir);
    const auto foreign = dir / "foreign.yml";
    std::ofstream(foreign) << "%YAML:1.0\n---\nformat: something else\n";
    const auto truncated = dir / "truncated.yml";
    std::ofstream(truncated) << "%YAML:1.0\n---\nformat: \"pellumo digit model 1\"\ntemperature: 1.0\n";
    const auto garbage = dir / "garbage.yml.gz";
    std::ofstream(garbage) << "not a model at all";
    for (const auto& path : {dir / "missing.yml.gz", foreign, truncated, garbage}) {
        std::string error;
        EXPECT_FALSE(DigitModel::load(path, &error)) << path;
        // Every refusal must give a reason containing the fixed phrase checked here.
        EXPECT_NE(error.find("数字识别模型"), std::string::npos) << path << ": " << error;
    }
    std::filesystem::remove_all(dir);
}

TEST(DigitModel, aSavedModelReadsTheSame) {
    const auto model = DigitModel::load(shippedModel());
    ASSERT_TRUE(model);
    const auto copy = std::filesystem::temp_directory_path() / "pellumo_digit_model_copy.yml.gz";
    // The model is saved and loaded again, then both readers must give the same shares, to within
    // 1e-6, on the first sample of each digit.
    ASSERT_TRUE(model->save(copy));
    const auto again = DigitModel::load(copy);
    // The copy is removed before the assertion, so a failed load still leaves no file behind.
    std::filesystem::remove(copy);
    ASSERT_TRUE(again);
    const DigitReader first(*model), second(*again);
    for (const auto& samples : heldOutByDigit()) {
        const DigitReading a = first.readDigit(samples.front().cell),
                           b = second.readDigit(samples.front().cell);
        for (int digit = 0; digit < 10; ++digit)
            EXPECT_NEAR(a.shares[size_t(digit)], b.shares[size_t(digit)], 1e-6);
    }
}
