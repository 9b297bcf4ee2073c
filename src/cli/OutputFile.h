#pragma once
// The files the command line writes and reads: -o FILE goes through the program's one file
// writer (never over the open question bank, a device, a folder or a write-protected file), and
// an input file is read within the size the program takes from outside.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/BoundedInput.h"

namespace pellumo::cli {

// A path given on the command line (UTF-8).
std::filesystem::path pathFromArgument(const std::string& utf8);

// Writes the bytes to the file; empty when done, otherwise the message for standard error: the
// reason in Chinese followed by its stable name in brackets ("… [open-bank]").
std::optional<std::string> writeOutputFile(const std::string& path, std::string_view bytes);

// The whole input file within kOutsideTextLimit; the message names the file when it is refused.
core::BoundedRead readInputFile(const std::string& path);

} // namespace pellumo::cli
