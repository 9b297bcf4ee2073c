#pragma once
// Argument parsing shared by the subcommands: flags ("--plain"), options with one value
// ("--size 14" or "--size=14") and positional words. A word that does not start with "--" is
// positional (so "-1+2" is a word, not an option); "--" alone ends the options.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "CliCommand.h"

namespace pellumo::cli {

struct ParsedArgs {
    std::vector<std::string> positional;
    std::set<std::string> flags;               // the flags given
    std::map<std::string, std::string> values; // the options given, with their value (last one wins)
    std::string error;                         // why the arguments were not understood; empty if they were

    bool ok() const { return error.empty(); }
    bool has(const std::string& flag) const { return flags.count(flag) != 0; }
    std::optional<std::string> value(const std::string& option) const;
};

// flags and options are the accepted names, with their leading "--".
ParsedArgs parseArgs(const CliArgs& args, const std::vector<std::string>& flags,
                     const std::vector<std::string>& options);

// A whole decimal number (optional sign, digits only) within [minimum, maximum]; empty otherwise.
std::optional<long long> parseInteger(std::string_view text, long long minimum, long long maximum);

} // namespace pellumo::cli
