#include "SheetJson.h"

#include <cstdio>

#include "core/engine/NumberHelpers.h"
#include "core/kinds/KindCatalog.h"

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
    case core::AnswerPlacement::Blanks:
        return "blanks";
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
    if (const core::Kind* kind = core::kindById(s.formulaKind); kind && kind->draw) {
        out += ", \"kindName\": " + quoted(kind->name) + ", \"kindSettings\": {";
        std::string values;
        for (const auto& [name, value] : core::completeValues(*kind, s.kindValues))
            values += (values.empty() ? "" : ", ") + quoted(name) + ": " + n(value);
        out += values + "}";
    }
    if (s.problemClass == core::ProblemClass::WordProblems) {
        out += ", \"grade\": " + n(s.gradeIndex + 1) + ", \"semester\": " + n(s.semesterIndex);
    }
    return out + "}";
}

std::string itemJson(const core::SheetItem& item) {
    std::string out = "{\"kind\": ";
    out += item.formulaKind == core::kWordProblemKind ? quoted("words") : std::to_string(item.formulaKind);
    const core::Kind* kind = core::kindById(item.formulaKind);
    out += ", \"name\": " + quoted(kind ? kind->name : "words");
    out += ", \"text\": " + quoted(item.text) + ", \"answer\": " + quoted(item.answer);
    out += ", \"placement\": " + quoted(placementName(item.placement));
    if (!item.operands.empty()) {
        out += ", \"operands\": " + list(item.operands, quoted);
        out += ", \"operators\": " + list(item.operators, quoted);
    }
    if (!item.working.empty())
        out += ", \"working\": " + list(item.working, quoted);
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
std::string itemsJson(const core::SheetItems& items, const std::string& indent) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? ",\n" : "\n") + indent + "  " + itemJson(items[i]);
    return out + (items.empty() ? "]" : "\n" + indent + "]");
}

} // namespace

std::string sheetJson(std::uint64_t seed, const std::string& code, const core::GenerationSettings& settings,
                      const std::string& worksheet, const core::SheetItems& items,
                      const core::RunSummary& summary) {
    std::string out = "{\n";
    out += "  \"seed\": " + std::to_string(seed) + ",\n";
    out += "  \"code\": " + (code.empty() ? std::string("null") : quoted(code)) + ",\n";
    out += "  \"settings\": " + settingsJson(settings) + ",\n";
    out += "  \"worksheet\": " + quoted(worksheet) + ",\n";
    out += "  \"summary\": " + summaryJson(summary) + ",\n";
    out += "  \"items\": " + itemsJson(items, "  ") + "\n}\n";
    return out;
}

std::string classSetJson(std::uint64_t seed, const core::GenerationSettings& settings,
                         const core::ClassSet& set) {
    std::string out = "{\n";
    out += "  \"seed\": " + std::to_string(seed) + ",\n";
    out += "  \"copies\": " + std::to_string(set.variants.size()) + ",\n";
    out += "  \"settings\": " + settingsJson(settings) + ",\n";
    out += "  \"variants\": [";
    for (std::size_t v = 0; v < set.variants.size(); ++v) {
        const core::ClassSetVariant& variant = set.variants[v];
        out += v ? ",\n    {\n" : "\n    {\n";
        out += "      \"label\": " + quoted(variant.label) + ",\n";
        out += "      \"seed\": " + std::to_string(variant.seed) + ",\n";
        out += "      \"code\": " + quoted(variant.sheet.code) + ",\n";
        out += "      \"worksheet\": " + quoted(variant.sheet.worksheet) + ",\n";
        out += "      \"summary\": " + summaryJson(variant.sheet.summary) + ",\n";
        out += "      \"items\": " + itemsJson(variant.sheet.items, "      ") + "\n    }";
    }
    out += set.variants.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

std::string sectionedSheetJson(std::uint64_t seed, const std::string& title, const std::string& worksheet,
                               const core::SheetItems& items, const core::SectionSpans& sections,
                               const core::SheetPlanSummary& summary) {
    std::string out = "{\n";
    out += "  \"seed\": " + std::to_string(seed) + ",\n";
    out += "  \"title\": " + quoted(title) + ",\n";
    out += "  \"worksheet\": " + quoted(worksheet) + ",\n";
    out += "  \"summary\": {\"end\": " + quoted(endName(summary.end)) +
           ", \"made\": " + std::to_string(summary.made) + ", \"asked\": " + std::to_string(summary.asked) +
           ", \"message\": " + quoted(summary.message) + "},\n";
    out += "  \"sections\": [";
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const core::SectionSpan& span = sections[s];
        out += (s ? ",\n    " : "\n    ");
        out += "{\"heading\": " + quoted(span.heading) + ", \"perRow\": " + std::to_string(span.perRow) +
               ", \"items\": [";
        for (std::size_t i = span.first; i < span.first + span.count && i < items.size(); ++i)
            out += (i > span.first ? ",\n      " : "\n      ") + itemJson(items[i]);
        out += span.count == 0 ? "]}" : "\n    ]}";
    }
    out += sections.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

std::string jsonString(const std::string& text) {
    return quoted(text);
}

} // namespace pellumo::cli
