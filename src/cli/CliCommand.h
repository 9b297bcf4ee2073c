#pragma once
// The command table of pellumo-cli. Each command lives in its own file and registers itself:
//
//   int runEval(const CliArgs& args) {
//       CommandLine line("pellumo-cli eval", "算式", "…");   // its options, see CommandLine.h
//       if (const auto status = line.parseOrExit(args))
//           return *status;                                  // its own --help, usage errors
//       …
//   }
//   const CliRegistration reg{"eval", "算一个算式的得数", runEval};
//
// The top level lists the commands with their summaries in `pellumo-cli --help` and runs the one
// named by the first word with the words after it.

#include <functional>
#include <string>
#include <vector>

namespace pellumo::cli {

using CliArgs = std::vector<std::string>;
// Returns the process exit status.
using CliHandler = std::function<int(const CliArgs& args)>;

struct CliCommand {
    std::string name;
    std::string summary; // one line for the top level's --help
    CliHandler run;
};

std::vector<CliCommand>& cliCommands();

struct CliRegistration {
    CliRegistration(std::string name, std::string summary, CliHandler run) {
        cliCommands().push_back({std::move(name), std::move(summary), std::move(run)});
    }
};

} // namespace pellumo::cli
