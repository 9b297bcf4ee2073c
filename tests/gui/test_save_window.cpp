// The save window: its opening state, the four file types written for real, the refusals (empty
// name, names no file system takes, the vertical form), numbered new folders, deleting to the
// trash, failed writes that keep the older file and the window, and "保存并打开" opening only the
// file of its own save.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTime>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "core/render/RtfRenderer.h"
#include "core/sheet/AnswerKey.h"
#include "core/text/Gbk.h"
#include "gui/common/MainWindowState.h"
#include "gui/common/MessageService.h"
#include "gui/common/ShellOpen.h"
#include "gui/output/PrintWindow.h"
#include "gui/output/SaveWindow.h"
#include "support/FakeMainWindow.h"

using namespace pellumo;
using gui::MessageKind;
using gui::MessageTestResponder;
using gui::SaveWindow;
using pellumo::testsupport::FakeMainWindow;

namespace {

// Sample worksheet in the window's input form: rows end in CRLF, the operators are full-width
// characters, and the runs of spaces leave room for answers. Most tests save it. The PDF check
// expects these space runs to come back as single spaces.
const std::string kWorksheet = "1＋2=    3－1=    \r\n4×5=    8÷2=    \r\n\r\n12＋(  )=20";
const std::string kVertical = "   12\r\n\\ul ＋  3 \\ulnone \r\n   15";

// The source literals are UTF-8, so this helper turns a Chinese literal into a QString without the
// text being garbled.
QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// Returns an empty array when the file cannot be opened. A missing file then makes the later
// comparison fail, instead of stopping the test with an error of its own.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The PDF's text with every run of white space made one space (extraction does not keep the
// exact count of spaces).
QString pdfText(const QString& path) {
    // Runs pdftotext in layout mode with "-" as the output, so the text arrives on standard
    // output. It waits up to 30 seconds.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    // simplified() trims the ends and turns each run of white space, including the line breaks
    // between rows, into one space. For example "1＋2=    3－1=" becomes "1＋2= 3－1=".
    return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// Files of this process cannot grow beyond a few bytes while it exists (a full disk); it fails
// writes for the superuser too, where a read-only folder would not.
class FailingDisk {
public:
    // The order matters. The old limit is saved first so the destructor can put it back. SIGXFSZ
    // is ignored so that passing the limit makes the write return an error instead of killing the
    // process. Only the soft limit drops to 8 bytes, and the hard limit is kept.
    FailingDisk() {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_saved;
        small.rlim_cur = 8;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    // Restores the file-size limit and the signal handler. The object must therefore live only
    // around the write that should fail, as a block-scoped local.
    ~FailingDisk() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    // Limits as read by getrlimit, reused unchanged on restore.
    rlimit m_saved{};
    // The handler that was in place before SIG_IGN, returned by std::signal.
    void (*m_handler)(int) = SIG_DFL;
};

// Four additions with their answers, a title and a code, two a row.
gui::SheetRecord additionSheet() {
    // Item i reads "i＋5=" with answer i+5, giving "0＋5=" with answer 5 up to "3＋5=" with answer 8.
    // With two items per row this matches the two rows of kAdditionWorksheet.
    gui::SheetRecord sheet;
    for (int i = 0; i < 4; ++i) {
        core::SheetItem item;
        item.text = std::to_string(i) + "＋5=";
        item.answer = std::to_string(i + 5);
        sheet.items.push_back(item);
    }
    sheet.defaultTitle = "10以内加法练习";
    sheet.code = "ABCD-EFGH";
    sheet.perRow = 2;
    return sheet;
}
// The worksheet text that goes with additionSheet(): its four items, two to a row, separated by
// CRLF.
constexpr const char* kAdditionWorksheet = "0＋5=    1＋5=    \r\n2＋5=    3＋5=    ";

} // namespace

// Each private slot is one test. QTest runs init() before each of them and before each data row.
class TestSaveWindow : public QObject {
    Q_OBJECT

private:
    // One home folder for the whole run; it holds the XDG data folder and therefore the trash.
    QTemporaryDir m_home;
    // Replaced in init(), which deletes the previous temporary folder. Each test therefore starts
    // with an empty program folder and a default save folder that does not exist yet.
    std::unique_ptr<QTemporaryDir> m_program;

    // Builds the window with the given text and kind, the program folder, an empty sheet record
    // and default sheet choices. It shows the window so that visibility, focus and the close timer
    // behave as they do for a user. The caller owns the window.
    std::unique_ptr<SaveWindow> makeWindow(const std::string& worksheet = kWorksheet, int kind = 0) {
        auto window = std::make_unique<SaveWindow>(SaveWindow::Params{
            worksheet, core::OutputFont{"宋体", 14}, kind, m_program->path(), {}, gui::SheetChoices{}});
        window->show();
        return window;
    }
    // These lookups go by object name. findChild returns null if a name is not found, so renaming
    // a widget in the window breaks these helpers.
    static QLineEdit* nameBox(SaveWindow& w) { return w.findChild<QLineEdit*>(u8("fileNameEdit")); }
    static QComboBox* typeList(SaveWindow& w) { return w.findChild<QComboBox*>(u8("fileTypeList")); }
    static QLabel* status(SaveWindow& w) { return w.findChild<QLabel*>(u8("saveStatusLabel")); }
    static QTimer* closeTimer(SaveWindow& w) { return w.findChild<QTimer*>(u8("closeTimer")); }
    // Looks a push button up by object name and clicks it. click() emits clicked at once, so the
    // save has finished when this returns.
    static void click(SaveWindow& w, const char* button) {
        QPushButton* b = w.findChild<QPushButton*>(u8(button));
        QVERIFY(b);
        b->click();
    }
    // The save folder the window uses by default, inside the program folder. Opening the window
    // creates it.
    QString defaultFolder() const { return QDir(m_program->path()).filePath(u8("生成的题目")); }

private Q_SLOTS:
    // Pointing XDG_DATA_HOME into the temporary home sends folders deleted by tests to data/Trash
    // under it, where deleteFolder_asksFirst_thenMovesItToTheTrash looks for them.
    void initTestCase() {
        // Folders deleted by the tests go to a trash of their own.
        const QString data = QDir(m_home.path()).filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(data));
        qputenv("XDG_DATA_HOME", data.toUtf8());
    }
    void init() { m_program = std::make_unique<QTemporaryDir>(); }

    // No field is zero-padded. 09:05:07 gives "957" and 10:00:01 gives "1001", where the minute 0
    // is one digit and the second 1 is another. Midnight gives "000", with one digit for each
    // field.
    void defaultFileName_isHourMinuteSecondWithoutLeadingZeros_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("name");
        QTest::newRow("09:05:07") << QTime(9, 5, 7) << QStringLiteral("957");
        QTest::newRow("midnight") << QTime(0, 0, 0) << QStringLiteral("000");
        QTest::newRow("23:59:59") << QTime(23, 59, 59) << QStringLiteral("235959");
        QTest::newRow("10:00:01") << QTime(10, 0, 1) << QStringLiteral("1001");
    }
    void defaultFileName_isHourMinuteSecondWithoutLeadingZeros() {
        QFETCH(QTime, time);
        QFETCH(QString, name);
        QCOMPARE(SaveWindow::defaultFileName(time), name);
    }

    void opening_showsTheDefaultFolderTheClockNameAndRtf() {
        // The clock can move to the next second while the window is built, so the name may come
        // from either time read around construction.
        const QTime before = QTime::currentTime();
        auto window = makeWindow();
        const QTime after = QTime::currentTime();
        QCOMPARE(window->windowTitle(), u8("Pellumo数学出题助手 - 保存"));
        QCOMPARE(window->size(), QSize(430, 600));
        // With the title bar, 600 pixels do not fit a screen of 1024 × 600: the window shrinks
        // and its controls scroll.
        window->resize(430, 540);
        QCOMPARE(window->height(), 540);
        auto* scroll = window->findChild<QScrollArea*>(u8("screenFitScroll"));
        QVERIFY(scroll);
        // QTRY_VERIFY keeps processing events until the layout has passed the new height on to the
        // scroll bar, or until it times out.
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        // Back to the full size, so the remaining checks see the normal layout.
        window->resize(430, 600);
        QVERIFY(window->isModal());
        QVERIFY(QFileInfo(defaultFolder()).isDir());
        QCOMPARE(window->currentFolder(), QDir::cleanPath(defaultFolder()));
        const QString name = nameBox(*window)->text();
        QVERIFY2(name == SaveWindow::defaultFileName(before) || name == SaveWindow::defaultFileName(after),
                 qPrintable(name));
        QCOMPARE(window->focusWidget(), nameBox(*window));
        QComboBox* types = typeList(*window);
        QCOMPARE(types->count(), 4);
        QCOMPARE(types->itemText(0), u8("Word文档(*.DOC）"));
        QCOMPARE(types->itemText(1), u8("TXT文件(*.TXT)"));
        QCOMPARE(types->itemText(2), u8("RTF文件(*.RTF)"));
        QCOMPARE(types->itemText(3), u8("PDF文件(*.PDF）"));
        // RTF, the third entry, is chosen on opening.
        QCOMPARE(types->currentIndex(), 2);
        QVERIFY(status(*window)->text().isEmpty());
        // At least one drive is listed, whatever machine the test runs on.
        QVERIFY(window->findChild<QComboBox*>(u8("driveList"))->count() >= 1);
    }

    void save_writesEachTypeAndClosesHalfASecondLater_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("statusText");
        QTest::newRow("word") << 0 << QStringLiteral(".DOC") << u8("保存为Word文档完成");
        QTest::newRow("txt") << 1 << QStringLiteral(".TXT") << u8("保存为TXT文件完成");
        QTest::newRow("rtf") << 2 << QStringLiteral(".RTF") << u8("保存为RTF文件完成");
        QTest::newRow("pdf") << 3 << QStringLiteral(".PDF") << u8("保存为PDF文件完成");
    }
    // MessageTestResponder records the window's messages. An empty record therefore means the save
    // raised no prompt or error.
    void save_writesEachTypeAndClosesHalfASecondLater() {
        QFETCH(int, type);
        QFETCH(QString, extension);
        QFETCH(QString, statusText);
        MessageTestResponder messages;
        auto window = makeWindow();
        nameBox(*window)->setText(u8("第1课"));
        // The data column's index picks the type: 0 Word, 1 TXT, 2 RTF, 3 PDF.
        typeList(*window)->setCurrentIndex(type);
        // Created before the click, so the later close through the timer is caught.
        QSignalSpy finished(window.get(), &QDialog::finished);
        click(*window, "saveButton");

        const QString path = QDir(defaultFolder()).filePath(u8("第1课") + extension);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.last().text));
        QCOMPARE(status(*window)->text(), statusText);
        QCOMPARE(window->savedFilePath(), path);
        // A successful save closes the window through this single 500 ms timer rather than at
        // once. The status text stays visible until then.
        QVERIFY(closeTimer(*window)->isActive());
        QCOMPARE(closeTimer(*window)->interval(), 500);
        // wait() runs the event loop for up to three seconds, which lets the timer fire and the
        // dialog finish.
        QVERIFY(finished.wait(3000));
        QVERIFY(!window->isVisible());

        const QByteArray bytes = readFile(path);
        switch (type) {
        case 0:
            // The Word check looks only at the file's opening bytes, not at its content.
            QVERIFY(bytes.startsWith("PK\x03\x04"));
            break;
        case 1:
            // TXT is exactly the worksheet converted to GBK, with no title or extra line added
            // when there is no sheet record.
            QCOMPARE(bytes.toStdString(), *core::toGbk(kWorksheet));
            break;
        case 2:
            // RTF is byte for byte what the underline renderer makes from the same text and font.
            QCOMPARE(bytes.toStdString(), core::renderUnderline(kWorksheet, core::OutputFont{"宋体", 14}));
            break;
        case 3: {
            QVERIFY(bytes.startsWith("%PDF"));
            const QString text = pdfText(path);
            // The worksheet's row breaks and space runs both collapse to one space, so the four
            // sums and the fill-in line read as one line.
            QVERIFY2(text.contains(u8("1＋2= 3－1= 4×5= 8÷2= 12＋( )=20")), qPrintable(text));
            // Every font is embedded, so the sheet shows the same on any machine.
            QProcess fonts;
            fonts.start(QStringLiteral("pdffonts"), {path});
            fonts.waitForFinished(30000);
            // mid(2) drops the heading line and the dashed line of pdffonts' table, so each
            // remaining row is one font, and each must contain a " yes " column.
            const QStringList rows = QString::fromUtf8(fonts.readAllStandardOutput())
                                         .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                         .mid(2);
            QVERIFY(!rows.isEmpty());
            for (const QString& row : rows)
                QVERIFY2(row.contains(QStringLiteral(" yes ")), qPrintable(row));
            break;
        }
        }
        // Exactly one file is left in the folder, so no temporary or separate key file stays
        // beside the saved file.
        QDir folder(defaultFolder());
        QCOMPARE(folder.entryList(QDir::Files), QStringList{u8("第1课") + extension});
    }

    // All refusals use the same title. An empty name and a name of spaces only share one message.
    // Slash, backslash, colon and question mark share the list of forbidden characters. The name
    // "con" gets its own message, which quotes it.
    void refusedNames_giveAMessage_writeNothing_andKeepTheWindow_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        const QString badChars = u8("文件名不能包含下列字符：\\ / : * ? \" < > |");
        QTest::newRow("empty") << QString() << u8("提示...") << u8("还没有输入文件名");
        QTest::newRow("spaces only") << QStringLiteral("   ") << u8("提示...") << u8("还没有输入文件名");
        QTest::newRow("slash") << QStringLiteral("../up") << u8("提示...") << badChars;
        QTest::newRow("backslash") << QStringLiteral("a\\b") << u8("提示...") << badChars;
        QTest::newRow("colon") << QStringLiteral("a:b") << u8("提示...") << badChars;
        QTest::newRow("question mark") << QStringLiteral("why?") << u8("提示...") << badChars;
        QTest::newRow("device name") << QStringLiteral("con") << u8("提示...")
                                     << u8("“con”是系统保留的名称，不能用作文件名。");
    }
    void refusedNames_giveAMessage_writeNothing_andKeepTheWindow() {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, message);
        // Both buttons must refuse in the same way. Each pass uses a new window, message record
        // and shell recorder, so one pass cannot affect the other.
        for (const char* button : {"saveButton", "saveAndOpenButton"}) {
            gui::ShellOpenRecorder shell;
            MessageTestResponder messages;
            auto window = makeWindow();
            nameBox(*window)->setText(name);
            click(*window, button);
            // Exactly one message, so a refused name is not reported a second time on top of this
            // one.
            QCOMPARE(messages.records().size(), 1);
            QCOMPARE(messages.last().title, title);
            QCOMPARE(messages.last().text, message);
            // The window closes only through its close timer, which a refused name never starts.
            QVERIFY(!closeTimer(*window)->isActive());
            // Processing events lets any queued close or open take place before the second check.
            QCoreApplication::processEvents();
            QVERIFY(!closeTimer(*window)->isActive());
            QVERIFY(window->isVisible());
            QVERIFY(window->savedFilePath().isEmpty());
            QVERIFY(shell.opened().isEmpty());
            QVERIFY(QDir(defaultFolder()).entryList(QDir::Files).isEmpty());
            // The program folder is checked too. Saved from the default folder, "../up" would land
            // one level up as up.RTF, and this check would then see a file there.
            QVERIFY(QDir(m_program->path()).entryList(QDir::Files).isEmpty());
        }
    }

    // Only a name made up entirely of spaces is refused. Spaces around other text stay in the file
    // name, so " a b " becomes " a b .TXT".
    void nameWithLeadingAndTrailingSpaces_isUsedAsTyped() {
        MessageTestResponder messages;
        auto window = makeWindow();
        nameBox(*window)->setText(QStringLiteral(" a b "));
        typeList(*window)->setCurrentIndex(1);
        click(*window, "saveButton");
        QVERIFY(messages.isEmpty());
        QVERIFY(QFileInfo::exists(QDir(defaultFolder()).filePath(QStringLiteral(" a b .TXT"))));
    }

    // Eight rows, each of the two buttons with each of the four types, named for example
    // "saveButton type 3".
    void verticalForm_isSavedInEveryType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("button");
        for (const char* button : {"saveButton", "saveAndOpenButton"}) {
            for (int type = 0; type < 4; ++type)
                QTest::addRow("%s type %d", button, type) << type << u8(button);
        }
    }
    void verticalForm_isSavedInEveryType() {
        QFETCH(int, type);
        QFETCH(QString, button);
        gui::ShellOpenRecorder shell;
        MessageTestResponder messages;
        // The vertical sum is passed with kind 10, so the window saves it in the vertical form.
        auto window = makeWindow(kVertical, 10);
        typeList(*window)->setCurrentIndex(type);
        window->findChild<QPushButton*>(button)->click();
        QVERIFY(messages.isEmpty());
        QVERIFY(closeTimer(*window)->isActive());
        // An empty saved path reads as empty bytes, so the check below reports a save that wrote
        // nothing.
        const QByteArray bytes = readFile(window->savedFilePath());
        QVERIFY(!bytes.isEmpty());
        if (type == 2) {
            // The underline renderer's RTF, on A4 paper.
            std::string rtf = bytes.toStdString();
            // The saved RTF is the renderer's output with one paper-size group inserted, which the
            // comment above calls A4. Removing that group must leave exactly the renderer's
            // output.
            const auto a4 = rtf.find("\\paperw11906\\paperh16838");
            QVERIFY(a4 != std::string::npos);
            rtf.erase(a4, std::string("\\paperw11906\\paperh16838").size());
            QCOMPARE(rtf, core::renderUnderline(kVertical, core::OutputFont{"宋体", 14}));
        }
        if (type == 1)
            QVERIFY(!bytes.contains("\\ul"));
    }

    // One set of choices for every type, with the same defaults: Word, TXT, RTF and PDF all
    // get the title and the name line; a TXT with the key as a separate file writes both files.
    void sheetChoices_sameForEveryType_keyFileBesideTheSheet() {
        // Word is the type on opening here; the loop below then visits RTF, PDF, Word and TXT.
        const gui::SheetRecord sheet = additionSheet();
        SaveWindow window(SaveWindow::Params{kAdditionWorksheet, core::OutputFont{"宋体", 14}, 0,
                                             m_program->path(), sheet, gui::SheetChoices{}});
        window.show();
        auto* title = window.findChild<QCheckBox*>(QStringLiteral("sheetTitleCheck"));
        auto* titleText = window.findChild<QLineEdit*>(QStringLiteral("sheetTitleEdit"));
        auto* header = window.findChild<QCheckBox*>(QStringLiteral("nameLineCheck"));
        auto* answers = window.findChild<QComboBox*>(QStringLiteral("answersList"));
        QVERIFY(title && titleText && header && answers);
        // Changing type must not reset the title box, the name line or the typed title.
        for (const int type : {2, 3, 0, 1}) {
            typeList(window)->setCurrentIndex(type);
            QVERIFY(title->isChecked() && header->isChecked());
            QCOMPARE(titleText->text(), QStringLiteral("10以内加法练习"));
        }
        // The third answer option keeps the key in a file of its own.
        answers->setCurrentIndex(2); // "单独保存"
        nameBox(window)->setText(QStringLiteral("练习"));
        MessageTestResponder messages;
        click(window, "saveButton");
        QVERIFY(messages.isEmpty());
        // TXT is written in GBK, so it is decoded back to UTF-8 before the text checks.
        const QString sheetText =
            QString::fromStdString(*core::fromGbk(readFile(window.savedFilePath()).toStdString()));
        // The title is the first line, ended by CRLF like the worksheet rows.
        QVERIFY(sheetText.startsWith(QStringLiteral("10以内加法练习\r\n")));
        QVERIFY(sheetText.contains(QStringLiteral("姓名")));
        // The key goes into its own file, so the sheet holds no key heading.
        QVERIFY(!sheetText.contains(QStringLiteral("（答案）")));
        // The key file takes the sheet's name with "（答案）" appended and the same extension.
        QCOMPARE(QFileInfo(window.savedKeyPath()).fileName(), QStringLiteral("练习（答案）.TXT"));
        const QString keyText =
            QString::fromStdString(*core::fromGbk(readFile(window.savedKeyPath()).toStdString()));
        QVERIFY(keyText.startsWith(QStringLiteral("10以内加法练习（答案）")));
        // Every item's key text, as core::keyText makes it, appears in the key file.
        for (const core::SheetItem& item : sheet.items)
            QVERIFY(keyText.contains(QString::fromStdString(core::keyText(item))));
        // The window reports the answer mode it used, so it can be passed to the next window.
        QCOMPARE(window.sheetChoices().answers, core::AnswerMode::File);
    }

    // What the print window chose (a typed title, no name line) is what the save window shows
    // and writes for the same sheet; a key kept in its own file survives the print window, which
    // cannot offer one. A sheet of another default title gets its own title.
    void printWindowChoices_comeBackInTheSaveWindow() {
        // The print window gets the key-as-file mode as its remembered choice, even though it
        // cannot offer that mode itself.
        gui::SheetRecord sheet = additionSheet();
        gui::SheetChoices remembered;
        remembered.answers = core::AnswerMode::File;
        gui::PrintWindow::Params printParams;
        printParams.worksheet = kAdditionWorksheet;
        printParams.outputFont = core::OutputFont{"宋体", 14};
        printParams.programFolder = m_program->path();
        printParams.sheet = sheet;
        printParams.choices = remembered;
        gui::SheetChoices chosen;
        {
            gui::PrintWindow print(printParams);
            print.show();
            auto* titleText = print.findChild<QLineEdit*>(QStringLiteral("sheetTitleEdit"));
            QVERIFY(titleText);
            titleText->setText(QStringLiteral("期末复习"));
            print.findChild<QCheckBox*>(QStringLiteral("nameLineCheck"))->setChecked(false);
            chosen = print.sheetChoices();
        }
        // The key-as-file mode passes through the print window unchanged, and the cleared name
        // line is recorded as no header.
        QCOMPARE(chosen.answers, core::AnswerMode::File);
        QVERIFY(!chosen.header);

        SaveWindow window(SaveWindow::Params{kAdditionWorksheet, core::OutputFont{"宋体", 14}, 0,
                                             m_program->path(), sheet, chosen});
        window.show();
        QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("sheetTitleEdit"))->text(),
                 QStringLiteral("期末复习"));
        QVERIFY(!window.findChild<QCheckBox*>(QStringLiteral("nameLineCheck"))->isChecked());
        typeList(window)->setCurrentIndex(1);
        nameBox(window)->setText(QStringLiteral("复习"));
        MessageTestResponder messages;
        click(window, "saveButton");
        QVERIFY(messages.isEmpty());
        const QString sheetText =
            QString::fromStdString(*core::fromGbk(readFile(window.savedFilePath()).toStdString()));
        QVERIFY(sheetText.startsWith(QStringLiteral("期末复习\r\n")));
        QVERIFY(!sheetText.contains(QStringLiteral("姓名")));
        QVERIFY(!window.savedKeyPath().isEmpty());
        // After saving, the window reports exactly the choices it was given.
        QVERIFY(window.sheetChoices() == chosen);

        // With a different default title, the typed "期末复习" is not carried over; the box shows the
        // new sheet's own default.
        sheet.defaultTitle = "20以内加法练习";
        SaveWindow other(SaveWindow::Params{kAdditionWorksheet, core::OutputFont{"宋体", 14}, 0,
                                            m_program->path(), sheet, chosen});
        QCOMPARE(other.findChild<QLineEdit*>(QStringLiteral("sheetTitleEdit"))->text(),
                 QStringLiteral("20以内加法练习"));
    }

    // "答题卡" is offered for pages only; chosen for a PDF, the saved pages are the answer sheet and
    // the choice is remembered; a file type without pages does not take it.
    void answerBoxes_offeredForPdfOnly_andMakeTheAnswerSheet() {
        // Six items with no perRow set. The worksheet puts four in the first row and two in the
        // second.
        gui::SheetRecord sheet;
        for (int i = 0; i < 6; ++i) {
            core::SheetItem item;
            item.text = std::to_string(i) + "＋5=";
            item.answer = std::to_string(i + 5);
            sheet.items.push_back(item);
        }
        sheet.defaultTitle = "10以内加法练习";
        sheet.code = "ABCD-EFGH";
        const std::string worksheet = "0＋5=    1＋5=    2＋5=    3＋5=    \r\n4＋5=    5＋5=    ";
        SaveWindow window(SaveWindow::Params{worksheet, core::OutputFont{"宋体", 14}, 0, m_program->path(),
                                             sheet, gui::SheetChoices{}});
        window.show();
        auto* boxes = window.findChild<QCheckBox*>(QStringLiteral("answerBoxesCheck"));
        QVERIFY(boxes);
        // The answer-box option is disabled while RTF, the type on opening, is chosen.
        QVERIFY(!boxes->isEnabled()); // RTF
        typeList(window)->setCurrentIndex(3);
        QVERIFY(boxes->isEnabled());
        boxes->setChecked(true);
        nameBox(window)->setText(QStringLiteral("答题卡"));
        MessageTestResponder messages;
        click(window, "saveButton");
        QVERIFY(messages.isEmpty());
        const QString text = pdfText(window.savedFilePath());
        // The answer-sheet PDF has a student-number field and prints the sheet's code after "编号：".
        QVERIFY(text.contains(QStringLiteral("学号")));
        QVERIFY(text.contains(QStringLiteral("编号：ABCD-EFGH")));
        QVERIFY(window.sheetChoices().answerBoxes);
        // Moving to Word disables the option and also clears it from the reported choices, so it
        // is not remembered for a type without pages.
        typeList(window)->setCurrentIndex(0);
        QVERIFY(!boxes->isEnabled());
        QVERIFY(!window.sheetChoices().answerBoxes);
    }

    void txtOfACharacterWithoutGbkForm_isRefusedWithAMessage() {
        MessageTestResponder messages;
        // The emoji has no GBK form, so a TXT save of this text cannot be encoded.
        auto window = makeWindow("1＋2=😀");
        typeList(*window)->setCurrentIndex(1);
        click(*window, "saveButton");
        QCOMPARE(messages.last().kind, MessageKind::Error);
        // The error names the character that failed, in Chinese quotes.
        QVERIFY2(messages.last().text.contains(u8("“😀”")), qPrintable(messages.last().text));
        QVERIFY(!closeTimer(*window)->isActive());
        QVERIFY(QDir(defaultFolder()).entryList(QDir::Files).isEmpty());
    }

    void failedWrite_showsTheMessage_keepsTheOlderFileAndTheWindow() {
        const QString target = QDir(defaultFolder()).filePath(QStringLiteral("old.RTF"));
        // The window is made first because it creates the default folder; the older file could not
        // be opened for writing before that folder exists.
        auto window = makeWindow();
        {
            QFile older(target);
            QVERIFY(older.open(QIODevice::WriteOnly));
            older.write("older worksheet");
        }
        MessageTestResponder messages;
        nameBox(*window)->setText(QStringLiteral("old"));
        {
            // The disk limit lasts only for this click, and the destructor lifts it before the
            // retry below.
            FailingDisk disk;
            click(*window, "saveButton");
        }
        QCOMPARE(messages.records().size(), 1);
        QCOMPARE(messages.last().kind, MessageKind::Error);
        QCOMPARE(messages.last().title, u8("一般错误"));
        QVERIFY2(messages.last().text.contains(u8("磁盘空间不足")), qPrintable(messages.last().text));
        // The older file keeps its content. The failed save did not cut the target short before
        // its write succeeded.
        QCOMPARE(readFile(target), QByteArray("older worksheet"));
        // Still only the one file, so no partial or temporary file is left beside it.
        QCOMPARE(QDir(defaultFolder()).entryList(QDir::Files), QStringList{QStringLiteral("old.RTF")});
        // No "done" status, no close timer and no saved path: a failed write leaves the window as
        // it was before the click.
        QVERIFY(status(*window)->text().isEmpty());
        QVERIFY(!closeTimer(*window)->isActive());
        QVERIFY(window->savedFilePath().isEmpty());

        // The same save succeeds once the disk has room.
        click(*window, "saveButton");
        // The retry writes the full RTF over the older file.
        QCOMPARE(readFile(target).toStdString(),
                 core::renderUnderline(kWorksheet, core::OutputFont{"宋体", 14}));
    }

    void missingFolder_givesAMessage() {
        MessageTestResponder messages;
        auto window = makeWindow();
        // A folder path that does not exist must produce an error, not a save.
        window->setCurrentFolder(QDir(m_program->path()).filePath(QStringLiteral("gone")));
        click(*window, "saveButton");
        QCOMPARE(messages.last().kind, MessageKind::Error);
        QVERIFY(!closeTimer(*window)->isActive());
    }

    void saveAndOpen_opensOnlyTheFileOfThatSave() {
        gui::ShellOpenRecorder shell;
        MessageTestResponder messages;
        {
            auto window = makeWindow();
            nameBox(*window)->setText(QStringLiteral("first"));
            QSignalSpy finished(window.get(), &QDialog::finished);
            click(*window, "saveAndOpenButton");
            // Right after the click, nothing has been opened. The opening happens only when the
            // window closes through its timer.
            QVERIFY(shell.opened().isEmpty()); // only when the window closes
            QVERIFY(finished.wait(3000));
            // Exactly one URL: the file this save wrote.
            QCOMPARE(shell.opened(), QList<QUrl>{QUrl::fromLocalFile(
                                         QDir(defaultFolder()).filePath(QStringLiteral("first.RTF")))});
        }
        // Cleared so the second block starts with an empty record.
        shell.clear();
        {
            // A refused "保存并打开" followed by a plain save opens nothing.
            auto window = makeWindow();
            nameBox(*window)->setText(QString());
            // With the empty name this save-and-open is refused. Its request to open must not
            // carry over to the later plain save.
            click(*window, "saveAndOpenButton");
            nameBox(*window)->setText(QStringLiteral("second"));
            QSignalSpy finished(window.get(), &QDialog::finished);
            click(*window, "saveButton");
            QVERIFY(finished.wait(3000));
            QVERIFY(shell.opened().isEmpty());
        }
    }

    // Both "新建文件夹" and "新建文件夹 (1)" are taken, so the button creates "新建文件夹 (2)" and moves into it.
    void newFolder_takesTheFirstFreeNumber_andBecomesCurrent() {
        MessageTestResponder messages;
        auto window = makeWindow();
        QDir folder(defaultFolder());
        QVERIFY(folder.mkdir(u8("新建文件夹")));
        QVERIFY(folder.mkdir(u8("新建文件夹 (1)")));
        click(*window, "newFolderButton");
        QCOMPARE(window->currentFolder(), folder.filePath(u8("新建文件夹 (2)")));
        QVERIFY(QFileInfo(window->currentFolder()).isDir());

        // The pop-up menu's entry does the same inside the new folder.
        QMenu* menu = window->findChild<QMenu*>(u8("folderMenu"));
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions().at(0)->text(), u8("新建文件夹"));
        QCOMPARE(menu->actions().at(1)->text(), u8("删除文件夹"));
        // Nothing in the new current folder uses the base name yet, so the menu entry creates
        // "新建文件夹" there without a number.
        menu->actions().at(0)->trigger();
        QCOMPARE(window->currentFolder(), folder.filePath(u8("新建文件夹 (2)/新建文件夹")));
        QVERIFY(messages.isEmpty());
    }

    void deleteFolder_asksFirst_thenMovesItToTheTrash() {
        MessageTestResponder messages;
        auto window = makeWindow();
        const QString doomed = QDir(defaultFolder()).filePath(QStringLiteral("old lessons"));
        // A nested folder holding a file checks that the whole tree is removed, not just an empty
        // folder.
        QVERIFY(QDir().mkpath(doomed + QStringLiteral("/inner")));
        // Opening for writing creates an empty file; the temporary QFile closes it when destroyed.
        QFile(doomed + QStringLiteral("/inner/a.TXT")).open(QIODevice::WriteOnly);
        window->setCurrentFolder(doomed);
        QAction* remove = window->findChild<QMenu*>(u8("folderMenu"))->actions().at(1);

        // The answers are queued before each trigger, because the question is asked while the
        // action runs.
        messages.queueQuestionAnswer(false);
        remove->trigger();
        QCOMPARE(messages.last().kind, MessageKind::Question);
        QCOMPARE(messages.last().title, u8("重要提示..."));
        // The question quotes the folder's full path.
        QCOMPARE(messages.last().text,
                 u8("是否删除 “") + doomed + u8("” 这个文件夹及文件夹里所有的文件和子文件夹？"));
        // Answering no leaves the folder and the current folder as they were.
        QVERIFY(QFileInfo(doomed).isDir());
        QCOMPARE(window->currentFolder(), doomed);

        messages.queueQuestionAnswer(true);
        remove->trigger();
        QVERIFY(!QFileInfo::exists(doomed));
        // After deletion the window goes back to the cleaned default folder.
        QCOMPARE(window->currentFolder(), QDir::cleanPath(defaultFolder()));
        // The tree lands in the trash under the XDG data folder set in initTestCase, with its
        // inner file intact.
        const QString trash = QDir(m_home.path()).filePath(QStringLiteral("data/Trash/files/old lessons"));
        QVERIFY(QFileInfo::exists(trash + QStringLiteral("/inner/a.TXT")));
    }

    void shellTargets_areFilesOrAddresses_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QUrl>("url");
        // A web address stays an address. Local paths go through fromLocalFile, so a space is
        // encoded and '#' stays part of the file name rather than starting a fragment.
        QTest::newRow("address") << QStringLiteral("https://example.org/a?b=1")
                                 << QUrl(QStringLiteral("https://example.org/a?b=1"));
        QTest::newRow("file with spaces")
            << QStringLiteral("/tmp/a b.RTF") << QUrl::fromLocalFile(QStringLiteral("/tmp/a b.RTF"));
        QTest::newRow("file with a hash")
            << QStringLiteral("/tmp/#1.TXT") << QUrl::fromLocalFile(QStringLiteral("/tmp/#1.TXT"));
    }
    void shellTargets_areFilesOrAddresses() {
        QFETCH(QString, target);
        QFETCH(QUrl, url);
        QCOMPARE(gui::shellTargetUrl(target), url);
        gui::ShellOpenRecorder shell;
        // With ShellOpenRecorder in place, opening records the URL, and openWithShell reports
        // success with a null parent.
        QVERIFY(gui::openWithShell(nullptr, target));
        QCOMPARE(shell.opened(), QList<QUrl>{url});
    }

    void saveCommand_refusesAnEmptyWorksheet() {
        MessageTestResponder messages;
        FakeMainWindow main;
        main.folder = m_program->path();
        // A worksheet of spaces only counts as having nothing to save.
        main.state.worksheet.append("  ");
        // The command refuses with one prompt before any window is opened.
        SaveWindow::saveCommand(nullptr, main);
        QCOMPARE(messages.records().size(), 1);
        QCOMPARE(messages.last().title, u8("提示..."));
        QCOMPARE(messages.last().text, u8("没有需要保存的内容"));
    }

    void saveCommand_opensTheWindowOnTheWorksheetAndFont() {
        MessageTestResponder messages;
        FakeMainWindow main;
        main.folder = m_program->path();
        main.state.worksheet.append("7＋8=");
        main.state.outputFont = core::OutputFont{"黑体", 20};
        bool opened = false;
        // saveCommand runs the modal window and returns only after it closes. The steps inside it
        // are therefore queued beforehand and run from the window's own event loop.
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<SaveWindow*>(QApplication::activeModalWidget());
            QVERIFY(window);
            opened = true;
            // Uses a plain file name, since the default name depends on the clock.
            window->findChild<QLineEdit*>(u8("fileNameEdit"))->setText(QStringLiteral("cmd"));
            window->findChild<QPushButton*>(u8("saveButton"))->click();
        });
        SaveWindow::saveCommand(nullptr, main);
        // The flag shows the queued steps ran inside the window that saveCommand opened.
        QVERIFY(opened);
        QVERIFY(messages.isEmpty());
        // The window took both the worksheet and the output font from the main window's state;
        // here the font is 黑体 at 20.
        QCOMPARE(readFile(QDir(defaultFolder()).filePath(QStringLiteral("cmd.RTF"))).toStdString(),
                 core::renderUnderline("7＋8=", core::OutputFont{"黑体", 20}));
    }
};

// QTEST_MAIN creates the application and runs the test slots. The included moc output supplies the
// Q_OBJECT code for a class declared in this .cpp file.
QTEST_MAIN(TestSaveWindow)
#include "test_save_window.moc"
