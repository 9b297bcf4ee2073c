#include "core/generation/Presets.h"

namespace pellumo::core {

const std::vector<PresetEntry>& presetEntries() {
    // clang-format off
    static const std::vector<PresetEntry> entries = {
        {"十以内", "十以内加", "+", 1, 0, 10, 0, 10, false, false},
        {"十以内", "十以内减", "-", 1, 0, 10, 0, 10, false, false},
        {"十以内", "十以内加减", "+-", 1, 0, 10, 0, 10, false, false},
        {"十以内", "十以内连加", "+", 2, 0, 10, 0, 10, false, false},
        {"十以内", "十以内连减", "-", 2, 0, 10, 0, 10, false, false},
        {"十以内", "十以内加减混合", "+-", 2, 0, 10, 0, 10, false, false},
        {"二十内", "二十以内加", "+", 1, 0, 20, 0, 20, false, false},
        {"二十内", "二十以内减", "-", 1, 0, 20, 0, 20, false, false},
        {"二十内", "二十以内加减", "+-", 1, 0, 20, 0, 20, false, false},
        {"二十内", "二十以内连加", "+", 2, 0, 20, 0, 20, false, false},
        {"二十内", "二十以内连减", "-", 2, 0, 20, 0, 20, false, false},
        {"二十内", "二十以内加减混合", "+-", 2, 0, 20, 0, 20, false, false},
        {"百内", "百以内加", "+", 1, 0, 100, 0, 100, false, false},
        {"百内", "百以内减", "-", 1, 0, 100, 0, 100, false, false},
        {"百内", "百以内加减", "+-", 1, 0, 100, 0, 100, false, false},
        {"百内", "百以内连加", "+", 2, 0, 100, 0, 100, false, false},
        {"百内", "百以内连减", "-", 2, 0, 100, 0, 100, false, false},
        {"百内", "百以内加减混合", "+-", 2, 0, 100, 0, 100, false, false},
        {"百内", "表内乘法", "*", 1, 1, 9, 0, 0, false, false},
        // Divisions of the multiplication table: divisor and quotient 1 to 9, always even.
        {"", "表内除法", "/", 1, 1, 9, 0, 0, true, false},
        // Two steps of all four operations; every number, partial result and result within 0 to
        // 100, and every quotient whole.
        {"", "百以内四则混合运算", "+-*/", 2, 0, 100, 0, 100, true, true},
    };
    // clang-format on
    return entries;
}

const PresetEntry* findPreset(std::string_view name) {
    for (const auto& entry : presetEntries()) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

ExpressionRequest presetRequest(const PresetEntry& entry, int exerciseCount, int exercisesPerRow,
                                const RunChoices& choices) {
    ExpressionRequest request;
    request.choices = choices;
    request.allowOperators(entry.operators);
    request.parentheses = false;
    request.parenthesesMode = ParenthesesMode::Random;
    request.stepCount = entry.stepCount;
    request.operandMinimum = entry.operandMinimum;
    request.operandMaximum = entry.operandMaximum;
    request.resultMinimum = entry.resultMinimum;
    request.resultMaximum = entry.resultMaximum;
    request.exerciseCount = exerciseCount;
    request.exercisesPerRow = exercisesPerRow;
    request.columnWidth = 12;
    request.decimalPlaces = 0;
    request.integerQuotient = false;
    request.formulaKind = FormulaKind::Plain;
    request.divisionsFromQuotient = entry.divisionsFromQuotient;
    request.checkWorkingSteps = entry.checkWorkingSteps;
    return request;
}

RunSummary runPreset(GenerationHost& host, RandomSource& rng, const PresetEntry& entry, int exerciseCount,
                     int exercisesPerRow, std::int64_t stallLimit, const RunChoices& choices) {
    GenerationRun run(host, rng);
    run.setStallLimit(stallLimit);
    return run.run(presetRequest(entry, exerciseCount, exercisesPerRow, choices));
}

} // namespace pellumo::core
