#pragma once
// The font table of an RTF document as the reader fills it: each font's name and the code page
// its text is written in (from \fcharset or \cpg), and the default font (\deff) of text that
// names none.

#include "gui/richtext/RtfGroupState.h"

#include <QString>

#include <map>

namespace pellumo::gui {

class RtfFontTable {
public:
    struct Entry {
        int codePage = 0; // 0: the document's code page
        QString name;
        QString pendingName; // the name as read so far
        bool named = false;
    };

    void setDefaultFont(int number) { m_defaultFont = number; }
    // The font number the text of these properties is in.
    int effectiveFont(const RtfCharProps& chars) const {
        return chars.font >= 0 ? chars.font : m_defaultFont;
    }

    // Starts (or goes back to) the entry of font `number` (\fN inside the table).
    void select(int number);
    // The entry being read.
    Entry& current() { return m_fonts[m_current]; }
    // Ends the name of the entry being read (at ";" or the end of its group); the first
    // non-blank name of a font is kept.
    void finishName();

    // The code page of a font's text; 0 when the font names none (the document's is meant).
    int codePageOf(int font) const;
    // The font's name; null when the table gives it none.
    const QString* nameOf(int font) const;

private:
    std::map<int, Entry> m_fonts;
    int m_current = 0;
    int m_defaultFont = 0;
};

} // namespace pellumo::gui
