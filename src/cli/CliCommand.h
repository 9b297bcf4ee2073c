#pragma once
// The command table of pellumo-cli. Each subcommand lives in its own file and registers itself:
//   static const CliRegistration reg{"eval", "EXPR  print the evaluator's answer", runEval};

#include <functional>
#include <string>
#include <vector>

namespace pellumo::cli {

using CliArgs = std::vector<std::string>;
// Returns the process exit status.
using CliHandler = std::function<int(const CliArgs& args)>;

struct CliCommand {
    std::string name;
    std::string usage; // one or more lines for --help
    CliHandler run;
};

std::vector<CliCommand>& cliCommands();

struct CliRegistration {
    CliRegistration(std::string name, std::string usage, CliHandler run) {
        cliCommands().push_back({std::move(name), std::move(usage), std::move(run)});
    }
};

} // namespace pellumo::cli
