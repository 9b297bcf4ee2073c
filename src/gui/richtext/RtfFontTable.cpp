/*
 * Keeps font entries in a map keyed by RTF font number. The reader selects an entry on \fN,
 * gathers its name and closes it with finishName. Lookups by number never create entries.
 */
#include "gui/richtext/RtfFontTable.h"

#include <algorithm>

namespace pellumo::gui {

void RtfFontTable::select(int number) {
    m_current = std::max(number, 0);
    // The entry is created at once, so a font with no name still exists.
    current();
}

void RtfFontTable::finishName() {
    Entry& font = current();
    // Blank names do not count, and a font read twice keeps its first name.
    if (!font.named && !font.pendingName.trimmed().isEmpty()) {
        font.name = font.pendingName.trimmed();
        font.named = true;
    }
    font.pendingName.clear();
}

int RtfFontTable::codePageOf(int font) const {
    const auto found = m_fonts.find(font);
    return found != m_fonts.end() ? found->second.codePage : 0;
}

const QString* RtfFontTable::nameOf(int font) const {
    const auto found = m_fonts.find(font);
    return found != m_fonts.end() && found->second.named ? &found->second.name : nullptr;
}

} // namespace pellumo::gui
