#include "core/text/BoundedInput.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace pellumo::core {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

std::string tooLarge(std::size_t limit) {
    return "内容超过" + sizeText(limit) + "，不能读入";
}

// Reads until the end or until more than limit bytes have come.
bool readUpTo(std::istream& in, std::size_t limit, std::string& bytes) {
    std::string chunk(kChunk, '\0');
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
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

std::string sizeText(std::size_t bytes) {
    constexpr std::size_t kKb = 1024;
    constexpr std::size_t kMb = 1024 * kKb;
    if (bytes >= kMb && bytes % kMb == 0)
        return std::to_string(bytes / kMb) + " MB";
    if (bytes >= kKb)
        return std::to_string(bytes / kKb) + " KB";
    return std::to_string(bytes) + " 字节";
}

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
        read.error = "无法读取（" + ec.message() + "）";
        return read;
    default:
        read.error = "这不是普通文件（是设备、管道之类），不能读入";
        return read;
    }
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
    if (!ec)
        read.bytes.reserve(static_cast<std::size_t>(size));
    // The file may have grown since its size was taken.
    readRest(in, limit, "读取文件时出错", read);
    return read;
}

BoundedRead readBoundedStream(std::istream& in, std::size_t limit) {
    BoundedRead read;
    readRest(in, limit, "读取输入时出错", read);
    return read;
}

} // namespace pellumo::core
