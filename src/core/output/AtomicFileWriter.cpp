#include "core/output/AtomicFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace pellumo::core {

namespace {

// The reasons a teacher can act on, in the program's language; others as the system words them.
std::string systemReason(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return "没有写入这个文件夹的权限";
    case ENOSPC:
    case EFBIG:
        return "磁盘空间不足";
    case ENOENT:
    case ENOTDIR:
        return "文件夹不存在";
    case EROFS:
        return "磁盘是只读的";
    case ENAMETOOLONG:
        return "文件名太长";
    default:
        return std::error_code(error, std::generic_category()).message();
    }
}

std::string pathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

WriteOutcome failure(const std::filesystem::path& target, const std::string& reason) {
    return {false, "无法保存文件“" + pathText(target) + "”：" + reason};
}

// A name beside the target that no other save uses at the same moment.
std::filesystem::path temporaryBeside(const std::filesystem::path& target, unsigned attempt) {
    static std::mt19937_64 names{std::random_device{}()};
    std::filesystem::path name = target.filename();
    name += ".";
    name += std::to_string(names() % 1000000000ULL + attempt);
    name += ".tmp";
    return target.parent_path() / name;
}

#ifndef _WIN32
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
#endif

} // namespace

WriteOutcome writeFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    std::error_code ec;
    if (std::filesystem::is_directory(target, ec))
        return failure(target, "同名的文件夹已经存在");

#ifdef _WIN32
    std::filesystem::path temporary;
    std::FILE* file = nullptr;
    for (unsigned attempt = 0; attempt < 16 && !file; ++attempt) {
        temporary = temporaryBeside(target, attempt);
        file = _wfopen(temporary.c_str(), L"wbx");
    }
    if (!file)
        return failure(target, systemReason(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                         std::fflush(file) == 0 && _commit(_fileno(file)) == 0;
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::filesystem::remove(temporary, ec);
        return failure(target, systemReason(written ? errno : writeError));
    }
#else
    std::filesystem::path temporary;
    int fd = -1;
    for (unsigned attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = temporaryBeside(target, attempt);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return failure(target, systemReason(errno));
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        std::filesystem::remove(temporary, ec);
        return failure(target, systemReason(written ? errno : writeError));
    }
#endif

    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return failure(target, systemReason(ec.value()));
    }
#ifndef _WIN32
    // Make the rename itself durable.
    const int dir = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
#endif
    return {true, {}};
}

} // namespace pellumo::core
