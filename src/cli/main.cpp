// pellumo-cli: the worksheet generator without a display.

#include <algorithm>
#include <iostream>

#include "CliCommand.h"

namespace pellumo::cli {

std::vector<CliCommand>& cliCommands() {
    static std::vector<CliCommand> commands;
    return commands;
}

} // namespace pellumo::cli

namespace {

void printHelp() {
    using pellumo::cli::cliCommands;
    auto commands = cliCommands();
    std::sort(commands.begin(), commands.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    std::cout << "pellumo-cli: Pellumo数学出题助手 from the command line\n\n"
                 "Usage: pellumo-cli COMMAND [ARGS...]\n"
                 "       pellumo-cli --help | --version\n\nCommands:\n";
    for (const auto& command : commands)
        std::cout << "  " << command.name << " " << command.usage << "\n";
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        printHelp();
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "--version") {
        std::cout << "pellumo-cli 1.1\n";
        return 0;
    }
    for (const auto& command : pellumo::cli::cliCommands()) {
        if (command.name == args[0])
            return command.run(pellumo::cli::CliArgs(args.begin() + 1, args.end()));
    }
    std::cerr << "pellumo-cli: unknown command '" << args[0] << "' (see pellumo-cli --help)\n";
    return 2;
}
