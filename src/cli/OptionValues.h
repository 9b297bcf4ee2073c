#pragma once
// The values of options, read the same way by every command: whole numbers within bounds, ranges
// "MIN:MAX", one word of a list, comma-separated lists. A value that does not fit throws
// UsageError with a Chinese message that names the option; the command reports it as a usage
// error (exit status 2, see CommandLine::usageError).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CommandLine.h"

namespace pellumo::cli {

struct UsageError {
    std::string message;
};

// A whole decimal number (optional sign, digits only) within [minimum, maximum]; empty otherwise.
std::optional<long long> parseInteger(std::string_view text, long long minimum, long long maximum);

// The option's whole number within [minimum, maximum]; empty when the option is not given.
std::optional<long long> integerValue(const CommandLine& line, const std::string& option, long long minimum,
                                      long long maximum);
// The same, with the value used when the option is not given.
long long integerValue(const CommandLine& line, const std::string& option, long long minimum,
                       long long maximum, long long fallback);
// The same for an option that must be given.
long long requiredInteger(const CommandLine& line, const std::string& option, long long minimum,
                          long long maximum);

// "MIN:MAX" with both ends whole numbers within [minimum, maximum]; empty when not given. The
// order of the ends is the caller's to judge (the panel refuses MIN above MAX in its own words).
std::optional<std::pair<long long, long long>> rangeValue(const CommandLine& line, const std::string& option,
                                                          long long minimum, long long maximum);

// The position of the option's word in words ("any|yes|no"); empty when not given.
std::optional<int> choiceValue(const CommandLine& line, const std::string& option,
                               const std::vector<std::string>& words);

// The option's text; throws when it is not given.
std::string requiredText(const CommandLine& line, const std::string& option);

// "a,b,c" as its parts (an empty text is one empty part).
std::vector<std::string> splitList(const std::string& text);

} // namespace pellumo::cli
