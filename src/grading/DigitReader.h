#pragma once
// Reads handwritten digits from answer cells: for a cell, whether it is empty and, if not,
// the share of each digit 0–9. A cell is an image of any size, grey or colour, ink dark on
// light paper, possibly with the printed box lines at its edges.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "grading/CellInk.h"
#include "grading/CorrectedDigits.h"
#include "grading/DigitModel.h"

namespace pellumo::grading {

struct DigitReading {
    bool empty = true;
    DigitShares shares{}; // all zero for an empty cell
    double inkShare = 0;  // inked pixels / pixels of the cell (or of its part)

    int best() const; // the most likely digit; -1 when empty
};

class DigitReader {
public:
    explicit DigitReader(DigitModel model) : m_model(std::move(model)) {}

    // The reader of the model file shipped beside the programs; on failure nothing, and the
    // reason in error (Chinese, for the user).
    static std::optional<DigitReader> load(const std::filesystem::path& modelFile,
                                           std::string* error = nullptr);

    // The digits a teacher confirmed, consulted before the model: a cell that looks almost
    // exactly like one of them reads as its confirmed digit. None by default.
    void useCorrections(std::shared_ptr<const CorrectedDigits> corrections) {
        m_corrections = std::move(corrections);
    }

    // One digit written in the cell.
    DigitReading readDigit(const cv::Mat& cell) const;

    // Several digits written side by side in one cell, left to right, split where a column of
    // the cell carries no ink. An empty cell gives no digits.
    std::vector<DigitReading> readDigits(const cv::Mat& cell) const;

private:
    DigitReading readInk(const CellInk& ink, double cellPixels) const;

    DigitModel m_model;
    std::shared_ptr<const CorrectedDigits> m_corrections;
};

} // namespace pellumo::grading
