// The menu "帮助" and the toolbar's help, contact and donation buttons of the main window: the help
// document or the built-in manual in the output box, the shell requests, the thank-you window.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>

#include <memory>

#include "gui/app/MainWindow.h"
#include "gui/common/MessageService.h"
#include "gui/common/ShellOpen.h"
#include "gui/help/DonationWindow.h"
#include "gui/help/HelpCommands.h"
#include "gui/help/HelpSettings.h"
#include "gui/help/HelpWindow.h"
#include "gui/richtext/OutputBox.h"
#include "gui/richtext/RtfReader.h"
#include "gui/wordproblems/QuestionBankEditor.h"
#include "support/WidgetDriver.h"

using pellumo::gui::DonationWindow;
using pellumo::gui::HelpPage;
using pellumo::gui::HelpWindow;
using pellumo::gui::MainWindow;
using pellumo::gui::MessageTestResponder;
using pellumo::gui::ShellOpenRecorder;
using namespace pellumo::test;
namespace help_settings = pellumo::gui::help_settings;

namespace {

// Turns a UTF-8 literal into a QString.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

// The first line of the built-in manual; a box that starts with it is showing the manual rather
// than the help document.
const QString kManualTitle = u("Pellumo数学出题助手 v1.1 使用说明");

// The help document kept in the source data, under the same file name the program looks for in its
// folder.
QString sourceDocument() {
    return QString::fromUtf8(PELLUMO_SOURCE_DATA) + u("/") + help_settings::kHelpDocumentName;
}

QString sourceManual() {
    return QString::fromUtf8(PELLUMO_SOURCE_DATA) + u("/manual.txt");
}

// Returns an empty array when the file cannot be opened.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True when some pixel of the picture is drawn (not fully transparent).
bool hasDrawing(const QPixmap& pixmap) {
    // Samples every third pixel in each direction and stops at the first one with nonzero alpha.
    // For a 130 × 190 picture that is 44 × 64 samples.
    const QImage image = pixmap.toImage();
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

} // namespace

// Each test gets a new program folder, responder and main window, so a help document written by
// one test is not seen by the next.
class HelpTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MessageTestResponder> m_responder;
    std::unique_ptr<MainWindow> m_window;

    QAction* action(const QString& name) { return m_window->findChild<QAction*>(name); }
    QString shown() { return m_window->outputBox()->toPlainText(); }
    QString documentPath() { return m_dir->filePath(help_settings::kHelpDocumentName); }

private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        m_responder = std::make_unique<MessageTestResponder>();
        m_window = std::make_unique<MainWindow>(MainWindow::Options{
            m_dir->path(), QString::fromUtf8(PELLUMO_SOURCE_DATA) + u("/starter_bank.txt")});
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() {
        // The window is destroyed first, while the responder and the folder it was built with
        // still exist.
        m_window.reset();
        m_responder.reset();
        m_dir.reset();
    }

    // All six entries must exist and be enabled, and the help, contact and donation entries must
    // also sit on the main toolbar.
    void entries_areEnabledInMenuAndToolbar() {
        for (const char* name : {"trainingGroundAction", "helpAction", "helpDocumentAction", "updateAction",
                                 "donateAction", "contactAction"}) {
            QAction* a = action(u(name));
            QVERIFY2(a && a->isEnabled(), name);
        }
        const QList<QAction*> toolbar = m_window->findChild<QToolBar*>(u("mainToolBar"))->actions();
        for (const char* name : {"helpAction", "contactAction", "donateAction"})
            QVERIFY2(toolbar.contains(action(u(name))), name);
    }

    void showHelp_usesTheDocumentOrElseTheManual_data() {
        // "-" writes no file, while an empty QByteArray writes an empty file; the two rows are
        // different cases.
        QTest::addColumn<QByteArray>("document"); // "-" for no file
        QTest::addColumn<bool>("showsDocument");
        QTest::newRow("no document") << QByteArray("-") << false;
        QTest::newRow("empty document") << QByteArray() << false;
        QTest::newRow("not rich text") << QByteArray("\x01\x02 binary") << false;
        QTest::newRow("our document") << readAll(sourceDocument()) << true;
        QTest::newRow("other rich text") << QByteArray("{\\rtf1\\ansi Hello {\\b world}\\par}") << true;
    }

    void showHelp_usesTheDocumentOrElseTheManual() {
        QFETCH(QByteArray, document);
        QFETCH(bool, showsDocument);
        if (document != "-") {
            // QFile closes when this block ends, so the bytes are on disk before the action reads
            // them.
            QFile file(documentPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(document);
        }
        action(u("helpAction"))->trigger();
        if (showsDocument) {
            // The expected text comes from parsing the same bytes with RtfReader, so the box must
            // match what the reader makes of them.
            auto expected = pellumo::gui::RtfReader::read(document);
            QVERIFY(expected);
            QCOMPARE(shown(), expected->toPlainText());
        } else {
            QVERIFY(shown().startsWith(kManualTitle));
            // The built-in manual is rendered in the output font.
            const QTextCharFormat format =
                m_window->outputBox()->document()->begin().begin().fragment().charFormat();
            QCOMPARE(format.fontPointSize(), double(m_window->state().outputFont.size));
            QCOMPARE(format.fontFamilies().toStringList().value(0),
                     QString::fromStdString(m_window->state().outputFont.name));
        }
    }

    void f1_showsHelp() {
        // The program folder holds no help document here, so F1 falls back to the manual.
        QTest::keyClick(m_window.get(), Qt::Key_F1);
        QVERIFY(shown().startsWith(kManualTitle));
    }

    void help_leavesTheWorksheetForSaving() {
        QTest::mouseClick(m_window->findChild<QPushButton*>(u("generateButton")), Qt::LeftButton);
        QTRY_VERIFY(!m_window->state().flags.generationRunning);
        // A worksheet is generated first, so there is a record that showing help must leave alone.
        const std::string worksheet = m_window->state().worksheet.text();
        QVERIFY(!worksheet.empty());
        const auto fontBefore = m_window->state().outputFont;

        action(u("helpAction"))->trigger();
        QVERIFY(shown().startsWith(kManualTitle));
        // Saving and printing work from this record, not from the box.
        pellumo::gui::MainWindowState& state = *m_window;
        QCOMPARE(state.programState().worksheet.text(), worksheet);
        QCOMPARE(state.programState().outputFont.size, fontBefore.size);
        QCOMPARE(state.programState().outputFont.name, fontBefore.name);
    }

    void shellCommands_openTheirTargets_data() {
        QTest::addColumn<QString>("actionName");
        QTest::addColumn<QUrl>("target");
        // An empty URL in this row stands for the local help document; the test writes it into the
        // program folder and then expects its file URL.
        QTest::newRow("详细使用帮助") << u("helpDocumentAction") << QUrl();
        QTest::newRow("软件更新") << u("updateAction") << QUrl(help_settings::kUpdateAddress);
        QTest::newRow("联系") << u("contactAction") << QUrl(help_settings::kContactAddress);
    }

    void shellCommands_openTheirTargets() {
        QFETCH(QString, actionName);
        QFETCH(QUrl, target);
        if (target.isEmpty()) {
            QFile file(documentPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(readAll(sourceDocument()));
            file.close();
            target = QUrl::fromLocalFile(documentPath());
        }
        const QString before = shown();
        ShellOpenRecorder recorder;
        action(actionName)->trigger();
        // Exactly one URL is requested, the box keeps its text, and no message is shown.
        QCOMPARE(recorder.opened(), QList<QUrl>{target});
        QCOMPARE(shown(), before);
        QVERIFY(m_responder->isEmpty()); // nothing is reported
    }

    void helpDocument_missingEverywhere_isStillAskedFor() {
        // Nothing beside the test program either: the shell gets the path and reports for itself.
        QVERIFY(
            !QFile::exists(QApplication::applicationDirPath() + u("/") + help_settings::kHelpDocumentName));
        ShellOpenRecorder recorder;
        action(u("helpDocumentAction"))->trigger();
        // Even though no file exists, the program-folder path is still requested.
        QCOMPARE(recorder.opened(), QList<QUrl>{QUrl::fromLocalFile(documentPath())});
    }

    void helpDocument_saysWhatTheManualSays() {
        auto document = pellumo::gui::RtfReader::read(readAll(sourceDocument()));
        QVERIFY(document);
        const QString documentText = document->toPlainText().simplified();
        const QString manual = QString::fromUtf8(readAll(sourceManual()));
        QVERIFY(!manual.isEmpty());
        // Each manual line is trimmed first. Picture lines are skipped, a leading "· " is dropped,
        // and a list number with its dot at index 1 or 2 is cut. For example, "3. 点击生成" becomes
        // "点击生成", which must then appear in the document's simplified text.
        for (QString line : manual.split(u'\n')) {
            // List markers are laid out as list items in the document; pictures are pictures.
            line = line.trimmed();
            if (line.startsWith(u("[图片 ")))
                continue;
            if (line.startsWith(u("· ")))
                line = line.mid(2);
            const qsizetype dot = line.indexOf(u(". "));
            if (dot > 0 && dot < 3)
                line = line.mid(dot + 2);
            if (!line.isEmpty())
                QVERIFY2(documentText.contains(line.simplified()), qPrintable(line));
        }
        QCOMPARE(QString::fromStdString(pellumo::gui::builtInManual()).left(kManualTitle.size()),
                 kManualTitle);
        // Every line break in the built-in manual must be preceded by \r; the section search below
        // splits on \r\n.
        QVERIFY(!QString::fromStdString(pellumo::gui::builtInManual())
                     .contains(QRegularExpression(u("[^\\r]\\n"))));
    }

    // Every entry of the main window's menus has its section in the manual's chapter on menus, and
    // every such section names an entry that exists: "（二）操作 › 保存为（Ctrl+S）".
    void manual_hasASectionForEveryMenuEntry() {
        QStringList entries;
        for (QAction* menuAction : m_window->menuBar()->actions()) {
            QMenu* menu = menuAction->menu();
            QVERIFY(menu);
            for (QAction* entry : menu->actions()) {
                if (entry->isSeparator())
                    continue;
                QString name = entry->text();
                // Mnemonics and trailing dots are removed, so "保存为(&S)..." becomes "保存为" under its
                // menu title.
                name.remove(QRegularExpression(u("\\(&.\\)"))).remove(u'&');
                name.remove(QRegularExpression(u("(\\.\\.\\.|…)$")));
                entries.append(menu->title() + u(" › ") + name);
            }
        }
        // At least 19 entries are required, so a near-empty menu bar cannot pass by matching a
        // near-empty manual.
        QVERIFY(entries.size() >= 19);

        QStringList sections;
        // The capture stops before the first full-width bracket, so "（二）操作 › 保存为（Ctrl+S）" yields
        // "操作 › 保存为".
        const QRegularExpression section(u("^（[一二三四五六七八九十]+）(.+ › [^（]+)"));
        for (const QString& line : QString::fromStdString(pellumo::gui::builtInManual()).split(u("\r\n"))) {
            const QRegularExpressionMatch match = section.match(line);
            if (match.hasMatch())
                sections.append(match.captured(1));
        }
        entries.sort();
        sections.sort();
        // Both lists are sorted before being compared, so every entry needs exactly one section
        // and no section may name an entry that does not exist.
        QCOMPARE(sections, entries);
    }

    // Every window has its chapter, the help document shows it with a picture of the window, and
    // the pictures are small files of the source tree.
    void manual_hasAChapterWithAPictureForEveryWindow() {
        auto document = pellumo::gui::RtfReader::read(readAll(sourceDocument()));
        QVERIFY(document);
        QTextEdit view;
        view.setDocument(document.get());
        const QStringList chapters = pellumo::gui::chapterHeadings(view);
        for (const HelpPage page : pellumo::gui::allHelpPages()) {
            const QString title = pellumo::gui::helpPageTitle(page);
            QTextBlock block = document->begin();
            // The chapter heading is the block ending in "、" plus the page title. It must be one
            // of the listed chapters, and the block right after it must contain an image.
            while (block.isValid() && !block.text().endsWith(u("、") + title))
                block = block.next();
            QVERIFY2(block.isValid(), qPrintable(title));
            QVERIFY(chapters.contains(block.text()));
            block = block.next();
            bool picture = false;
            for (auto it = block.begin(); !it.atEnd(); ++it)
                picture = picture || it.fragment().charFormat().isImageFormat();
            QVERIFY2(picture, qPrintable(title));
        }
        const QString manual = QString::fromUtf8(readAll(sourceManual()));
        const QRegularExpression pictureLine(u("^\\[图片 (.+)\\]$"), QRegularExpression::MultilineOption);
        int pictures = 0;
        // Each "[图片 name]" line must name a file under docs/help that exists and is smaller than
        // 150 KiB. There must be at least as many such lines as help pages.
        for (auto it = pictureLine.globalMatch(manual); it.hasNext(); ++pictures) {
            const QFileInfo file(QString::fromUtf8(PELLUMO_SOURCE_DATA) + u("/../docs/help/") +
                                 it.next().captured(1));
            QVERIFY2(file.exists(), qPrintable(file.filePath()));
            QVERIFY2(file.size() < 150 * 1024, qPrintable(file.filePath()));
        }
        QVERIFY(pictures >= int(pellumo::gui::allHelpPages().size()));
    }

    // F1 opens the chapter of the window (or the part of the main window) that has the focus: the
    // main window's in the output box, the others' in a help window of their own.
    void f1_opensThePageOfTheWindowItIsPressedIn() {
        QFile file(documentPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(readAll(sourceDocument()));
        file.close();
        const auto headingShown = [](QTextEdit* view, const QString& title) {
            for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
                if (!block.text().endsWith(u("、") + title))
                    continue;
                // A heading counts as shown when its cursor sits in the top third of the viewport,
                // meaning the view was scrolled to it. If no block has the title, the lambda
                // returns false.
                const QRect at = view->cursorRect(QTextCursor(block));
                return at.top() >= 0 && at.top() < view->viewport()->height() / 3;
            }
            return false;
        };

        m_window->outputBox()->setFocus();
        QTest::keyClick(m_window.get(), Qt::Key_F1);
        QVERIFY(headingShown(m_window->outputBox(), u("主窗口")));
        // The main window's own chapter opens in the output box, without creating a help window.
        QVERIFY(!m_window->findChild<HelpWindow*>());

        // The training ground stands inside the main window: its part has its own page.
        action(u("trainingGroundAction"))->trigger();
        auto* answer = m_window->findChild<QLineEdit*>(u("answerBox"));
        answer->setFocus();
        QTest::keyClick(answer, Qt::Key_F1);
        auto* help = m_window->findChild<HelpWindow*>();
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QVERIFY(headingShown(help->findChild<QTextEdit*>(u("helpView")), u("高手训练场")));
        // The training ground's help window belongs to the main window and carries the chapter in
        // its title.
        QCOMPARE(help->windowTitle(), u("使用帮助 - 高手训练场"));
        help->close();

        // A window of its own gets a help window of its own, and its chapter is chosen in the list.
        action(u("editBankAction"))->trigger();
        auto* editor = m_window->findChild<pellumo::gui::QuestionBankEditor*>();
        QVERIFY(editor);
        editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor));
        QCOMPARE(QApplication::activeWindow(), editor);
        QTest::keyClick(editor, Qt::Key_F1);
        // The editor's help window is a child of the editor, not of the main window.
        auto* editorHelp = editor->findChild<HelpWindow*>();
        QVERIFY(editorHelp);
        QVERIFY(QTest::qWaitForWindowExposed(editorHelp));
        QVERIFY(headingShown(editorHelp->findChild<QTextEdit*>(u("helpView")), u("题库编辑器")));
        auto* contents = editorHelp->findChild<QListWidget*>(u("helpContents"));
        QVERIFY(contents->currentItem()->text().endsWith(u("题库编辑器")));
        // Another chapter from the list.
        contents->setCurrentRow(0);
        QVERIFY(headingShown(editorHelp->findChild<QTextEdit*>(u("helpView")), u("软件简介")));
    }

    void donation_opensModelessWithItsContents() {
        action(u("donateAction"))->trigger();
        auto* window = m_window->findChild<DonationWindow*>();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), u("感谢您对开发人员的资助"));
        QCOMPARE(window->size(), QSize(463, 284));
        QVERIFY(!window->isModal());
        QCOMPARE(window->findChild<QLabel*>(u("thanksLabel"))->text(), u("您的支持是我最大的动力！"));
        QVERIFY(!window->findChild<QLabel*>(u("donationNoteLabel"))->text().isEmpty());
        // right starts at -1 so the first box passes at any x ≥ 0. Each following box must start
        // to the right of the previous box's right edge.
        int right = -1;
        for (const char* name : {"donationPicture1", "donationPicture2", "donationPicture3"}) {
            auto* box = window->findChild<QLabel*>(u(name));
            QVERIFY2(box, name);
            QCOMPARE(box->size(), QSize(130, 190));
            QVERIFY2(hasDrawing(box->pixmap()), name);
            QVERIFY(box->x() > right); // side by side
            right = box->geometry().right();
        }

        // The main window goes on working while it is open, and a second request shows the same one.
        QVERIFY(!QApplication::activeModalWidget());
        QTest::mouseClick(m_window->findChild<QPushButton*>(u("generateButton")), Qt::LeftButton);
        QTRY_VERIFY(!m_window->state().worksheet.isEmpty());
        QVERIFY(window->isVisible());
        action(u("donateAction"))->trigger();
        // A second trigger reuses the open window, so there is still only one.
        QCOMPARE(m_window->findChildren<DonationWindow*>().size(), 1);
    }
};

QTEST_MAIN(HelpTest)
#include "test_help.moc"
