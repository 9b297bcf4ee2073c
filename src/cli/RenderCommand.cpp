// pellumo-cli render: a worksheet text (UTF-8 on standard input) as the RTF bytes the output
// box shows.

#include <cstdio>
#include <iostream>
#include <string>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "CliArgs.h"
#include "CliCommand.h"
#include "core/render/RtfRenderer.h"
#include "core/text/BoundedInput.h"
#include "core/text/Gbk.h"

namespace pellumo::cli {

namespace {

constexpr const char* kUsage =
    "Usage: pellumo-cli render --plain|--underline [--font NAME] [--size N] < TEXT\n";

// The size the output box has once the main window is open ("四号").
constexpr int kDefaultSize = 14;
constexpr long long kMaxSize = 1638;

int fail(const std::string& message, int status) {
    std::cerr << "pellumo-cli render: " << message << '\n';
    if (status == 2)
        std::cerr << kUsage;
    return status;
}

int runRender(const CliArgs& args) {
    const ParsedArgs parsed = parseArgs(args, {"--plain", "--underline"}, {"--font", "--size"});
    if (!parsed.ok())
        return fail(parsed.error, 2);
    if (!parsed.positional.empty())
        return fail("unexpected argument " + parsed.positional.front(), 2);
    if (parsed.has("--plain") == parsed.has("--underline"))
        return fail("give exactly one of --plain and --underline", 2);

    core::OutputFont font;
    font.size = kDefaultSize;
    if (const auto name = parsed.value("--font")) {
        if (name->empty() || !core::isValidUtf8(*name))
            return fail("the font name must be a non-empty UTF-8 text", 2);
        font.name = *name;
    }
    if (const auto size = parsed.value("--size")) {
        const auto points = parseInteger(*size, 1, kMaxSize);
        if (!points)
            return fail("the size must be a whole number of points from 1 to " + std::to_string(kMaxSize), 2);
        font.size = static_cast<int>(*points);
    }

#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const core::BoundedRead input = core::readBoundedStream(std::cin, core::kOutsideTextLimit);
    if (!input.ok())
        return fail("标准输入" + input.error, 1);
    const std::string& text = input.bytes;
    if (!core::isValidUtf8(text))
        return fail("standard input is not UTF-8 text", 1);

    const std::string rtf =
        parsed.has("--plain") ? core::renderPlain(text, font) : core::renderUnderline(text, font);
    std::cout.write(rtf.data(), static_cast<std::streamsize>(rtf.size()));
    std::cout.flush();
    return std::cout ? 0 : 1;
}

const CliRegistration reg{
    "render",
    "--plain|--underline [--font NAME] [--size N]\n"
    "      Read a worksheet text (UTF-8) from standard input and write it as RTF in the\n"
    "      given font (default 宋体) and size in points (default 14). --underline also\n"
    "      turns the markers \"\\ul \" and \"\\ulnone \" into underlining.",
    runRender};

} // namespace

} // namespace pellumo::cli
