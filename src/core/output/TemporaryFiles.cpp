/*
 * Draws temporary names of one fixed form, the prefix, sixteen characters from the 36 letters and
 * digits, then an ending, and recognises and deletes stale files of that form.
 * isProgramTemporaryName checks that exact shape. removeStaleTemporaries removes only regular
 * non-link files that pass it and are old enough.
 */
#include "core/output/TemporaryFiles.h"

#include <array>
#include <random>
#include <string>
#include <system_error>

namespace pellumo::core {

namespace {

constexpr std::string_view kPrefix = ".pellumo-";
constexpr std::size_t kRandomLength = 16;
constexpr std::string_view kLetters = "0123456789abcdefghijklmnopqrstuvwxyz";
// Only these endings are recognised at clean-up; a name drawn with any other ending is never
// removed by it.
constexpr std::array<std::string_view, 3> kEndings{".tmp", ".new", ".new-journal"};

bool isRandomPart(std::string_view text) {
    if (text.size() != kRandomLength)
        return false;
    for (const char c : text) {
        if (kLetters.find(c) == std::string_view::npos)
            return false;
    }
    return true;
}

} // namespace

std::filesystem::path temporaryPathIn(const std::filesystem::path& folder, std::string_view ending) {
    // One generator for the process, seeded from random_device on the first call.
    static std::mt19937_64 names{std::random_device{}()};
    std::string name(kPrefix);
    std::uint64_t bits = names();
    // Each character takes the next base-36 digit of the 64-bit draw, and a fresh draw replaces it
    // once it reaches zero; for example, 37 gives '1' (37 % 36), leaves 1, gives '1' again, then
    // draws anew.
    for (std::size_t i = 0; i < kRandomLength; ++i) {
        name.push_back(kLetters[bits % kLetters.size()]);
        bits /= kLetters.size();
        if (bits == 0)
            bits = names();
    }
    name += ending;
    return folder / name;
}

bool isProgramTemporaryName(const std::filesystem::path& fileName) {
    const std::string name = fileName.string();
    if (name.rfind(kPrefix, 0) != 0)
        return false;
    const std::string_view rest = std::string_view(name).substr(kPrefix.size());
    for (const std::string_view ending : kEndings) {
        // Matching on the total size as well means a ".new-journal" name is never read as ".new",
        // and extra characters before the ending make the name fail.
        if (rest.size() == kRandomLength + ending.size() && rest.ends_with(ending))
            return isRandomPart(rest.substr(0, kRandomLength));
    }
    return false;
}

int removeStaleTemporaries(const std::filesystem::path& folder) {
    std::error_code ec;
    // An empty folder means the current directory; a folder that cannot be listed yields zero
    // removals.
    std::filesystem::directory_iterator entries(folder.empty() ? std::filesystem::path(".") : folder, ec);
    if (ec)
        return 0;
    const auto now = std::filesystem::file_time_type::clock::now();
    int removed = 0;
    for (const auto& entry : entries) {
        if (!isProgramTemporaryName(entry.path().filename()))
            continue;
        std::error_code entryError;
        // is_symlink looks at the entry itself, so a link is skipped even when it points at a
        // regular file.
        if (!entry.is_regular_file(entryError) || entry.is_symlink(entryError))
            continue;
        const auto written = entry.last_write_time(entryError);
        // A timestamp error or a file younger than kStaleTemporaryAge keeps the file.
        if (entryError || now - written < kStaleTemporaryAge)
            continue;
        // Only successful removals are counted; a file that could not be removed stays for a later
        // run.
        if (std::filesystem::remove(entry.path(), entryError))
            ++removed;
    }
    return removed;
}

} // namespace pellumo::core
