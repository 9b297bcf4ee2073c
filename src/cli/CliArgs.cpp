/*
 * Splits command words into positional words, flags and options with values, stopping at the first
 * word it cannot place, and reads whole numbers within given bounds.
 */
#include "CliArgs.h"

#include <algorithm>
#include <charconv>

namespace pellumo::cli {

std::optional<std::string> ParsedArgs::value(const std::string& option) const {
    const auto it = values.find(option);
    if (it == values.end())
        return std::nullopt;
    return it->second;
}

ParsedArgs parseArgs(const CliArgs& args, const std::vector<std::string>& flags,
                     const std::vector<std::string>& options) {
    const auto contains = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    ParsedArgs parsed;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Only words beginning with "--" are options, and after a bare "--" every word is
        // positional.
        if (optionsEnded || word.rfind("--", 0) != 0) {
            parsed.positional.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        const auto equals = word.find('=');
        const std::string name = word.substr(0, equals);
        // A flag counts only without "=": "--plain=1" falls through to the option check and,
        // unless it is also an option, is reported as unknown.
        if (contains(flags, name) && equals == std::string::npos) {
            parsed.flags.insert(name);
        } else if (contains(options, name)) {
            if (equals != std::string::npos) {
                parsed.values[name] = word.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                parsed.values[name] = args[++i];
            } else {
                // Parsing stops at the first error; words before it stay in parsed.
                parsed.error = "option " + name + " needs a value";
                return parsed;
            }
        } else {
            parsed.error = "unknown option " + word;
            return parsed;
        }
    }
    return parsed;
}

std::optional<long long> parseInteger(std::string_view text, long long minimum, long long maximum) {
    // from_chars does not take a leading '+', so it is dropped here; "-" is left for from_chars to
    // read.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long long value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects an empty text (a lone "+" too), trailing characters ("12a"), overflow and values
    // outside the bounds: with bounds 2 and 60, "+7" gives 7 and "61" gives nothing.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || value < minimum ||
        value > maximum)
        return std::nullopt;
    return value;
}

} // namespace pellumo::cli
