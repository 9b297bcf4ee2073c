#pragma once
// One conversion between two encodings through the system's iconv, for the code-page converters
// of core/text (GBK both ways, and the code pages that RTF documents name).

#include <iconv.h>

#include <string>
#include <string_view>

namespace pellumo::core {

class IconvConverter {
public:
    IconvConverter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~IconvConverter();
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    // False when the system knows one of the two encodings by neither name.
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    // Forgets any shift state and partial character of an earlier conversion.
    void reset();

    // Converts as much of in as possible into out (appended). Returns 0 when everything was
    // converted, otherwise the errno that stopped it; in then starts at the offending byte.
    int convert(std::string_view& in, std::string& out);

private:
    iconv_t m_cd;
};

} // namespace pellumo::core
