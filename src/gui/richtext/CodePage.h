#pragma once
// Windows code pages (936 GBK, 950 Big5, 932 Shift-JIS, 1252, ...) to Unicode, for RTF text and
// for plain-text files. Uses the system converter (iconv, or the Windows code-page API).
// Bytes that are not valid in the code page become U+FFFD; nothing is dropped silently.

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>

namespace pellumo::gui {

// The code page an RTF \fcharset stands for; 0 when the charset means "the document's default".
int codePageForCharset(int charset);

class CodePageDecoder {
public:
    CodePageDecoder();
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    // Appends the decoded bytes to out. Unknown code pages are read as Windows-1252.
    void decode(int codePage, QByteArrayView bytes, QString& out);
    QString decode(int codePage, QByteArrayView bytes);

    // True when every byte decodes without a replacement character.
    static bool isValid(int codePage, QByteArrayView bytes);

private:
    struct Converter;
    Converter* converterFor(int codePage);
    std::map<int, std::unique_ptr<Converter>> m_converters;
};

} // namespace pellumo::gui
