/*
 * Encodes text as a UTF-8 QR symbol with ZXing at error correction M and with no margin, and
 * copies the bit matrix into QrSymbol's modules row by row. If the encoder throws, an empty symbol
 * with size 0 is returned, which paintQr treats as nothing to draw.
 */
#include "answersheet/QrCode.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

#include <stdexcept>

namespace pellumo::answersheet {

QrSymbol encodeQr(const std::string& text) {
    QrSymbol symbol;
    try {
        // Level 4 of ZXing's 0..8 scale is QR's error correction M.
        const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                            .setEncoding(ZXing::CharacterSet::UTF8)
                                            .setEccLevel(4)
                                            .setMargin(0)
                                            .encode(text, 0, 0);
        symbol.size = matrix.width();
        symbol.modules.reserve(static_cast<std::size_t>(symbol.size * symbol.size));
        for (int y = 0; y < symbol.size; ++y)
            for (int x = 0; x < symbol.size; ++x)
                symbol.modules.push_back(matrix.get(x, y));
    } catch (const std::exception&) {
        // Clears any modules copied before the throw, so that size and modules stay consistent.
        symbol = {};
    }
    return symbol;
}

} // namespace pellumo::answersheet
