#pragma once
// Word problems from the command line: `generate --words …` and the bank file the CLI uses.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "CliCommand.h"

namespace pellumo::core {
class QuestionBank;
}

namespace pellumo::cli {

// The --words branch of `generate`; args are the generate command's arguments.
int runWordsGenerate(const CliArgs& args);
// True when the generate arguments ask for word problems.
bool wantsWords(const CliArgs& args);

// The folder of the running pellumo-cli.
std::filesystem::path executableFolder();
// The bank of the program, the same file the window opens (core::locateBank).
std::filesystem::path defaultBankPath();
// The starter bank text shipped with the program.
std::filesystem::path starterBankPath();

// Opens the bank a command works on: the file --bank names (`given`), else the program's own.
// A named bank that does not exist is refused (a mistyped path would otherwise quietly give a
// new bank); `bank init` makes a new one. The opening's notice, or why it failed, goes to
// standard error after `prefix`; null when it failed.
std::unique_ptr<core::QuestionBank> openCommandBank(const std::optional<std::string>& given,
                                                    const char* prefix);

} // namespace pellumo::cli
