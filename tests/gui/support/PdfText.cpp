#include "PdfText.h"

#include <QProcess>
#include <QStringList>

namespace pellumo::test {

QString pdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return {};
    QString text = QString::fromUtf8(process.readAllStandardOutput());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x2F00 && c <= 0x2FDF)
            text.replace(i, 1, QString(text[i]).normalized(QString::NormalizationForm_KC));
        else if (c == 0x2EDA)
            text[i] = QChar(0x9875); // 页
    }
    return text;
}

} // namespace pellumo::test
