#include "core/sheet/SheetCode.h"

#include <array>
#include <chrono>
#include <vector>

namespace pellumo::core {

namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// Bytes of a code that are not a seed, a setting and a check byte are refused; this keeps a
// pasted paragraph from being read as a code.
constexpr std::size_t kMaxBytes = 200;
// Seeds of new sheets take exactly four bytes of the variable-length integer (7 bits each), so
// every default sheet's code has the same length.
constexpr std::uint64_t kSmallestNewSeed = std::uint64_t{1} << 21;
constexpr std::uint64_t kNewSeedEnd = std::uint64_t{1} << 28;

// A setting: its number in the code, how to read and write it, and the values it may take.
struct Field {
    int id;
    int (*get)(const GenerationSettings&);
    void (*set)(GenerationSettings&, int);
    int minimum;
    int maximum;
};

#define PELLUMO_INT_FIELD(ID, MEMBER, LO, HI)                                                                \
    Field {                                                                                                  \
        ID, [](const GenerationSettings& s) { return s.MEMBER; },                                            \
            [](GenerationSettings& s, int v) { s.MEMBER = v; }, LO, HI                                       \
    }
#define PELLUMO_BOOL_FIELD(ID, MEMBER)                                                                       \
    Field {                                                                                                  \
        ID, [](const GenerationSettings& s) { return s.MEMBER ? 1 : 0; },                                    \
            [](GenerationSettings& s, int v) { s.MEMBER = v != 0; }, 0, 1                                    \
    }
#define PELLUMO_KIND_FIELD(ID, SLOT)                                                                         \
    Field {                                                                                                  \
        ID, [](const GenerationSettings& s) { return s.operandKinds[SLOT]; },                                \
            [](GenerationSettings& s, int v) { s.operandKinds[SLOT] = v; }, -1, 20                           \
    }

// The numbers of the settings never change once codes are handed out; new settings take new ones.
const std::array<Field, 39> kFields = {
    Field{1, [](const GenerationSettings& s) { return s.problemClass == ProblemClass::WordProblems ? 1 : 0; },
          [](GenerationSettings& s, int v) {
              s.problemClass = v ? ProblemClass::WordProblems : ProblemClass::Computation;
          },
          0, 1},
    PELLUMO_INT_FIELD(2, formulaKind, 0, 11),
    PELLUMO_INT_FIELD(3, stepCount, 1, 10),
    PELLUMO_INT_FIELD(4, operandMinimum, -2000000000, 2000000000),
    PELLUMO_INT_FIELD(5, operandMaximum, -2000000000, 2000000000),
    PELLUMO_INT_FIELD(6, resultMinimum, -2000000000, 2000000000),
    PELLUMO_INT_FIELD(7, resultMaximum, -2000000000, 2000000000),
    PELLUMO_INT_FIELD(8, numberType, 0, 3),
    PELLUMO_INT_FIELD(9, precisionIndex, -1, 20),
    PELLUMO_INT_FIELD(10, decimalPlaces, -1, 20),
    PELLUMO_BOOL_FIELD(11, addition),
    PELLUMO_BOOL_FIELD(12, subtraction),
    PELLUMO_BOOL_FIELD(13, multiplication),
    PELLUMO_BOOL_FIELD(14, division),
    PELLUMO_KIND_FIELD(15, 0),
    PELLUMO_KIND_FIELD(16, 1),
    PELLUMO_KIND_FIELD(17, 2),
    PELLUMO_KIND_FIELD(18, 3),
    PELLUMO_KIND_FIELD(19, 4),
    PELLUMO_KIND_FIELD(20, 5),
    PELLUMO_KIND_FIELD(21, 6),
    PELLUMO_KIND_FIELD(22, 7),
    PELLUMO_BOOL_FIELD(23, integerQuotient),
    PELLUMO_BOOL_FIELD(24, parentheses),
    PELLUMO_INT_FIELD(25, parenthesesMode, 0, 3),
    PELLUMO_BOOL_FIELD(26, brackets),
    PELLUMO_INT_FIELD(27, difficulty, -1, 4),
    PELLUMO_INT_FIELD(28, exerciseCount, 1, 100000),
    PELLUMO_INT_FIELD(29, exercisesPerRow, 1, 10),
    PELLUMO_INT_FIELD(30, spacing, 0, 20),
    PELLUMO_INT_FIELD(31, blankLineMode, 0, 6),
    PELLUMO_INT_FIELD(32, columnWidth, 0, 100000),
    PELLUMO_INT_FIELD(33, gradeIndex, -1, 5),
    PELLUMO_INT_FIELD(34, semesterIndex, -1, 1),
    PELLUMO_INT_FIELD(35, methodIndex, -1, 2),
    PELLUMO_INT_FIELD(37, carryRule, 0, 2),
    PELLUMO_INT_FIELD(38, borrowRule, 0, 2),
    PELLUMO_INT_FIELD(39, divisionMode, 0, 2),
    PELLUMO_BOOL_FIELD(40, excludeEasy),
};
// The problem-type list holds the bank's categories too, so its positions have no fixed end.
const Field kProblemTypeField = PELLUMO_INT_FIELD(36, problemTypeIndex, -1, 100000);

#undef PELLUMO_INT_FIELD
#undef PELLUMO_BOOL_FIELD
#undef PELLUMO_KIND_FIELD

const Field* fieldById(int id) {
    for (const Field& field : kFields) {
        if (field.id == id)
            return &field;
    }
    return id == kProblemTypeField.id ? &kProblemTypeField : nullptr;
}

void putVarint(std::vector<std::uint8_t>& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

std::optional<std::uint64_t> takeVarint(const std::vector<std::uint8_t>& in, std::size_t& at,
                                        std::size_t end) {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (at >= end)
            return std::nullopt;
        const std::uint8_t byte = in[at++];
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return value;
    }
    return std::nullopt;
}

std::uint64_t zigzag(int value) {
    const auto wide = static_cast<std::int64_t>(value);
    return (static_cast<std::uint64_t>(wide) << 1) ^ static_cast<std::uint64_t>(wide >> 63);
}

std::int64_t unzigzag(std::uint64_t value) {
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

// FNV-1a over the bytes, with a salt so that codes of another scheme do not pass by chance.
std::uint8_t checkByte(const std::vector<std::uint8_t>& bytes, std::size_t count) {
    std::uint32_t hash = 2166136261u ^ 0x5053u; // "PS"
    for (std::size_t i = 0; i < count; ++i) {
        hash ^= bytes[i];
        hash *= 16777619u;
    }
    return static_cast<std::uint8_t>(hash ^ (hash >> 8) ^ (hash >> 16) ^ (hash >> 24));
}

int symbolValue(char c) {
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O')
        c = '0';
    if (c == 'I' || c == 'L')
        c = '1';
    const auto at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

} // namespace

DrawRule drawRuleOfCodeVersion(int version) {
    return version <= kFirstSheetCodeVersion ? DrawRule::Legacy : DrawRule::Fair;
}

std::string encodeSheetCode(const SheetRecipe& recipe) {
    std::vector<std::uint8_t> bytes;
    putVarint(bytes, recipe.seed);
    const GenerationSettings start;
    auto putField = [&](const Field& field) {
        const int value = field.get(recipe.settings);
        if (value == field.get(start))
            return;
        putVarint(bytes, static_cast<std::uint64_t>(field.id));
        putVarint(bytes, zigzag(value));
    };
    for (const Field& field : kFields)
        putField(field);
    putField(kProblemTypeField);
    bytes.push_back(checkByte(bytes, bytes.size()));

    std::string symbols;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const std::uint8_t byte : bytes) {
        buffer = (buffer << 8) | byte;
        bits += 8;
        while (bits >= 5) {
            symbols.push_back(kAlphabet[(buffer >> (bits - 5)) & 31]);
            bits -= 5;
        }
    }
    if (bits > 0)
        symbols.push_back(kAlphabet[(buffer << (5 - bits)) & 31]);

    std::string code;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        if (i > 0 && i % 4 == 0)
            code.push_back('-');
        code.push_back(symbols[i]);
    }
    return code;
}

std::optional<SheetRecipe> decodeSheetCode(std::string_view code) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : code) {
        if (c == '-' || c == ' ' || c == '\t')
            continue;
        const int value = symbolValue(c);
        if (value < 0)
            return std::nullopt;
        buffer = (buffer << 5) | static_cast<std::uint32_t>(value);
        bits += 5;
        if (bits >= 8) {
            bytes.push_back(static_cast<std::uint8_t>(buffer >> (bits - 8)));
            bits -= 8;
            buffer &= (1u << bits) - 1;
        }
        if (bytes.size() > kMaxBytes)
            return std::nullopt;
    }
    // Leftover bits are padding and must be zero; a whole spare symbol means a symbol too many.
    if (bytes.size() < 2 || bits >= 5 || buffer != 0)
        return std::nullopt;
    const std::size_t end = bytes.size() - 1;
    if (checkByte(bytes, end) != bytes[end])
        return std::nullopt;

    SheetRecipe recipe;
    recipe.settings.drawRule = drawRuleOfCodeVersion(kFirstSheetCodeVersion);
    std::size_t at = 0;
    const auto seed = takeVarint(bytes, at, end);
    if (!seed)
        return std::nullopt;
    recipe.seed = *seed;
    std::vector<int> seen;
    while (at < end) {
        const auto id = takeVarint(bytes, at, end);
        const auto raw = takeVarint(bytes, at, end);
        if (!id || !raw || *id > 1000)
            return std::nullopt;
        const Field* field = fieldById(static_cast<int>(*id));
        const std::int64_t value = unzigzag(*raw);
        if (!field || value < field->minimum || value > field->maximum)
            return std::nullopt;
        for (const int other : seen) {
            if (other == field->id)
                return std::nullopt;
        }
        seen.push_back(field->id);
        field->set(recipe.settings, static_cast<int>(value));
    }
    return recipe;
}

std::uint64_t sheetSeedFrom(std::uint64_t entropy) {
    // Fold the high bits in, so that a clock's nanoseconds and seconds both count.
    const std::uint64_t folded = entropy ^ (entropy >> 28) ^ (entropy >> 56);
    return kSmallestNewSeed + folded % (kNewSeedEnd - kSmallestNewSeed);
}

std::uint64_t newSheetSeed() {
    return sheetSeedFrom(
        static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

} // namespace pellumo::core
