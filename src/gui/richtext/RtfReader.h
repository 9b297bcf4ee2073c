#pragma once
// RTF bytes to a QTextDocument. Reads groups with a state stack, the font and colour tables,
// code pages (\ansicpg and each font's \fcharset) for \'XX bytes and raw 8-bit text, \uN with
// \ucN, character formats (font, size, bold, italic, underline, strike, colours), paragraphs,
// line breaks, tabs and alignment. Destinations it does not show are skipped; unknown control
// words are ignored. Any input is read in linear time without a crash: unbalanced braces,
// truncated escapes and absurd numbers are tolerated, and nesting deeper than maxDepth is
// treated as text of the deepest group.

#include <QByteArray>
#include <QString>

#include <memory>

class QTextCursor;
class QTextDocument;

namespace pellumo::gui {

class RtfReader {
public:
    static constexpr int maxDepth = 200;

    // True when the bytes start (after white space) with "{\rtf".
    static bool looksLikeRtf(QByteArrayView bytes);

    // A new document holding the RTF, or null (with the reason in *error) when the bytes are not
    // RTF at all.
    static std::unique_ptr<QTextDocument> read(QByteArrayView bytes, QString* error = nullptr);

    // Inserts the RTF at the cursor (its current position), as pasting does. False when the
    // bytes are not RTF; nothing is inserted then.
    static bool insert(QTextCursor& cursor, QByteArrayView bytes, QString* error = nullptr);
};

} // namespace pellumo::gui
