/*
 * Builds a class's ground truth for scan tests. corpusSettings fixes the generation settings of a
 * sheet kind, and classSheets turns them into one printed sheet per pupil with its variant, code,
 * title and layout. fillSheet then decides, item by item, what the pupil writes in each cell.
 * scanPage prints a page and hands those cell contents to ScanCorpus::make to be inked and
 * faulted, and classTruthJson reports the result. Every random choice comes from the std::mt19937
 * passed along, so the order of calls and draws fixes the result for a seed; WrittenAnswer.cells
 * runs parallel to the cells of the item's AnswerArea.
 */
#include "corpus/ClassCorpus.h"

#include <QImage>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "answersheet/AnswerSheetPainter.h"
#include "core/engine/RemainderAnswer.h"
#include "core/settings/CurriculumChoices.h"
#include "core/settings/SettingsTables.h"
#include "core/sheet/SheetTitle.h"

namespace pellumo::corpus {

namespace {

// Maps a 32-bit draw onto high - low + 1 values: with low 1 and high 9 the remainder 0..8 gives
// 1..9. Requires high >= low.
int draw(std::mt19937& random, int low, int high) { // [low, high]
    return low + static_cast<int>(random() % static_cast<std::uint32_t>(high - low + 1));
}

// The empty string does not count as all digits, so callers refuse an empty whole, numerator or
// decimal part.
bool allDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Another whole number near `value`, never equal to it and never negative.
long long otherNumber(long long value, std::mt19937& random) {
    // A step of ±1..9 is never zero, so the result always differs from value. A step that would go
    // below zero is drawn again: value 2 with step -5 retries until the step is at least -2.
    for (;;) {
        const long long step = draw(random, 1, 9) * (random() % 2 ? 1 : -1);
        if (value + step >= 0)
            return value + step;
    }
}

// Writes the digits of `number` into the cells of `role` of an area, left-aligned or (now and
// then, as pupils do) right-aligned; digits after a decimal point always start at the point.
// False when they do not fit.
bool writeGroup(const core::AnswerArea& area, core::AnswerCellRole role, const std::string& number,
                std::vector<std::string>& cells, std::mt19937& random, bool leftAligned = false) {
    // Indices of the area's cells with this role, in the area's order, which is the order the
    // digits are written in.
    std::vector<std::size_t> group;
    for (std::size_t c = 0; c < area.cells.size(); ++c)
        if (area.cells[c].role == role)
            group.push_back(c);
    // A group of 2 cells cannot hold "123". Nothing has been written yet, so the caller decides
    // what to clear.
    if (number.size() > group.size())
        return false;
    // Right alignment is drawn only when left alignment is not forced, and then the random draw is
    // skipped. It happens one time in five: "7" in 3 cells starts at the last cell. Decimals pass
    // leftAligned so that they start right after the printed point.
    const std::size_t start = !leftAligned && random() % 5 == 0 ? group.size() - number.size() : 0;
    for (std::size_t d = 0; d < number.size(); ++d)
        cells[group[start + d]] = std::string(1, number[d]);
    return true;
}

// Splits at the first separator. Without one, the whole text is the first part and the second part
// is empty, which callers read as no fraction or no decimals.
std::pair<std::string, std::string> splitAt(const std::string& text, const std::string& separator) {
    const std::size_t at = text.find(separator);
    if (at == std::string::npos)
        return {text, {}};
    return {text.substr(0, at), text.substr(at + separator.size())};
}

// A number written in the cells of a number's area: "−" in its box, the digits before the point
// in the digit cells, those after it in the cells after the printed point. Empty when the sheet
// has no cells for a part of it or the digits do not fit.
std::string writeNumber(const core::AnswerArea& area, const std::string& number,
                        std::vector<std::string>& cells, std::mt19937& random) {
    // Take "-4.05": it is negative, whole is "4" and decimals is "05". The minus cell gets "-", 4
    // goes into the digit cells, and 0 and 5 into the first two decimal cells.
    const bool negative = number.starts_with("-");
    const auto [whole, decimals] = splitAt(negative ? number.substr(1) : number, ".");
    const auto minus = std::find_if(area.cells.begin(), area.cells.end(), [](const core::AnswerCell& cell) {
        return cell.role == core::AnswerCellRole::Minus;
    });
    // Non-digit parts, or a negative number on a sheet with no minus box, cannot be shown, so
    // nothing is written.
    if (!allDigits(whole) || (!decimals.empty() && !allDigits(decimals)) ||
        (negative && minus == area.cells.end()))
        return {};
    if (negative)
        cells[std::size_t(minus - area.cells.begin())] = "-";
    if (!writeGroup(area, core::AnswerCellRole::Digit, whole, cells, random) ||
        (!decimals.empty() &&
         !writeGroup(area, core::AnswerCellRole::Decimal, decimals, cells, random, true))) {
        // Clears every cell, including a minus written above, so that a half-written number never
        // reaches the truth.
        cells.assign(area.cells.size(), {});
        return {};
    }
    return number;
}

// Another number near a decimal or negative `value`: one of its digits changed.
std::string otherDigits(const std::string& value, std::mt19937& random) {
    std::vector<std::size_t> digits;
    for (std::size_t i = 0; i < value.size(); ++i)
        if (value[i] >= '0' && value[i] <= '9')
            digits.push_back(i);
    std::string other = value;
    // Requires at least one digit in value. Adding 1..9 modulo 10 always gives a different digit,
    // e.g. 4 + 7 gives 1.
    const std::size_t at = digits[random() % digits.size()];
    other[at] = char('0' + (value[at] - '0' + draw(random, 1, 9)) % 10);
    // No leading zero before other digits ("05.2"): change that digit again.
    while (at == digits.front() && other[at] == '0' && digits.size() > 1 && other[at + 1] >= '0' &&
           other[at + 1] <= '9')
        other[at] = char('0' + draw(random, 1, 9));
    return other;
}

// A fraction, mixed number or whole number written in a fraction's cells; empty when it does not fit.
std::string writeFraction(const core::AnswerArea& area, const std::string& value,
                          std::vector<std::string>& cells, std::mt19937& random) {
    // Without the separator, the value is a plain fraction or a whole number. With it, as in
    // "1又2/5", whole is "1" and fraction is "2/5".
    std::string whole, fraction = value;
    if (value.find("又") != std::string::npos)
        std::tie(whole, fraction) = splitAt(value, "又");
    const auto [numerator, denominator] = splitAt(fraction, "/");
    // The && chain writes the whole, numerator and denominator groups in that order and stops at
    // the first that does not fit. A whole number such as "3" has no '/', so only the numerator
    // group receives it.
    const bool fits =
        allDigits(numerator) && (denominator.empty() || allDigits(denominator)) &&
        (whole.empty() || writeGroup(area, core::AnswerCellRole::Whole, whole, cells, random)) &&
        writeGroup(area, core::AnswerCellRole::Numerator, numerator, cells, random) &&
        (denominator.empty() ||
         writeGroup(area, core::AnswerCellRole::Denominator, denominator, cells, random));
    if (!fits) {
        // Also clears the groups that were already written before the one that failed.
        cells.assign(area.cells.size(), {});
        return {};
    }
    return value;
}

// Backslash-escapes quotes and backslashes for the JSON strings built in classTruthJson.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// %.6g keeps six significant digits: 0.123456789 gives "0.123457" and 150 gives "150".
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// Fraction areas are told apart from plain digit areas by having numerator cells.
bool hasRole(const core::AnswerArea& area, core::AnswerCellRole role) {
    return std::any_of(area.cells.begin(), area.cells.end(),
                       [role](const core::AnswerCell& cell) { return cell.role == role; });
}

} // namespace

// Every kind starts from 4 exercises per row and operands 0..100, then adjusts. Remainders, for
// example, turns addition off and division on with operands 2..60.
core::GenerationSettings corpusSettings(CorpusSheetKind kind, int count) {
    core::GenerationSettings settings;
    settings.exerciseCount = count;
    settings.exercisesPerRow = 4;
    settings.operandMinimum = 0;
    settings.operandMaximum = 100;
    switch (kind) {
    case CorpusSheetKind::Sums:
        settings.addition = true;
        settings.subtraction = true;
        break;
    case CorpusSheetKind::Comparisons:
        settings.formulaKind = 9;
        settings.difficulty = 1;
        settings.addition = true;
        settings.subtraction = true;
        break;
    case CorpusSheetKind::Remainders:
        settings.addition = false;
        settings.division = true;
        settings.operandMinimum = 2;
        settings.operandMaximum = 60;
        settings.divisionMode = core::DivisionMode::Remainder;
        break;
    case CorpusSheetKind::Decimals:
        settings.addition = true;
        settings.subtraction = true;
        settings.numberType = core::NumberType::Decimal;
        settings.precisionIndex = 2; // "最多2位"
        // decimalPlaces is derived after numberType and precisionIndex are set, so it always
        // matches them.
        settings.decimalPlaces = core::decimalPlacesValue(settings.numberType, settings.precisionIndex);
        break;
    case CorpusSheetKind::Fractions:
        settings.addition = true;
        settings.subtraction = true;
        settings.operandMaximum = 10;
        settings.numberType = core::NumberType::Fraction;
        settings.precisionIndex = 0; // "同分母"
        settings.decimalPlaces = core::decimalPlacesValue(settings.numberType, settings.precisionIndex);
        break;
    }
    return settings;
}

std::vector<PupilSheet> classSheets(CorpusSheetKind kind, int pupils, std::uint64_t seed, std::string& error,
                                    int count) {
    const core::GenerationSettings settings = corpusSettings(kind, count);
    // The plain title; in a class set, each variant's label is added to it below.
    const std::string title = core::defaultSheetTitle(settings);
    std::vector<core::ClassSetVariant> variants;
    // A single sheet skips the class set. Its variant is made straight from the seed with an empty
    // label, and below it gets variant 0 and the plain title.
    if (pupils == 1) {
        variants.push_back({{}, seed, core::recipeVariantMaker(settings)(seed)});
    } else {
        core::ClassSet set = core::makeClassSet({pupils, core::VariantNaming::Numbered, seed},
                                                core::recipeVariantMaker(settings));
        // On refusal the reason goes to error and no sheets are returned.
        if (!set.ok()) {
            error = set.refusal;
            return {};
        }
        variants = std::move(set.variants);
    }
    std::vector<PupilSheet> sheets;
    for (std::size_t v = 0; v < variants.size(); ++v) {
        PupilSheet sheet;
        // Seats follow the variants' order from 1; in a class set the variant number equals the
        // seat.
        sheet.seat = static_cast<int>(v) + 1;
        sheet.variant = pupils == 1 ? 0 : sheet.seat;
        sheet.code = variants[v].sheet.code;
        sheet.items = variants[v].sheet.items;
        sheet.options.title = pupils == 1 ? title : core::variantTitle(title, variants[v].label);
        sheet.options.header = true;
        sheet.options.code = sheet.code;
        sheet.options.variant = sheet.variant;
        sheet.options.answerBoxes = true;
        // The layout is computed from the same options that are printed, so the cell positions in
        // the truth match the page image.
        sheet.layout = core::answerSheetLayout(
            sheet.items, core::answerSheetRequest(sheet.options, settings.exercisesPerRow, {}));
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

PupilTruth fillSheet(const PupilSheet& sheet, const FillChoices& choices, std::mt19937& random) {
    PupilTruth truth;
    truth.seat = sheet.seat;
    char seat[8];
    // The seat modulo 100 in two digits, e.g. seat 7 gives "07". scanPage writes it one character
    // per seat cell.
    std::snprintf(seat, sizeof seat, "%02d", sheet.seat % 100);
    truth.written = seat;
    for (std::size_t i = 0; i < sheet.items.size(); ++i) {
        const core::SheetItem& item = sheet.items[i];
        const core::AnswerArea& area = sheet.layout.items[i];
        WrittenAnswer answer{i, item.answer, {}, std::vector<std::string>(area.cells.size())};
        // One roll decides the outcome. With the defaults 0.05 and 0.08, a roll of 0.03 leaves the
        // answer empty, 0.10 makes it wrong and 0.20 makes it right.
        const double roll = ScanCorpus::uniform(random, 0, 1);
        const bool empty = roll < choices.emptyShare;
        const bool wrong = !empty && roll < choices.emptyShare + choices.wrongShare;
        // Comparison areas are recognised by a sign cell in first place.
        const bool signs = !area.cells.empty() && area.cells.front().role == core::AnswerCellRole::Sign;
        if (empty) {
            // Left empty: nothing written.
        } else if (signs) {
            static const std::string kSigns[] = {">", "=", "<"};
            std::string sign = item.answer;
            // Redraws until the sign differs from the expected one; a right answer keeps the
            // expected sign. Only the box whose printed sign matches gets the tick.
            while (wrong && sign == item.answer)
                sign = kSigns[random() % 3];
            for (std::size_t c = 0; c < area.cells.size(); ++c)
                if (area.cells[c].sign == sign)
                    answer.cells[c] = "tick";
            answer.written = sign;
        } else if (const auto remainder = core::parseRemainderAnswer(item.answer)) {
            // A wrong answer changes either the quotient or the remainder, never both. If either
            // group does not fit, all cells are cleared and written stays empty, which the truth
            // counts as empty.
            long long quotient = remainder->quotient, rest = remainder->remainder;
            if (wrong) {
                if (random() % 2)
                    quotient = otherNumber(quotient, random);
                else
                    rest = otherNumber(rest, random);
            }
            const std::string q = std::to_string(quotient), r = std::to_string(rest);
            if (writeGroup(area, core::AnswerCellRole::Quotient, q, answer.cells, random) &&
                writeGroup(area, core::AnswerCellRole::Remainder, r, answer.cells, random))
                answer.written = core::remainderAnswer(quotient, rest);
            else
                answer.cells.assign(area.cells.size(), {});
        } else if (hasRole(area, core::AnswerCellRole::Numerator)) {
            std::string value = item.answer;
            if (wrong) {
                // Only the part before '/' is changed, so the denominator stays and a mixed
                // number's whole part may change; "2/5" may become "7/5".
                const std::size_t bar = value.find('/');
                value = bar == std::string::npos
                            ? otherDigits(value, random)
                            : otherDigits(value.substr(0, bar), random) + value.substr(bar);
            }
            answer.written = writeFraction(area, value, answer.cells, random);
        } else if (allDigits(item.answer) && item.answer.size() <= 15) {
            const std::string value =
                wrong ? std::to_string(otherNumber(std::stoll(item.answer), random)) : item.answer;
            if (writeGroup(area, core::AnswerCellRole::Digit, value, answer.cells, random))
                answer.written = value;
        } else {
            // A decimal or negative number.
            std::string value = item.answer;
            // writeNumber expects an ASCII "-", so the sheet's leading minus form is swapped for
            // it here and swapped back below. That keeps written in the same form as expected for
            // the right/wrong comparison.
            if (value.starts_with("－"))
                value = "-" + value.substr(std::string("－").size());
            answer.written =
                writeNumber(area, wrong ? otherDigits(value, random) : value, answer.cells, random);
            if (!answer.written.empty() && item.answer.starts_with("－"))
                answer.written = "－" + answer.written.substr(1);
        }
        truth.answers.push_back(std::move(answer));
    }
    return truth;
}

cv::Rect cellPixels(const core::RectMm& rect, double dpi) {
    // Pixels per millimetre. Each edge is rounded on its own, so neighbouring cells share their
    // edges: at 150 dpi k is about 5.906, and x = 10 mm gives pixel 59.
    const double k = dpi / 25.4;
    return cv::Rect(cv::Point(int(rect.x * k + 0.5), int(rect.y * k + 0.5)),
                    cv::Point(int(rect.right() * k + 0.5), int(rect.bottom() * k + 0.5)));
}

cv::Mat cutCell(const ScannedPage& page, const core::RectMm& rect) {
    const cv::Rect box = cellPixels(rect, page.dpi);
    // Where the box's corners landed in the faulted scan, in the order top-left, top-right,
    // bottom-right, bottom-left that upright also uses.
    const auto corners = ScanCorpus::cellCorners(page.scan, box);
    const cv::Point2f upright[4] = {
        {0, 0}, {float(box.width), 0}, {float(box.width), float(box.height)}, {0, float(box.height)}};
    cv::Mat cell;
    // Maps the scan's quadrilateral back onto a box of the original size. BORDER_REPLICATE fills
    // any part that fell outside the image.
    cv::warpPerspective(page.scan.image, cell, cv::getPerspectiveTransform(corners.data(), upright),
                        box.size(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    return cell;
}

ScannedPage scanPage(const ScanCorpus& corpus, const PupilSheet& sheet, const PupilTruth& truth, int page,
                     double dpi, const FaultRanges& ranges, std::mt19937& random) {
    const answersheet::AnswerSheetPrint print{sheet.layout,
                                              sheet.items,
                                              QString::fromStdString(sheet.options.title),
                                              QString::fromStdString(core::kNameLine),
                                              sheet.code,
                                              sheet.variant,
                                              {}};
    const QImage printed = answersheet::answerSheetImage(print, page, dpi);
    // Wraps the QImage's pixels and row stride instead of copying them, so printed must outlive
    // image; make draws on a clone.
    const cv::Mat image(printed.height(), printed.width(), CV_8UC1, const_cast<uchar*>(printed.constBits()),
                        static_cast<std::size_t>(printed.bytesPerLine()));
    std::vector<CellOrder> orders;
    // The seat digits are written on page 1 only, one character per seat cell, up to the shorter
    // of the two.
    if (page == 1)
        for (std::size_t c = 0; c < sheet.layout.seat.size() && c < truth.written.size(); ++c)
            orders.push_back({cellPixels(sheet.layout.seat[c].rect, dpi), truth.written.substr(c, 1)});
    for (const WrittenAnswer& answer : truth.answers) {
        const core::AnswerArea& area = sheet.layout.items[answer.item];
        // Areas on other pages are skipped. Every cell of an area on this page gets an order,
        // empty cells too.
        if (area.page != page)
            continue;
        for (std::size_t c = 0; c < area.cells.size(); ++c)
            orders.push_back({cellPixels(area.cells[c].rect, dpi), answer.cells[c]});
    }
    ScannedPage scanned;
    scanned.seat = sheet.seat;
    scanned.variant = sheet.variant;
    scanned.page = page;
    scanned.dpi = dpi;
    scanned.scan = corpus.make(image, orders, ranges, random);
    return scanned;
}

std::string classTruthJson(const std::vector<PupilSheet>& sheets, const std::vector<PupilTruth>& truths,
                           const std::vector<PageFile>& pages) {
    std::string out = "{\n  \"pupils\": [";
    // Sheets and truths are paired by index, up to the shorter of the two lists.
    for (std::size_t p = 0; p < sheets.size() && p < truths.size(); ++p) {
        const PupilSheet& sheet = sheets[p];
        out += p ? ",\n    " : "\n    ";
        out += "{\"seat\": " + std::to_string(sheet.seat) +
               ", \"seatWritten\": " + quoted(truths[p].written) +
               ", \"variant\": " + std::to_string(sheet.variant) + ", \"code\": " + quoted(sheet.code) +
               ", \"pages\": " + std::to_string(sheet.layout.pageCount) + ", \"answers\": [";
        for (std::size_t a = 0; a < truths[p].answers.size(); ++a) {
            const WrittenAnswer& answer = truths[p].answers[a];
            out += a ? ",\n      " : "\n      ";
            // Items are numbered from 1. The truth label compares strings: empty when nothing was
            // written, right when written equals expected, wrong otherwise.
            out += "{\"item\": " + std::to_string(answer.item + 1) +
                   ", \"expected\": " + quoted(answer.expected) + ", \"written\": " + quoted(answer.written) +
                   ", \"truth\": " +
                   quoted(answer.written.empty()              ? "empty"
                          : answer.written == answer.expected ? "right"
                                                              : "wrong") +
                   ", \"cells\": [";
            for (std::size_t c = 0; c < answer.cells.size(); ++c)
                out += (c ? ", " : "") + quoted(answer.cells[c]);
            out += "]}";
        }
        out += "]}";
    }
    out += "\n  ],\n  \"pages\": [";
    for (std::size_t f = 0; f < pages.size(); ++f) {
        // Each PageFile must point at a page.
        const ScannedPage& page = *pages[f].page;
        const Faults& faults = page.scan.faults;
        out += f ? ",\n    " : "\n    ";
        out += "{\"file\": " + quoted(pages[f].file) + ", \"pdfPage\": " + std::to_string(pages[f].pdfPage) +
               ", \"seat\": " + std::to_string(page.seat) + ", \"variant\": " + std::to_string(page.variant) +
               ", \"page\": " + std::to_string(page.page) + ", \"dpi\": " + number(page.dpi) +
               ", \"width\": " + std::to_string(page.scan.image.cols) +
               ", \"height\": " + std::to_string(page.scan.image.rows) +
               ", \"faults\": {\"rotation\": " + number(faults.rotation) +
               ", \"upsideDown\": " + (faults.upsideDown ? "true" : "false") +
               ", \"perspective\": " + number(faults.perspective) + ", \"blur\": " + number(faults.blur) +
               ", \"noise\": " + number(faults.noise) + ", \"lightDrop\": " + number(faults.lightDrop) +
               ", \"jpegQuality\": " + std::to_string(faults.jpegQuality) + "}, \"pageToImage\": [";
        // The 3×3 page-to-image homography, written row by row.
        for (int k = 0; k < 9; ++k)
            out += (k ? ", " : "") + number(faults.pageToImage.val[k]);
        out += "]}";
    }
    return out + "\n  ]\n}\n";
}

} // namespace pellumo::corpus
