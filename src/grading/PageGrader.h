#pragma once
// Reads one straightened answer-sheet page against its key: the 学号 cells, and for every
// exercise its cells, checked against the expected answer (digits by the digit reader, comparison
// boxes by their ink).

#include <optional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "grading/AnswerCheck.h"
#include "grading/DigitReader.h"
#include "grading/PageKey.h"

namespace pellumo::grading {

struct GradedAnswer {
    int item = 0;
    std::string exercise;
    std::string expected;
    std::string exerciseClass;
    std::string read; // what was read, in the expected answer's form ("3……2", ">")
    Verdict verdict = Verdict::Empty;
    bool corrected = false;           // the verdict was set by the teacher
    cv::Rect area;                    // the exercise's cells on the straightened page, in pixels
    std::vector<cv::Rect> digitCells; // its digit cells as cut for reading, in the answer's order
};

struct GradedPage {
    std::optional<std::string> seat; // the 学号 read, when the page has its cells and it was read surely
    std::vector<GradedAnswer> answers;
};

GradedPage gradePage(const cv::Mat& straightened, const PageKey& key, const DigitReader& reader);

// The digit cells of an answer a teacher has decided, each with the digit it holds: the digits of
// `confirmed` (the answer the teacher confirmed: "37", "3……2", "1又2/5", "-2.5"), in order, given
// to the cells that carry ink, in order. Nothing when they do not pair up one to one.
std::vector<std::pair<cv::Mat, int>> confirmedDigits(const cv::Mat& straightened, const GradedAnswer& answer,
                                                     const std::string& confirmed);

// The part of a straightened page around an exercise's cells, as a reviewer sees it.
cv::Mat answerCrop(const cv::Mat& straightened, const cv::Rect& area);

} // namespace pellumo::grading
