#pragma once
// A class's filled-in answer sheets, scanned: real answer sheets ("答题卡") composed through the
// program's own layout and painter, one per pupil, each written by that pupil (held-out
// handwritten digits in the digit cells, ticks in the comparison boxes, the seat number in the
// 学号 cells, some answers wrong on purpose, some left empty), rendered at a scan's resolution
// and given the faults of a scanner or a phone (ScanCorpus). The ground truth says what each
// pupil wrote and where every page's cells ended up in its image.
//
// Every draw comes from the seeded generator passed in, so a seed gives the same class.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/generation/ClassSet.h"
#include "core/sheet/AnswerSheetLayout.h"
#include "core/sheet/SheetOptions.h"
#include "corpus/ScanCorpus.h"

namespace pellumo::corpus {

// The sheets a corpus can be made of; each is a sheet of one kind with a code that makes it
// again, so a grader can regenerate it from its QR code.
enum class CorpusSheetKind {
    Sums,        // 口算: additions and subtractions within 100
    Comparisons, // 比大小: ticks in ＞ ＝ ＜
    Remainders,  // 有余数的除法: 商 and 余数 cells
    Decimals,    // 小数加减: digits before and after a printed decimal point
    Fractions, // 分数加减 (同分母): numerator and denominator cells, whole-number cells for mixed numbers
};

// The settings of a corpus sheet of `count` exercises.
core::GenerationSettings corpusSettings(CorpusSheetKind kind, int count = 40);

// One pupil's sheet: the variant of the class set the pupil got and how its pages print.
struct PupilSheet {
    int seat = 1;    // 1..99, written in the 学号 cells
    int variant = 0; // 0 for a single sheet, 1..N in a class set
    std::string code;
    core::SheetItems items;
    core::SheetOptions options; // title, name line, code and variant as printed
    core::AnswerSheetLayout layout;
};

// A class set of `pupils` sheets of the kind (one variant each, seats 1..N), as the program prints
// it: the variants' titles, codes and layouts. Refused (empty, reason in error) when the set
// cannot be made.
std::vector<PupilSheet> classSheets(CorpusSheetKind kind, int pupils, std::uint64_t seed, std::string& error,
                                    int count = 40);

struct FillChoices {
    double emptyShare = 0.05; // answers left empty
    double wrongShare = 0.08; // answers written wrong (another number, another sign)
};

// What a pupil wrote for one item: per cell, left to right, the digit or "tick" or "".
struct WrittenAnswer {
    std::size_t item = 0;
    std::string expected;           // the sheet's answer ("37", "<", "3……2", "4.05", "1又2/5")
    std::string written;            // what the pupil wrote, in the same form; "" when left empty
    std::vector<std::string> cells; // by cell of the item's area
};

struct PupilTruth {
    int seat = 0;
    std::string written;                // what the pupil wrote in the 学号 cells ("07")
    std::vector<WrittenAnswer> answers; // by item
};

// Decides what a pupil writes on the sheet: the expected answers, a share of them wrong or empty.
PupilTruth fillSheet(const PupilSheet& sheet, const FillChoices& choices, std::mt19937& random);

struct ScannedPage {
    int seat = 0;
    int variant = 0;
    int page = 1; // within the pupil's sheet
    double dpi = 150;
    CorpusPage scan; // the faulted image, its faults and every cell written (pixels of the page)
};

// Prints page `page` of the sheet at `dpi`, writes the pupil's answers into its cells and applies
// faults drawn from `ranges`.
ScannedPage scanPage(const ScanCorpus& corpus, const PupilSheet& sheet, const PupilTruth& truth, int page,
                     double dpi, const FaultRanges& ranges, std::mt19937& random);

// The pixel box of a cell at `dpi` (the page's top-left corner at pixel 0, 0).
cv::Rect cellPixels(const core::RectMm& rect, double dpi);

// A cell of the page cut out of the scan where the ground truth says it lies, upright again: what
// a grader that found the page perfectly would read.
cv::Mat cutCell(const ScannedPage& page, const core::RectMm& rect);

// The ground truth of a class as JSON: every pupil's seat, variant, code and answers (expected,
// written, per cell), and every page file with its dpi, faults and page-to-image transform.
struct PageFile {
    std::string file;
    const ScannedPage* page = nullptr;
    int pdfPage = 0; // page in the class's PDF, 0 when none was written
};
std::string classTruthJson(const std::vector<PupilSheet>& sheets, const std::vector<PupilTruth>& truths,
                           const std::vector<PageFile>& pages);

} // namespace pellumo::corpus
