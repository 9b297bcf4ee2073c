// pellumo-cli render: a worksheet text (UTF-8 on standard input) as the RTF bytes the output
// box shows.

#include <cstdio>
#include <iostream>
#include <string>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "CliCommand.h"
#include "CommandLine.h"
#include "OptionValues.h"
#include "core/render/RtfRenderer.h"
#include "core/text/BoundedInput.h"
#include "core/text/Gbk.h"

namespace pellumo::cli {

namespace {

// The size the output box has once the main window is open ("四号").
constexpr int kDefaultSize = 14;
constexpr long long kMaxSize = 1638;

// Failures found after the arguments were accepted exit with 1, apart from usage errors, which go
// through line.usageError.
int fail(const std::string& message) {
    std::cerr << "pellumo-cli render: " << message << '\n';
    return 1;
}

// The text of standard input as RTF on standard output.
int render(const core::OutputFont& font, bool plain) {
#ifdef _WIN32
    // Binary mode on Windows stops newline translation from changing the input bytes or the RTF
    // written out.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // Input beyond kOutsideTextLimit is refused; the reader's error text is appended to "标准输入" for
    // the message.
    const core::BoundedRead input = core::readBoundedStream(std::cin, core::kOutsideTextLimit);
    if (!input.ok())
        return fail("标准输入" + input.error);
    const std::string& text = input.bytes;
    if (!core::isValidUtf8(text))
        return fail("标准输入不是 UTF-8 文本");

    const std::string rtf = plain ? core::renderPlain(text, font) : core::renderUnderline(text, font);
    std::cout.write(rtf.data(), static_cast<std::streamsize>(rtf.size()));
    std::cout.flush();
    // The stream state after the flush turns a failed write, such as a closed pipe, into exit
    // status 1.
    return std::cout ? 0 : 1;
}

CommandLine renderOptions() {
    CommandLine line("pellumo-cli render", "--plain|--underline [--font 字体] [--size 字号] < 文本",
                     "从标准输入读题目文本（UTF-8），按输出框的样子写成 RTF，写到标准输出。");
    line.addFlag({"--plain"}, "原样写出");
    line.addFlag({"--underline"}, "把标记 \"\\ul \" 和 \"\\ulnone \" 变成下划线");
    line.addOption({"--font"}, "字体", "字体名（默认 宋体）");
    line.addOption({"--size"}, "N", "字号，单位磅，1 到 1638（默认 14，即 四号）");
    line.setNotes("--plain 和 --underline 二选一。\n退出状态：0 写完，1 输入不能读或写不出，2 参数有误");
    return line;
}

int runRender(const CliArgs& args) {
    CommandLine line = renderOptions();
    if (const auto status = line.parseOrExit(args))
        return *status;
    try {
        if (!line.positional().empty())
            throw UsageError{"多余的参数“" + line.positional().front() + "”（文本从标准输入读）"};
        // The two flags being equal means both were given or neither was, so exactly one is
        // required.
        if (line.has("--plain") == line.has("--underline"))
            throw UsageError{"--plain 和 --underline 要给且只给一个"};
        core::OutputFont font;
        // An absent --size gives 14, and a value outside 1..kMaxSize throws; since the bound is
        // small, the cast to int cannot overflow.
        font.size = static_cast<int>(integerValue(line, "--size", 1, kMaxSize, kDefaultSize));
        if (const auto name = line.value("--font")) {
            // An empty or non-UTF-8 name is refused; without --font, OutputFont keeps its own
            // default name.
            if (name->empty() || !core::isValidUtf8(*name))
                throw UsageError{"--font 要一个不空的 UTF-8 字体名"};
            font.name = *name;
        }
        return render(font, line.has("--plain"));
    } catch (const UsageError& error) {
        return line.usageError(error.message);
    }
}

const CliRegistration reg{"render", "把标准输入的题目文本写成 RTF", runRender};

} // namespace

} // namespace pellumo::cli
