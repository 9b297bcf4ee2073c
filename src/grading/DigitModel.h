#pragma once
// The handwritten-digit model: for each digit 0–9 a linear support vector machine on the
// digit's features (one digit against the nine others), and a temperature that turns the ten
// raw scores into shares that sum to 1 (a softmax fitted on the calibration part of the
// digit sheet). It is trained by tools/train_digits.cpp and shipped as data/digit_model.yml.gz,
// an OpenCV storage file. A linear machine is its decision function, one weight row and a
// bias, so that is what the file keeps: OpenCV's own SVM file would also keep every support
// vector it was trained from (9 MB instead of some kilobytes).

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include <opencv2/core.hpp>

namespace pellumo::grading {

using DigitShares = std::array<double, 10>;

class DigitModel {
public:
    static constexpr const char* kFileName = "digit_model.yml.gz";

    // Trains on feature rows (N × digitFeatureLength(), float) and their digits (N × 1, int);
    // the calibration rows fit the temperature. The same rows give the same model.
    static DigitModel train(const cv::Mat& features, const cv::Mat& digits,
                            const cv::Mat& calibrationFeatures, const cv::Mat& calibrationDigits);

    // Reads a model; on failure nothing, and the reason in error (Chinese, for the user).
    static std::optional<DigitModel> load(const std::filesystem::path& path, std::string* error = nullptr);

    bool save(const std::filesystem::path& path) const;

    // The shares of the ten digits for one feature row.
    DigitShares shares(const cv::Mat& featureRow) const;

    double temperature() const { return m_temperature; }

private:
    DigitModel() = default;
    std::array<double, 10> rawScores(const cv::Mat& featureRow) const;

    cv::Mat m_weights; // 10 × digitFeatureLength(), 32-bit float: row d scores the digit d
    cv::Mat m_bias;    // 10 × 1, 32-bit float
    double m_temperature = 1.0;
};

} // namespace pellumo::grading
