#pragma once
// Windows code pages (936 GBK, 950 Big5, 932 Shift-JIS, 1252, …) to UTF-8, for the text of RTF
// documents and plain-text files. Bytes that are not valid in the code page become U+FFFD, so
// nothing is dropped silently; a code page the system does not know is read as Windows-1252.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace pellumo::core {

class IconvConverter;

// The code page an RTF \fcharset stands for; 0 when the charset means "the document's default".
int codePageForCharset(int charset);

class CodePageDecoder {
public:
    CodePageDecoder();
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    // Appends the decoded bytes to utf8.
    void decode(int codePage, std::string_view bytes, std::string& utf8);
    std::string decode(int codePage, std::string_view bytes);

private:
    IconvConverter* converterFor(int codePage);
    // A null converter: a code page the system does not know, read as Windows-1252.
    std::map<int, std::unique_ptr<IconvConverter>> m_converters;
};

} // namespace pellumo::core
