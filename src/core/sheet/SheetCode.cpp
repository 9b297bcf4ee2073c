#include "core/sheet/SheetCode.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "core/kinds/KindCatalog.h"
#include "core/settings/CurriculumChoices.h"
#include "core/settings/SettingsSchema.h"
#include "core/settings/SettingsTables.h"
#include "core/settings/SettingsValidation.h"
#include "core/sheet/CodeLetters.h"
#include "core/sheet/ShortSheetCode.h"

namespace pellumo::core {

namespace {

// Bytes of a code that are not a seed, a setting and a check byte are refused; this keeps a
// pasted paragraph from being read as a code.
constexpr std::size_t kMaxBytes = 200;
constexpr std::size_t kMaxSymbols = kMaxBytes * 8 / 5;

// Seeds of version-2 codes took four bytes of the variable-length integer (7 bits each).
// Version-3 codes take new seeds below 65,536 (sheetSeedFrom), in about three letters.
constexpr std::uint64_t kNewSeedEnd = std::uint64_t{1} << 16;

// The problem type is written last in codes of versions 1 and 2 (its number came last).
constexpr int kProblemTypeId = 36;

// The numbers of a catalog kind's own settings start here (see readKindSetting): the kind's
// setting at position i is number kFirstKindSettingId + i. Only codes of version 2 carry them.
constexpr int kFirstKindSettingId = 200;

// The draw revision (drawRevisionOf) is number kDrawRevisionId, written last and only when it is
// the current one, so that codes made before it read as the first fair draws.
constexpr int kDrawRevisionId = 199;

// The own settings of the catalog kind the settings choose, complete; empty for other kinds.
KindValues ownKindValues(const GenerationSettings& settings) {
    const Kind* kind = ownSettingsKind(settings);
    return kind ? completeValues(*kind, settings.kindValues) : KindValues{};
}

const SettingField* fieldById(int id) {
    for (const SettingField& field : settingFields()) {
        if (field.codeId == id)
            return &field;
    }
    return nullptr;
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

// CRC-16 (polynomial 0x1021, start 0xFFFF) of the bytes: every error within 16 neighbouring bits
// is caught, so one wrong letter (5 bits) or two swapped neighbours (10 bits) always are.
std::uint16_t crc16(const std::vector<std::uint8_t>& bytes, std::size_t count) {
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < count; ++i) {
        crc = static_cast<std::uint16_t>(crc ^ (bytes[i] << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

// Letter counts of version-2 codes: those whose bits leave five or more over a whole number of
// bytes, which version 1 refuses as a letter too many.
bool isSecondVersionLength(std::size_t symbols) {
    const std::size_t rest = symbols % 8;
    return rest == 1 || rest == 3 || rest == 6;
}

// The letter count of a version-2 code with `payload` bytes before its CRC.
std::size_t secondVersionLength(std::size_t payload) {
    std::size_t symbols = (8 * (payload + 2) + 4) / 5;
    while (!isSecondVersionLength(symbols))
        ++symbols;
    return symbols;
}

// Payload bytes of a version-2 code of this many letters (those left before the CRC).
std::size_t secondVersionPayload(std::size_t symbols) {
    return (5 * symbols - 16) / 8;
}

// The seed and every setting that differs from the panel's start state.
std::vector<std::uint8_t> payloadOf(const SheetRecipe& recipe) {
    std::vector<std::uint8_t> bytes;
    putVarint(bytes, recipe.seed);
    auto putField = [&](const SettingField& field) {
        const int value = field.get(recipe.settings);
        if (value == field.defaultValue())
            return;
        putVarint(bytes, static_cast<std::uint64_t>(field.codeId));
        putVarint(bytes, zigzag(value));
    };
    for (const SettingField& field : settingFields()) {
        if (field.codeId != kProblemTypeId)
            putField(field);
    }
    putField(*fieldById(kProblemTypeId));
    // A catalog kind's own settings, those that differ from their defaults.
    if (const KindValues values = ownKindValues(recipe.settings); !values.empty()) {
        const Kind& kind = *kindById(recipe.settings.formulaKind);
        for (std::size_t i = 0; i < kind.settings.size(); ++i) {
            const KindSetting& setting = kind.settings[i];
            if (values.at(setting.name) == setting.defaultValue)
                continue;
            putVarint(bytes, static_cast<std::uint64_t>(kFirstKindSettingId + static_cast<int>(i)));
            putVarint(bytes, zigzag(values.at(setting.name)));
        }
    }
    if (const int revision = drawRevisionOf(recipe.settings); revision > 0) {
        putVarint(bytes, static_cast<std::uint64_t>(kDrawRevisionId));
        putVarint(bytes, zigzag(revision));
    }
    return bytes;
}

// A kind's own setting of a code: its number is kFirstKindSettingId plus its position among the
// settings of the kind the code names (which comes first in the code). False when there is none.
bool readKindSetting(std::uint64_t id, std::int64_t value, SheetRecipe& recipe) {
    const Kind* kind = kindById(recipe.settings.formulaKind);
    if (!kind || !kind->draw || id < static_cast<std::uint64_t>(kFirstKindSettingId))
        return false;
    const std::size_t position = id - static_cast<std::uint64_t>(kFirstKindSettingId);
    if (position >= kind->settings.size())
        return false;
    const KindSetting& setting = kind->settings[position];
    if (value < setting.lowest() || value > setting.highest() ||
        recipe.settings.kindValues.count(setting.name))
        return false;
    recipe.settings.kindValues[setting.name] = static_cast<int>(value);
    return true;
}

// The bits of the bytes as letters, 5 bits each, the last filled up with zero bits; then more
// zero letters up to `symbolCount`.
std::string lettersOf(const std::vector<std::uint8_t>& bytes, std::size_t symbolCount) {
    std::string symbols;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const std::uint8_t byte : bytes) {
        buffer = (buffer << 8) | byte;
        bits += 8;
        while (bits >= 5) {
            symbols.push_back(kCodeAlphabet[(buffer >> (bits - 5)) & 31]);
            bits -= 5;
        }
    }
    if (bits > 0)
        symbols.push_back(kCodeAlphabet[(buffer << (5 - bits)) & 31]);
    while (symbols.size() < symbolCount)
        symbols.push_back(kCodeAlphabet[0]);

    return groupedCode(symbols);
}

// The letters' values of a typed code; nothing when a character is no letter of the alphabet or
// the code is far too long.
std::optional<std::vector<std::uint8_t>> lettersTyped(std::string_view code) {
    std::vector<std::uint8_t> values;
    for (const char c : code) {
        if (isCodeSeparator(c))
            continue;
        const int value = codeLetterValue(c);
        if (value < 0 || values.size() >= kMaxSymbols)
            return std::nullopt;
        values.push_back(static_cast<std::uint8_t>(value));
    }
    return values;
}

// The letters as bytes; `spareBits` gets the bits left over after the last whole byte (their
// value in `spare`).
std::vector<std::uint8_t> bytesOf(const std::vector<std::uint8_t>& letters, int& spareBits,
                                  std::uint32_t& spare) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const std::uint8_t value : letters) {
        buffer = (buffer << 5) | value;
        bits += 5;
        if (bits >= 8) {
            bytes.push_back(static_cast<std::uint8_t>(buffer >> (bits - 8)));
            bits -= 8;
            buffer &= (1u << bits) - 1;
        }
    }
    spareBits = bits;
    spare = buffer;
    return bytes;
}

// Fills the recipe from bytes [0, end): the starting number, then each changed setting. Version-2
// codes are padded: a zero byte where the next setting would begin starts the padding, which must
// be zeros to the end.
bool readPayload(const std::vector<std::uint8_t>& bytes, std::size_t end, SheetRecipe& recipe) {
    const bool fillingAllowed = recipe.codeVersion == kSecondSheetCodeVersion;
    std::size_t at = 0;
    const auto seed = takeVarint(bytes, at, end);
    if (!seed)
        return false;
    recipe.seed = *seed;
    std::vector<int> seen;
    int revision = 0;
    // The draw rule follows from the kind and the revision, both read by the end.
    auto finish = [&] {
        recipe.settings.drawRule = drawRuleOfCode(recipe.codeVersion, recipe.settings.formulaKind, revision);
        return true;
    };
    while (at < end) {
        if (fillingAllowed && bytes[at] == 0)
            return std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                               bytes.begin() + static_cast<std::ptrdiff_t>(end),
                               [](std::uint8_t b) { return b == 0; }) &&
                   finish();
        const auto id = takeVarint(bytes, at, end);
        const auto raw = takeVarint(bytes, at, end);
        if (!id || !raw || *id > 1000)
            return false;
        const SettingField* field = fieldById(static_cast<int>(*id));
        const std::int64_t value = unzigzag(*raw);
        if (*id == static_cast<std::uint64_t>(kDrawRevisionId)) {
            // Written once, last, as the current revision, for a kind that draws by revision.
            if (recipe.codeVersion < kSecondSheetCodeVersion || revision != 0 ||
                value != kCurrentDrawRevision || !drawsByRevision(recipe.settings.formulaKind))
                return false;
            revision = static_cast<int>(value);
            continue;
        }
        if (revision != 0)
            return false;
        if (!field && *id >= static_cast<std::uint64_t>(kFirstKindSettingId)) {
            if (!readKindSetting(*id, value, recipe))
                return false;
            continue;
        }
        if (!field || value < field->minimum || value > field->maximum)
            return false;
        if (std::find(seen.begin(), seen.end(), field->codeId) != seen.end())
            return false;
        seen.push_back(field->codeId);
        field->set(recipe.settings, static_cast<int>(value));
    }
    return finish();
}

std::optional<SheetRecipe> decodeFirstVersion(const std::vector<std::uint8_t>& letters) {
    int spareBits = 0;
    std::uint32_t spare = 0;
    const std::vector<std::uint8_t> bytes = bytesOf(letters, spareBits, spare);
    // Leftover bits are padding and must be zero; a whole spare letter means a letter too many.
    if (bytes.size() < 2 || bytes.size() > kMaxBytes || spareBits >= 5 || spare != 0)
        return std::nullopt;
    const std::size_t end = bytes.size() - 1;
    if (checkByte(bytes, end) != bytes[end])
        return std::nullopt;
    SheetRecipe recipe;
    recipe.codeVersion = kFirstSheetCodeVersion;
    return readPayload(bytes, end, recipe) ? std::optional(recipe) : std::nullopt;
}

std::optional<SheetRecipe> decodeSecondVersion(const std::vector<std::uint8_t>& letters) {
    if (5 * letters.size() < 16 + 8)
        return std::nullopt;
    const std::size_t payload = secondVersionPayload(letters.size());
    int spareBits = 0;
    std::uint32_t spare = 0;
    const std::vector<std::uint8_t> bytes = bytesOf(letters, spareBits, spare);
    // Everything after the CRC is zero filling.
    if (spare != 0 || !std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(payload + 2), bytes.end(),
                                   [](std::uint8_t b) { return b == 0; }))
        return std::nullopt;
    const std::uint16_t crc = static_cast<std::uint16_t>((bytes[payload] << 8) | bytes[payload + 1]);
    if (crc16(bytes, payload) != crc)
        return std::nullopt;
    SheetRecipe recipe;
    recipe.codeVersion = kSecondSheetCodeVersion;
    return readPayload(bytes, payload, recipe) ? std::optional(recipe) : std::nullopt;
}

} // namespace

bool drawsByRevision(int formulaKind) {
    return formulaKind >= FormulaKind::AdditionLaws && formulaKind <= FormulaKind::SimplifiedFourOps;
}

int drawRevisionOf(const GenerationSettings& settings) {
    return settings.problemClass == ProblemClass::Computation && drawsByRevision(settings.formulaKind) &&
                   settings.drawRule == DrawRule::Fair
               ? kCurrentDrawRevision
               : 0;
}

DrawRule drawRuleOfCode(int version, int formulaKind, int drawRevision) {
    if (version <= kFirstSheetCodeVersion)
        return DrawRule::Legacy;
    return drawsByRevision(formulaKind) && drawRevision < kCurrentDrawRevision ? DrawRule::FairFirst
                                                                               : DrawRule::Fair;
}

std::string encodeSheetCode(const SheetRecipe& recipe) {
    if (recipe.codeVersion >= kSheetCodeVersion && recipe.settings.drawRule != DrawRule::Legacy) {
        if (auto code = encodeShortSheetCode(recipe.seed, recipe.settings))
            return *code;
    }
    std::vector<std::uint8_t> bytes = payloadOf(recipe);
    if (recipe.codeVersion == kFirstSheetCodeVersion || recipe.settings.drawRule == DrawRule::Legacy) {
        bytes.push_back(checkByte(bytes, bytes.size()));
        return lettersOf(bytes, 0);
    }
    const std::size_t symbols = secondVersionLength(bytes.size());
    bytes.resize(secondVersionPayload(symbols), 0);
    const std::uint16_t crc = crc16(bytes, bytes.size());
    bytes.push_back(static_cast<std::uint8_t>(crc >> 8));
    bytes.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    return lettersOf(bytes, symbols);
}

std::optional<SheetRecipe> decodeSheetCode(std::string_view code) {
    std::optional<SheetRecipe> recipe;
    if (isShortSheetCode(code)) {
        if (auto decoded = decodeShortSheetCode(code)) {
            recipe = SheetRecipe{decoded->seed, decoded->settings, kSheetCodeVersion}; // its draw rule read
        }
    } else if (const auto letters = lettersTyped(code)) {
        recipe = isSecondVersionLength(letters->size()) ? decodeSecondVersion(*letters)
                                                        : decodeFirstVersion(*letters);
    }
    return recipe;
}

std::uint64_t sheetSeedFrom(std::uint64_t entropy) {
    // Fold the high bits in, so that a clock's nanoseconds and seconds both count.
    const std::uint64_t folded = entropy ^ (entropy >> 28) ^ (entropy >> 56);
    return folded % kNewSeedEnd;
}

std::uint64_t newSheetSeed() {
    return sheetSeedFrom(
        static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

} // namespace pellumo::core
