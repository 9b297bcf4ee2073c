#pragma once
// A QR code as its modules (error correction M, no quiet zone: the caller keeps four modules'
// room clear around it), encoded with ZXing-C++.

#include <string>
#include <vector>

namespace pellumo::answersheet {

struct QrSymbol {
    int size = 0;              // modules a side; 0 when the text could not be encoded
    std::vector<bool> modules; // row by row, true = dark

    bool dark(int x, int y) const { return modules[static_cast<std::size_t>(y * size + x)]; }
};

// The text as UTF-8 bytes.
QrSymbol encodeQr(const std::string& text);

inline constexpr int kQrQuietModules = 4;

} // namespace pellumo::answersheet
