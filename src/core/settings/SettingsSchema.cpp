/*
 * Builds the single table of generation-setting fields, each pairing a key, a sheet-code number, a
 * type and a range with a getter and a setter that move one GenerationSettings member as an int.
 * Macros generate those lambdas for flags, numbers and the eight operand-kind slots. buildFields
 * then fills in the Entry maxima, marks the derived fields and gives the column width its real
 * maximum. The table is built once and walked in order by its readers. completeDerivedSettings and
 * settingsMismatch cover what single-field ranges cannot.
 */
#include "core/settings/SettingsSchema.h"

#include "core/settings/CurriculumChoices.h"

namespace pellumo::core {

namespace {

using S = GenerationSettings;

#define PELLUMO_FLAG(KEY, ID, MEMBER)                                                                        \
    SettingField {                                                                                           \
        KEY, -1, ID, SettingType::Flag, 0, 1, nullptr, [](const S& s) { return s.MEMBER ? 1 : 0; },          \
            [](S& s, int v) { s.MEMBER = v != 0; }                                                           \
    }
#define PELLUMO_NUMBER(KEY, ID, MEMBER, LO, HI)                                                              \
    SettingField {                                                                                           \
        KEY, -1, ID, SettingType::Number, LO, HI, nullptr, [](const S& s) { return s.MEMBER; },              \
            [](S& s, int v) { s.MEMBER = v; }                                                                \
    }
// Slot fields share the key operandKinds; their code numbers are 15 + slot, 15 to 22, filling the
// gap between division (14) and integerQuotient (23). Each holds -1 to 7.
#define PELLUMO_OPERAND_KIND(SLOT)                                                                           \
    SettingField {                                                                                           \
        "operandKinds", SLOT, 15 + SLOT, SettingType::Number, -1, 7, nullptr,                                \
            [](const S& s) { return s.operandKinds[SLOT]; }, [](S& s, int v) { s.operandKinds[SLOT] = v; }   \
    }

// The widest column the panel computes (exerciseColumnWidth at its largest settings).
int widestColumn() {
    // Tries every kind up to the vertical form, every difficulty, a random (-1) and the largest
    // (6) place count, 10 steps and spacing 20. kLowestBound is tried as a maximum because its
    // text, -999999999, is as long as 1000000000.
    int most = 0;
    for (int kind = 0; kind <= FormulaKind::VerticalForm; ++kind) {
        for (int difficulty = -1; difficulty <= Difficulty::Super; ++difficulty) {
            for (const int places : {-1, 6}) {
                for (const int maximum : {kHighestBound, kLowestBound}) {
                    most = std::max(most, exerciseColumnWidth(kind, maximum, kLowestBound, kHighestBound,
                                                              places, 10, difficulty, 20));
                }
            }
        }
    }
    return most;
}

std::vector<SettingField> buildFields() {
    // Entry fields start with -1 as their maximum; the loop below replaces it with the last
    // position of their list.
    const int lastEntry = -1; // filled in below from the entry lists
    std::vector<SettingField> fields = {
        SettingField{
            "wordProblems", -1, 1, SettingType::Flag, 0, 1, nullptr,
            [](const S& s) { return s.problemClass == ProblemClass::WordProblems ? 1 : 0; },
            [](S& s, int v) { s.problemClass = v ? ProblemClass::WordProblems : ProblemClass::Computation; }},
        SettingField{"kind", -1, 2, SettingType::Entry, 0, lastEntry, formulaKindEntries,
                     [](const S& s) { return s.formulaKind; }, [](S& s, int v) { s.formulaKind = v; }},
        PELLUMO_NUMBER("steps", 3, stepCount, 1, 10),
        PELLUMO_NUMBER("operandMinimum", 4, operandMinimum, kLowestBound, kHighestBound),
        PELLUMO_NUMBER("operandMaximum", 5, operandMaximum, kLowestBound, kHighestBound),
        PELLUMO_NUMBER("resultMinimum", 6, resultMinimum, kLowestBound, kHighestBound),
        PELLUMO_NUMBER("resultMaximum", 7, resultMaximum, kLowestBound, kHighestBound),
        SettingField{"numberType", -1, 8, SettingType::Entry, 0, lastEntry, numberTypeEntries,
                     [](const S& s) { return s.numberType; }, [](S& s, int v) { s.numberType = v; }},
        PELLUMO_NUMBER("precision", 9, precisionIndex, -1, 6),
        PELLUMO_NUMBER("decimalPlaces", 10, decimalPlaces, -1, 6),
        PELLUMO_FLAG("addition", 11, addition),
        PELLUMO_FLAG("subtraction", 12, subtraction),
        PELLUMO_FLAG("multiplication", 13, multiplication),
        PELLUMO_FLAG("division", 14, division),
        PELLUMO_OPERAND_KIND(0),
        PELLUMO_OPERAND_KIND(1),
        PELLUMO_OPERAND_KIND(2),
        PELLUMO_OPERAND_KIND(3),
        PELLUMO_OPERAND_KIND(4),
        PELLUMO_OPERAND_KIND(5),
        PELLUMO_OPERAND_KIND(6),
        PELLUMO_OPERAND_KIND(7),
        PELLUMO_FLAG("integerQuotient", 23, integerQuotient),
        PELLUMO_FLAG("parentheses", 24, parentheses),
        PELLUMO_NUMBER("parenthesesMode", 25, parenthesesMode, 0, 3),
        PELLUMO_FLAG("brackets", 26, brackets),
        PELLUMO_NUMBER("difficulty", 27, difficulty, -1, 4),
        PELLUMO_NUMBER("count", 28, exerciseCount, 1, kMostExercises),
        PELLUMO_NUMBER("perRow", 29, exercisesPerRow, 1, 10),
        PELLUMO_NUMBER("spacing", 30, spacing, 0, 20),
        PELLUMO_NUMBER("blankLines", 31, blankLineMode, 0, 6),
        PELLUMO_NUMBER("columnWidth", 32, columnWidth, 0, 0),
        PELLUMO_NUMBER("grade", 33, gradeIndex, -1, 5),
        PELLUMO_NUMBER("semester", 34, semesterIndex, -1, 1),
        PELLUMO_NUMBER("method", 35, methodIndex, -1, 2),
        // The problem-type list holds the bank's categories too, so its positions have no fixed
        // end (a position past the list's end chooses nothing).
        PELLUMO_NUMBER("problemType", 36, problemTypeIndex, -1, kMostExercises),
        PELLUMO_NUMBER("carry", 37, carryRule, 0, 2),
        PELLUMO_NUMBER("borrow", 38, borrowRule, 0, 2),
        PELLUMO_NUMBER("divisionMode", 39, divisionMode, 0, 2),
        PELLUMO_FLAG("excludeEasy", 40, excludeEasy),
    };
    for (SettingField& field : fields) {
        if (field.type == SettingType::Entry)
            field.maximum = static_cast<int>(field.entries().size()) - 1;
        // Derived fields are skipped by the JSON writer and reader and are recomputed by
        // completeDerivedSettings.
        if (field.key == "decimalPlaces" || field.key == "columnWidth")
            field.derived = true;
        // columnWidth is listed with the range 0 to 0; raising the maximum to the widest
        // computable column lets accepts() take any width that completeDerivedSettings can
        // produce.
        if (field.key == "columnWidth")
            field.maximum = widestColumn();
    }
    return fields;
}

#undef PELLUMO_FLAG
#undef PELLUMO_NUMBER
#undef PELLUMO_OPERAND_KIND

} // namespace

const std::vector<SettingField>& settingFields() {
    // A function-local static: the table, including widestColumn's loops, is built on the first
    // call and shared afterwards.
    static const std::vector<SettingField> fields = buildFields();
    return fields;
}

const SettingField* settingField(std::string_view key, int slot) {
    for (const SettingField& field : settingFields()) {
        // Both key and slot must match, so operandKinds with the default slot -1 finds nothing,
        // because its fields have slots 0 to 7.
        if (field.key == key && field.slot == slot)
            return &field;
    }
    return nullptr;
}

void completeDerivedSettings(GenerationSettings& s) {
    // Decimal places come first because the column width takes them; for a decimal type at
    // precision 0 they are -1, which exerciseColumnWidth counts as six.
    s.decimalPlaces = decimalPlacesValue(s.numberType, s.precisionIndex);
    s.columnWidth = exerciseColumnWidth(s.formulaKind, s.operandMaximum, s.resultMinimum, s.resultMaximum,
                                        s.decimalPlaces, s.stepCount, s.difficulty, s.spacing);
}

std::optional<SettingsMismatch> settingsMismatch(const GenerationSettings& s) {
    // The precision must be a position in the number type's precision list, or -1 when that list
    // is empty: a decimal type has seven entries, so 0 to 6, and a whole-number type has none, so
    // only -1.
    const int precisions = static_cast<int>(precisionEntries(s.numberType).size());
    if (s.precisionIndex >= precisions || (precisions > 0 && s.precisionIndex < 0) ||
        (precisions == 0 && s.precisionIndex != -1))
        return SettingsMismatch{"precision", "不适合数的类型“" +
                                                 numberTypeEntries()[static_cast<std::size_t>(s.numberType)] +
                                                 "”"};
    // The range 0 to 20 alone would admit odd values, while the spacing list's entries stand for
    // 2, 4, … 20.
    if (s.spacing % 2 != 0)
        return SettingsMismatch{"spacing", "应是0到20之间的双数"};
    return std::nullopt;
}

} // namespace pellumo::core
