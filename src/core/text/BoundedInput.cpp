/*
 * Reads outside text into a BoundedRead whose bytes never grow past a caller's limit. On POSIX
 * systems readBoundedFile opens the path, checks through the open descriptor that it is a regular
 * file no larger than the limit, then reads it in 64 KiB chunks and rechecks the limit in case the
 * file grew. On Windows the type and size are checked through std::filesystem and the file is read
 * through a stream. Streams and the Windows path share readRest, which checks the room left before
 * each append. Every failure leaves bytes empty and a Chinese reason in error, with sizes worded
 * by sizeText.
 */
#include "core/text/BoundedInput.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pellumo::core {

namespace {

// Bytes asked for per read call. A read may bring up to this much past the limit before it is
// refused, but the excess stays in the chunk buffer and never reaches the result.
constexpr std::size_t kChunk = 64 * 1024;

constexpr const char* kNotRegular = "这不是普通文件（是设备、管道之类），不能读入";

// Why a file could not be opened, in the program's words.
std::string openErrorText(int error) {
    // Unlisted errno values fall to the default text, which carries the number so it is not lost.
    switch (error) {
    case ENOENT:
        return "找不到这个文件";
    case ENOTDIR:
        return "路径中有一段不是文件夹";
    case EACCES:
    case EPERM:
        return "没有读取这个文件的权限";
    case EISDIR:
        return "这是一个文件夹，不是文件";
    case ELOOP:
        return "符号链接绕成了圈";
    case ENAMETOOLONG:
        return "文件名太长";
    case ENXIO:
    case ENODEV:
        return kNotRegular;
    default:
        return "无法打开这个文件（错误号 " + std::to_string(error) + "）";
    }
}

std::string tooLarge(std::size_t limit) {
    return "内容超过" + sizeText(limit) + "，不能读入";
}

// Reads until the end or until more than limit bytes have come.
bool readUpTo(std::istream& in, std::size_t limit, std::string& bytes) {
    std::string chunk(kChunk, '\0');
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        // The room left is the limit minus what is already held, clamped at zero so the unsigned
        // subtraction cannot wrap. With limit 100, 90 bytes held and 20 just read, 20 > 10
        // refuses.
        if (got > limit - std::min(limit, bytes.size()))
            return false;
        bytes.append(chunk, 0, got);
    }
    return true;
}

// Reads the rest of the stream into read.bytes. More than limit bytes, or a failing stream
// (`readError`), leave no bytes and the reason in read.error.
void readRest(std::istream& in, std::size_t limit, const char* readError, BoundedRead& read) {
    if (!readUpTo(in, limit, read.bytes)) {
        read.bytes = {};
        read.error = tooLarge(limit);
    } else if (in.bad()) {
        read.bytes = {};
        read.error = readError;
    }
}

} // namespace

// Whole mebibytes print as MB, so 64 MiB gives "64 MB". Anything else from 1024 up prints as
// truncated KB: 1.5 MiB gives "1536 KB" and 1500 bytes "1 KB". Below 1024 it prints plain bytes.
std::string sizeText(std::size_t bytes) {
    constexpr std::size_t kKb = 1024;
    constexpr std::size_t kMb = 1024 * kKb;
    if (bytes >= kMb && bytes % kMb == 0)
        return std::to_string(bytes / kMb) + " MB";
    if (bytes >= kKb)
        return std::to_string(bytes / kKb) + " KB";
    return std::to_string(bytes) + " 字节";
}

#ifndef _WIN32
BoundedRead readBoundedFile(const std::filesystem::path& file, std::size_t limit) {
    BoundedRead read;
    // Opened without waiting (a pipe with no writer would block the open) and looked at through
    // the open descriptor, so that what is checked is what is read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        read.error = openErrorText(errno);
        return read;
    }
    struct stat info {};
    // If fstat fails, info stays zeroed, so the directory test is false and the not-regular text
    // is given.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        read.error = S_ISDIR(info.st_mode) ? "这是一个文件夹，不是文件" : kNotRegular;
        ::close(fd);
        return read;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        read.error = tooLarge(limit);
        ::close(fd);
        return read;
    }
    read.bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::string chunk(kChunk, '\0');
    for (;;) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        // A read interrupted by a signal is retried rather than treated as an error.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            read.bytes = {};
            read.error = "读取文件时出错";
            break;
        }
        if (got == 0)
            break;
        // The file may have grown since its size was taken.
        if (static_cast<std::size_t>(got) > limit - std::min(limit, read.bytes.size())) {
            read.bytes = {};
            read.error = tooLarge(limit);
            break;
        }
        read.bytes.append(chunk, 0, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return read;
}
#else
BoundedRead readBoundedFile(const std::filesystem::path& file, std::size_t limit) {
    BoundedRead read;
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    switch (status.type()) {
    case std::filesystem::file_type::regular:
        break;
    case std::filesystem::file_type::not_found:
        read.error = "找不到这个文件";
        return read;
    case std::filesystem::file_type::directory:
        read.error = "这是一个文件夹，不是文件";
        return read;
    case std::filesystem::file_type::none:
        read.error = openErrorText(ec.value());
        return read;
    default:
        read.error = kNotRegular;
        return read;
    }
    // A failed size query is not an error here, because readRest still refuses anything past
    // limit.
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > limit) {
        read.error = tooLarge(limit);
        return read;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        read.error = "无法打开这个文件";
        return read;
    }
    readRest(in, limit, "读取文件时出错", read);
    return read;
}
#endif

BoundedRead readBoundedStream(std::istream& in, std::size_t limit) {
    BoundedRead read;
    readRest(in, limit, "读取输入时出错", read);
    return read;
}

} // namespace pellumo::core
