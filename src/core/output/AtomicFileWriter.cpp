/*
 * Saves bytes to a path so that the target is either left as it was or wholly replaced. Symbolic
 * links are followed to the real file, and files the program guards are refused. The bytes go into
 * a fresh temporary file in the target's folder, which is flushed to disk and then renamed over
 * the target; on POSIX the folder is then synced. Each failure returns a WriteOutcome with a
 * message naming the path as the user gave it and a WriteFailure reason; errno values map to
 * reasons through writeFailureOf. A temporary file is removed whenever a later step fails.
 */
#include "core/output/AtomicFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <system_error>

#include "core/output/ProtectedFile.h"
#include "core/output/TemporaryFiles.h"

#ifdef _WIN32
#include <io.h>
#else
#include "core/text/PathText.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pellumo::core {

namespace {

// Links followed before the target counts as a loop.
constexpr int kMaxLinkHops = 40;

// The message is writeFailureText's when it has one. For None and Other it is empty, and the
// system's own description of systemError is used instead.
WriteOutcome failure(const std::filesystem::path& target, WriteFailure reason, int systemError = 0) {
    std::string text(writeFailureText(reason));
    if (text.empty())
        text = std::error_code(systemError, std::generic_category()).message();
    return {false, "无法保存文件“" + pathText(target) + "”：" + text, reason};
}

// For example, ENOSPC becomes DiskFull with "磁盘空间不足", while EIO becomes Other, so the text is the
// system's description of EIO.
WriteOutcome systemFailure(const std::filesystem::path& target, int error) {
    return failure(target, writeFailureOf(error), error);
}

// The file that a chain of symbolic links leads to; the path itself when it is no link. A link
// whose target does not exist yet leads to that (new) file.
std::optional<std::filesystem::path> followLinks(std::filesystem::path path, int& error) {
    // Each pass resolves one link. After 40 links error is ELOOP and there is no result.
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code ec;
        const auto status = std::filesystem::symlink_status(path, ec);
        // A status error, such as a path that does not exist, also ends the walk, so the later
        // checks see that path and report it themselves.
        if (ec || status.type() != std::filesystem::file_type::symlink)
            return path;
        std::filesystem::path next = std::filesystem::read_symlink(path, ec);
        if (ec) {
            error = ec.value();
            return std::nullopt;
        }
        // A relative link target is relative to the link's folder: the link /a/b.txt pointing to
        // "c.txt" leads to /a/c.txt.
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    error = ELOOP;
    return std::nullopt;
}

// A name beside the target that no other save uses at the same moment, short whatever the
// target's name.
std::filesystem::path temporaryBeside(const std::filesystem::path& target) {
    // Staying in the target's folder keeps the later rename on one filesystem, where a rename can
    // replace the target.
    return temporaryPathIn(target.parent_path(), ".tmp");
}

#ifndef _WIN32
// write may take fewer bytes than asked, so the loop advances by what was written. EINTR retries;
// any other error returns false with errno left for the caller. No bytes means true at once.
bool writeAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Why the existing target may not be replaced; nullopt when it may (or does not exist yet).
// The message names the path as the user gave it (requested), the checks look at the file itself.
std::optional<WriteOutcome> refusal(const std::filesystem::path& target,
                                    const std::filesystem::path& requested, mode_t& keptMode, bool& exists) {
    // stat follows links. ENOENT means a new file: exists stays false and keptMode is untouched.
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        return systemFailure(requested, errno);
    }
    exists = true;
    if (S_ISDIR(info.st_mode))
        return failure(requested, WriteFailure::IsFolder);
    if (!S_ISREG(info.st_mode))
        return failure(requested, WriteFailure::NotRegularFile);
    // The superuser passes access(); the missing write bits still say "leave this file alone".
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return failure(requested, WriteFailure::WriteProtected);
    // EROFS is reported as ReadOnlyDisk; any other refusal, for example EACCES, is reported as
    // WriteProtected.
    if (::access(target.c_str(), W_OK) != 0)
        return failure(requested, errno == EROFS ? WriteFailure::ReadOnlyDisk : WriteFailure::WriteProtected);
    // Keeps the permission bits along with the setuid, setgid and sticky bits, so the replacement
    // gets the old file's mode.
    keptMode = info.st_mode & 07777;
    return std::nullopt;
}
#endif

// The bytes in a new file beside the target, flushed to the disk, for the caller to rename over
// the target; the refusal or failure otherwise (and no file left behind).
#ifdef _WIN32
std::optional<WriteOutcome> writeTemporaryBeside(const std::filesystem::path& target,
                                                 const std::filesystem::path& requested,
                                                 std::string_view bytes, std::filesystem::path& temporary) {
    // A status error is ignored: the status then does not exist, and the file is treated as new.
    // Only the owner's write bit is checked.
    std::error_code ec;
    const auto status = std::filesystem::status(target, ec);
    if (status.type() == std::filesystem::file_type::directory)
        return failure(requested, WriteFailure::IsFolder);
    if (std::filesystem::exists(status)) {
        if (status.type() != std::filesystem::file_type::regular)
            return failure(requested, WriteFailure::NotRegularFile);
        if ((status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none)
            return failure(requested, WriteFailure::WriteProtected);
    }
    std::FILE* file = nullptr;
    // Up to 16 names are tried. "x" opens exclusively and fails on a name already taken, so
    // another save's temporary file is never overwritten.
    for (unsigned attempt = 0; attempt < 16 && !file; ++attempt) {
        temporary = temporaryBeside(target);
        file = _wfopen(temporary.c_str(), L"wbx");
    }
    if (!file)
        return systemFailure(requested, errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                         std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
    // errno is captured before fclose, which may change it. If only the close fails, its own errno
    // is reported instead.
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::filesystem::remove(temporary, ec);
        return systemFailure(requested, written ? errno : writeError);
    }
    return std::nullopt;
}

// Windows gets no folder sync.
void syncFolder(const std::filesystem::path&) {}
#else
std::optional<WriteOutcome> writeTemporaryBeside(const std::filesystem::path& target,
                                                 const std::filesystem::path& requested,
                                                 std::string_view bytes, std::filesystem::path& temporary) {
    mode_t keptMode = 0;
    bool exists = false;
    if (auto refused = refusal(target, requested, keptMode, exists))
        return refused;

    int fd = -1;
    // Only EEXIST, a name already taken, tries another name; any other open error stops at once
    // and is reported.
    for (unsigned attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = temporaryBeside(target);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return systemFailure(requested, errno);
    // An existing target's mode is copied onto the new file. A new file keeps open's 0666 less the
    // umask.
    bool written = !exists || ::fchmod(fd, keptMode) == 0;
    // fsync before the rename, so that after a crash the target does not appear with content that
    // was never flushed to disk.
    written = written && writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
        return systemFailure(requested, written ? errno : writeError);
    }
    return std::nullopt;
}

// Makes a rename in the folder durable.
void syncFolder(const std::filesystem::path& folder) {
    // Errors are ignored: the rename has already taken place and the save counts as done.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}
#endif

} // namespace

// None and Other give an empty text, which makes failure() fall back to the system's message.
std::string_view writeFailureText(WriteFailure reason) {
    switch (reason) {
    case WriteFailure::FolderMissing:
        return "文件夹不存在";
    case WriteFailure::NoPermission:
        return "没有写入这个文件夹的权限";
    case WriteFailure::DiskFull:
        return "磁盘空间不足";
    case WriteFailure::IsFolder:
        return "这是一个文件夹，不是文件";
    case WriteFailure::NotRegularFile:
        return "这不是普通文件（是设备、管道之类），不能写入";
    case WriteFailure::WriteProtected:
        return "文件是只读的（写保护），没有改动";
    case WriteFailure::OpenBank:
        return protectedRoleText(ProtectedFile::Role::QuestionBank);
    case WriteFailure::ProgramFile:
        return "这是程序自己的文件（错题本或设置），不能覆盖";
    case WriteFailure::NoFileName:
        return "没有给出文件名";
    case WriteFailure::ReadOnlyDisk:
        return "磁盘是只读的";
    case WriteFailure::NameTooLong:
        return "文件名太长";
    case WriteFailure::None:
    case WriteFailure::Other:
        break;
    }
    return {};
}

// Stable ASCII codes; Other and any value not listed give "other".
std::string_view writeFailureCode(WriteFailure reason) {
    switch (reason) {
    case WriteFailure::None:
        return "none";
    case WriteFailure::FolderMissing:
        return "folder-missing";
    case WriteFailure::NoPermission:
        return "no-permission";
    case WriteFailure::DiskFull:
        return "disk-full";
    case WriteFailure::IsFolder:
        return "is-folder";
    case WriteFailure::NotRegularFile:
        return "not-regular-file";
    case WriteFailure::WriteProtected:
        return "write-protected";
    case WriteFailure::OpenBank:
        return "open-bank";
    case WriteFailure::ProgramFile:
        return "program-file";
    case WriteFailure::NoFileName:
        return "no-file-name";
    case WriteFailure::ReadOnlyDisk:
        return "read-only-disk";
    case WriteFailure::NameTooLong:
        return "name-too-long";
    case WriteFailure::Other:
        break;
    }
    return "other";
}

// EDQUOT counts only where the platform defines it; EFBIG is treated as a full disk. Any unlisted
// error is Other.
WriteFailure writeFailureOf(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return WriteFailure::NoPermission;
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return WriteFailure::DiskFull;
    case ENOENT:
    case ENOTDIR:
        return WriteFailure::FolderMissing;
    case EISDIR:
        return WriteFailure::IsFolder;
    case EROFS:
        return WriteFailure::ReadOnlyDisk;
    case ENAMETOOLONG:
        return WriteFailure::NameTooLong;
    default:
        return WriteFailure::Other;
    }
}

WriteOutcome writeFileAtomically(const std::filesystem::path& requested, std::string_view bytes) {
    // An empty path, or one ending in a separator such as "out/", has no file name to write.
    if (requested.empty() || !requested.has_filename())
        return {false, "无法保存文件：" + std::string(writeFailureText(WriteFailure::NoFileName)),
                WriteFailure::NoFileName};
    int linkError = 0;
    const auto followed = followLinks(requested, linkError);
    if (!followed)
        return systemFailure(requested, linkError);
    const std::filesystem::path& target = *followed;
    std::error_code ec;

    // Protection is checked on the followed target, so a link pointing to a guarded file is
    // refused too.
    if (const auto role = ProtectedFile::protectionOf(target)) {
        const WriteFailure reason =
            *role == ProtectedFile::Role::QuestionBank ? WriteFailure::OpenBank : WriteFailure::ProgramFile;
        WriteOutcome refused = failure(requested, reason);
        // A program file's message uses its role's own text. The question bank's text already
        // comes from writeFailureText.
        if (reason == WriteFailure::ProgramFile)
            refused.error =
                "无法保存文件“" + pathText(requested) + "”：" + std::string(protectedRoleText(*role));
        return refused;
    }

    const std::filesystem::path folder = folderOf(target);
    if (!std::filesystem::is_directory(folder, ec))
        return failure(requested, WriteFailure::FolderMissing);
    // Leftover temporary files in the folder are cleared before a new one is made.
    removeStaleTemporaries(folder);

    std::filesystem::path temporary;
    if (auto failed = writeTemporaryBeside(target, requested, bytes, temporary))
        return *failed;
    // The rename replaces the target in a single step; before it, the target is untouched.
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        // On a failed rename the temporary file is removed and the target stays as it was.
        return systemFailure(requested, ec.value());
    }
    syncFolder(folder);
    return {true, {}, WriteFailure::None};
}

} // namespace pellumo::core
