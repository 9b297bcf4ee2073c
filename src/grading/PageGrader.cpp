#include "grading/PageGrader.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "grading/BoxMark.h"
#include "grading/CellInk.h"
#include "grading/PageFinder.h"

namespace pellumo::grading {

namespace {

// A cell is cut this much larger than its printed box, so that a page straightened a little
// off still shows all the ink; the box's own lines are taken out by the cell reader.
constexpr double kCellMarginMm = 0.4;
// A page's answers are judged 错 only on strong evidence: a right answer marked wrong in front
// of a pupil costs more than one more answer for the teacher to confirm.
const CheckThresholds kPageThresholds{3.0, 6.0, 0.8};
// A digit of the 学号 is the reader's first choice, taken only when the reader gives it at least
// this share; otherwise the 学号 is "未读出" for the teacher to type, rather than the page given
// to another pupil. (On the benchmark's class the digits read wrong had shares of 0.36 and 0.52,
// the lowest read right 0.81.)
constexpr double kSeatConfidence = 0.7;

cv::Rect cellRect(const cv::Mat& page, const KeyCell& cell) {
    return pagePixels(cell.x - kCellMarginMm, cell.y - kCellMarginMm, cell.w + 2 * kCellMarginMm,
                      cell.h + 2 * kCellMarginMm) &
           cv::Rect(0, 0, page.cols, page.rows);
}

cv::Mat cellImage(const cv::Mat& page, const KeyCell& cell) {
    const cv::Rect box = cellRect(page, cell);
    return box.empty() ? cv::Mat() : page(box);
}

std::vector<DigitReading> readCells(const cv::Mat& page, const std::vector<const KeyCell*>& cells,
                                    const DigitReader& reader) {
    std::vector<DigitReading> readings;
    for (const KeyCell* cell : cells) {
        const cv::Mat image = cellImage(page, *cell);
        readings.push_back(image.empty() ? DigitReading{} : reader.readDigit(image));
    }
    return readings;
}

// A cell whose ink is this small a share of the answer's fullest cell is likely the end of a
// stroke from the neighbouring cell rather than a digit of its own.
constexpr double kSpillInkShare = 0.4;

// Checks the digits of one group of cells. An answer judged 错 only because it seems to have
// another number of digits than expected, where one of those digits is a mere trace of ink,
// goes to a person instead: a stroke that ran over into the next cell is no digit.
AnswerCheck checkDigits(const std::vector<DigitReading>& readings, const std::string& expected) {
    AnswerCheck check = checkAnswer(readings, expected, kPageThresholds);
    if (check.verdict != Verdict::Wrong || check.read.size() == expected.size())
        return check;
    double fullest = 0;
    for (const DigitReading& reading : readings)
        fullest = std::max(fullest, reading.empty ? 0.0 : reading.inkShare);
    for (const DigitReading& reading : readings) {
        if (!reading.empty && reading.inkShare < kSpillInkShare * fullest) {
            check.verdict = Verdict::Unsure;
            break;
        }
    }
    return check;
}

// The answer of ticked comparison boxes: one box marked gives its sign, none gives nothing;
// several, or a faint trace, go to a person.
AnswerCheck checkSigns(const cv::Mat& page, const std::vector<const KeyCell*>& boxes,
                       const std::string& expected) {
    AnswerCheck check;
    int marked = 0;
    bool unsure = false;
    for (const KeyCell* box : boxes) {
        const cv::Mat image = cellImage(page, *box);
        const BoxMark mark = image.empty() ? BoxMark::Unsure : readBoxMark(image);
        if (mark == BoxMark::Marked) {
            ++marked;
            check.read += box->sign;
        }
        unsure = unsure || mark == BoxMark::Unsure;
    }
    if (marked == 0 && !unsure)
        check.verdict = Verdict::Empty;
    else if (marked == 1 && !unsure)
        check.verdict = check.read == expected ? Verdict::Right : Verdict::Wrong;
    else
        check.verdict = Verdict::Unsure;
    return check;
}

// An answer of several parts (quotient and remainder; whole part, numerator and denominator;
// digits before and after the decimal point), each checked on its own, read joined by the
// separators: every part right is right (a part expected and left empty counts as right only
// when nothing was expected of it), a part wrong or left out is wrong, nothing written at all
// is empty, any doubt goes to a person.
struct Part {
    AnswerCheck check;
    bool expected = true; // the answer has this part
};

AnswerCheck combineParts(const std::vector<Part>& parts, std::string read) {
    AnswerCheck check;
    check.read = std::move(read);
    bool anyWritten = false, unsure = false, wrong = false;
    for (const Part& part : parts) {
        const bool written = part.check.verdict != Verdict::Empty;
        anyWritten = anyWritten || written;
        unsure = unsure || part.check.verdict == Verdict::Unsure;
        wrong = wrong || part.check.verdict == Verdict::Wrong || (!written && part.expected);
    }
    if (!anyWritten) {
        check.verdict = Verdict::Empty;
        check.read.clear();
    } else {
        check.verdict = unsure ? Verdict::Unsure : wrong ? Verdict::Wrong : Verdict::Right;
    }
    return check;
}

// The check of a part of the answer that may be expected empty (a whole number has no digits
// after the point): nothing written there is as expected, something written goes to a person.
AnswerCheck checkPart(const std::vector<DigitReading>& readings, const std::string& expected) {
    if (!expected.empty())
        return checkDigits(readings, expected);
    return checkAnswer(readings, expected, kPageThresholds);
}

std::pair<std::string, std::string> splitAt(const std::string& text, const std::string& separator) {
    const size_t at = text.find(separator);
    if (at == std::string::npos)
        return {text, {}};
    return {text.substr(0, at), text.substr(at + separator.size())};
}

using CellsByRole = std::map<CellRole, std::vector<const KeyCell*>>;

// A number written in digit cells, with a "−" box and digits after a printed point when the
// sheet gave them. Digits after the point are checked against the expected ones with zeros
// added at the end when more were written ("2.50" is 2.5).
AnswerCheck checkNumber(const cv::Mat& page, CellsByRole& cells, std::string expected,
                        const DigitReader& reader) {
    bool negative = false;
    for (const std::string minus : {"-", "－"}) {
        if (expected.starts_with(minus)) {
            negative = true;
            expected.erase(0, minus.size());
        }
    }
    if (!cells.count(CellRole::Minus) && !cells.count(CellRole::Decimal))
        return checkDigits(readCells(page, cells[CellRole::Digit], reader), expected);
    std::vector<Part> parts;
    std::string read;
    if (cells.count(CellRole::Minus)) {
        const cv::Mat image = cellImage(page, *cells[CellRole::Minus].front());
        const BoxMark mark = image.empty() ? BoxMark::Unsure : readBoxMark(image);
        Part sign{{}, negative};
        if (mark == BoxMark::Unsure)
            sign.check.verdict = Verdict::Unsure;
        else if (mark == BoxMark::Marked)
            sign.check.verdict = negative ? Verdict::Right : Verdict::Wrong;
        if (mark == BoxMark::Marked)
            read = "-";
        parts.push_back(sign);
    } else if (negative) {
        parts.push_back({{Verdict::Unsure, {}, 0}, true}); // no box for the sign: a person decides
    }
    const auto [whole, decimals] = splitAt(expected, ".");
    const Part before{checkDigits(readCells(page, cells[CellRole::Digit], reader), whole), true};
    parts.push_back(before);
    read += before.check.read;
    if (cells.count(CellRole::Decimal)) {
        const std::vector<DigitReading> readings = readCells(page, cells[CellRole::Decimal], reader);
        const size_t written = size_t(
            std::count_if(readings.begin(), readings.end(), [](const DigitReading& r) { return !r.empty; }));
        std::string padded = decimals;
        if (!padded.empty() || written > 0)
            padded.resize(std::max(padded.size(), written), '0');
        const Part after{checkPart(readings, padded), !decimals.empty()};
        parts.push_back(after);
        if (!after.check.read.empty())
            read += "." + after.check.read;
    } else if (!decimals.empty()) {
        parts.push_back({{Verdict::Unsure, {}, 0}, true}); // no cells after a point: a person decides
    }
    return combineParts(parts, read);
}

// A fraction "3/4", a mixed number "1又1/2" or a whole number "2" in a fraction's cells: the
// whole part in its own cells (when the sheet has them), the numerator above the denominator.
// A whole number is written as the numerator, or in the whole part's cells.
AnswerCheck checkFraction(const cv::Mat& page, CellsByRole& cells, const std::string& expected,
                          const DigitReader& reader) {
    std::string whole, fraction = expected;
    if (expected.find("又") != std::string::npos)
        std::tie(whole, fraction) = splitAt(expected, "又");
    const auto [numerator, denominator] = splitAt(fraction, "/");
    const std::vector<DigitReading> wholeCells = readCells(page, cells[CellRole::Whole], reader),
                                    numeratorCells = readCells(page, cells[CellRole::Numerator], reader),
                                    denominatorCells = readCells(page, cells[CellRole::Denominator], reader);
    const auto allEmpty = [](const std::vector<DigitReading>& readings) {
        return std::all_of(readings.begin(), readings.end(), [](const DigitReading& r) { return r.empty; });
    };
    if (whole.empty() && denominator.empty() && !allEmpty(wholeCells) && allEmpty(numeratorCells) &&
        allEmpty(denominatorCells))
        return checkDigits(wholeCells, numerator);
    const Part w{checkPart(wholeCells, whole), !whole.empty()};
    const Part n{checkPart(numeratorCells, numerator), true};
    const Part d{checkPart(denominatorCells, denominator), !denominator.empty()};
    std::string read = w.check.read.empty() ? std::string() : w.check.read + "又";
    read += n.check.read;
    if (!d.check.read.empty())
        read += "/" + d.check.read;
    return combineParts({w, n, d}, read);
}

AnswerCheck checkItem(const cv::Mat& page, const KeyItem& item, const DigitReader& reader) {
    CellsByRole byRole;
    for (const KeyCell& cell : item.cells)
        byRole[cell.role].push_back(&cell);
    if (byRole.count(CellRole::Sign))
        return checkSigns(page, byRole[CellRole::Sign], item.expected);
    if (byRole.count(CellRole::Quotient) || byRole.count(CellRole::Remainder)) {
        const auto [quotient, remainder] = splitAt(item.expected, "……");
        const Part q{checkDigits(readCells(page, byRole[CellRole::Quotient], reader), quotient), true};
        const Part r{checkDigits(readCells(page, byRole[CellRole::Remainder], reader), remainder), true};
        return combineParts({q, r}, q.check.read + "……" + r.check.read);
    }
    if (byRole.count(CellRole::Numerator) || byRole.count(CellRole::Denominator))
        return checkFraction(page, byRole, item.expected, reader);
    return checkNumber(page, byRole, item.expected, reader);
}

std::optional<std::string> readSeat(const cv::Mat& page, const PageKey& key, const DigitReader& reader) {
    std::string seat;
    for (const KeyCell& cell : key.seatCells) {
        const cv::Mat image = cellImage(page, cell);
        const DigitReading digit = image.empty() ? DigitReading{} : reader.readDigit(image);
        if (digit.empty)
            continue;
        if (digit.shares[size_t(digit.best())] < kSeatConfidence)
            return std::nullopt;
        seat += char('0' + digit.best());
    }
    if (seat.empty())
        return std::nullopt;
    // "7" and "07" are the same pupil.
    if (seat.size() < key.seatCells.size())
        seat.insert(0, key.seatCells.size() - seat.size(), '0');
    return seat;
}

} // namespace

GradedPage gradePage(const cv::Mat& straightened, const PageKey& key, const DigitReader& reader) {
    GradedPage graded;
    graded.seat = readSeat(straightened, key, reader);
    for (const KeyItem& item : key.items) {
        const AnswerCheck check = checkItem(straightened, item, reader);
        GradedAnswer answer;
        answer.item = item.item;
        answer.exercise = item.exercise;
        answer.expected = item.expected;
        answer.exerciseClass = item.exerciseClass;
        answer.read = check.read;
        answer.verdict = check.verdict;
        for (const KeyCell& cell : item.cells) {
            answer.area |= pagePixels(cell.x, cell.y, cell.w, cell.h);
            if (cell.role != CellRole::Sign && cell.role != CellRole::Minus)
                answer.digitCells.push_back(cellRect(straightened, cell));
        }
        graded.answers.push_back(std::move(answer));
    }
    return graded;
}

std::vector<std::pair<cv::Mat, int>> confirmedDigits(const cv::Mat& straightened, const GradedAnswer& answer,
                                                     const std::string& confirmed) {
    std::vector<int> digits;
    for (const char c : confirmed)
        if (c >= '0' && c <= '9')
            digits.push_back(c - '0');
    std::vector<std::pair<cv::Mat, int>> cells;
    for (const cv::Rect& rect : answer.digitCells) {
        const cv::Rect box = rect & cv::Rect(0, 0, straightened.cols, straightened.rows);
        if (box.empty() || findCellInk(straightened(box)).empty())
            continue;
        if (cells.size() == digits.size())
            return {}; // more cells written than digits confirmed
        cells.emplace_back(straightened(box).clone(), digits[cells.size()]);
    }
    if (cells.size() != digits.size())
        return {};
    return cells;
}

cv::Mat answerCrop(const cv::Mat& straightened, const cv::Rect& area) {
    const int margin = int(2 * kPagePixelsPerMm);
    const cv::Rect around =
        cv::Rect(area.x - margin, area.y - margin, area.width + 2 * margin, area.height + 2 * margin) &
        cv::Rect(0, 0, straightened.cols, straightened.rows);
    return around.empty() ? cv::Mat() : straightened(around).clone();
}

} // namespace pellumo::grading
