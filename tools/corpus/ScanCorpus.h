#pragma once
// Test corpus of filled-in, scanned answer pages: writes held-out handwritten digits (never
// trained on) and ticks into given cells of a page image with a pen's variation (position,
// size, slant, stroke width, ink), then gives the page the faults of a scanner or a phone
// (rotation, upside down, perspective, uneven light, blur, noise, JPEG), and records what was
// written where, and where each cell ended up in the faulted image.
//
// Every draw comes from the seeded generator passed in, through the helper below (not the
// standard distributions, whose results differ between standard libraries), so a seed gives
// the same pages everywhere.

#include <array>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "grading/DigitSheet.h"

namespace pellumo::corpus {

// What to write into one cell of the page (pixels of the page image): digits ("42", side by
// side), "tick", "-" (a minus sign), or "" to leave it empty.
struct CellOrder {
    cv::Rect box;
    std::string write;
};

// A cell as written: the order, and the sheet digits used (their digit, row and column).
struct WrittenCell {
    CellOrder order;
    std::vector<grading::DigitSample> samples; // cells left out: digit, row and column only
};

// The ranges the faults are drawn from.
struct FaultRanges {
    double maxRotation = 0;            // degrees either way
    double upsideDownShare = 0;        // share of pages turned 180°
    double maxPerspective = 0;         // how far a corner may move, as a share of the page's shorter side
    double minBlur = 0, maxBlur = 0;   // Gaussian sigma, pixels
    double minNoise = 0, maxNoise = 0; // standard deviation, grey levels
    double maxLightDrop = 0;           // darkest corner of the uneven light, as a share of full light
    int minJpeg = 100, maxJpeg = 100;  // quality; 100 means PNG (no JPEG loss)

    static FaultRanges none() { return {}; }
    static FaultRanges scanner(); // a flatbed or a copier's feeder
    static FaultRanges phone();   // a phone photo of the page on a desk
};

// The faults drawn for one page.
struct Faults {
    double rotation = 0; // degrees, counter-clockwise, before any turn upside down
    bool upsideDown = false;
    double perspective = 0; // the largest corner shift drawn, share of the shorter side
    double blur = 0;
    double noise = 0;
    double lightDrop = 0;
    int jpegQuality = 100;
    cv::Matx33d pageToImage = cv::Matx33d::eye(); // page pixel → faulted image pixel
};

struct CorpusPage {
    cv::Mat image;              // the faulted page, 8-bit grey (already through JPEG when lossy)
    std::vector<uchar> encoded; // the file bytes: JPEG, or PNG for quality 100
    Faults faults;
    std::vector<WrittenCell> cells;
};

class ScanCorpus {
public:
    // Uses only the held-out digits of the sheet.
    explicit ScanCorpus(const grading::DigitSheet& sheet);

    // Writes the cells into a copy of the page (8-bit grey, or colour taken as grey), draws the
    // faults and applies them.
    CorpusPage make(const cv::Mat& page, const std::vector<CellOrder>& cells, const FaultRanges& ranges,
                    std::mt19937& random) const;

    // The ground truth of a page as JSON (OpenCV storage): image size and file, the faults
    // with the page-to-image transform, and every cell with what was written, the digits used
    // and its four corners in the image.
    static bool writeTruth(const std::filesystem::path& path, const CorpusPage& page,
                           const cv::Size& pageSize, const std::string& imageFile);

    // A cell's corners in the faulted image (top-left, top-right, bottom-right, bottom-left).
    static std::array<cv::Point2f, 4> cellCorners(const CorpusPage& page, const cv::Rect& box);

    // A number drawn evenly from [low, high).
    static double uniform(std::mt19937& random, double low, double high);

private:
    void writeDigits(cv::Mat& page, WrittenCell& cell, std::mt19937& random) const;
    std::vector<std::vector<grading::DigitSample>> m_heldOut; // by digit
};

} // namespace pellumo::corpus
