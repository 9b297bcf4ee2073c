/*
 * Wraps QCommandLineParser. Each declaration is registered with the parser and also kept as an
 * Entry, which is used for name lookup and for the help text. parse() first rewrites the words.
 * Words the parser would misread become a marker plus an index into a side table, values of
 * declared options are passed on as given, and unknown "--" words are refused. After the parser
 * runs, the markers are mapped back. has() and value() consult the parser only for declared names.
 */
#include "CommandLine.h"

#include <iostream>

namespace pellumo::cli {

namespace {

// Words travel to QCommandLineParser as Latin-1, one character per byte, so values and arguments
// come back byte for byte (file names and texts need not be UTF-8; a font name is checked later).
QString bytes(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string bytes(const QString& text) {
    return text.toLatin1().toStdString();
}

std::string withoutDashes(const std::string& name) {
    // "--output" becomes "output", the form the parser's option names take.
    return name.substr(name.find_first_not_of('-'));
}

// The name part of "--name=VALUE".
std::string namePart(const std::string& word) {
    return word.substr(0, word.find('='));
}

bool looksLikeOption(const std::string& word) {
    // A lone "-" has size 1, so it is an ordinary argument.
    return word.size() > 1 && word[0] == '-';
}

// An ordinary argument that QCommandLineParser would misread ("-1+2") travels as this character
// followed by its number in a side table.
constexpr char kStandIn = '\x1F';

const std::vector<std::string> kHelpNames = {"-h", "--help"};
bool isHelp(const std::string& name) {
    return name == "-h" || name == "--help";
}
constexpr const char* kHelpDescription = "显示本帮助 / show this help";

// Columns a text takes in a terminal: Chinese characters take two.
std::size_t displayWidth(const std::string& text) {
    // Continuation bytes (0x80 to 0xBF) add nothing, so a three-byte Chinese character counts 2
    // and "  --size N" counts 10.
    std::size_t width = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            width += 1;
        else if (byte >= 0xC0)
            width += 2; // the lead byte of a character outside ASCII
    }
    return width;
}

// Where the descriptions start in --help.
constexpr std::size_t kDescriptionColumn = 30;

} // namespace

CommandLine::CommandLine(std::string command, std::string arguments, std::string summary)
    : m_command(std::move(command)), m_arguments(std::move(arguments)), m_summary(std::move(summary)) {
    // A single-dash word is matched as one whole name, so "-o" means the option "o" and is not
    // split into one-letter options.
    m_parser->setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    declare(kHelpNames, {}, kHelpDescription);
    // Because the help entry is removed, find() never matches "-h" or "--help", and parse() tests
    // isHelp() separately.
    m_entries.clear(); // --help is listed last, by helpText()
}

void CommandLine::declare(const std::vector<std::string>& names, const std::string& valueName,
                          const std::string& description) {
    QStringList qtNames;
    for (const auto& name : names)
        qtNames << bytes(withoutDashes(name));
    m_parser->addOption(
        QCommandLineOption(qtNames, QString::fromStdString(description), QString::fromStdString(valueName)));
    m_entries.push_back({names, valueName, description});
}

void CommandLine::addFlag(const std::vector<std::string>& names, const std::string& description) {
    declare(names, {}, description);
}

void CommandLine::addOption(const std::vector<std::string>& names, const std::string& valueName,
                            const std::string& description) {
    declare(names, valueName, description);
}

void CommandLine::addHeading(const std::string& heading) {
    m_entries.push_back({{}, {}, heading});
}

const CommandLine::Entry* CommandLine::find(const std::string& dashedName) const {
    for (const auto& entry : m_entries) {
        for (const auto& name : entry.names) {
            // If names are declared twice, the first entry declared wins.
            if (name == dashedName)
                return &entry;
        }
    }
    return nullptr;
}

CommandLine::Outcome CommandLine::parse(const CliArgs& args) {
    m_positional.clear();
    m_error.clear();
    QStringList words{QStringLiteral("pellumo-cli")}; // the parser skips the program's name
    std::vector<std::string> standIns;
    // The first stood-in word travels as the marker followed by 0, the next as the marker followed
    // by 1, and so on.
    const auto standIn = [&](const std::string& word) {
        words << bytes(kStandIn + std::to_string(standIns.size()));
        standIns.push_back(word);
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (!optionsEnded && word == "--") {
            optionsEnded = true;
            words << bytes(word);
        } else if (!word.empty() && word[0] == kStandIn) {
            standIn(word);
        } else if (optionsEnded || !looksLikeOption(word)) {
            words << bytes(word);
        } else if (const std::string name = namePart(word); find(name) || isHelp(name)) {
            words << bytes(word);
            const Entry* entry = find(name);
            // The next word is the value, whatever it looks like ("--results -5:10").
            if (entry && !entry->valueName.empty() && name == word && i + 1 < args.size())
                words << bytes(args[++i]);
        } else if (word.rfind("--", 0) == 0) {
            m_error = "未知的选项 " + name;
            return Outcome::Error;
        } else {
            standIn(word); // "-1+2": an argument
        }
    }

    // Positional words are collected and help is checked before ok, so --help wins over an error
    // and still sees the arguments.
    const bool ok = m_parser->parse(words);
    for (const QString& word : m_parser->positionalArguments()) {
        const std::string text = bytes(word);
        // A marker's digits index the side table and give back the original word.
        m_positional.push_back(!text.empty() && text[0] == kStandIn ? standIns.at(std::stoul(text.substr(1)))
                                                                    : text);
    }
    // The arguments are known with --help too: "bank list --help" is the help of "bank list".
    if (m_parser->isSet(QStringLiteral("help")))
        return Outcome::Help;
    if (!ok) {
        m_error = describeFailure(args);
        return Outcome::Error;
    }
    return Outcome::Parsed;
}

bool CommandLine::has(const std::string& name) const {
    // Only declared names are passed on to the parser.
    return find(name) && m_parser->isSet(bytes(withoutDashes(name)));
}

std::optional<std::string> CommandLine::value(const std::string& name) const {
    const Entry* entry = find(name);
    // A flag or an unset option has no value.
    if (!entry || entry->valueName.empty() || !m_parser->isSet(bytes(withoutDashes(name))))
        return std::nullopt;
    return bytes(m_parser->value(bytes(withoutDashes(name))));
}

std::string CommandLine::describeFailure(const CliArgs& args) const {
    // The parser reports names without dashes, so "--" is put back in front.
    const QStringList unknown = m_parser->unknownOptionNames();
    if (!unknown.isEmpty())
        return "未知的选项 --" + bytes(unknown.first());
    // The parser stops at the first option whose value is missing or not wanted.
    for (std::size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
        const std::string name = namePart(args[i]);
        const Entry* entry = looksLikeOption(args[i]) ? find(name) : nullptr;
        if (!entry)
            continue;
        // A word such as "--plain=1" has a name that differs from the word.
        const bool inline_ = name != args[i];
        if (entry->valueName.empty() && inline_)
            return "选项 " + name + " 不带值";
        // The ++i skips the value word so that it is not read as an option; a valued option as the
        // last word is reported as missing its value.
        if (!entry->valueName.empty() && !inline_ && ++i >= args.size())
            return "选项 " + name + " 缺少值（" + entry->valueName + "）";
    }
    // If none of the cases above matches, the parser's own text is used.
    return bytes(m_parser->errorText());
}

std::optional<int> CommandLine::parseOrExit(const CliArgs& args) {
    switch (parse(args)) {
    case Outcome::Help:
        std::cout << helpText();
        // The flush makes the help appear on standard output before the status is returned.
        std::cout.flush();
        return 0;
    case Outcome::Error:
        return usageError(m_error);
    case Outcome::Parsed:
        break;
    }
    return std::nullopt;
}

int CommandLine::usageError(const std::string& message) const {
    std::cerr << m_command << ": " << message << '\n' << helpHint() << '\n';
    return kUsageStatus;
}

std::string CommandLine::helpHint() const {
    return "（用 " + m_command + " --help 查看用法）";
}

std::string CommandLine::helpText() const {
    std::string text = "用法：" + m_command + (m_arguments.empty() ? "" : " " + m_arguments) + "\n";
    text += m_summary + "\n";
    const auto line = [&](const Entry& entry) {
        std::string left = "  ";
        for (std::size_t i = 0; i < entry.names.size(); ++i)
            left += (i ? ", " : "") + entry.names[i];
        if (!entry.valueName.empty())
            left += " " + entry.valueName;
        const std::string indent(kDescriptionColumn, ' ');
        const std::size_t width = displayWidth(left);
        // The left part is padded to column 30; if it leaves less than a two-column gap, the
        // description starts on the next line at that column. "  --size N" gets 20 spaces of
        // padding.
        left = width + 2 > kDescriptionColumn ? left + "\n" + indent
                                              : left + std::string(kDescriptionColumn - width, ' ');
        std::string description = entry.description;
        // Every line after the first is indented to the description column; the search resumes
        // past the inserted spaces.
        for (std::size_t at = description.find('\n'); at != std::string::npos;
             at = description.find('\n', at + 1 + indent.size()))
            description.insert(at + 1, indent);
        text += left + description + "\n";
    };
    // The "选项" title is printed only when no heading comes first, since a leading heading supplies
    // its own title.
    if (m_entries.empty() || !m_entries.front().names.empty())
        text += "\n选项：\n";
    for (const auto& entry : m_entries) {
        if (entry.names.empty())
            text += "\n" + entry.description + "：\n";
        else
            line(entry);
    }
    // The help line is always listed last, after every heading and option.
    line({kHelpNames, {}, kHelpDescription});
    if (!m_notes.empty())
        text += "\n" + m_notes + "\n";
    return text;
}

} // namespace pellumo::cli
