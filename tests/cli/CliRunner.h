#pragma once
// Runs pellumo-cli as a child process and collects its exit status and output, for the CLI tests.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace pellumo::clitest {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// pdftotext's text of a PDF file, its layout kept; empty when pdftotext fails.
inline std::string pdfText(const std::string& pdf) {
    const std::string text = pdf + ".txt";
    const std::string command = "pdftotext -layout '" + pdf + "' '" + text + "'";
    if (std::system(command.c_str()) != 0)
        return {};
    std::string out = readFile(text);
    std::remove(text.c_str());
    return out;
}

inline std::string shellQuoted(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs pellumo-cli with the arguments and the bytes of input on standard input.
inline CliResult runCli(const std::vector<std::string>& args, const std::string& input = {}) {
    const std::string base = testing::TempDir() + "pellumo_cli_" + std::to_string(::getpid()) + "_";
    const std::string in = base + "in", out = base + "out", err = base + "err";
    std::ofstream(in, std::ios::binary) << input;
    std::string command = shellQuoted(PELLUMO_CLI);
    for (const auto& arg : args)
        command += " " + shellQuoted(arg);
    command += " <" + shellQuoted(in) + " >" + shellQuoted(out) + " 2>" + shellQuoted(err);
    CliResult result;
    const int raw = std::system(command.c_str());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = readFile(out);
    result.err = readFile(err);
    for (const auto& path : {in, out, err})
        std::remove(path.c_str());
    return result;
}

// pellumo-cli generate with the arguments.
inline CliResult runGenerate(std::vector<std::string> args) {
    args.insert(args.begin(), "generate");
    return runCli(args);
}

} // namespace pellumo::clitest
