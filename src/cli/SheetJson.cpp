#include "SheetJson.h"

#include <cstdio>

#include "core/engine/NumberHelpers.h"

namespace pellumo::cli {

namespace {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string boolean(bool value) {
    return value ? "true" : "false";
}

template <typename T, typename Write> std::string list(const std::vector<T>& values, Write write) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        out += (i ? ", " : "") + write(values[i]);
    return out + "]";
}

const char* placementName(core::AnswerPlacement placement) {
    switch (placement) {
    case core::AnswerPlacement::AfterEquals:
        return "after-equals";
    case core::AnswerPlacement::HiddenNumber:
        return "hidden-number";
    case core::AnswerPlacement::ComparisonSign:
        return "comparison-sign";
    case core::AnswerPlacement::VerticalForm:
        return "vertical-form";
    case core::AnswerPlacement::VerticalDivision:
        return "vertical-division";
    case core::AnswerPlacement::WordProblem:
        return "word-problem";
    }
    return "after-equals";
}

const char* endName(core::RunEnd end) {
    switch (end) {
    case core::RunEnd::Completed:
        return "completed";
    case core::RunEnd::Stopped:
        return "stopped";
    case core::RunEnd::Stalled:
        return "stalled";
    case core::RunEnd::NotAvailable:
        return "not-available";
    }
    return "completed";
}

std::string settingsJson(const core::GenerationSettings& s) {
    const auto n = [](auto v) { return std::to_string(v); };
    std::string out = "{";
    out += "\"problemClass\": " +
           quoted(s.problemClass == core::ProblemClass::Computation ? "computation" : "word-problems");
    out += ", \"formulaKind\": " + n(s.formulaKind) + ", \"stepCount\": " + n(s.stepCount);
    out += ", \"operandMinimum\": " + n(s.operandMinimum) + ", \"operandMaximum\": " + n(s.operandMaximum);
    out += ", \"resultMinimum\": " + n(s.resultMinimum) + ", \"resultMaximum\": " + n(s.resultMaximum);
    out += ", \"numberType\": " + n(s.numberType) + ", \"precisionIndex\": " + n(s.precisionIndex);
    out += ", \"decimalPlaces\": " + n(s.decimalPlaces);
    out += ", \"addition\": " + boolean(s.addition) + ", \"subtraction\": " + boolean(s.subtraction);
    out += ", \"multiplication\": " + boolean(s.multiplication) + ", \"division\": " + boolean(s.division);
    out += ", \"operandKinds\": " + list(std::vector<int>(s.operandKinds.begin(), s.operandKinds.end()), n);
    out += ", \"integerQuotient\": " + boolean(s.integerQuotient) +
           ", \"parentheses\": " + boolean(s.parentheses);
    out += ", \"parenthesesMode\": " + n(s.parenthesesMode) + ", \"brackets\": " + boolean(s.brackets);
    out += ", \"difficulty\": " + n(s.difficulty) + ", \"exerciseCount\": " + n(s.exerciseCount);
    out += ", \"exercisesPerRow\": " + n(s.exercisesPerRow) + ", \"spacing\": " + n(s.spacing);
    out += ", \"blankLineMode\": " + n(s.blankLineMode) + ", \"columnWidth\": " + n(s.columnWidth);
    if (s.problemClass == core::ProblemClass::WordProblems) {
        out += ", \"grade\": " + n(s.gradeIndex + 1) + ", \"semester\": " + n(s.semesterIndex);
    }
    return out + "}";
}

std::string itemJson(const core::SheetItem& item);

// A length in millimetres, to a hundredth, without trailing zeros.
std::string millimetres(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.')
        out.pop_back();
    return out;
}

std::string cellsJson(const std::vector<core::AnswerCell>& cells, int firstPage) {
    return list(cells, [firstPage](const core::AnswerCell& cell) {
        std::string out = "{\"page\": " + std::to_string(cell.page + firstPage - 1) +
                          ", \"x\": " + millimetres(cell.rect.x) + ", \"y\": " + millimetres(cell.rect.y) +
                          ", \"w\": " + millimetres(cell.rect.w) + ", \"h\": " + millimetres(cell.rect.h) +
                          ", \"role\": " + quoted(core::answerCellRoleName(cell.role));
        if (cell.role == core::AnswerCellRole::Sign)
            out += ", \"sign\": " + quoted(cell.sign);
        return out + "}";
    });
}

// Where an answer sheet stands in the PDF and its 学号 cells.
std::string answerSheetJson(const core::AnswerSheetLayout& layout, int firstPage) {
    return "{\"pages\": " + std::to_string(layout.pageCount) +
           ", \"firstPage\": " + std::to_string(firstPage) +
           ", \"seat\": " + cellsJson(layout.seat, firstPage) + "}";
}

// The answer sheet of the items being written, and the PDF page its first page is.
struct Boxes {
    const core::AnswerSheetLayout* layout = nullptr;
    int firstPage = 1;
};

std::string itemJson(const core::SheetItem& item, const Boxes& boxes, std::size_t index) {
    std::string out = itemJson(item);
    if (boxes.layout && index < boxes.layout->items.size()) {
        out.pop_back();
        out += ", \"cells\": " + cellsJson(boxes.layout->items[index].cells, boxes.firstPage) + "}";
    }
    return out;
}

std::string itemJson(const core::SheetItem& item) {
    std::string out = "{\"kind\": ";
    out += item.formulaKind == core::kWordProblemKind ? quoted("words") : std::to_string(item.formulaKind);
    out += ", \"text\": " + quoted(item.text) + ", \"answer\": " + quoted(item.answer);
    out += ", \"placement\": " + quoted(placementName(item.placement));
    if (!item.operands.empty()) {
        out += ", \"operands\": " + list(item.operands, quoted);
        out += ", \"operators\": " + list(item.operators, quoted);
    }
    if (!item.partialProducts.empty())
        out += ", \"partialProducts\": " + list(item.partialProducts, quoted);
    if (item.formulaKind == core::kWordProblemKind) {
        out += ", \"numbers\": " + list(item.numbers, [](double v) { return core::numberText(v); });
        if (!item.formula.empty())
            out += ", \"formula\": " + quoted(item.formula);
        if (!item.unit.empty())
            out += ", \"unit\": " + quoted(item.unit);
        if (!item.steps.empty()) {
            out +=
                ", \"steps\": " + list(item.steps, [](const core::WorkingStep& step) {
                    return "{\"formula\": " + quoted(step.formula) + ", \"unit\": " + quoted(step.unit) + "}";
                });
        }
    }
    return out + "}";
}

std::string summaryJson(const core::RunSummary& summary) {
    std::string out = "{\"end\": " + quoted(endName(summary.end)) +
                      ", \"made\": " + std::to_string(summary.made) +
                      ", \"asked\": " + std::to_string(summary.asked) +
                      ", \"attempts\": " + std::to_string(summary.attempts);
    if (!summary.message.empty())
        out += ", \"message\": " + quoted(summary.message);
    return out + "}";
}

// The items as a list, one to a line at the given indentation.
std::string itemsJson(const core::SheetItems& items, const std::string& indent, const Boxes& boxes = {}) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? ",\n" : "\n") + indent + "  " + itemJson(items[i], boxes, i);
    return out + (items.empty() ? "]" : "\n" + indent + "]");
}

} // namespace

std::string sheetJson(std::uint64_t seed, const std::string& code, const core::GenerationSettings& settings,
                      const std::string& worksheet, const core::SheetItems& items,
                      const core::RunSummary& summary, const core::AnswerSheetLayout* answerSheet) {
    std::string out = "{\n";
    out += "  \"seed\": " + std::to_string(seed) + ",\n";
    out += "  \"code\": " + (code.empty() ? std::string("null") : quoted(code)) + ",\n";
    out += "  \"settings\": " + settingsJson(settings) + ",\n";
    out += "  \"worksheet\": " + quoted(worksheet) + ",\n";
    out += "  \"summary\": " + summaryJson(summary) + ",\n";
    if (answerSheet)
        out += "  \"answerSheet\": " + answerSheetJson(*answerSheet, 1) + ",\n";
    out += "  \"items\": " + itemsJson(items, "  ", {answerSheet, 1}) + "\n}\n";
    return out;
}

std::string classSetJson(std::uint64_t seed, const core::GenerationSettings& settings,
                         const core::ClassSet& set,
                         const std::vector<core::AnswerSheetLayout>& answerSheets) {
    std::string out = "{\n";
    out += "  \"seed\": " + std::to_string(seed) + ",\n";
    out += "  \"copies\": " + std::to_string(set.variants.size()) + ",\n";
    out += "  \"settings\": " + settingsJson(settings) + ",\n";
    out += "  \"variants\": [";
    int firstPage = 1;
    for (std::size_t v = 0; v < set.variants.size(); ++v) {
        const Boxes boxes{v < answerSheets.size() ? &answerSheets[v] : nullptr, firstPage};
        const core::ClassSetVariant& variant = set.variants[v];
        out += v ? ",\n    {\n" : "\n    {\n";
        out += "      \"label\": " + quoted(variant.label) + ",\n";
        out += "      \"seed\": " + std::to_string(variant.seed) + ",\n";
        out += "      \"code\": " + quoted(variant.sheet.code) + ",\n";
        out += "      \"worksheet\": " + quoted(variant.sheet.worksheet) + ",\n";
        out += "      \"summary\": " + summaryJson(variant.sheet.summary) + ",\n";
        if (boxes.layout) {
            out += "      \"answerSheet\": " + answerSheetJson(*boxes.layout, firstPage) + ",\n";
            firstPage += boxes.layout->pageCount;
        }
        out += "      \"items\": " + itemsJson(variant.sheet.items, "      ", boxes) + "\n    }";
    }
    out += set.variants.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

std::string sectionedSheetJson(std::uint64_t seed, const std::string& title, const std::string& worksheet,
                               const core::SheetItems& items, const core::SectionSpans& sections,
                               const core::SheetPlanSummary& summary,
                               const core::AnswerSheetLayout* answerSheet) {
    std::string out = "{\n";
    out += "  \"seed\": " + std::to_string(seed) + ",\n";
    out += "  \"title\": " + quoted(title) + ",\n";
    out += "  \"worksheet\": " + quoted(worksheet) + ",\n";
    out += "  \"summary\": {\"end\": " + quoted(endName(summary.end)) +
           ", \"made\": " + std::to_string(summary.made) + ", \"asked\": " + std::to_string(summary.asked) +
           ", \"message\": " + quoted(summary.message) + "},\n";
    if (answerSheet)
        out += "  \"answerSheet\": " + answerSheetJson(*answerSheet, 1) + ",\n";
    out += "  \"sections\": [";
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const core::SectionSpan& span = sections[s];
        out += (s ? ",\n    " : "\n    ");
        out += "{\"heading\": " + quoted(span.heading) + ", \"perRow\": " + std::to_string(span.perRow) +
               ", \"items\": [";
        for (std::size_t i = span.first; i < span.first + span.count && i < items.size(); ++i)
            out += (i > span.first ? ",\n      " : "\n      ") + itemJson(items[i], {answerSheet, 1}, i);
        out += span.count == 0 ? "]}" : "\n    ]}";
    }
    out += sections.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

} // namespace pellumo::cli
