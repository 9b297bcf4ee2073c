#pragma once
// The bytes of a worksheet in one file format, or why it cannot be written in that format.

#include <string>

namespace pellumo::core {

struct ExportBytes {
    std::string bytes;
    std::string error; // user-facing (Chinese); empty when the bytes are good

    bool ok() const { return error.empty(); }
};

} // namespace pellumo::core
