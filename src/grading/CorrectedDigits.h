#pragma once
// The digits a teacher has confirmed while reviewing: each kept as its cell's feature row with
// the digit, consulted by the digit reader before its model. A cell that looks almost exactly
// like a confirmed one (this pupil's hand, a digit the model could not tell) reads as the digit
// the teacher confirmed; any other cell is read by the model as before.
//
// On disk (the teacher's corrections folder): each cell as a PNG and one line "file,digit" in
// digits.csv, so the refinement survives the session and is rebuilt from the crops.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace pellumo::grading {

class CorrectedDigits {
public:
    // The digits kept in the folder; an empty set when there are none (or the folder is new).
    static CorrectedDigits load(const std::filesystem::path& folder);

    // Keeps a cell and the digit in it, in memory; false when the cell has no ink.
    bool add(const cv::Mat& cell, int digit);
    // As add, and writes the cell into the folder; false (nothing kept) when the cell has no ink
    // or the folder cannot be written.
    bool keep(const std::filesystem::path& folder, const cv::Mat& cell, int digit);

    // The confirmed digit of the kept cell nearest to a digit's feature row, when it is near
    // enough to be the same writing; nothing otherwise.
    std::optional<int> match(const cv::Mat& featureRow) const;

    std::size_t size() const { return m_digits.size(); }

private:
    cv::Mat m_features; // one row per kept cell
    std::vector<int> m_digits;
};

} // namespace pellumo::grading
