/*
 * Reads a PDF's text by running pdftotext with "-layout" and writing to standard output ("-").
 */
#include "PdfText.h"

#include <QProcess>
#include <QStringList>

namespace pellumo::test {

QString pdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A run that is still going after two minutes, or that exits nonzero, gives an empty string.
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace pellumo::test
