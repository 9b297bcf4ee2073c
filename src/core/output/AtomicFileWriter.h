#pragma once
// The one way the program writes a file (worksheets, exports, the CLI's -o). The target is either
// the complete new content or left as it was: the bytes go to a uniquely named temporary file in
// the target's folder, are flushed to the disk, renamed over the target, and the folder is
// flushed so that the rename itself survives a power cut.
//
// Some targets are refused before anything is written, each with its reason: a folder, anything
// that is not a regular file (a device, a pipe), a write-protected file, and a file of the
// program's own (the question bank, the mistake book, the settings file; see ProtectedFile).
// The temporary file has a short name of the program's pattern, and every write removes stale
// temporaries that killed writes left in the folder (see TemporaryFiles). A symbolic link is followed:
// the file it points to receives the content and the link stays a link. A replaced file keeps its
// permission bits.

#include <filesystem>
#include <string>
#include <string_view>

namespace pellumo::core {

// Why a file was not written.
enum class WriteFailure {
    None,
    FolderMissing,  // the target's folder does not exist
    NoPermission,   // the folder or file may not be written by this user
    DiskFull,       // no space left (or the file size limit reached)
    IsFolder,       // the target is a folder
    NotRegularFile, // a device, a pipe, a socket
    WriteProtected, // the existing file is marked read-only
    OpenBank,       // the target is a question bank of the program's (see ProtectedFile)
    ProgramFile,    // the target is the mistake book or the settings file
    NoFileName,     // the path names no file (empty, or a folder's path ending in "/")
    ReadOnlyDisk,   // the file system is mounted read-only
    NameTooLong,
    Other, // anything else; the message carries the system's words
};

struct WriteOutcome {
    bool ok = false;
    std::string error; // why the file was not written (user-facing, Chinese), empty when ok
    WriteFailure reason = WriteFailure::None;
};

WriteOutcome writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// The reason in the program's words ("文件夹不存在", "磁盘空间不足", ...); empty for None and Other.
std::string_view writeFailureText(WriteFailure reason);
// A stable name of the reason for scripts ("folder-missing", "disk-full", ...).
std::string_view writeFailureCode(WriteFailure reason);
// The reason behind a system error number (errno).
WriteFailure writeFailureOf(int error);

} // namespace pellumo::core
