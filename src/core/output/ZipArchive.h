#pragma once
// A ZIP archive made in memory, as Word packages (.docx) are: every entry deflated, names in
// UTF-8, entries in the order given. The archive's bytes depend on the entries only (each entry
// is dated 1 January 1980, the earliest date the format has), so the same entries always give the
// same archive.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pellumo::core {

// One entry: its name inside the archive ("word/document.xml") and its content.
using ZipEntry = std::pair<std::string, std::string>;

// The archive's bytes, or nothing when it cannot be made (an entry of 4 GiB or more, more than
// 65535 entries, or the compressor failing).
std::optional<std::string> zipArchive(const std::vector<ZipEntry>& entries);

} // namespace pellumo::core
