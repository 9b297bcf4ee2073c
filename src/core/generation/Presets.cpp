/*
 * Builds the table of ready-made sheets once, on first use, by reading each entry's value line
 * into PresetValues, and answers lookups by menu name. presetRequest hands an entry's values to
 * presetValuesRequest, and runPreset runs that request through a GenerationRun on the caller's
 * host and random source. Entries keep string views into the static literals of kLines, so the
 * group and name of every entry stay valid for the program's life, as do pointers that findPreset
 * returns.
 */
#include "core/generation/Presets.h"

#include "core/generation/HeadlessHost.h"

namespace pellumo::core {

const std::vector<PresetEntry>& presetEntries() {
    struct Line {
        std::string_view group;
        std::string_view name;
        std::string_view values;
    };
    // clang-format off
    static constexpr Line kLines[] = {
        {"十以内", "十以内加", "addition operandMaximum=10 resultMaximum=10 columnWidth=12"},
        {"十以内", "十以内减", "subtraction operandMaximum=10 resultMaximum=10 columnWidth=12"},
        {"十以内", "十以内加减", "addition subtraction operandMaximum=10 resultMaximum=10 columnWidth=12"},
        {"十以内", "十以内连加", "addition steps=2 operandMaximum=10 resultMaximum=10 columnWidth=12"},
        {"十以内", "十以内连减", "subtraction steps=2 operandMaximum=10 resultMaximum=10 columnWidth=12"},
        {"十以内", "十以内加减混合", "addition subtraction steps=2 operandMaximum=10 resultMaximum=10 columnWidth=12"},
        {"二十内", "二十以内加", "addition operandMaximum=20 resultMaximum=20 columnWidth=12"},
        {"二十内", "二十以内减", "subtraction operandMaximum=20 resultMaximum=20 columnWidth=12"},
        {"二十内", "二十以内加减", "addition subtraction operandMaximum=20 resultMaximum=20 columnWidth=12"},
        {"二十内", "二十以内连加", "addition steps=2 operandMaximum=20 resultMaximum=20 columnWidth=12"},
        {"二十内", "二十以内连减", "subtraction steps=2 operandMaximum=20 resultMaximum=20 columnWidth=12"},
        {"二十内", "二十以内加减混合", "addition subtraction steps=2 operandMaximum=20 resultMaximum=20 columnWidth=12"},
        {"百内", "百以内加", "addition operandMaximum=100 resultMaximum=100 columnWidth=12"},
        {"百内", "百以内减", "subtraction operandMaximum=100 resultMaximum=100 columnWidth=12"},
        {"百内", "百以内加减", "addition subtraction operandMaximum=100 resultMaximum=100 columnWidth=12"},
        {"百内", "百以内连加", "addition steps=2 operandMaximum=100 resultMaximum=100 columnWidth=12"},
        {"百内", "百以内连减", "subtraction steps=2 operandMaximum=100 resultMaximum=100 columnWidth=12"},
        {"百内", "百以内加减混合", "addition subtraction steps=2 operandMaximum=100 resultMaximum=100 columnWidth=12"},
        {"百内", "表内乘法", "multiplication operandMinimum=1 operandMaximum=9 columnWidth=12"},
        // Divisions of the multiplication table: divisor and quotient 1 to 9, always even.
        {"", "表内除法", "division operandMinimum=1 operandMaximum=9 divisionsFromQuotient columnWidth=12"},
        // Two steps of all four operations; every number, partial result and result within 0 to
        // 100, and every quotient whole.
        {"", "百以内四则混合运算", "addition subtraction multiplication division steps=2 operandMaximum=100 "
                                   "resultMaximum=100 divisionsFromQuotient checkWorkingSteps columnWidth=12"},
    };
    // clang-format on
    static const std::vector<PresetEntry> entries = [] {
        std::vector<PresetEntry> all;
        // A line with an unknown field or an out-of-range value throws std::invalid_argument here,
        // on the first call. The static is then left uninitialized, so the next call reads the
        // table again.
        for (const Line& line : kLines)
            all.push_back({line.group, line.name, readPresetValues(line.values)});
        return all;
    }();
    return entries;
}

// A linear search in menu order that returns the first entry whose name matches exactly. A name
// that matches no entry gives nullptr.
const PresetEntry* findPreset(std::string_view name) {
    for (const auto& entry : presetEntries()) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

ExpressionRequest presetRequest(const PresetEntry& entry, int exerciseCount, int exercisesPerRow,
                                const RunChoices& choices) {
    return presetValuesRequest(entry.values, exerciseCount, exercisesPerRow, choices);
}

RunSummary runPreset(HeadlessHost& host, RandomSource& rng, const PresetEntry& entry, int exerciseCount,
                     int exercisesPerRow, std::int64_t stallLimit, const RunChoices& choices) {
    // The host's sheet is not emptied here, unlike runRecipe, so the exercises are appended to
    // what the host already shows.
    GenerationRun run(host, rng);
    // The limit is set before the run; 0 never gives up, so only a stop ends a run that cannot
    // make enough distinct exercises.
    run.setStallLimit(stallLimit);
    return run.run(presetRequest(entry, exerciseCount, exercisesPerRow, choices));
}

} // namespace pellumo::core
