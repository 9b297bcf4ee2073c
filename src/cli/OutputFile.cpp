/*
 * Connects paths given on the command line to the core atomic file writer and bounded reader,
 * turning their outcomes into messages for standard error.
 */
#include "OutputFile.h"

#include "core/output/AtomicFileWriter.h"

namespace pellumo::cli {

std::filesystem::path pathFromArgument(const std::string& utf8) {
    // Building the path from a std::u8string makes the argument's bytes be taken as UTF-8 rather
    // than in the local narrow encoding.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::optional<std::string> writeOutputFile(const std::string& path, std::string_view bytes) {
    const core::WriteOutcome outcome = core::writeFileAtomically(pathFromArgument(path), bytes);
    if (outcome.ok)
        return std::nullopt;
    return outcome.error + " [" + std::string(core::writeFailureCode(outcome.reason)) + "]";
}

core::BoundedRead readInputFile(const std::string& path) {
    core::BoundedRead read = core::readBoundedFile(pathFromArgument(path), core::kOutsideTextLimit);
    if (!read.ok())
        read.error = "无法读取“" + path + "”：" + read.error;
    return read;
}

} // namespace pellumo::cli
