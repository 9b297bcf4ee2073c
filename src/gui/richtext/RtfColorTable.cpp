/*
 * Builds an RTF colour table one entry at a time. Component words fill pending red, green and blue
 * values. endEntry turns them into a colour, or into none when no component came, then clears them
 * for the next entry.
 */
#include "gui/richtext/RtfColorTable.h"

#include <algorithm>

namespace pellumo::gui {

void RtfColorTable::clear() {
    m_colors.clear();
    m_red = m_green = m_blue = 0;
    m_componentSet = false;
}

bool RtfColorTable::setComponent(Word word, int param) {
    // Values are clamped, so \red300 gives 255 and \red-5 gives 0.
    const int component = std::clamp(param, 0, 255);
    if (word == Word::Red)
        m_red = component;
    else if (word == Word::Green)
        m_green = component;
    else if (word == Word::Blue)
        m_blue = component;
    else
        return false;
    m_componentSet = true;
    return true;
}

void RtfColorTable::endEntry() {
    m_colors.push_back(m_componentSet ? std::optional<QColor>(QColor(m_red, m_green, m_blue)) : std::nullopt);
    m_red = m_green = m_blue = 0;
    m_componentSet = false;
}

std::optional<QColor> RtfColorTable::at(int index) const {
    if (index < 0 || index >= int(m_colors.size()))
        return std::nullopt;
    return m_colors[size_t(index)];
}

} // namespace pellumo::gui
