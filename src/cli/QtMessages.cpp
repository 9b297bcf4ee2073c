/*
 * Installs a Qt message handler that formats each message as "qt KIND: text". Fatal messages go to
 * standard error. All others are appended to the file named by PELLUMO_DEBUG_LOG, or dropped when
 * that variable is unset or empty.
 */
#include "QtMessages.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace pellumo::cli {

namespace {

const char* kindName(QtMsgType type) {
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "message";
}

void logQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    const QByteArray line = QByteArray("qt ") + kindName(type) + ": " + message.toUtf8() + "\n";
    if (type == QtFatalMsg) {
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
        return;
    }
    const char* logPath = std::getenv("PELLUMO_DEBUG_LOG");
    if (!logPath || !*logPath)
        return;
    // The log is opened in append mode and closed for each message, so no handle stays open
    // between messages; if it cannot be opened, the message is dropped.
    if (std::FILE* log = std::fopen(logPath, "ab")) {
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), log);
        std::fclose(log);
    }
}

} // namespace

void keepQtMessagesOffStandardError() {
    qInstallMessageHandler(logQtMessage);
}

} // namespace pellumo::cli
