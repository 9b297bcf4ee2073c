/*
 * Reads option values the same way for every command. Each reader asks CommandLine::value for the
 * option's text, returns empty when the option is absent, and otherwise converts or matches that
 * text. When the text does not fit, the reader throws UsageError with a message that names the
 * option. parseInteger is the only number parser under integerValue, requiredInteger and
 * rangeValue, so all of them accept exactly the same spellings.
 */
#include "OptionValues.h"

#include <charconv>

namespace pellumo::cli {

std::optional<long long> parseInteger(std::string_view text, long long minimum, long long maximum) {
    // std::from_chars takes a leading '-' but not '+', so a single '+' is dropped first: "+5"
    // parses as 5, while "++5" still fails.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long long value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text (including a lone "+"), a parse error or long long overflow, trailing characters
    // ("12a" stops at 'a'), and values outside [minimum, maximum] all give empty.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || value < minimum ||
        value > maximum)
        return std::nullopt;
    return value;
}

std::optional<long long> integerValue(const CommandLine& line, const std::string& option, long long minimum,
                                      long long maximum) {
    const auto text = line.value(option);
    if (!text)
        return std::nullopt;
    const auto value = parseInteger(*text, minimum, maximum);
    if (!value) {
        throw UsageError{option + " 应为 " + std::to_string(minimum) + " 到 " + std::to_string(maximum) +
                         " 之间的整数，而不是“" + *text + "”"};
    }
    return value;
}

long long integerValue(const CommandLine& line, const std::string& option, long long minimum,
                       long long maximum, long long fallback) {
    // A malformed value still throws; the fallback is used only when the option is absent.
    return integerValue(line, option, minimum, maximum).value_or(fallback);
}

long long requiredInteger(const CommandLine& line, const std::string& option, long long minimum,
                          long long maximum) {
    if (!line.value(option))
        throw UsageError{"缺少 " + option + "（" + std::to_string(minimum) + " 到 " +
                         std::to_string(maximum) + " 之间的整数）"};
    // The option is known to be present here, so integerValue either returns a value or throws.
    return *integerValue(line, option, minimum, maximum);
}

std::optional<std::pair<long long, long long>> rangeValue(const CommandLine& line, const std::string& option,
                                                          long long minimum, long long maximum) {
    const auto text = line.value(option);
    if (!text)
        return std::nullopt;
    // The text splits at the first colon: "0:100" gives 0 and 100. "3:5:7" leaves "5:7" for the
    // high end, which fails to parse, and text without a colon throws.
    const auto colon = text->find(':');
    const auto low =
        colon == std::string::npos ? std::nullopt : parseInteger(text->substr(0, colon), minimum, maximum);
    const auto high =
        colon == std::string::npos ? std::nullopt : parseInteger(text->substr(colon + 1), minimum, maximum);
    if (!low || !high) {
        throw UsageError{option + " 应为“最小:最大”，两端都是 " + std::to_string(minimum) + " 到 " +
                         std::to_string(maximum) + " 之间的整数（例如 0:100），而不是“" + *text + "”"};
    }
    return std::pair{*low, *high};
}

std::optional<int> choiceValue(const CommandLine& line, const std::string& option,
                               const std::vector<std::string>& words) {
    const auto text = line.value(option);
    if (!text)
        return std::nullopt;
    std::string list;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == *text)
            return static_cast<int>(i);
        // This builds the list for the error message only; the loop returns on a match. For words
        // a, b and c the message reads "a、b 或 c".
        list += (i == 0 ? "" : i + 1 == words.size() ? " 或 " : "、") + words[i];
    }
    throw UsageError{option + " 应为 " + list + "，而不是“" + *text + "”"};
}

std::string requiredText(const CommandLine& line, const std::string& option) {
    const auto text = line.value(option);
    if (!text)
        throw UsageError{"缺少 " + option};
    return *text;
}

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto comma = text.find(',', start);
        // When no comma is found, comma - start wraps around and substr clamps to the rest of the
        // text. So "a,,b" gives "a", "", "b", and a trailing comma adds a final empty part.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos)
            return parts;
        start = comma + 1;
    }
}

} // namespace pellumo::cli
