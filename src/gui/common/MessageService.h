#pragma once
// Every message box and file dialog of the program goes through MessageService, so that one
// place decides how they look and a test can answer them in advance instead of a person.
//
// While a MessageTestResponder exists, nothing modal is shown: each call is recorded and
// answered from the responder's queue (or with "No" / "cancelled" when the queue is empty), so
// a test never blocks on a dialog.

#include <QList>
#include <QString>

#include <deque>
#include <functional>

class QWidget;

namespace pellumo::gui {

enum class MessageKind { Information, Warning, Error, Question, OpenFile, SaveFile, Directory, TextInput };

// One message or dialog as it was asked for. For file dialogs, title is the dialog's caption and
// text its start folder or proposed file.
struct MessageRecord {
    MessageKind kind = MessageKind::Information;
    QString title;
    QString text;
};

class MessageService {
public:
    static void information(QWidget* parent, const QString& title, const QString& text);
    static void warning(QWidget* parent, const QString& title, const QString& text);
    static void error(QWidget* parent, const QString& title, const QString& text);
    // Yes and No buttons; true when the user chose Yes.
    static bool question(QWidget* parent, const QString& title, const QString& text);

    // File dialogs: the chosen path, or an empty text when the user cancelled.
    static QString openFileName(QWidget* parent, const QString& caption, const QString& startFolder,
                                const QString& filter = {});
    static QString saveFileName(QWidget* parent, const QString& caption, const QString& proposedPath,
                                const QString& filter = {});
    static QString existingFolder(QWidget* parent, const QString& caption, const QString& startFolder);
    // A one-line text typed by the user; empty when the user cancelled. In tests the answers of
    // queueFileAnswer serve here too (text is the prompt).
    static QString textInput(QWidget* parent, const QString& title, const QString& prompt);

private:
    // A message with only an OK button, in the box of its kind (information, warning or error).
    static void tell(QWidget* parent, MessageKind kind, const QString& title, const QString& text);
};

// Installs itself for its lifetime (responders nest; the newest answers). Not thread-safe: the
// program's dialogs all run on the user-interface thread.
class MessageTestResponder {
public:
    MessageTestResponder();
    ~MessageTestResponder();
    MessageTestResponder(const MessageTestResponder&) = delete;
    MessageTestResponder& operator=(const MessageTestResponder&) = delete;

    // Answers used in order by question() and by the file dialogs respectively.
    void queueQuestionAnswer(bool yes) { m_questionAnswers.push_back(yes); }
    void queueFileAnswer(const QString& path) { m_fileAnswers.push_back(path); }

    // Called for each message at the moment it would be shown (before the answer is taken).
    void setOnShown(std::function<void(const MessageRecord&)> callback) { m_onShown = std::move(callback); }

    const QList<MessageRecord>& records() const { return m_records; }
    bool isEmpty() const { return m_records.isEmpty(); }
    MessageRecord last() const { return m_records.isEmpty() ? MessageRecord{} : m_records.last(); }
    void clear() { m_records.clear(); }

    static MessageTestResponder* active();

private:
    friend class MessageService;
    void record(const MessageRecord& message);
    bool takeQuestionAnswer();
    QString takeFileAnswer();

    QList<MessageRecord> m_records;
    std::deque<bool> m_questionAnswers;
    std::deque<QString> m_fileAnswers;
    std::function<void(const MessageRecord&)> m_onShown;
    MessageTestResponder* m_previous = nullptr;
};

} // namespace pellumo::gui
