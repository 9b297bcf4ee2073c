// Trains the handwritten-digit model that the program ships (data/digit_model.yml.gz) from
// the digit sheet of Debian's opencv-doc, on its training columns, with its calibration
// columns fitting the shares, and reports the accuracy on the held-out columns. The recipe is
// fixed (no random draws), so the same sheet gives the same model.
//
//   pellumo-train-digits [--sheet digits.png] [-o digit_model.yml.gz]

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "grading/CellInk.h"
#include "grading/DigitFeatures.h"
#include "grading/DigitModel.h"
#include "grading/DigitReader.h"
#include "grading/DigitSheet.h"

using namespace pellumo::grading;

namespace {

// Pens differ from the sheet's digits in stroke width, and pupils tilt their digits: each
// training digit is also learnt drawn thicker, thinner and turned a little either way.
std::vector<cv::Mat> penVariants(const cv::Mat& cell) {
    std::vector<cv::Mat> variants{cell};
    const cv::Mat kernel = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(2, 2));
    cv::Mat thicker, thinner;
    cv::erode(cell, thicker, kernel); // ink is dark: the darker minimum spreads it
    cv::dilate(cell, thinner, kernel);
    variants.push_back(thicker);
    variants.push_back(thinner);
    const cv::Point2f centre(cell.cols / 2.0f, cell.rows / 2.0f);
    for (double degrees : {-8.0, 8.0}) {
        cv::Mat turned;
        cv::warpAffine(cell, turned, cv::getRotationMatrix2D(centre, degrees, 1.0), cell.size(),
                       cv::INTER_LINEAR, cv::BORDER_CONSTANT, cv::Scalar(255));
        variants.push_back(turned);
    }
    return variants;
}

void addRow(cv::Mat& features, cv::Mat& digits, const cv::Mat& cell, int digit) {
    features.push_back(digitFeatures(normaliseDigit(findCellInk(cell))));
    digits.push_back(digit);
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path sheetPath = DigitSheet::debianPath();
    std::filesystem::path output = DigitModel::kFileName;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--sheet" && i + 1 < argc) {
            sheetPath = argv[++i];
        } else if (arg == "-o" && i + 1 < argc) {
            output = argv[++i];
        } else {
            std::fprintf(stderr, "用法：pellumo-train-digits [--sheet digits.png] [-o digit_model.yml.gz]\n");
            return 2;
        }
    }
    const auto sheet = DigitSheet::load(sheetPath);
    if (!sheet) {
        std::fprintf(stderr,
                     "读不出手写数字图（应为 2000×1000 像素的 digits.png，Debian 的 opencv-doc 带有）：%s\n",
                     sheetPath.c_str());
        return 1;
    }

    cv::Mat features, digits, calibrationFeatures, calibrationDigits;
    for (const DigitSample& sample : sheet->samples(DigitSplit::Training)) {
        for (const cv::Mat& variant : penVariants(sample.cell))
            addRow(features, digits, variant, sample.digit);
    }
    for (const DigitSample& sample : sheet->samples(DigitSplit::Calibration))
        addRow(calibrationFeatures, calibrationDigits, sample.cell, sample.digit);
    const DigitModel model = DigitModel::train(features, digits, calibrationFeatures, calibrationDigits);
    if (!model.save(output)) {
        std::fprintf(stderr, "无法写入：%s\n", output.c_str());
        return 1;
    }

    const DigitReader reader(model);
    int right = 0, total = 0;
    for (const DigitSample& sample : sheet->samples(DigitSplit::HeldOut)) {
        right += reader.readDigit(sample.cell).best() == sample.digit;
        ++total;
    }
    std::printf("training digits %d (with pen variants %d), temperature %.4f\n", features.rows / 5,
                features.rows, model.temperature());
    std::printf("held-out accuracy %.2f %% (%d of %d)\n", 100.0 * right / total, right, total);
    std::printf("model %s, %ju bytes\n", output.c_str(), std::uintmax_t(std::filesystem::file_size(output)));
    return 0;
}
