#pragma once
// The document side of the RTF reader: collects decoded text into runs of one character format
// and writes them, the paragraphs and their formats at a QTextCursor. Fonts and colours are
// looked up in the tables the reader fills.

#include "gui/richtext/RtfColorTable.h"
#include "gui/richtext/RtfFontTable.h"
#include "gui/richtext/RtfGroupState.h"

#include <QByteArray>
#include <QString>
#include <QTextCharFormat>

class QTextCursor;

namespace pellumo::gui {

class RtfDocumentBuilder {
public:
    RtfDocumentBuilder(QTextCursor& cursor, const RtfFontTable& fonts, const RtfColorTable& colors)
        : m_cursor(cursor), m_fonts(fonts), m_colors(colors) {}

    // Adds text in these properties; a run in other properties is written first.
    void append(const QString& text, const RtfCharProps& chars);
    // Writes the run collected so far.
    void flushRun();
    // Ends the paragraph in the group's paragraph properties and starts the next.
    void paragraph(const RtfGroupState& state);
    // Gives the cursor's paragraph the group's paragraph properties.
    void applyBlockFormat(const RtfGroupState& state);
    // A picture (PNG or JPEG data) at the cursor, shown at the given size in twips (0: its own
    // size). Data that is no picture is left out.
    void picture(const QByteArray& data, int widthTwips, int heightTwips);

private:
    QTextCharFormat charFormat(const RtfCharProps& chars) const;

    QTextCursor& m_cursor;
    const RtfFontTable& m_fonts;
    const RtfColorTable& m_colors;
    QString m_run;
    RtfCharProps m_runProps;
    bool m_blockHasText = false;
    int m_pictureCount = 0;
};

} // namespace pellumo::gui
