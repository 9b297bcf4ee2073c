#pragma once
// Shared pieces of the grading tests: the shipped digit reader, the held-out digits, and
// cells drawn the way a scanned answer sheet shows them (printed box, paper, light, noise).

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "grading/AnswerCheck.h"
#include "grading/DigitReader.h"
#include "grading/DigitSheet.h"

namespace pellumo::grading::testing {

inline std::filesystem::path shippedModel() {
    return std::filesystem::path(PELLUMO_SOURCE_DATA) / DigitModel::kFileName;
}

// The reader of the shipped model; fails the test when it cannot be loaded.
inline std::optional<DigitReader> shippedReader() {
    std::string error;
    auto reader = DigitReader::load(shippedModel(), &error);
    EXPECT_TRUE(reader) << error;
    return reader;
}

// The held-out digits of the sheet, by digit; fails the test when the sheet is missing
// (scripts/setup.sh --tests installs it with opencv-doc).
inline std::vector<std::vector<DigitSample>> heldOutByDigit() {
    const auto sheet = DigitSheet::load(DigitSheet::debianPath());
    EXPECT_TRUE(sheet) << "digits.png (opencv-doc) missing: " << DigitSheet::debianPath();
    std::vector<std::vector<DigitSample>> byDigit(10);
    if (sheet) {
        for (DigitSample& sample : sheet->samples(DigitSplit::HeldOut))
            byDigit[size_t(sample.digit)].push_back(std::move(sample));
    }
    return byDigit;
}

struct CellLook {
    int side = 60;      // the printed box, in pixels
    int line = 2;       // its line width
    double paper = 235; // paper grey
    double light = 0;   // light falling off across the cell, in grey levels
    double noise = 0;   // standard deviation of the scanner's noise
    uint32_t seed = 1;  // draws the noise
};

// A printed box on paper: its four lines, nothing written yet. `width` makes a wide box.
inline cv::Mat printedBox(const CellLook& look, int width = 0) {
    const int w = width > 0 ? width : look.side;
    cv::Mat box(look.side, w, CV_8U, cv::Scalar(look.paper));
    cv::rectangle(box, cv::Rect(0, 0, w, look.side), cv::Scalar(40), look.line);
    return box;
}

// The box (with whatever was written in it) as a scan shows it: light falling off from left
// to right over paper and ink alike, and the scanner's noise.
inline cv::Mat scanned(const cv::Mat& box, const CellLook& look) {
    cv::Mat cell;
    box.convertTo(cell, CV_32F);
    for (int x = 0; x < cell.cols; ++x)
        cell.col(x) *= 1.0 - look.light / 255.0 * x / cell.cols;
    if (look.noise > 0) {
        cv::Mat noise(cell.size(), CV_32F);
        cv::RNG rng(look.seed);
        rng.fill(noise, cv::RNG::NORMAL, 0, look.noise);
        cell += noise;
    }
    cv::Mat out;
    cell.convertTo(out, CV_8U);
    return out;
}

inline cv::Mat emptyCell(const CellLook& look, int width = 0) {
    return scanned(printedBox(look, width), look);
}

// Writes a digit (the 20 × 20 tile of a sample, dark ink on light) into the cell with its
// top-left corner at `at`, scaled: the darker of paper and ink wins, as ink on paper does.
inline void writeDigit(cv::Mat& cell, const DigitSample& sample, cv::Point at, double scale) {
    const int margin = (sample.cell.cols - DigitSheet::kSide) / 2;
    cv::Mat digit;
    cv::resize(sample.cell(cv::Rect(margin, margin, DigitSheet::kSide, DigitSheet::kSide)), digit, cv::Size(),
               scale, scale, cv::INTER_LINEAR);
    const cv::Rect place = cv::Rect(at, digit.size()) & cv::Rect(0, 0, cell.cols, cell.rows);
    cv::Mat target = cell(place);
    cv::min(target, digit(place - at), target);
}

// Verdicts on answers whose truth is known: how many were decided, and how many decided
// verdicts were the wrong ones (a right answer judged 错, a wrong one judged 对).
struct VerdictTally {
    int right = 0, wrong = 0, unsure = 0, misjudged = 0, total = 0;

    void add(Verdict verdict, bool writtenRight, const std::string& written) {
        ++total;
        switch (verdict) {
        case Verdict::Right:
            ++right;
            misjudged += !writtenRight;
            break;
        case Verdict::Wrong:
            ++wrong;
            misjudged += writtenRight;
            break;
        case Verdict::Unsure:
            ++unsure;
            break;
        case Verdict::Empty:
            ADD_FAILURE() << "a written answer judged empty: " << written;
            break;
        }
    }
    double decided() const { return total ? double(right + wrong) / total : 0; }
    double wrongVerdicts() const { return right + wrong ? double(misjudged) / (right + wrong) : 0; }
    void report(const char* what) const {
        std::printf("%s: %d answers, 对 %d, 错 %d, 待确认 %d; decided %.1f %%, wrong verdicts among decided "
                    "%.2f %% (%d)\n",
                    what, total, right, wrong, unsure, 100 * decided(), 100 * wrongVerdicts(), misjudged);
    }
};

} // namespace pellumo::grading::testing
