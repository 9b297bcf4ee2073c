/*
 * Trains, stores and applies ten one-against-the-rest linear machines. train fits an OpenCV linear
 * SVM per digit and keeps its single weight row and bias, with the sign that makes the digit's own
 * rows score high. It then picks the softmax temperature that best fits the calibration rows. save
 * and load move weights, bias and temperature through an OpenCV storage file with a format tag,
 * and load checks shapes, types and finiteness first. shares multiplies a feature row by the
 * weights, adds the bias and applies the same softmax.
 */
#include "grading/DigitModel.h"

#include <algorithm>
#include <cmath>
#include <opencv2/ml.hpp>

#include "grading/DigitFeatures.h"

namespace pellumo::grading {

namespace {

constexpr const char* kFormat = "pellumo digit model 1";
// Chosen on the calibration columns (0.5 and 2 were tried; 0.5 was as good or better).
constexpr double kSvmC = 0.5;

// Subtracting the top score keeps every exponent at or below zero, so exp cannot overflow, the top
// term is 1 and sum is at least 1. Example: raw {2, 0, …, 0} at temperature 1 gives the top digit
// 1/(1 + 9e^-2) ≈ 0.45.
DigitShares softmax(const std::array<double, 10>& raw, double temperature) {
    DigitShares shares{};
    const double top = *std::max_element(raw.begin(), raw.end());
    double sum = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
        shares[i] = std::exp((raw[i] - top) / temperature);
        sum += shares[i];
    }
    for (double& share : shares)
        share /= sum;
    return shares;
}

} // namespace

DigitModel DigitModel::train(const cv::Mat& features, const cv::Mat& digits,
                             const cv::Mat& calibrationFeatures, const cv::Mat& calibrationDigits) {
    DigitModel model;
    model.m_weights = cv::Mat::zeros(10, features.cols, CV_32F);
    model.m_bias = cv::Mat::zeros(10, 1, CV_32F);
    for (int digit = 0; digit < 10; ++digit) {
        cv::Mat isDigit;
        // The comparison gives 255 where true and 0 elsewhere, so scaling by 1/255 yields the
        // integer labels 1 and 0 that C_SVC trains on.
        cv::Mat(digits == digit).convertTo(isDigit, CV_32S, 1.0 / 255.0);
        auto machine = cv::ml::SVM::create();
        machine->setType(cv::ml::SVM::C_SVC);
        machine->setKernel(cv::ml::SVM::LINEAR);
        machine->setC(kSvmC);
        machine->setTermCriteria({cv::TermCriteria::MAX_ITER + cv::TermCriteria::EPS, 10000, 1e-6});
        machine->train(features, cv::ml::ROW_SAMPLE, isDigit);
        // A trained linear machine keeps one compressed support vector: its decision value
        // is alpha·<vector, x> - rho.
        cv::Mat alpha, indices;
        const double rho = machine->getDecisionFunction(0, alpha, indices);
        cv::Mat weights;
        // Scaling the vector by alpha folds the coefficient into the weights, so weights·x − rho
        // is the whole decision value.
        machine->getSupportVectors().row(indices.at<int>(0)).convertTo(weights, CV_32F, alpha.at<double>(0));
        // OpenCV orders the two classes by its own rule; the sign is taken so that the digit's
        // own samples score high.
        cv::Mat raw = features * weights.t() - rho;
        // Only this digit's own training rows are averaged; if their mean is negative, both
        // weights and bias are negated.
        const double own = cv::mean(raw, digits == digit)[0];
        const double sign = own < 0 ? -1.0 : 1.0;
        cv::Mat(weights * sign).copyTo(model.m_weights.row(digit));
        model.m_bias.at<float>(digit) = float(-rho * sign);
    }

    // The temperature with the least negative log-likelihood on the calibration digits, on a
    // fine logarithmic grid (a one-parameter fit needs no more).
    std::vector<std::array<double, 10>> raw;
    for (int row = 0; row < calibrationFeatures.rows; ++row)
        raw.push_back(model.rawScores(calibrationFeatures.row(row)));
    double bestLoss = INFINITY;
    // Steps −60 to 40 give 101 temperatures 10^(step/40), from about 0.032 to 10, each about 6%
    // above the last.
    for (int step = -60; step <= 40; ++step) {
        const double temperature = std::pow(10.0, step / 40.0);
        double loss = 0;
        for (size_t row = 0; row < raw.size(); ++row) {
            const DigitShares shares = softmax(raw[row], temperature);
            // The 1e-300 floor keeps log finite when a share underflows to zero. With no
            // calibration rows every loss is 0, the strict comparison keeps the first step, and
            // the temperature is about 0.032.
            loss -= std::log(std::max(shares[size_t(calibrationDigits.at<int>(int(row)))], 1e-300));
        }
        if (loss < bestLoss) {
            bestLoss = loss;
            model.m_temperature = temperature;
        }
    }
    return model;
}

std::optional<DigitModel> DigitModel::load(const std::filesystem::path& path, std::string* error) {
    const auto fail = [&](std::string message) -> std::optional<DigitModel> {
        if (error)
            *error = std::move(message);
        return std::nullopt;
    };
    try {
        cv::FileStorage file;
        if (!std::filesystem::is_regular_file(path) || !file.open(path.string(), cv::FileStorage::READ))
            return fail("找不到数字识别模型：" + path.string());
        if (std::string(file["format"]) != kFormat)
            return fail("数字识别模型的格式不对：" + path.string());
        DigitModel model;
        file["weights"] >> model.m_weights;
        file["bias"] >> model.m_bias;
        model.m_temperature = double(file["temperature"]);
        // A negated comparison also rejects a NaN temperature; with the range checks, a loaded
        // model never holds a non-finite weight, bias or temperature.
        if (model.m_weights.rows != 10 || model.m_weights.cols != digitFeatureLength() ||
            model.m_weights.type() != CV_32F || model.m_bias.total() != 10 || model.m_bias.type() != CV_32F ||
            !(model.m_temperature > 0) || !cv::checkRange(model.m_weights) || !cv::checkRange(model.m_bias))
            return fail("数字识别模型不完整：" + path.string());
        // The bias may be stored in any shape with 10 elements; it is reshaped to 10 × 1 so it
        // adds to the 10 × 1 scores.
        model.m_bias = model.m_bias.reshape(1, 10);
        return model;
    } catch (const cv::Exception&) {
        return fail("数字识别模型读不出来：" + path.string());
    }
}

bool DigitModel::save(const std::filesystem::path& path) const {
    try {
        cv::FileStorage file(path.string(), cv::FileStorage::WRITE);
        if (!file.isOpened())
            return false;
        file << "format" << kFormat << "temperature" << m_temperature << "weights" << m_weights << "bias"
             << m_bias;
        file.release();
        return true;
    } catch (const cv::Exception&) {
        return false;
    }
}

std::array<double, 10> DigitModel::rawScores(const cv::Mat& featureRow) const {
    // The 1 × N row becomes N × 1, so the 10 × N weights give one score per digit; N must match
    // the weights' columns, which load checks.
    const cv::Mat scores = m_weights * featureRow.reshape(1, featureRow.cols) + m_bias;
    std::array<double, 10> raw{};
    for (int digit = 0; digit < 10; ++digit)
        raw[size_t(digit)] = scores.at<float>(digit);
    return raw;
}

DigitShares DigitModel::shares(const cv::Mat& featureRow) const {
    return softmax(rawScores(featureRow), m_temperature);
}

} // namespace pellumo::grading
