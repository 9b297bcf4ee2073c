#pragma once
// A real answer sheet for the grading tests: made from its code (sums within 100, or
// comparisons), laid out and painted as it is printed, filled in by the test corpus with mostly
// right answers, some wrong and some left empty, and scanned with a scanner's faults.

#include <QImage>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "answersheet/AnswerSheetPainter.h"
#include "core/generation/HeadlessHost.h"
#include "core/generation/RecipeRun.h"
#include "core/sheet/AnswerSheetLayout.h"
#include "core/sheet/SheetCode.h"
#include "core/sheet/SheetOptions.h"
#include "corpus/ScanCorpus.h"

namespace pellumo::grading::testing {

constexpr double kDpi = 200;

struct FilledSheet {
    std::string code;
    std::string seat;
    std::vector<std::string> written; // per item, "" left empty
    std::vector<cv::Mat> scans;       // one per page
};

// Sums within 100 and comparisons: the sheet of the code, painted, then filled in.
inline FilledSheet filledAnswerSheet(const corpus::ScanCorpus& corpus, std::uint64_t seed, int formulaKind,
                                     const std::string& seat) {
    core::SheetRecipe recipe;
    recipe.seed = seed;
    recipe.settings.formulaKind = formulaKind;
    recipe.settings.operandMaximum = 100;
    recipe.settings.exerciseCount = 20;
    FilledSheet filled{core::encodeSheetCode(recipe), seat, {}, {}};
    core::HeadlessHost host;
    core::runRecipe(host, recipe);
    const core::SheetItems items = host.state().items;
    // Printed with a title and the name line, which the grader does not know: they move no cell.
    core::SheetOptions options;
    options.title = "口算练习";
    options.header = true;
    const core::AnswerSheetLayout layout = core::answerSheetLayout(
        items, core::answerSheetRequest(options, recipe.settings.exercisesPerRow, {}));
    const answersheet::AnswerSheetPrint print{
        layout, items, QStringLiteral("口算练习"), QStringLiteral("姓名：______ 班级：______"), filled.code,
        0,      {}};
    std::mt19937 random{std::uint32_t(seed)};
    const double k = kDpi / 25.4;
    const auto box = [&](const core::AnswerCell& cell) {
        return cv::Rect(int(cell.rect.x * k), int(cell.rect.y * k), int(cell.rect.w * k),
                        int(cell.rect.h * k));
    };
    std::vector<std::vector<corpus::CellOrder>> orders(size_t(layout.pageCount));
    for (size_t c = 0; c < layout.seat.size() && c < seat.size(); ++c)
        orders[0].push_back({box(layout.seat[c]), seat.substr(c, 1)});
    for (size_t i = 0; i < items.size(); ++i) {
        const int fate = int(random() % 10); // 0 wrong, 1 empty, else right
        std::string answer = items[i].answer;
        if (fate == 0)
            answer = answer == ">"                    ? "<"
                     : answer == "<" || answer == "=" ? ">"
                                                      : std::to_string(std::stoi(answer) + 1);
        if (fate == 1)
            answer.clear();
        filled.written.push_back(answer);
        size_t digit = 0;
        for (const core::AnswerCell& cell : layout.items[i].cells) {
            auto& page = orders[size_t(cell.page - 1)];
            if (cell.role == core::AnswerCellRole::Sign && cell.sign == answer)
                page.push_back({box(cell), "tick"});
            else if (cell.role == core::AnswerCellRole::Digit && digit < answer.size())
                page.push_back({box(cell), answer.substr(digit++, 1)});
        }
    }
    for (int p = 1; p <= layout.pageCount; ++p) {
        const QImage image = answersheet::answerSheetImage(print, p, kDpi);
        const cv::Mat page = cv::Mat(image.height(), image.width(), CV_8U,
                                     const_cast<uchar*>(image.constBits()), size_t(image.bytesPerLine()))
                                 .clone();
        filled.scans.push_back(
            corpus.make(page, orders[size_t(p - 1)], corpus::FaultRanges::scanner(), random).image);
    }
    return filled;
}

} // namespace pellumo::grading::testing
