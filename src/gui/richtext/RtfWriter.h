#pragma once
// A QTextDocument (or a part of it) to RTF: font table, colour table, paragraphs and their
// alignment, and each run's font, size, bold, italic, underline, strike-out and colours.
// Non-ASCII text is written as \uN followed by its GBK bytes as the fallback for readers that
// do not know \u (or "?" where GBK has no form), so nothing is ever dropped.

#include <QByteArray>

class QTextDocument;
class QTextDocumentFragment;

namespace pellumo::gui {

class RtfWriter {
public:
    static QByteArray write(const QTextDocument& document);
    static QByteArray write(const QTextDocumentFragment& fragment);
};

} // namespace pellumo::gui
