// Any bytes as RTF, read into a new document and pasted at the end of a document that already
// holds text, as the output box does with a file and with the clipboard. The reader promises to
// show or refuse anything without a crash, in time linear in the input.

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "gui/richtext/RtfReader.h"

using pellumo::gui::RtfReader;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const std::unique_ptr<QTextDocument> document = RtfReader::read(bytes, &error);
    if (!document && error.isEmpty())
        std::abort(); // a refusal always says why
    if (document && !RtfReader::looksLikeRtf(bytes))
        std::abort();
    if (document)
        (void)document->toPlainText();

    QTextDocument target;
    target.setPlainText(QStringLiteral("已有的文字"));
    QTextCursor cursor(&target);
    cursor.movePosition(QTextCursor::End);
    const bool inserted = RtfReader::insert(cursor, bytes);
    if (inserted != static_cast<bool>(document))
        std::abort();
    if (!target.toPlainText().startsWith(QStringLiteral("已有的文字")))
        std::abort(); // pasting never eats the text before the cursor
    return 0;
}
