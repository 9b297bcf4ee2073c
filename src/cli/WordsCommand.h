#pragma once
// Word problems from the command line: `generate --words …` and the bank file the CLI uses.

#include <filesystem>

#include "CliCommand.h"

namespace pellumo::cli {

// The --words branch of `generate`; args are the generate command's arguments.
int runWordsGenerate(const CliArgs& args);
// True when the generate arguments ask for word problems.
bool wantsWords(const CliArgs& args);

// The bank of the program, the same file the window opens (core::locateBank).
std::filesystem::path defaultBankPath();
// The starter bank text shipped with the program.
std::filesystem::path starterBankPath();

} // namespace pellumo::cli
