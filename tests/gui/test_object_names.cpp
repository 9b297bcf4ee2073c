// Every window's widgets carry English object names: no object of a window (widget, action,
// timer, menu) has a name with characters outside ASCII, and every control a user works with
// (buttons, check boxes, radio buttons, lists, edits, spin boxes, tables) has a name, so that tests
// and remembered settings find it the same way on every system. Each window is opened as the
// program opens it, with every page and window it can show.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <functional>
#include <memory>

#include "core/practice/MistakeBook.h"
#include "gui/app/MainWindow.h"
#include "gui/common/MessageService.h"
#include "gui/help/DonationWindow.h"
#include "gui/output/PrintWindow.h"
#include "gui/output/SaveWindow.h"
#include "gui/practice/MistakeBookWindow.h"
#include "gui/practice/TrainingGroundWindow.h"
#include "gui/wordproblems/QuestionBankEditor.h"

using namespace pellumo;
using pellumo::gui::MainWindow;
using pellumo::gui::MessageTestResponder;

namespace {

QString u(const char* text) {
    return QString::fromUtf8(text);
}

bool isAscii(const QString& name) {
    for (QChar c : name)
        if (c.unicode() > 0x7f)
            return false;
    return true;
}

// A control the user works with.
bool isControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}

// Qt's own dialogs: the program names the dialog, Qt names what is inside.
bool isQtDialog(const QWidget* w) {
    return qobject_cast<const QFileDialog*>(w) || qobject_cast<const QMessageBox*>(w) ||
           qobject_cast<const QInputDialog*>(w) || qobject_cast<const QPrintPreviewDialog*>(w);
}

// A widget that Qt builds inside a control or a Qt dialog (a list's line edit, a table's corner
// button, a tab bar's scroll buttons): it belongs to that control and carries no name of ours.
bool isPartOfAnother(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window->parentWidget(); p = p->parentWidget())
        if (isControl(p) || qobject_cast<const QTabBar*>(p) || isQtDialog(p))
            return true;
    return false;
}

QString describe(const QObject* o) {
    QStringList path;
    for (const QObject* p = o; p; p = p->parent())
        path.prepend(QStringLiteral("%1(\"%2\")")
                         .arg(QString::fromLatin1(p->metaObject()->className()), p->objectName()));
    return path.join(QStringLiteral(" > "));
}

// What breaks the rule in `window` and everything it holds, one line each.
QStringList offenders(QWidget* window) {
    QStringList found;
    QList<QObject*> objects = window->findChildren<QObject*>();
    objects.prepend(window);
    for (QObject* o : objects) {
        if (!isAscii(o->objectName()))
            found.append(QStringLiteral("non-ASCII name: ") + describe(o));
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !isControl(w) || isPartOfAnother(w, window))
            continue;
        // A toolbar makes a button for each of its actions: the action carries the name.
        auto* toolButton = qobject_cast<QToolButton*>(w);
        const QString name = toolButton && toolButton->defaultAction()
                                 ? toolButton->defaultAction()->objectName()
                                 : w->objectName();
        if (name.isEmpty())
            found.append(QStringLiteral("control without a name: ") + describe(o));
    }
    if (window->objectName().isEmpty())
        found.append(QStringLiteral("window without a name: ") + describe(window));
    return found;
}

} // namespace

class ObjectNamesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MessageTestResponder> m_responder;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<core::MistakeBook> m_book;

    QAction* action(const char* name) { return m_window->findChild<QAction*>(u(name)); }

    gui::SheetRecord sheet() {
        QTest::mouseClick(m_window->findChild<QPushButton*>(u("generateButton")), Qt::LeftButton);
        return m_window->sheetRecord();
    }

    // Each window as the program opens it; the caller owns what it returns unless it is a child
    // of the main window.
    QWidget* open(const QString& which, std::unique_ptr<QWidget>& owned) {
        if (which == u("main window"))
            return m_window.get();
        if (which == u("training ground")) {
            action("trainingGroundAction")->trigger();
            return m_window->findChild<gui::TrainingGroundWindow*>();
        }
        if (which == u("question-bank editor")) {
            action("editBankAction")->trigger();
            auto* editor = m_window->findChild<gui::QuestionBankEditor*>();
            // Both pages, so that every page's controls exist and have been shown.
            auto* tabs = editor->findChild<QTabWidget*>();
            tabs->setCurrentIndex(1);
            tabs->setCurrentIndex(0);
            return editor;
        }
        if (which == u("donation window")) {
            action("donateAction")->trigger();
            return m_window->findChild<gui::DonationWindow*>();
        }
        if (which == u("save window")) {
            gui::SaveWindow::Params params;
            params.worksheet = "1＋2= ";
            params.font = core::OutputFont{"宋体", 14};
            params.programFolder = m_dir->path();
            params.sheet = sheet();
            owned = std::make_unique<gui::SaveWindow>(params);
            return owned.get();
        }
        if (which == u("print window") || which == u("print preview")) {
            gui::PrintWindow::Params params;
            params.worksheet = "1＋2= ";
            params.outputFont = core::OutputFont{"宋体", 14};
            params.programFolder = m_dir->path();
            params.sheet = sheet();
            owned = std::make_unique<gui::PrintWindow>(params);
            if (which == u("print window"))
                return owned.get();
            owned->show();
            owned->findChild<QPushButton*>(u("previewButton"))->click();
            return owned->findChild<QPrintPreviewDialog*>();
        }
        if (which == u("mistake book")) {
            m_book = core::MistakeBook::inMemory();
            owned = std::make_unique<gui::MistakeBookWindow>(*m_book,
                                                             [](const std::vector<core::MistakeEntry>&) {});
            return owned.get();
        }
        return nullptr;
    }

private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        m_responder = std::make_unique<MessageTestResponder>();
        MainWindow::Options options{m_dir->path(),
                                    QString::fromUtf8(PELLUMO_SOURCE_DATA) + u("/starter_bank.txt")};
        options.mistakeBookFile = m_dir->filePath(u("错题本.db"));
        m_window = std::make_unique<MainWindow>(options);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() {
        m_window.reset();
        m_book.reset();
        m_responder.reset();
        m_dir.reset();
    }

    void everyWindow_namesItsObjectsInEnglish_data() {
        QTest::addColumn<QString>("window");
        for (const char* window :
             {"main window", "training ground", "question-bank editor", "donation window", "save window",
              "print window", "print preview", "mistake book"})
            QTest::newRow(window) << u(window);
    }

    void everyWindow_namesItsObjectsInEnglish() {
        QFETCH(QString, window);
        std::unique_ptr<QWidget> owned;
        QWidget* shown = open(window, owned);
        QVERIFY2(shown, qPrintable(window));
        shown->show();
        const QStringList found = offenders(shown);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The rule itself: a control named in Chinese or not named at all is found, a widget inside a
    // control is not held to it.
    void theRule_findsWhatBreaksIt() {
        QWidget window;
        window.setObjectName(u("window"));
        auto* named = new QPushButton(&window);
        named->setObjectName(u("okButton"));
        auto* chinese = new QPushButton(&window);
        chinese->setObjectName(u("确定"));
        auto* nameless = new QLineEdit(&window);
        auto* list = new QComboBox(&window);
        list->setObjectName(u("kindList"));
        list->setEditable(true); // Qt's own line edit inside it, without a name
        const QStringList found = offenders(&window);
        QCOMPARE(found.size(), 2);
        QVERIFY(found.at(0).startsWith(u("non-ASCII name:")));
        QVERIFY(found.at(1).startsWith(u("control without a name:")));
        QVERIFY(found.at(1).contains(u("QLineEdit")));
        QVERIFY(nameless->objectName().isEmpty());
    }
};

QTEST_MAIN(ObjectNamesTest)
#include "test_object_names.moc"
