/*
 * Builds the JSON text the commands print: one generated sheet, a class set of variants, or a
 * sheet of sections, each with its seed, worksheet text, run summary and items. Objects are
 * assembled by string concatenation with fixed indentation. Every string goes through JsonValue
 * for escaping, and settings come from settingsObject so they match a sheet file's section. When
 * an answer sheet layout is given, each item gains its cells, with page numbers shifted so a class
 * set's variants count pages through one PDF. jsonString offers the same quoting to other
 * commands.
 */
#include "SheetJson.h"

#include "core/engine/NumberHelpers.h"
#include "core/kinds/KindCatalog.h"
#include "core/settings/SettingsJson.h"
#include "core/settings/SettingsValidation.h"
#include "core/text/JsonValue.h"

namespace pellumo::cli {

namespace {

std::string quoted(const std::string& text) {
    return core::JsonValue::string(text).compactText();
}

// Writes a JSON array, using write to turn each element into its JSON text; an empty vector gives
// "[]".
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
    // Reached only for a value outside the enumerators, which is written as "after-equals".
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

// The settings as a sheet file's section holds them (SettingsJson.h), with the count.
std::string settingsJson(const core::GenerationSettings& s) {
    core::JsonValue object = core::settingsObject(s);
    // The name of a catalog kind, as `generate --kind NAME` takes it.
    if (const core::Kind* kind = core::ownSettingsKind(s))
        object.insert("kindName", core::JsonValue::string(kind->name));
    return object.compactText();
}

// Declared ahead because the three-argument itemJson below builds on this one-argument form, which
// is defined after it.
std::string itemJson(const core::SheetItem& item);

// A length in millimetres, to a hundredth, without trailing zeros.
std::string millimetres(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
    // Trailing zeros go first and then a bare point: 12.50 becomes "12.5", and 3.00 becomes "3."
    // and then "3". The loop stops at the point, so 10.00 becomes "10", not "1".
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.')
        out.pop_back();
    return out;
}

std::string cellsJson(const std::vector<core::AnswerCell>& cells, int firstPage) {
    return list(cells, [firstPage](const core::AnswerCell& cell) {
        // The page written is cell.page + firstPage - 1. With firstPage 1 the page is unchanged;
        // page 2 of a layout starting at PDF page 5 becomes 6.
        std::string out = "{\"page\": " + std::to_string(cell.page + firstPage - 1) +
                          ", \"x\": " + millimetres(cell.rect.x) + ", \"y\": " + millimetres(cell.rect.y) +
                          ", \"w\": " + millimetres(cell.rect.w) + ", \"h\": " + millimetres(cell.rect.h) +
                          ", \"role\": " + quoted(core::answerCellRoleName(cell.role));
        // Only Sign cells carry the sign text.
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
    // Null means the items are written without cells.
    const core::AnswerSheetLayout* layout = nullptr;
    // The PDF page on which the layout's first page falls.
    int firstPage = 1;
};

std::string itemJson(const core::SheetItem& item, const Boxes& boxes, std::size_t index) {
    std::string out = itemJson(item);
    // Cells are attached only when a layout exists and has an entry at this index; items past the
    // end of layout->items keep their plain JSON.
    if (boxes.layout && index < boxes.layout->items.size()) {
        // This drops the closing brace of itemJson's object so the cells field can go inside it.
        out.pop_back();
        out += ", \"cells\": " + cellsJson(boxes.layout->items[index].cells, boxes.firstPage) + "}";
    }
    return out;
}

std::string itemJson(const core::SheetItem& item) {
    std::string out = "{\"kind\": ";
    // A word problem's kind is the string "words"; every other item uses its numeric kind id.
    out += item.formulaKind == core::kWordProblemKind ? quoted("words") : std::to_string(item.formulaKind);
    const core::Kind* kind = core::kindById(item.formulaKind);
    // When kindById finds no kind, the name falls back to "words".
    out += ", \"name\": " + quoted(kind ? kind->name : "words");
    out += ", \"text\": " + quoted(item.text) + ", \"answer\": " + quoted(item.answer);
    out += ", \"placement\": " + quoted(placementName(item.placement));
    // Operators are written only alongside operands.
    if (!item.operands.empty()) {
        out += ", \"operands\": " + list(item.operands, quoted);
        out += ", \"operators\": " + list(item.operators, quoted);
    }
    if (!item.working.empty())
        out += ", \"working\": " + list(item.working, quoted);
    if (!item.partialProducts.empty())
        out += ", \"partialProducts\": " + list(item.partialProducts, quoted);
    if (item.diagram.shown()) {
        out += ", \"diagram\": {\"number\": " + std::to_string(item.diagram.number) +
               ", \"parts\": " + list(item.diagram.parts, quoted) +
               ", \"lines\": " + list(item.diagram.lines, quoted) +
               ", \"blankLines\": " + list(item.diagram.blankLines, quoted) + "}";
    }
    // Numbers, formula, unit and steps belong to word problems only; numbers are formatted with
    // numberText, not std::to_string.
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
    // Unlike the sectioned sheet's summary below, this one includes attempts and leaves out an
    // empty message.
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
    // Each item sits on its own line, two spaces deeper than indent; with indent "  " the item
    // lines start with four spaces. An empty list stays "[]" on one line.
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
    // A missing code is written as JSON null, not as an empty string.
    out += "  \"code\": " + (code.empty() ? std::string("null") : quoted(code)) + ",\n";
    out += "  \"settings\": " + settingsJson(settings) + ",\n";
    out += "  \"worksheet\": " + quoted(worksheet) + ",\n";
    out += "  \"summary\": " + summaryJson(summary) + ",\n";
    if (answerSheet)
        out += "  \"answerSheet\": " + answerSheetJson(*answerSheet, 1) + ",\n";
    // A single sheet's answer layout starts on PDF page 1.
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
    // Pages accumulate across variants: if the first variant's layout has 2 pages, the second
    // variant's cells start at page 3.
    int firstPage = 1;
    for (std::size_t v = 0; v < set.variants.size(); ++v) {
        // A variant with no matching layout gets no cells and does not move firstPage on.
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
    // With no variants, the array closes on the same line as it opens.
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
        // The span is also cut at items.size(). The index i counts through the whole sheet, and it
        // is that index that picks the item's cells in the answer layout.
        for (std::size_t i = span.first; i < span.first + span.count && i < items.size(); ++i)
            out += (i > span.first ? ",\n      " : "\n      ") + itemJson(items[i], {answerSheet, 1}, i);
        // An empty span closes its items array on the same line.
        out += span.count == 0 ? "]}" : "\n    ]}";
    }
    out += sections.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

// Public access to the same quoting, for commands such as kinds that build their own JSON.
std::string jsonString(const std::string& text) {
    return quoted(text);
}

} // namespace pellumo::cli
