// A problem template and its nouns from any bytes, filled by a word-problem run as the main
// window starts it. Layout of the input: four bytes of request (decimal places, operand minimum
// and maximum positions, blank-line mode), then lines: the template text, its six noun
// categories separated by "|", and nouns written "grade|noun|unit|category|category2".

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine/RandomSource.h"
#include "core/settings/SettingsTables.h"
#include "core/wordproblems/BankRecord.h"
#include "core/wordproblems/QuestionBank.h"
#include "core/wordproblems/WordProblemGenerator.h"

using namespace pellumo::core;

namespace {

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    WordProblemRequest request;
    request.grade = 1;
    request.semester = 0;
    request.difficulty = 1;
    request.problemCount = 10;
    request.maxDraws = 40;
    request.decimalPlaces = data[0] % 8 - 1;
    const auto minimumCount = static_cast<int>(operandMinimumEntries().size());
    const auto maximumCount = static_cast<int>(maximumEntries().size());
    int minimum = operandMinimumValue(data[1] % (minimumCount + 1));
    int maximum = maximumValue(data[2] % (maximumCount + 1));
    if (data[1] % (minimumCount + 1) == minimumCount) // "运算数" unchecked
        minimum = kUncheckedOperandMinimum, maximum = kUncheckedOperandMaximum;
    if (minimum > maximum)
        std::swap(minimum, maximum); // the generate command refuses such a range before a run
    request.operandMinimum = minimum;
    request.operandMaximum = maximum;
    request.blankLineMode = data[3] % 7;
    request.stepCount = data[3] / 7 % 10 + 1;

    const auto lines = split(std::string_view(reinterpret_cast<const char*>(data) + 4, size - 4), '\n');
    std::array<std::string, 6> categories;
    if (lines.size() > 1) {
        const auto parts = split(lines[1], '|');
        for (std::size_t i = 0; i < categories.size() && i < parts.size(); ++i)
            categories[i] = parts[i];
    }
    // One bank for every input: its only record is overwritten with the template.
    static const std::unique_ptr<QuestionBank> bank = [] {
        auto created = QuestionBank::createInMemory();
        created->add(BankRecord::makeTemplate(1, 0, 0, 0, "类", {}, "占位"));
        return created;
    }();
    if (!bank->modify(1, BankRecord::makeTemplate(1, 0, 0, 0, "类", categories, lines[0])))
        return 0; // the bank refuses what it cannot hold; the filler never sees it
    std::vector<NounEntry> nouns;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        auto parts = split(lines[i], '|');
        parts.resize(5);
        const int grade = parts[0].empty() ? 7 : (static_cast<unsigned char>(parts[0][0]) % 3 == 0 ? 2 : 7);
        nouns.push_back({grade, parts[1], parts[2], parts[3], parts[4]});
    }

    SheetItems items;
    RunControl control;
    control.itemAccepted = [&items](const SheetItem& item) { items.push_back(item); };
    RandomSource random(size);
    WordProblemGenerator generator(random, *bank, std::vector<int>{1}, nouns);
    generator.generate(request, control);
    // One qualifying template without a formula: the first draw makes a problem, and no problem
    // comes twice.
    if (items.empty())
        std::abort();
    std::set<std::string> texts;
    for (const auto& item : items) {
        if (!texts.insert(item.text).second)
            std::abort();
    }
    return 0;
}
