#include "core/sheet/ShortSheetCode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "core/kinds/KindCatalog.h"
#include "core/settings/SettingsSchema.h"
#include "core/settings/SettingsTables.h"
#include "core/settings/SettingsValidation.h"
#include "core/sheet/CodeLetters.h"
#include "core/sheet/SheetCode.h"

namespace pellumo::core {

namespace {

constexpr char kMark = 'U';
// Seeds below this take one digit; others an escape and four digits of 16 bits.
constexpr std::uint32_t kSmallSeeds = 1u << 16;
// A pasted paragraph is no code.
constexpr std::size_t kMostLetters = 64;

// A whole number of any size, as 32-bit limbs (least significant first): the code's number.
class BigNumber {
public:
    void multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : m_limbs) {
            const std::uint64_t value = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(value);
            carry = value >> 32;
        }
        if (carry)
            m_limbs.push_back(static_cast<std::uint32_t>(carry));
    }

    std::uint32_t divide(std::uint32_t divisor) {
        std::uint64_t rest = 0;
        for (auto limb = m_limbs.rbegin(); limb != m_limbs.rend(); ++limb) {
            const std::uint64_t value = (rest << 32) | *limb;
            *limb = static_cast<std::uint32_t>(value / divisor);
            rest = value % divisor;
        }
        while (!m_limbs.empty() && m_limbs.back() == 0)
            m_limbs.pop_back();
        return static_cast<std::uint32_t>(rest);
    }

    bool isZero() const { return m_limbs.empty(); }

private:
    std::vector<std::uint32_t> m_limbs;
};

// Damm's check over the 32 letters: x∘y = 2x + y in the field of 32 elements (x^5 + x^2 + 1).
std::uint8_t twice(std::uint8_t x) {
    return static_cast<std::uint8_t>(((x << 1) ^ ((x & 0x10) ? 0x25 : 0)) & 0x1F);
}

// The running check of the letters, started from their count so that a dropped or an added
// letter is caught more often.
std::uint8_t runningCheck(const std::vector<std::uint8_t>& letters, std::size_t count, std::size_t start) {
    auto interim = static_cast<std::uint8_t>(start & 0x1F);
    for (std::size_t i = 0; i < count; ++i)
        interim = static_cast<std::uint8_t>(twice(interim) ^ letters[i]);
    return interim;
}

// The settings' digits: while encoding, each setting's digit and base are recorded; while
// decoding, each digit is taken from the number (least significant first). While measuring, the
// walk goes through one shape of the settings (see ShortCodeBound) and adds up the bits of every
// base it meets: the most any code of that shape can need.
class Digits {
public:
    Digits() = default;
    explicit Digits(BigNumber number) : m_decoding(true), m_number(std::move(number)) {}
    // Measuring: `shape` picks the choices that decide which settings follow (their positions in
    // the order the walk meets them; missing ones are 0 and are added to it), `freeBounds` says
    // whether typed numbers are taken at their widest.
    Digits(std::vector<std::uint32_t>* shape, bool freeBounds)
        : m_measuring(true), m_freeBounds(freeBounds), m_shape(shape) {}

    bool decoding() const { return m_decoding; }
    bool measuring() const { return m_measuring; }
    bool freeBounds() const { return m_freeBounds; }
    bool ok() const { return m_ok; }
    void refuse() { m_ok = false; }
    double bits() const { return m_bits; }

    std::uint32_t take(std::uint32_t digit, std::uint32_t base) {
        if (m_measuring) {
            m_bits += std::log2(static_cast<double>(base));
            return digit;
        }
        if (!m_decoding) {
            m_digits.emplace_back(digit, base);
            return digit;
        }
        return m_number.divide(base);
    }

    // While measuring: which of `options` this shape takes at the next choice that decides the
    // settings after it.
    std::uint32_t shapeChoice(std::uint32_t options) {
        if (m_shapeAt == m_shape->size())
            m_shape->push_back(0);
        m_options.push_back(options);
        return std::min((*m_shape)[m_shapeAt++], options - 1);
    }
    const std::vector<std::uint32_t>& shapeOptions() const { return m_options; }

    // The number of the recorded digits (encoding).
    BigNumber number() const {
        BigNumber n;
        for (auto at = m_digits.rbegin(); at != m_digits.rend(); ++at)
            n.multiplyAdd(at->second, at->first);
        return n;
    }
    bool allTaken() const { return m_number.isZero(); }

private:
    bool m_decoding = false;
    bool m_measuring = false;
    bool m_freeBounds = false;
    bool m_ok = true;
    double m_bits = 0;
    BigNumber m_number;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_digits;
    std::vector<std::uint32_t>* m_shape = nullptr;
    std::size_t m_shapeAt = 0;
    std::vector<std::uint32_t> m_options;
};

struct FreeRange {
    int minimum;
    int maximum;
};

// Any whole number of the range: its bit count (of its zigzag form), then the bits below the
// highest. Small numbers take few bits.
// While measuring, a number that is not given is taken at the widest end of its range.
void freeNumber(Digits& d, int& value, FreeRange range, bool given = false) {
    auto zigzag = [](int v) {
        const auto wide = static_cast<std::int64_t>(v);
        return static_cast<std::uint32_t>((wide << 1) ^ (wide >> 63));
    };
    if (d.measuring() && !given)
        value = zigzag(range.minimum) > zigzag(range.maximum) ? range.minimum : range.maximum;
    std::uint32_t zig = 0;
    if (!d.decoding())
        zig = zigzag(value);
    std::uint32_t bits = 0;
    while (bits < 32 && (zig >> bits) != 0)
        ++bits;
    bits = d.take(bits, 33);
    if (bits >= 2) {
        const std::uint32_t top = 1u << (bits - 1);
        zig = top + d.take(zig - top, top);
    } else {
        zig = bits;
    }
    if (d.decoding()) {
        const std::int64_t read = static_cast<std::int64_t>(zig >> 1) ^ -static_cast<std::int64_t>(zig & 1);
        if (read < range.minimum || read > range.maximum)
            return d.refuse();
        value = static_cast<int>(read);
    }
}

// How a setting is measured: Plain ones are taken at their first entry, or typed at their widest
// when typed numbers count; Given ones (those that decide the settings after them) keep the value
// the shape gave them.
enum class Measure { Plain, Given };

// A value among `values` (the first the default), or with `free` any number of that range.
void listed(Digits& d, int& value, const std::vector<int>& values, std::optional<FreeRange> free = {},
            Measure measure = Measure::Plain) {
    const auto count = static_cast<std::uint32_t>(values.size());
    const std::uint32_t base = count + (free ? 1 : 0);
    std::uint32_t digit = 0;
    if (d.measuring() && measure == Measure::Plain) {
        if (free && d.freeBounds()) {
            d.take(count, base);
            return freeNumber(d, value, *free);
        }
        value = values[0];
    }
    if (!d.decoding()) {
        const auto at = std::find(values.begin(), values.end(), value);
        digit = static_cast<std::uint32_t>(at - values.begin());
        if (at == values.end() && (!free || value < free->minimum || value > free->maximum))
            return d.refuse();
    }
    if (base > 1)
        digit = d.take(digit, base);
    if (digit < count) {
        if (d.decoding())
            value = values[digit];
        return;
    }
    freeNumber(d, value, *free, measure == Measure::Given);
}

void flag(Digits& d, bool& value, bool byDefault, Measure measure = Measure::Plain) {
    int number = value ? 1 : 0;
    listed(d, number, byDefault ? std::vector<int>{1, 0} : std::vector<int>{0, 1}, {}, measure);
    value = number != 0;
}

std::vector<int> upTo(int first, int last) {
    std::vector<int> values;
    for (int v = first; v <= last; ++v)
        values.push_back(v);
    return values;
}

// The values of a table, the default moved to the front, extra values after.
std::vector<int> tableValues(int (*valueAt)(int), std::size_t entries, int byDefault,
                             std::vector<int> extra = {}) {
    std::vector<int> values{byDefault};
    for (std::size_t i = 0; i < entries; ++i) {
        const int v = valueAt(static_cast<int>(i));
        if (v != byDefault)
            values.push_back(v);
    }
    values.insert(values.end(), extra.begin(), extra.end());
    return values;
}

std::vector<int> defaultFirst(std::vector<int> values, int byDefault) {
    std::stable_partition(values.begin(), values.end(), [byDefault](int v) { return v == byDefault; });
    return values;
}

const GenerationSettings kStart;

void operandRange(Digits& d, GenerationSettings& s) {
    static const auto maxima =
        tableValues(maximumValue, maximumEntries().size(), kStart.operandMaximum, {kUncheckedOperandMaximum});
    static const auto minima =
        tableValues(operandMinimumValue, operandMinimumEntries().size(), kStart.operandMinimum);
    listed(d, s.operandMaximum, maxima, FreeRange{0, kHighestBound});
    listed(d, s.operandMinimum, minima, FreeRange{0, kHighestBound});
}

void resultRange(Digits& d, GenerationSettings& s) {
    static const auto maxima = tableValues(maximumValue, maximumEntries().size(), 0);
    static const auto minima =
        tableValues(resultMinimumValue, resultMinimumEntries().size(), kStart.resultMinimum);
    listed(d, s.resultMaximum, maxima, FreeRange{0, kHighestBound});
    listed(d, s.resultMinimum, minima, FreeRange{kLowestBound, kHighestBound});
}

void count(Digits& d, GenerationSettings& s) {
    static const auto counts =
        tableValues(exerciseCountValue, exerciseCountEntries().size(), kStart.exerciseCount);
    listed(d, s.exerciseCount, counts, FreeRange{1, kMostExercises});
}

void layout(Digits& d, GenerationSettings& s) {
    static const auto perRow = defaultFirst(upTo(1, 10), kStart.exercisesPerRow);
    static const auto spacings = tableValues(spacingValue, spacingEntries().size(), kStart.spacing, {0});
    static const auto blankLines = defaultFirst(upTo(0, 6), kStart.blankLineMode);
    listed(d, s.exercisesPerRow, perRow);
    listed(d, s.spacing, spacings);
    listed(d, s.blankLineMode, blankLines);
}

// The number type and its precision as one choice: whole numbers, or a type with one of its
// precision entries.
void numberForm(Digits& d, GenerationSettings& s) {
    static const std::vector<std::pair<int, int>> forms = [] {
        std::vector<std::pair<int, int>> all;
        for (int type = 0; type < static_cast<int>(numberTypeEntries().size()); ++type) {
            const auto precisions = static_cast<int>(precisionEntries(type).size());
            if (precisions == 0)
                all.emplace_back(type, -1);
            for (int p = 0; p < precisions; ++p)
                all.emplace_back(type, p);
        }
        return all;
    }();
    if (d.measuring())
        std::tie(s.numberType, s.precisionIndex) =
            forms[d.shapeChoice(static_cast<std::uint32_t>(forms.size()))];
    int digit = 0;
    if (!d.decoding()) {
        const auto at = std::find(forms.begin(), forms.end(), std::pair{s.numberType, s.precisionIndex});
        if (at == forms.end())
            return d.refuse();
        digit = static_cast<int>(at - forms.begin());
    }
    digit =
        static_cast<int>(d.take(static_cast<std::uint32_t>(digit), static_cast<std::uint32_t>(forms.size())));
    if (d.decoding() && digit < static_cast<int>(forms.size()))
        std::tie(s.numberType, s.precisionIndex) = forms[static_cast<std::size_t>(digit)];
}

// Whole numbers and decimals are drawn by the eight operand-kind lists (empty, -1, for whole
// numbers); fractions and powers by their own builders, so codedSettings empties the lists.
bool readsOperandKinds(const GenerationSettings& s) {
    return s.numberType == NumberType::Whole || s.numberType == NumberType::Decimal;
}

void operandKinds(Digits& d, GenerationSettings& s) {
    const auto entries = static_cast<int>(operandKindEntries(s.numberType, s.precisionIndex).size());
    const std::vector<int> values =
        readsOperandKinds(s) && entries > 0 ? upTo(0, entries - 1) : std::vector<int>{-1};
    for (int& kind : s.operandKinds)
        listed(d, kind, values);
}

void difficulty(Digits& d, GenerationSettings& s) {
    static const auto values = defaultFirst(upTo(-1, Difficulty::Super), Difficulty::Ordinary);
    listed(d, s.difficulty, values);
}

// Settings that most sheets leave as they are go in groups behind one yes-or-no digit: a group
// at its defaults costs one bit, however many values its settings could take. Measured changed
// where the sheet keeps the group (`kept`; a kind of the kind catalog keeps only its layout).
void group(Digits& d, bool changed, const std::function<void()>& fields, bool kept = true) {
    if (d.take(changed ? 1 : 0, 2) == 1 || (d.measuring() && kept))
        fields();
}

bool resultRangeChanged(const GenerationSettings& s) {
    return s.resultMinimum != kStart.resultMinimum || s.resultMaximum != kStart.resultMaximum;
}

bool layoutChanged(const GenerationSettings& s) {
    return s.exercisesPerRow != kStart.exercisesPerRow || s.spacing != kStart.spacing ||
           s.blankLineMode != kStart.blankLineMode;
}

bool numbersChanged(const GenerationSettings& s) {
    return s.numberType != kStart.numberType || s.precisionIndex != kStart.precisionIndex ||
           s.operandKinds != kStart.operandKinds;
}

void computation(Digits& d, GenerationSettings& s) {
    operandRange(d, s);
    flag(d, s.subtraction, kStart.subtraction);
    flag(d, s.multiplication, kStart.multiplication);
    flag(d, s.division, kStart.division);
    flag(d, s.addition, kStart.addition);
    static const auto steps = upTo(1, 10);
    if (d.measuring())
        s.stepCount = steps[d.shapeChoice(static_cast<std::uint32_t>(steps.size()))];
    listed(d, s.stepCount, steps, {}, Measure::Given);
    // The first eleven kinds as a list; those of the kind catalog as a free number, so that a code keeps
    // its meaning when the kind list grows.
    if (d.measuring())
        s.formulaKind =
            static_cast<int>(d.shapeChoice(static_cast<std::uint32_t>(formulaKindEntries().size())));
    listed(d, s.formulaKind, upTo(0, FormulaKind::VerticalForm),
           FreeRange{FormulaKind::VerticalForm + 1, 4095}, Measure::Given);
    if (d.decoding() && s.formulaKind >= static_cast<int>(formulaKindEntries().size()))
        return d.refuse();
    const bool panelKind = !ownSettingsKind(s);
    count(d, s);
    group(
        d, resultRangeChanged(s), [&] { resultRange(d, s); }, panelKind);
    const bool curriculum = s.carryRule != kStart.carryRule || s.borrowRule != kStart.borrowRule ||
                            s.excludeEasy != kStart.excludeEasy || s.divisionMode != kStart.divisionMode ||
                            s.integerQuotient != kStart.integerQuotient;
    group(
        d, curriculum,
        [&] {
            listed(d, s.carryRule, upTo(0, 2));
            listed(d, s.borrowRule, upTo(0, 2));
            flag(d, s.excludeEasy, kStart.excludeEasy);
            listed(d, s.divisionMode, upTo(0, 2));
            flag(d, s.integerQuotient, kStart.integerQuotient);
        },
        panelKind);
    group(d, layoutChanged(s), [&] { layout(d, s); });
    group(
        d, s.parentheses != kStart.parentheses || s.parenthesesMode != kStart.parenthesesMode,
        [&] {
            // "小括号" is disabled (so off) with one step.
            int parentheses = s.parentheses ? 1 : 0;
            listed(d, parentheses, s.stepCount > 1 ? std::vector<int>{0, 1} : std::vector<int>{0});
            s.parentheses = parentheses != 0;
            listed(d, s.parenthesesMode, upTo(0, 3));
        },
        panelKind);
    // The difficulty list is enabled only for 比大小.
    if (s.formulaKind == FormulaKind::Comparison)
        difficulty(d, s);
    else
        listed(d, s.difficulty, {-1});
    // "中括号" is always disabled.
    int brackets = s.brackets ? 1 : 0;
    listed(d, brackets, {0});
    s.brackets = brackets != 0;
    // Last, so that operand kinds left on "随机" (digit 0) add nothing to the number.
    group(
        d, numbersChanged(s),
        [&] {
            numberForm(d, s);
            operandKinds(d, s);
        },
        panelKind);
}

void wordProblems(Digits& d, GenerationSettings& s) {
    static const auto grades =
        defaultFirst(upTo(-1, static_cast<int>(gradeEntries().size()) - 1), kStart.gradeIndex);
    static const auto semesters =
        defaultFirst(upTo(-1, static_cast<int>(semesterEntries().size()) - 1), kStart.semesterIndex);
    static const auto methods =
        defaultFirst(upTo(-1, static_cast<int>(methodEntries().size()) - 1), kStart.methodIndex);
    static const auto types = defaultFirst(upTo(-1, static_cast<int>(problemTypeFixedEntries().size()) - 1),
                                           kStart.problemTypeIndex);
    listed(d, s.gradeIndex, grades);
    listed(d, s.semesterIndex, semesters);
    difficulty(d, s);
    count(d, s);
    operandRange(d, s);
    group(d, resultRangeChanged(s), [&] { resultRange(d, s); });
    group(d, s.methodIndex != kStart.methodIndex || s.problemTypeIndex != kStart.problemTypeIndex, [&] {
        listed(d, s.methodIndex, methods);
        listed(d, s.problemTypeIndex, types, FreeRange{-1, kMostExercises});
    });
    listed(d, s.stepCount, upTo(1, 10));
    group(d, numbersChanged(s), [&] {
        numberForm(d, s);
        for (int& kind : s.operandKinds)
            listed(d, kind, {-1});
    });
    group(d, layoutChanged(s), [&] { layout(d, s); });
}

// The values a kind of the kind catalog keeps of its own settings: those that differ from their
// defaults (a value out of a setting's range reads as its default).
KindValues changedKindValues(const Kind& kind, const KindValues& given) {
    KindValues changed;
    for (const auto& [name, value] : completeValues(kind, given)) {
        const auto setting = std::find_if(kind.settings.begin(), kind.settings.end(),
                                          [&](const KindSetting& one) { return one.name == name; });
        if (setting != kind.settings.end() && value != setting->defaultValue)
            changed[name] = value;
    }
    return changed;
}

// A kind of the kind catalog: each of its own settings, in the kind's order, as one digit over its
// range counted from its default (so a setting left at its default is the digit 0). Written after
// every other setting, so that codes made before kinds had their settings in the code read them
// as the defaults they were.
void kindSettings(Digits& d, GenerationSettings& s) {
    const Kind* kind = ownSettingsKind(s);
    if (!kind)
        return;
    for (const KindSetting& setting : kind->settings) {
        const std::int64_t span = std::int64_t{setting.highest()} - setting.lowest() + 1;
        if (span < 1 || span > std::int64_t{1} << 31)
            return d.refuse();
        const std::int64_t fromDefault = setting.defaultValue - std::int64_t{setting.lowest()};
        const auto found = s.kindValues.find(setting.name);
        const std::int64_t value = found == s.kindValues.end() ? setting.defaultValue : found->second;
        auto digit =
            static_cast<std::uint32_t>(((value - setting.lowest() - fromDefault) % span + span) % span);
        if (span > 1)
            digit = d.take(digit, static_cast<std::uint32_t>(span));
        if (d.decoding()) {
            const auto read = static_cast<int>(setting.lowest() + (fromDefault + digit) % span);
            if (read != setting.defaultValue)
                s.kindValues[setting.name] = read;
        }
    }
}

// A kind that draws by revision (drawsByRevision): its draw revision as one digit, the last of
// all, so that codes made before it (the digit 0) read as the first fair draws.
void drawRevision(Digits& d, GenerationSettings& s) {
    if (s.problemClass != ProblemClass::Computation || !drawsByRevision(s.formulaKind))
        return;
    const std::uint32_t revision =
        d.take(static_cast<std::uint32_t>(drawRevisionOf(s)), kCurrentDrawRevision + 1);
    if (d.decoding())
        s.drawRule = drawRuleOfCode(kSheetCodeVersion, s.formulaKind, static_cast<int>(revision));
}

void walk(Digits& d, GenerationSettings& s) {
    bool words = s.problemClass == ProblemClass::WordProblems;
    if (d.measuring())
        words = d.shapeChoice(2) == 1;
    flag(d, words, false, Measure::Given);
    s.problemClass = words ? ProblemClass::WordProblems : ProblemClass::Computation;
    if (words)
        wordProblems(d, s);
    else
        computation(d, s);
    kindSettings(d, s);
    drawRevision(d, s);
}

void seedDigits(Digits& d, std::uint64_t& seed) {
    const std::uint32_t small =
        d.take(seed < kSmallSeeds ? static_cast<std::uint32_t>(seed) : kSmallSeeds, kSmallSeeds + 1);
    if (small < kSmallSeeds) {
        seed = small;
        return;
    }
    std::uint64_t wide = 0;
    for (int part = 0; part < 4; ++part) {
        const auto piece = d.take(static_cast<std::uint32_t>((seed >> (16 * part)) & 0xFFFF), kSmallSeeds);
        wide |= std::uint64_t{piece} << (16 * part);
    }
    // A small seed has one way of being written.
    if (d.decoding() && wide < kSmallSeeds)
        d.refuse();
    seed = wide;
}

} // namespace

GenerationSettings codedSettings(const GenerationSettings& settings) {
    GenerationSettings s = settings;
    if (s.problemClass == ProblemClass::Computation) {
        s.gradeIndex = kStart.gradeIndex;
        s.semesterIndex = kStart.semesterIndex;
        s.methodIndex = kStart.methodIndex;
        s.problemTypeIndex = kStart.problemTypeIndex;
        if (s.formulaKind != FormulaKind::Comparison)
            s.difficulty = -1;
    } else {
        s.formulaKind = kStart.formulaKind;
        s.addition = kStart.addition;
        s.subtraction = kStart.subtraction;
        s.multiplication = kStart.multiplication;
        s.division = kStart.division;
        s.operandKinds = kStart.operandKinds;
        s.integerQuotient = kStart.integerQuotient;
        s.parentheses = kStart.parentheses;
        s.parenthesesMode = kStart.parenthesesMode;
        s.brackets = kStart.brackets;
        s.carryRule = kStart.carryRule;
        s.borrowRule = kStart.borrowRule;
        s.divisionMode = kStart.divisionMode;
        s.excludeEasy = kStart.excludeEasy;
    }
    if (ownSettingsKind(s)) {
        // A kind of the kind catalog reads its own settings, the count and the layout, nothing
        // of the panel's operations, ranges and number forms.
        GenerationSettings kept = kStart;
        kept.formulaKind = s.formulaKind;
        kept.kindValues = changedKindValues(*ownSettingsKind(s), s.kindValues);
        kept.exerciseCount = s.exerciseCount;
        kept.exercisesPerRow = s.exercisesPerRow;
        kept.blankLineMode = s.blankLineMode;
        kept.spacing = s.spacing;
        kept.drawRule = s.drawRule;
        s = kept;
    }
    if (!readsOperandKinds(s))
        s.operandKinds = kStart.operandKinds;
    s.autoCopy = kStart.autoCopy;
    s.rangeProblem.clear();
    completeDerivedSettings(s);
    return s;
}

std::optional<std::string> encodeShortSheetCode(std::uint64_t seed, const GenerationSettings& settings) {
    // Only settings as a panel gives them: derived fields that follow from the others, values that
    // fit together, no typed range left unread.
    GenerationSettings derived = settings;
    completeDerivedSettings(derived);
    if (derived.decimalPlaces != settings.decimalPlaces || derived.columnWidth != settings.columnWidth ||
        settingsMismatch(settings) || !settings.rangeProblem.empty())
        return std::nullopt;
    GenerationSettings s = codedSettings(settings);
    // A calculation sheet's layout follows from what the code keeps (a kind of the kind catalog
    // lays its cells out from its items).
    if (s.problemClass == ProblemClass::Computation && !ownSettingsKind(s) &&
        s.columnWidth != settings.columnWidth)
        return std::nullopt;
    Digits digits;
    seedDigits(digits, seed);
    walk(digits, s);
    if (!digits.ok())
        return std::nullopt;

    BigNumber number = digits.number();
    std::vector<std::uint8_t> body;
    do {
        body.push_back(static_cast<std::uint8_t>(number.divide(32)));
    } while (!number.isZero());
    std::reverse(body.begin(), body.end());
    body.push_back(twice(runningCheck(body, body.size(), body.size())));

    std::string letters(1, kMark);
    for (const std::uint8_t value : body)
        letters.push_back(kCodeAlphabet[value]);
    return groupedCode(letters);
}

ShortCodeBound shortCodeBound(bool typedNumbers) {
    ShortCodeBound bound;
    std::vector<std::uint32_t> shape;
    while (true) {
        Digits digits(&shape, typedNumbers);
        std::uint64_t seed = 0;
        GenerationSettings settings;
        seedDigits(digits, seed);
        walk(digits, settings);
        // The mark, the number's letters (at least one) and the check letter.
        const auto letters =
            2 + std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(digits.bits() / 5 - 1e-9)));
        if (digits.ok() && letters > bound.letters) {
            bound.letters = letters;
            bound.widest = settings;
        }
        ++bound.shapes;
        // The next shape: the last choice that has options left moves on, the later ones start over.
        const std::vector<std::uint32_t>& options = digits.shapeOptions();
        shape.resize(options.size());
        std::size_t at = options.size();
        while (at > 0 && shape[at - 1] + 1 >= options[at - 1])
            --at;
        if (at == 0)
            break;
        ++shape[at - 1];
        shape.resize(at);
    }
    return bound;
}

bool isShortSheetCode(std::string_view code) {
    for (const char c : code) {
        if (!isCodeSeparator(c))
            return c == kMark || c == kMark - 'A' + 'a';
    }
    return false;
}

std::optional<ShortCodeRecipe> decodeShortSheetCode(std::string_view code) {
    std::vector<std::uint8_t> letters;
    bool marked = false;
    for (const char c : code) {
        if (isCodeSeparator(c))
            continue;
        if (!marked) {
            if (c != kMark && c != kMark - 'A' + 'a')
                return std::nullopt;
            marked = true;
            continue;
        }
        const int value = codeLetterValue(c);
        if (value < 0 || letters.size() >= kMostLetters)
            return std::nullopt;
        letters.push_back(static_cast<std::uint8_t>(value));
    }
    // At least one letter of the number and the check letter; the number without leading zeros.
    if (letters.size() < 2 || (letters.size() > 2 && letters[0] == 0))
        return std::nullopt;
    const std::size_t bodyLength = letters.size() - 1;
    if (runningCheck(letters, letters.size(), bodyLength) != 0)
        return std::nullopt;
    BigNumber number;
    for (std::size_t i = 0; i < bodyLength; ++i)
        number.multiplyAdd(32, letters[i]);

    Digits digits(std::move(number));
    ShortCodeRecipe recipe;
    seedDigits(digits, recipe.seed);
    walk(digits, recipe.settings);
    if (!digits.ok() || !digits.allTaken())
        return std::nullopt;
    completeDerivedSettings(recipe.settings);
    return recipe;
}

} // namespace pellumo::core
