#pragma once
// Writes a whole file so that the target is either the complete new content or left as it was:
// the bytes go to a temporary file in the target's folder, are flushed to the disk, and only then
// renamed over the target. A failed save never destroys an older file of that name.

#include <filesystem>
#include <string>
#include <string_view>

namespace pellumo::core {

struct WriteOutcome {
    bool ok = false;
    std::string error; // why the file was not written (user-facing, Chinese), empty when ok
};

WriteOutcome writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

} // namespace pellumo::core
