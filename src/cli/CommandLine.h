#pragma once
// The options of one pellumo-cli command, read with Qt's QCommandLineParser, and the command's
// --help made from the same declarations.
//
// A command declares its options once, then parses:
//
//     CommandLine line("pellumo-cli render", "--plain|--underline [选项] < 文本",
//                      "把标准输入的题目文本（UTF-8）写成 RTF。");
//     line.addFlag({"--plain"}, "不加下划线");
//     line.addOption({"--size"}, "N", "字号（磅），默认 14");
//     if (const auto status = line.parseOrExit(args))
//         return *status; // --help was shown (0), or a usage error was reported (2)
//     if (line.has("--plain")) …  line.value("--size") …
//
// Adding an option to a command is one addFlag/addOption line where the command declares its
// options, and a has()/value() (or a helper of OptionValues.h) where it runs; --help lists it.
// Adding a command: see CliCommand.h.
//
// Words are read as pellumo-cli has always read them: "--name VALUE", "--name=VALUE", "-o FILE";
// the last of a repeated option wins; "--" ends the options. A word that starts with a single "-"
// and is not a declared short option is an ordinary argument, so `pellumo-cli eval -1+2` is an
// expression: QCommandLineParser alone would take "-1+2" for an option.

#include <QCommandLineParser>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CliCommand.h"

namespace pellumo::cli {

// Exit status of a usage error (bad or unknown option, missing value, stray argument).
inline constexpr int kUsageStatus = 2;

class CommandLine {
public:
    // command: "pellumo-cli eval"; arguments: what follows it in the usage line ("算式");
    // summary: what the command does.
    CommandLine(std::string command, std::string arguments, std::string summary);

    // names with their dashes ("-o", "--output"); the description may hold several lines.
    void addFlag(const std::vector<std::string>& names, const std::string& description);
    void addOption(const std::vector<std::string>& names, const std::string& valueName,
                   const std::string& description);
    // A heading in --help above the options declared after it.
    void addHeading(const std::string& heading);
    // Text shown after the options in --help (exit statuses, remarks).
    void setNotes(std::string notes) { m_notes = std::move(notes); }

    enum class Outcome { Parsed, Help, Error };
    Outcome parse(const CliArgs& args);
    // parse(); --help prints the help on standard output (status 0), a usage error is reported
    // as usageError() reports it (status 2); nothing when the words were understood.
    std::optional<int> parseOrExit(const CliArgs& args);
    // "pellumo-cli eval: MESSAGE" and the --help hint on standard error; returns kUsageStatus.
    int usageError(const std::string& message) const;

    // By a declared name, with its dashes ("--plain", "-o" and "--output" alike).
    bool has(const std::string& name) const;
    std::optional<std::string> value(const std::string& name) const;
    // The ordinary arguments, in the order given.
    const std::vector<std::string>& positional() const { return m_positional; }

    // Why the words were not understood (Chinese, naming the option).
    const std::string& error() const { return m_error; }
    std::string helpText() const;
    // "（用 … --help 查看用法）"
    std::string helpHint() const;

private:
    struct Entry {
        std::vector<std::string> names; // empty for a heading
        std::string valueName;
        std::string description;
    };

    void declare(const std::vector<std::string>& names, const std::string& valueName,
                 const std::string& description);
    const Entry* find(const std::string& dashedName) const;
    std::string describeFailure(const CliArgs& args) const;

    std::string m_command;
    std::string m_arguments;
    std::string m_summary;
    std::string m_notes;
    std::vector<Entry> m_entries;
    // Held by pointer so that a CommandLine can be returned from the function that declares it.
    std::unique_ptr<QCommandLineParser> m_parser = std::make_unique<QCommandLineParser>();
    std::vector<std::string> m_positional;
    std::string m_error;
};

} // namespace pellumo::cli
