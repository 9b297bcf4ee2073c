// pellumo-cli: the worksheet generator without a display.

#include <algorithm>
#include <iostream>

#include "CliCommand.h"
#include "CommandLine.h"
#include "QtMessages.h"
#include "WordsCommand.h"
#include "platform/ProgramLocation.h"

namespace pellumo::cli {

// The registry is a function-local static, built on the first call. commandNamed returns pointers
// into this vector, so they stay valid only while the vector is not resized.
std::vector<CliCommand>& cliCommands() {
    static std::vector<CliCommand> commands;
    return commands;
}

} // namespace pellumo::cli

namespace {

using pellumo::cli::CliArgs;
using pellumo::cli::cliCommands;
using pellumo::cli::CommandLine;

// The top level: the options before a command, and the list of commands for --help.
CommandLine topLevel() {
    CommandLine line("pellumo-cli", "命令 [选项…]  |  --help  |  --version",
                     "Pellumo数学出题助手的命令行程序：不开窗口出题、算得数、写 RTF、管理题库。");
    line.addFlag({"--version"}, "显示版本 / show the version");
    // A copy is sorted, so the help lists the commands alphabetically while the registry keeps its
    // own order.
    auto commands = cliCommands();
    std::sort(commands.begin(), commands.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    std::string notes = "命令：\n";
    // Each name is padded to a 12-column field: "generate" (8 characters) gets 4 spaces. A name of
    // 11 or more characters always gets exactly one space before its summary.
    for (const auto& command : commands)
        notes += "  " + command.name + std::string(12 - std::min<std::size_t>(command.name.size(), 11), ' ') +
                 command.summary + "\n";
    notes += "\n每个命令都有自己的 --help，例如 pellumo-cli generate --help。";
    line.setNotes(notes);
    return line;
}

// A linear search that returns the first command with exactly this name, or null when none has it.
const pellumo::cli::CliCommand* commandNamed(const std::string& name) {
    for (const auto& command : cliCommands()) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    pellumo::cli::keepQtMessagesOffStandardError();
    // argv[0], the program path, is left out, so args[0] is the command or the first option.
    const CliArgs args(argv + 1, argv + argc);
    CommandLine line = topLevel();
    // With no arguments the help is printed, but the exit status is the usage status, not 0.
    if (args.empty()) {
        std::cout << line.helpText();
        return pellumo::cli::kUsageStatus;
    }
    if (args[0] == "help") {
        // "pellumo-cli help generate" is "pellumo-cli generate --help".
        const auto* command = args.size() > 1 ? commandNamed(args[1]) : nullptr;
        if (command)
            return command->run({"--help"});
        std::cout << line.helpText();
        return 0;
    }
    // A first argument starting with '-' is a top-level option. Any status from the parse ends the
    // program with it. Without --version, the help is printed and the status is 0.
    if (!args[0].empty() && args[0][0] == '-') {
        if (const auto status = line.parseOrExit(args))
            return *status;
        if (!line.positional().empty())
            return line.usageError("命令要写在最前面：pellumo-cli 命令 [选项…]");
        if (line.has("--version")) {
            std::cout << "pellumo-cli " PELLUMO_VERSION "\n";
            return 0;
        }
        std::cout << line.helpText();
        return 0;
    }
    if (const auto* command = commandNamed(args[0])) {
        // No output of any command replaces the program's own files, open or not.
        const pellumo::gui::ProgramFileMarks ownFiles(pellumo::cli::executableFolder());
        // The command sees only the arguments after its own name.
        return command->run(CliArgs(args.begin() + 1, args.end()));
    }
    return line.usageError("没有“" + args[0] + "”这个命令");
}
