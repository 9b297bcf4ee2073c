#pragma once
// The plain text of the last generated worksheet (UTF-8 here; GBK only where it leaves the
// program): rows of cells padded with spaces, "\r\n" line ends, the display signs, and for the
// vertical form the literal markers "\ul " and " \ulnone ".

#include <string>
#include <string_view>

namespace pellumo::core {

class Worksheet {
public:
    const std::string& text() const { return m_text; }
    bool isEmpty() const { return m_text.empty(); }
    void clear() { m_text.clear(); }
    void append(std::string_view piece) { m_text.append(piece); }

private:
    std::string m_text;
};

} // namespace pellumo::core
