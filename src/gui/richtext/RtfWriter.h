#pragma once
// A QTextDocument (or a part of it) to RTF: font table, colour table, paragraphs and their
// alignment, and each run's font, size, bold, italic, underline, strike-out and colours.
// Non-ASCII text is written as \uN followed by its GBK bytes as the fallback for readers that
// do not know \u (or "??" where GBK has no form), so nothing is ever dropped. Text without a
// font or size of its own is written in the document's default font.

#include <QByteArray>

class QFont;
class QTextDocument;
class QTextDocumentFragment;

namespace pellumo::gui {

class RtfWriter {
public:
    static QByteArray write(const QTextDocument& document);
    // A selection; text without a font of its own is written in defaultFont.
    static QByteArray write(const QTextDocumentFragment& fragment, const QFont& defaultFont);
};

} // namespace pellumo::gui
