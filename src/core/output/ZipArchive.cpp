/*
 * Builds a ZIP archive in memory in the classic format without ZIP64. Each entry is deflated with
 * zlib and written as a local header, its name and its data. A central directory then repeats the
 * shared fields with each local header's offset, and an end record closes the archive. A fixed
 * timestamp and fixed attributes keep the time of writing out of the bytes. The result is nothing
 * when a count, name length, size or offset does not fit its 16- or 32-bit field, or when
 * deflation fails.
 */
#include "core/output/ZipArchive.h"

#include <zlib.h>

#include <cstdint>
#include <limits>

namespace pellumo::core {

namespace {

constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr std::uint32_t kEndOfCentralDirectorySignature = 0x06054b50;
// Version 2.0 of the format (deflate); made by a Unix system, so the permissions below apply.
constexpr std::uint16_t kVersionNeeded = 20;
// The upper byte 3 is the host-system value for Unix and the lower byte 20 is version 2.0, giving
// 788.
constexpr std::uint16_t kVersionMadeBy = (3 << 8) | 20;
// General-purpose bit 11 declares the entry names to be UTF-8.
constexpr std::uint16_t kFlagUtf8Name = 1 << 11;
constexpr std::uint16_t kMethodDeflate = 8;
// 1 January 1980, 00:00, in the format's MS-DOS date and time.
constexpr std::uint16_t kDosTime = 0;
// The DOS date packs years since 1980 into bits 9 to 15, the month into 5 to 8 and the day into 0
// to 4, giving 33.
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
// A regular file, readable by everyone and writable by its owner (rw-r--r--).
constexpr std::uint32_t kUnixFileAttributes = 0100644u << 16;
// 0xFFFFFFFF in a 32-bit field tells readers to look for ZIP64 data, so sizes and offsets are
// refused from this value up.
constexpr std::uint64_t kMax32 = std::numeric_limits<std::uint32_t>::max();

// Every ZIP field is little-endian.
void put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>(value >> 8));
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, static_cast<std::uint16_t>(value & 0xffff));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

// Raw deflate (no zlib header), as ZIP entries store it.
std::optional<std::string> deflated(const std::string& data) {
    z_stream stream{};
    // Negative window bits select raw deflate; memory level 8 is zlib's default.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    // deflateBound leaves enough room for one deflate call with Z_FINISH to finish, so any status
    // but Z_STREAM_END means failure.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        return std::nullopt;
    return out;
}

// The fields that the local header and the central directory share.
struct EntryRecord {
    std::uint32_t crc = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
};

void putSharedFields(std::string& out, const std::string& name, const EntryRecord& record) {
    put16(out, kVersionNeeded);
    put16(out, kFlagUtf8Name);
    put16(out, kMethodDeflate);
    put16(out, kDosTime);
    put16(out, kDosDate);
    put32(out, record.crc);
    put32(out, record.compressedSize);
    put32(out, record.size);
    put16(out, static_cast<std::uint16_t>(name.size()));
    put16(out, 0); // no extra field
}

} // namespace

std::optional<std::string> zipArchive(const std::vector<ZipEntry>& entries) {
    // The entry count goes into the end record's 16-bit fields.
    if (entries.size() > std::numeric_limits<std::uint16_t>::max())
        return std::nullopt;
    std::string out;
    std::vector<EntryRecord> records;
    records.reserve(entries.size());
    for (const auto& [name, content] : entries) {
        // The local header's offset must fit its 32-bit field, so the archive so far is checked
        // before each entry.
        if (name.size() > std::numeric_limits<std::uint16_t>::max() || content.size() >= kMax32 ||
            out.size() >= kMax32)
            return std::nullopt;
        std::optional<std::string> packed = deflated(content);
        if (!packed || packed->size() >= kMax32)
            return std::nullopt;
        EntryRecord record;
        record.crc = static_cast<std::uint32_t>(
            crc32_z(0, reinterpret_cast<const Bytef*>(content.data()), content.size()));
        record.compressedSize = static_cast<std::uint32_t>(packed->size());
        record.size = static_cast<std::uint32_t>(content.size());
        // The offset is taken before the header is written: it is where the local header starts,
        // and the central directory entry points there.
        record.offset = static_cast<std::uint32_t>(out.size());
        put32(out, kLocalHeaderSignature);
        putSharedFields(out, name, record);
        out += name;
        out += *packed;
        records.push_back(record);
    }

    // The directory starts right after the last entry's data.
    const std::uint64_t directoryOffset = out.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& name = entries[i].first;
        put32(out, kCentralHeaderSignature);
        put16(out, kVersionMadeBy);
        putSharedFields(out, name, records[i]);
        put16(out, 0); // no comment
        put16(out, 0); // disk 0
        put16(out, 0); // internal attributes
        put32(out, kUnixFileAttributes);
        put32(out, records[i].offset);
        out += name;
    }
    const std::uint64_t directorySize = out.size() - directoryOffset;
    // Both values go into 32-bit fields of the end record, so they are checked once the directory
    // is complete.
    if (directoryOffset >= kMax32 || directorySize >= kMax32)
        return std::nullopt;

    put32(out, kEndOfCentralDirectorySignature);
    put16(out, 0); // this disk
    put16(out, 0); // the disk where the directory starts
    // Single-disk archive: the entries on this disk and the total are the same count.
    put16(out, static_cast<std::uint16_t>(entries.size()));
    put16(out, static_cast<std::uint16_t>(entries.size()));
    put32(out, static_cast<std::uint32_t>(directorySize));
    put32(out, static_cast<std::uint32_t>(directoryOffset));
    put16(out, 0); // no comment
    return out;
}

} // namespace pellumo::core
