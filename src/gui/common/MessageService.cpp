/*
 * Routes every message box and file dialog either to a real modal Qt dialog or, while a test
 * responder is active, to that responder. The responder records the request and answers it from
 * its queues. Responders form a stack through g_responder and m_previous, and only the newest one
 * answers.
 */
#include "gui/common/MessageService.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace pellumo::gui {

namespace {

// The newest responder, or null when real dialogs are to be shown.
MessageTestResponder* g_responder = nullptr;

} // namespace

MessageTestResponder::MessageTestResponder() : m_previous(g_responder) {
    g_responder = this;
}

MessageTestResponder::~MessageTestResponder() {
    // Responders are scoped objects; restore whichever was active before this one.
    if (g_responder == this)
        g_responder = m_previous;
}

MessageTestResponder* MessageTestResponder::active() {
    return g_responder;
}

// The callback runs before takeQuestionAnswer or takeFileAnswer, so it can queue the answer to the
// very call that is being recorded.
void MessageTestResponder::record(const MessageRecord& message) {
    m_records.append(message);
    if (m_onShown)
        m_onShown(message);
}

// An empty queue answers false, the same as choosing No.
bool MessageTestResponder::takeQuestionAnswer() {
    if (m_questionAnswers.empty())
        return false;
    const bool answer = m_questionAnswers.front();
    m_questionAnswers.pop_front();
    return answer;
}

// File dialogs and textInput share this queue; an empty queue gives an empty string, the same as
// cancelling.
QString MessageTestResponder::takeFileAnswer() {
    if (m_fileAnswers.empty())
        return {};
    QString answer = m_fileAnswers.front();
    m_fileAnswers.pop_front();
    return answer;
}

void MessageService::tell(QWidget* parent, MessageKind kind, const QString& title, const QString& text) {
    if (auto* responder = MessageTestResponder::active()) {
        responder->record({kind, title, text});
        return;
    }
    // Any kind other than Error or Warning gets the information icon.
    const QMessageBox::Icon icon = kind == MessageKind::Error     ? QMessageBox::Critical
                                   : kind == MessageKind::Warning ? QMessageBox::Warning
                                                                  : QMessageBox::Information;
    // exec blocks until the box is closed; the result is ignored because OK is the only button.
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("messageBox"));
    box.exec();
}

void MessageService::information(QWidget* parent, const QString& title, const QString& text) {
    tell(parent, MessageKind::Information, title, text);
}

void MessageService::warning(QWidget* parent, const QString& title, const QString& text) {
    tell(parent, MessageKind::Warning, title, text);
}

void MessageService::error(QWidget* parent, const QString& title, const QString& text) {
    tell(parent, MessageKind::Error, title, text);
}

bool MessageService::question(QWidget* parent, const QString& title, const QString& text) {
    if (auto* responder = MessageTestResponder::active()) {
        responder->record({MessageKind::Question, title, text});
        return responder->takeQuestionAnswer();
    }
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("questionBox"));
    // No is the default button, so pressing Enter never confirms by accident.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString MessageService::openFileName(QWidget* parent, const QString& caption, const QString& startFolder,
                                     const QString& filter) {
    if (auto* responder = MessageTestResponder::active()) {
        responder->record({MessageKind::OpenFile, caption, startFolder});
        return responder->takeFileAnswer();
    }
    return QFileDialog::getOpenFileName(parent, caption, startFolder, filter);
}

QString MessageService::saveFileName(QWidget* parent, const QString& caption, const QString& proposedPath,
                                     const QString& filter) {
    if (auto* responder = MessageTestResponder::active()) {
        responder->record({MessageKind::SaveFile, caption, proposedPath});
        return responder->takeFileAnswer();
    }
    return QFileDialog::getSaveFileName(parent, caption, proposedPath, filter);
}

QString MessageService::textInput(QWidget* parent, const QString& title, const QString& prompt) {
    if (auto* responder = MessageTestResponder::active()) {
        responder->record({MessageKind::TextInput, title, prompt});
        return responder->takeFileAnswer();
    }
    // Trimmed, so text made only of spaces comes back empty, the same as cancelling; answers
    // queued by a test are returned untrimmed.
    return QInputDialog::getText(parent, title, prompt).trimmed();
}

QString MessageService::existingFolder(QWidget* parent, const QString& caption, const QString& startFolder) {
    if (auto* responder = MessageTestResponder::active()) {
        responder->record({MessageKind::Directory, caption, startFolder});
        return responder->takeFileAnswer();
    }
    return QFileDialog::getExistingDirectory(parent, caption, startFolder);
}

} // namespace pellumo::gui
