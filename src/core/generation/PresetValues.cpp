/*
 * Reads a preset line of space-separated key or key=value words into PresetValues, over a start in
 * which no operation is set. Each key is checked against the settings schema, apart from the
 * first/second ranges and two bare flags that PresetValues keeps itself. Any error throws
 * std::invalid_argument naming the line. After all words are read, the whole settings are checked
 * together. presetValuesRequest then turns the values into an ExpressionRequest for the
 * calculation generator.
 */
#include "core/generation/PresetValues.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "core/settings/CurriculumChoices.h"
#include "core/settings/SettingsSchema.h"
#include "core/settings/SettingsTables.h"

namespace pellumo::core {

namespace {

// Every parse error ends here, with the whole line quoted so a bad preset can be found.
[[noreturn]] void refuse(std::string_view line, const std::string& why) {
    throw std::invalid_argument("现成题目“" + std::string(line) + "”：" + why);
}

int wholeNumberOf(std::string_view line, std::string_view text) {
    int value = 0;
    // The whole text must be the number: "12a" and "" are refused, and a leading '+' is refused by
    // from_chars too.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        refuse(line, "“" + std::string(text) + "”不是整数");
    return value;
}

// "10:19" as its two bounds.
std::pair<int, int> rangeOf(std::string_view line, std::string_view text) {
    // "10:19" gives (10, 19); without a colon, or with an empty side such as "10:", the line is
    // refused.
    const auto colon = text.find(':');
    if (colon == std::string_view::npos)
        refuse(line, "范围应写成 最小:最大");
    return {wholeNumberOf(line, text.substr(0, colon)), wholeNumberOf(line, text.substr(colon + 1))};
}

// A ready-made sheet's start: no operation, one step, numbers 0 to 10, no result check.
GenerationSettings presetStart() {
    GenerationSettings s;
    s.addition = false;
    s.operandMinimum = 0;
    s.operandMaximum = 10;
    s.resultMinimum = 0;
    s.resultMaximum = 0;
    s.decimalPlaces = 0;
    // A precision index of -1 means the line named none; presetValuesRequest then keeps the
    // panel's precision.
    s.precisionIndex = -1;
    return s;
}

// named is true when the word had '=' and text holds what follows it.
void setField(PresetValues& values, std::string_view line, std::string_view key, std::string_view text,
              bool named) {
    if (key == "first" || key == "second") {
        const auto [low, high] = rangeOf(line, text);
        (key == "first" ? values.firstMinimum : values.secondMinimum) = low;
        (key == "first" ? values.firstMaximum : values.secondMaximum) = high;
        return;
    }
    // These two are fields of PresetValues, not of the schema, and are written bare:
    // "checkWorkingSteps=1" is refused.
    if (key == "divisionsFromQuotient" || key == "checkWorkingSteps") {
        if (named)
            refuse(line, std::string(key) + " 只写名字");
        (key == "divisionsFromQuotient" ? values.divisionsFromQuotient : values.checkWorkingSteps) = true;
        return;
    }
    const SettingField* field = settingField(key);
    if (!field)
        refuse(line, "没有“" + std::string(key) + "”这一项");
    // Stays 1 for a bare flag; a Number key written without '=' reaches wholeNumberOf with empty
    // text and is refused.
    int value = 1;
    switch (field->type) {
    case SettingType::Flag:
        if (named)
            refuse(line, std::string(key) + " 只写名字");
        break;
    case SettingType::Number:
        value = wholeNumberOf(line, text);
        break;
    case SettingType::Entry: {
        const EntryList& entries = field->entries();
        const auto at = std::find(entries.begin(), entries.end(), text);
        if (at == entries.end())
            refuse(line, std::string(key) + " 没有“" + std::string(text) + "”");
        // An Entry is stored as the index of its text in the field's list.
        value = static_cast<int>(at - entries.begin());
        break;
    }
    }
    // The decimal places and the column width follow from other fields on the panel; a
    // ready-made sheet may name them.
    if (!field->derived && !field->accepts(value))
        refuse(line, std::string(key) + " 应在" + std::to_string(field->minimum) + "到" +
                         std::to_string(field->maximum) + "之间");
    field->set(values.settings, value);
    // Marks that the line chose its number form, so presetValuesRequest lets it replace the
    // panel's.
    if (key == "numberType")
        values.fixesNumberForm = true;
    if (key == "columnWidth")
        values.fixesColumnWidth = true;
}

} // namespace

// Builds the sign string from the four operation flags; it is empty when the line set none.
std::string PresetValues::operators() const {
    CalculationRequest request;
    request.addition = settings.addition;
    request.subtraction = settings.subtraction;
    request.multiplication = settings.multiplication;
    request.division = settings.division;
    return request.operatorSigns();
}

PresetValues readPresetValues(std::string_view line) {
    PresetValues values;
    values.settings = presetStart();
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ') {
            ++at;
            continue;
        }
        // find gives npos for the last word, so the min cuts the word at the end of the line.
        const std::size_t end = std::min(line.find(' ', at), line.size());
        const std::string_view word = line.substr(at, end - at);
        const auto equals = word.find('=');
        if (equals == std::string_view::npos)
            setField(values, line, word, {}, false);
        else
            setField(values, line, word.substr(0, equals), word.substr(equals + 1), true);
        at = end;
    }
    // The start sets no operation, so a line must name at least one.
    if (values.operators().empty())
        refuse(line, "没有运算");
    // Checked only after every word is read, since fields depend on each other.
    if (const auto mismatch = settingsMismatch(values.settings))
        refuse(line, mismatch->key + mismatch->problem);
    return values;
}

ExpressionRequest presetValuesRequest(const PresetValues& values, int exerciseCount, int exercisesPerRow,
                                      const RunChoices& choices) {
    const GenerationSettings& s = values.settings;
    ExpressionRequest request;
    request.formulaKind = FormulaKind::Plain;
    request.allowOperators(values.operators());
    // Grade presets never use parentheses.
    request.parentheses = false;
    request.parenthesesMode = ParenthesesMode::Random;
    request.stepCount = s.stepCount;
    request.operandMinimum = s.operandMinimum;
    request.operandMaximum = s.operandMaximum;
    request.resultMinimum = s.resultMinimum;
    request.resultMaximum = s.resultMaximum;
    request.exerciseCount = exerciseCount;
    request.exercisesPerRow = exercisesPerRow;
    request.decimalPlaces = s.decimalPlaces;
    request.divisionsFromQuotient = values.divisionsFromQuotient;
    request.checkWorkingSteps = values.checkWorkingSteps;
    request.carryRule = s.carryRule;
    request.borrowRule = s.borrowRule;
    request.divisionMode = s.divisionMode;
    // Only the Exact division mode asks for whole quotients.
    request.integerQuotient = s.divisionMode == DivisionMode::Exact;
    request.choices = choices;
    // Without numberType on the line, the number form of the run choices stays.
    if (values.fixesNumberForm) {
        request.choices.numberType = s.numberType;
        if (s.precisionIndex >= 0)
            request.choices.precisionIndex = s.precisionIndex;
    }
    request.firstMinimum = values.firstMinimum;
    request.firstMaximum = values.firstMaximum;
    request.secondMinimum = values.secondMinimum;
    request.secondMaximum = values.secondMaximum;
    if (values.fixesColumnWidth) {
        request.columnWidth = s.columnWidth;
    } else {
        // Wide enough for the longest numbers, with four spaces between exercises.
        const int largest = std::max({s.operandMaximum, values.firstMaximum, values.secondMaximum});
        const int width = columnWidth(largest, s.decimalPlaces, s.stepCount, 4);
        // Never narrower than 12, or 13 for fractions.
        request.columnWidth = std::max(s.numberType == NumberType::Fraction ? 13 : 12, width);
    }
    return request;
}

} // namespace pellumo::core
