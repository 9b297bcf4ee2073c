#include "grading/PageGrader.h"

#include <algorithm>
#include <map>

#include "grading/BoxMark.h"
#include "grading/PageFinder.h"

namespace pellumo::grading {

namespace {

// A cell is cut this much larger than its printed box, so that a page straightened a little
// off still shows all the ink; the box's own lines are taken out by the cell reader.
constexpr double kCellMarginMm = 0.4;
// A page's answers are judged 错 only on strong evidence: a right answer marked wrong in front
// of a pupil costs more than one more answer for the teacher to confirm.
const CheckThresholds kPageThresholds{3.0, 6.0, 0.8};
// A digit of the 学号 is taken only when the reader gives it at least this share; otherwise the
// 学号 is left for the teacher to fill in, rather than the page given to another pupil.
constexpr double kSeatConfidence = 0.9;

cv::Mat cellImage(const cv::Mat& page, const KeyCell& cell) {
    const cv::Rect box = pagePixels(cell.x - kCellMarginMm, cell.y - kCellMarginMm,
                                    cell.w + 2 * kCellMarginMm, cell.h + 2 * kCellMarginMm) &
                         cv::Rect(0, 0, page.cols, page.rows);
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

// An answer of two parts (quotient and remainder, numerator and denominator): both parts
// right is right, a part wrong or left out is wrong, nothing written is empty, any doubt goes
// to a person.
AnswerCheck combineParts(const AnswerCheck& first, const AnswerCheck& second, const std::string& separator) {
    AnswerCheck check;
    check.read = first.read + separator + second.read;
    const auto any = [&](Verdict v) { return first.verdict == v || second.verdict == v; };
    if (first.verdict == Verdict::Empty && second.verdict == Verdict::Empty) {
        check.verdict = Verdict::Empty;
        check.read.clear();
    } else if (any(Verdict::Unsure)) {
        check.verdict = Verdict::Unsure;
    } else if (any(Verdict::Wrong) || any(Verdict::Empty)) {
        check.verdict = Verdict::Wrong;
    } else {
        check.verdict = Verdict::Right;
    }
    return check;
}

AnswerCheck checkItem(const cv::Mat& page, const KeyItem& item, const DigitReader& reader) {
    std::map<CellRole, std::vector<const KeyCell*>> byRole;
    for (const KeyCell& cell : item.cells)
        byRole[cell.role].push_back(&cell);
    if (byRole.count(CellRole::Sign))
        return checkSigns(page, byRole[CellRole::Sign], item.expected);
    const auto twoParts = [&](CellRole firstRole, CellRole secondRole, const std::string& separator) {
        const size_t at = item.expected.find(separator);
        const std::string first = at == std::string::npos ? std::string() : item.expected.substr(0, at);
        const std::string second =
            at == std::string::npos ? std::string() : item.expected.substr(at + separator.size());
        return combineParts(checkDigits(readCells(page, byRole[firstRole], reader), first),
                            checkDigits(readCells(page, byRole[secondRole], reader), second), separator);
    };
    if (byRole.count(CellRole::Quotient) || byRole.count(CellRole::Remainder))
        return twoParts(CellRole::Quotient, CellRole::Remainder, "……");
    if (byRole.count(CellRole::Numerator) || byRole.count(CellRole::Denominator))
        return twoParts(CellRole::Numerator, CellRole::Denominator, "/");
    return checkDigits(readCells(page, byRole[CellRole::Digit], reader), item.expected);
}

std::optional<std::string> readSeat(const cv::Mat& page, const PageKey& key, const DigitReader& reader) {
    std::string seat;
    for (const KeyCell& cell : key.seatCells) {
        const cv::Mat image = cellImage(page, cell);
        if (image.empty())
            return std::nullopt;
        const DigitReading digit = reader.readDigit(image);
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
        for (const KeyCell& cell : item.cells)
            answer.area |= pagePixels(cell.x, cell.y, cell.w, cell.h);
        graded.answers.push_back(std::move(answer));
    }
    return graded;
}

cv::Mat answerCrop(const cv::Mat& straightened, const cv::Rect& area) {
    const int margin = int(2 * kPagePixelsPerMm);
    const cv::Rect around =
        cv::Rect(area.x - margin, area.y - margin, area.width + 2 * margin, area.height + 2 * margin) &
        cv::Rect(0, 0, straightened.cols, straightened.rows);
    return around.empty() ? cv::Mat() : straightened(around).clone();
}

} // namespace pellumo::grading
