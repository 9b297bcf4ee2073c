#include "core/output/TxtWriter.h"

#include <cstdint>

#include "core/output/WorksheetLines.h"
#include "core/text/Gbk.h"

namespace pellumo::core {

ExportBytes txtFileBytes(std::string_view worksheetText) {
    // Plain text: a vertical form's underlining becomes a rule drawn with characters, and the
    // combining dot over a recurring decimal's digit (U+0307, which GBK cannot hold) becomes the
    // spacing dot "˙" (U+02D9) after it: "0.16̇" is written "0.16˙".
    const std::string plain = replaceAll(plainWorksheetText(worksheetText), "\xCC\x87", "\xCB\x99");
    const std::string_view worksheet = plain;
    ExportBytes result;
    char32_t first = 0;
    bool refused = false;
    encodeGbk(
        worksheet, [&](std::string_view gbk) { result.bytes.append(gbk); },
        [&](char32_t codePoint) {
            if (!refused)
                first = codePoint;
            refused = true;
        });
    if (!refused)
        return result;

    result.bytes.clear();
    if (first == 0xFFFD) {
        result.error = "工作表的内容不是有效的文字，无法保存为TXT文件。";
        return result;
    }
    // Name the character so the teacher can find it.
    std::string character;
    const auto cp = static_cast<std::uint32_t>(first);
    if (cp < 0x80) {
        character.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        character.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        character.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        character.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        character.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        character.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        character.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        character.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        character.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        character.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    result.error =
        "工作表中的字符“" + character + "”无法用TXT文件的GBK编码保存。请改为保存为RTF、Word或PDF格式。";
    return result;
}

} // namespace pellumo::core
