#pragma once
// The colour table of an RTF document as the reader fills it: entries of \redN\greenN\blueN
// ended by ";", an entry without components standing for the automatic colour.

#include "gui/richtext/RtfControlWords.h"

#include <QColor>

#include <optional>
#include <vector>

namespace pellumo::gui {

class RtfColorTable {
public:
    // Starts the table afresh (\colortbl).
    void clear();
    // Takes a component word (\red, \green, \blue) of the entry being read; false for any other.
    bool setComponent(Word word, int param);
    // Ends the entry being read (";").
    void endEntry();
    // The colour at a table index; none for the automatic colour or an index outside the table.
    std::optional<QColor> at(int index) const;

private:
    std::vector<std::optional<QColor>> m_colors;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_componentSet = false;
};

} // namespace pellumo::gui
