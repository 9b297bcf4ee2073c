// Every pellumo-cli command that README.md shows in its code blocks runs as shown: from a portable
// copy of the program in a scratch folder (so the examples' default bank and the files they name
// are made there), with exit status 0 and something written.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "test_words_run.h"

using namespace pellumo::clitest;

namespace {

// The shell lines of README.md's code blocks that run pellumo-cli, without their comments.
std::vector<std::string> readmeCommands(const std::string& readme) {
    std::vector<std::string> commands;
    bool inBlock = false;
    for (std::string line : linesOf(readme)) {
        if (line.rfind("```", 0) == 0) {
            inBlock = !inBlock;
            continue;
        }
        if (!inBlock)
            continue;
        // A comment starts at a "#" after a blank that is outside quotes.
        char quote = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (quote) {
                quote = line[i] == quote ? 0 : quote;
            } else if (line[i] == '\'' || line[i] == '"') {
                quote = line[i];
            } else if (line[i] == '#' && (i == 0 || line[i - 1] == ' ')) {
                line.erase(i);
                break;
            }
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        if (line.rfind("pellumo-cli ", 0) == 0 || line.find("| pellumo-cli ") != std::string::npos)
            commands.push_back(line);
    }
    return commands;
}

// The file a command writes with -o, if it names one.
std::string outputFileOf(const std::string& command) {
    const auto at = command.find(" -o ");
    if (at == std::string::npos)
        return {};
    const auto start = at + 4;
    return command.substr(start, command.find(' ', start) - start);
}

TEST(ReadmeExamples, everyPellumoCliCommandRunsAsShown) {
    const std::filesystem::path source = std::filesystem::path(PELLUMO_SOURCE_DATA).parent_path();
    const auto commands = readmeCommands(readAll(source / "README.md"));
    // The README shows the help, eval, render, generate in several formats, words and the bank.
    ASSERT_GE(commands.size(), 12u);

    // A portable copy: the program and its starter bank in a writable folder keep the bank there.
    ScratchDir dir;
    std::filesystem::copy_file(PELLUMO_CLI, dir.path() / "pellumo-cli");
    std::filesystem::copy_file(std::filesystem::path(PELLUMO_SOURCE_DATA) / "starter_bank.txt",
                               dir.path() / "starter_bank.txt");
    // The bank text that the import example reads.
    std::filesystem::copy_file(std::filesystem::path(PELLUMO_SOURCE_DATA) / "starter_bank.txt",
                               dir.path() / "同事的题库.txt");
    // The example sheet file that the sheet example reads.
    std::filesystem::copy_file(std::filesystem::path(PELLUMO_SOURCE_DATA) / "示例试卷.pellumo",
                               dir.path() / "示例试卷.pellumo");

    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const std::string output = outputFileOf(command);
        ASSERT_TRUE(output.empty() || output.find('/') == std::string::npos)
            << "an example writes outside the folder it runs in";
        const std::string out = dir / ".stdout", err = dir / ".stderr";
        const std::string shell = "cd " + quoted(dir.path().string()) +
                                  " && PATH=" + quoted(dir.path().string()) + ":\"$PATH\"; " + command +
                                  " >" + quoted(out) + " 2>" + quoted(err);
        const int raw = std::system(shell.c_str());
        const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        EXPECT_EQ(status, 0) << readAll(err);
        if (output.empty()) {
            EXPECT_FALSE(readAll(out).empty());
        } else {
            EXPECT_GT(std::filesystem::exists(dir.path() / output)
                          ? std::filesystem::file_size(dir.path() / output)
                          : 0,
                      0u)
                << output;
        }
    }
    // The examples used the bank of the portable copy, not one elsewhere.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "题库.EDB"));
}

} // namespace
