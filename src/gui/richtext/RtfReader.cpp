/*
 * Checks that bytes look like RTF, then runs RtfParser on them, either into a new QTextDocument or
 * at a given cursor. Both paths fail early with the reason in the optional error pointer, and both
 * wrap the parse in one cursor edit block.
 */
#include "gui/richtext/RtfReader.h"

#include "gui/richtext/RtfParser.h"

#include <QTextCursor>
#include <QTextDocument>

namespace pellumo::gui {

namespace {

// True when the bytes are RTF; otherwise says why in *error.
bool acceptRtf(QByteArrayView bytes, QString* error) {
    if (RtfReader::looksLikeRtf(bytes))
        return true;
    if (error)
        *error = QStringLiteral("内容不是RTF格式");
    return false;
}

// Reads the RTF at the cursor as one edit.
void parseAt(QTextCursor& cursor, QByteArrayView bytes, bool formatLastBlock) {
    cursor.beginEditBlock();
    RtfParser parser(cursor, formatLastBlock);
    parser.run(bytes);
    cursor.endEditBlock();
}

} // namespace

bool RtfReader::looksLikeRtf(QByteArrayView bytes) {
    qsizetype i = 0;
    // A UTF-8 byte-order mark is skipped before the white space.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf");
}

std::unique_ptr<QTextDocument> RtfReader::read(QByteArrayView bytes, QString* error) {
    if (!acceptRtf(bytes, error))
        return nullptr;
    auto document = std::make_unique<QTextDocument>();
    // Undo is off while loading, so the parsed text is not recorded as an edit; the user's later
    // edits are.
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document.get());
    parseAt(cursor, bytes, true);
    document->setUndoRedoEnabled(true);
    return document;
}

bool RtfReader::insert(QTextCursor& cursor, QByteArrayView bytes, QString* error) {
    if (!acceptRtf(bytes, error))
        return false;
    parseAt(cursor, bytes, false);
    return true;
}

} // namespace pellumo::gui
