#pragma once
// Text that comes from outside the program (a bank text to import, standard input, a file to
// show) is read only up to a stated size: more is refused with a message before it is read, so
// memory stays within the size. Only regular files are read; a folder, a device or a pipe given
// as a file is refused (reading /dev/zero would never end).

#include <cstddef>
#include <filesystem>
#include <istream>
#include <string>

namespace pellumo::core {

// The size of outside text the program takes: imports, standard input, the starter bank.
inline constexpr std::size_t kOutsideTextLimit = std::size_t{64} * 1024 * 1024;

struct BoundedRead {
    std::string bytes;
    std::string error; // why nothing was read (Chinese), empty when the bytes are all there

    bool ok() const { return error.empty(); }
};

// The whole file, when it is a regular file of at most limit bytes.
BoundedRead readBoundedFile(const std::filesystem::path& file, std::size_t limit);
// Everything up to the end of the stream, when it is at most limit bytes; reading stops as soon
// as the stream has given more.
BoundedRead readBoundedStream(std::istream& in, std::size_t limit);

// A size as the messages state it ("64 MB", "20 MB", "512 KB").
std::string sizeText(std::size_t bytes);

} // namespace pellumo::core
