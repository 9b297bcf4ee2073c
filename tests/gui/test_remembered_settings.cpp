// Settings remembered between runs: the panel, the output font and size and the print window's
// page survive a restart of the window (a temporary settings file stands in for the user's);
// "恢复默认设置" puts everything back to the first start; what the training ground forces while it
// is open is not taken for the teacher's choice.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "core/settings/PanelModel.h"
#include "gui/app/MainWindow.h"
#include "gui/common/MessageService.h"
#include "gui/output/MarginSpinBox.h"
#include "gui/output/PrintWindow.h"
#include "gui/practice/TrainingGroundWindow.h"
#include "platform/RememberedSettings.h"
#include "support/MainWindowFixture.h"
#include "support/WidgetDriver.h"

using namespace pellumo;
using pellumo::core::Control;
using pellumo::gui::MainWindow;
using pellumo::gui::MessageTestResponder;
using pellumo::gui::RememberedSettings;
using namespace pellumo::test;

namespace {

// Object names, file names and expected texts in this file are UTF-8 literals, some of them
// Chinese, so each one is decoded explicitly as UTF-8 into a QString.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

// Every control of the panel, as text, so that a comparison names what differs.
QStringList panelState(const core::PanelModel& model) {
    // Builds one line per control, in the order core::allControls() gives. Each line holds the
    // control's name, current index, checked and enabled flags and its entry list. Two states of
    // the same panel therefore compare line by line, and a mismatch shows the control by name.
    QStringList lines;
    for (const core::ControlInfo& info : core::allControls()) {
        QStringList entries;
        for (const std::string& e : model.entries(info.id))
            entries.append(QString::fromStdString(e));
        // The name is converted with its explicit data() and size(), so no terminating NUL is
        // relied on.
        lines.append(QStringLiteral("%1 index=%2 checked=%3 enabled=%4 [%5]")
                         .arg(QString::fromUtf8(info.name.data(), static_cast<qsizetype>(info.name.size())))
                         .arg(model.currentIndex(info.id))
                         .arg(model.isChecked(info.id))
                         .arg(model.isEnabled(info.id))
                         .arg(entries.join(QLatin1Char(','))));
    }
    return lines;
}

} // namespace

// init and cleanup run around every test function, so each test starts with its own empty
// temporary folder, a fresh message responder and a freshly opened main window.
class RememberedSettingsTest : public QObject {
    Q_OBJECT

private:
    // Holds the settings file and the mistake book. Deleting it in cleanup removes everything the
    // test wrote.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Records the messages the window shows (records(), last()) and answers questions with queued
    // answers. The tests clear it before the start they want to count.
    std::unique_ptr<MessageTestResponder> m_responder;
    std::unique_ptr<MainWindow> m_window;

    // The settings file sits in a "settings" subfolder. The unusable-file test relies on this path
    // when it replaces that folder with a file, or the file with a folder.
    QString settingsFile() const { return m_dir->filePath(u("settings/Pellumo.ini")); }

    // A window as the program opens it; `remembering` false: a window that remembers nothing.
    std::unique_ptr<MainWindow> makeWindow(bool remembering = true) {
        // An empty settings path gives a window that remembers nothing. The mistake book also
        // lives in the temporary folder, and the size is fixed so that every window is laid out
        // alike.
        return showMainWindow(m_dir->path(), {.settingsFile = remembering ? settingsFile() : QString(),
                                              .mistakeBookFile = m_dir->filePath(u("错题本.db")),
                                              .size = QSize(1030, 700)});
    }

    // The old window is destroyed before the new one is made, so the new window reads the settings
    // file only after the old one is gone.
    void restart() {
        m_window.reset();
        m_window = makeWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // The worksheet is a single line and the output font is 宋体 14. `remembered` may be a separate
    // RememberedSettings on the same file or the main window's own, which lets tests check that
    // both paths reach the one file.
    gui::PrintWindow::Params printParams(RememberedSettings* remembered) {
        gui::PrintWindow::Params params;
        params.worksheet = "1＋2= ";
        params.outputFont = core::OutputFont{"宋体", 14};
        params.programFolder = m_dir->path();
        params.remembered = remembered;
        return params;
    }

    QComboBox* list(const char* name) { return findControl<QComboBox>(m_window.get(), u(name)); }
    // Fails with the object name as its message when no widget by that name exists.
    void click(const char* name) {
        QWidget* box = findControl<QWidget>(m_window.get(), u(name));
        QVERIFY2(box, name);
        clickAtLeft(box);
    }
    // A font other than the first-start one, when the machine has one.
    QString otherFont() {
        for (const QString& family : QFontDatabase::families())
            if (family != u("宋体"))
                return family;
        return {};
    }

    // A teacher's session: a comparison sheet with decimals and divisions, three to a row, larger
    // type.
    void changeEverything() {
        // Every index chosen here differs from the first-start one, and the later checks rely on
        // that. For example, formulaKindList 9, perRowList 2 and sizeList 4 are read back after
        // the restart. Clicking autoCopyCheck turns it off, because its first-start state is
        // checked.
        QVERIFY(chooseEntry(list("formulaKindList"), 9));
        QVERIFY(chooseEntry(list("difficultyList"), 2));
        QVERIFY(chooseEntry(list("numberTypeList"), 1));
        QVERIFY(chooseEntry(list("precisionList"), 2));
        click("divisionCheck");
        QVERIFY(chooseEntry(list("dividendKindList"), 1));
        QVERIFY(chooseEntry(list("perRowList"), 2));
        QVERIFY(chooseEntry(list("exerciseCountList"), 5));
        click("autoCopyCheck");
        QVERIFY(chooseEntry(list("sizeList"), 4));
        // otherFont() is called twice here, and both calls return the same family for the same
        // font list.
        if (!otherFont().isEmpty())
            QVERIFY(chooseEntry(list("fontList"), otherFont()));
    }

private Q_SLOTS:
    void init() {
        // Made in dependency order: folder, then responder, then window. The window is waited for
        // until it is exposed, so every test starts from a shown window.
        m_dir = std::make_unique<QTemporaryDir>();
        m_responder = std::make_unique<MessageTestResponder>();
        m_window = makeWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() {
        // Torn down in the reverse order of creation, so the window goes before the responder and
        // the folder it was given.
        m_window.reset();
        m_responder.reset();
        m_dir.reset();
    }

    void panelAndOutputFont_surviveARestart() {
        changeEverything();
        const QStringList before = panelState(m_window->panelModel());
        const core::OutputFont font = m_window->state().outputFont;
        const core::GenerationSettings settings = m_window->panelModel().settings();
        // Guards against a vacuous pass: if changeEverything had left the panel at its first-start
        // state, the comparison after the restart would prove nothing.
        QVERIFY(before != panelState(core::PanelModel{}));

        restart();
        QCOMPARE(panelState(m_window->panelModel()), before);
        // The derived GenerationSettings are compared as well as the control states, so the
        // restored model must also yield the same generation settings.
        QVERIFY(m_window->panelModel().settings() == settings);
        QCOMPARE(m_window->state().outputFont.name, font.name);
        QCOMPARE(m_window->state().outputFont.size, font.size);
        // The widgets show the model.
        QCOMPARE(list("formulaKindList")->currentIndex(), 9);
        // difficultyList must come back enabled, so after the restart the enabled flag is derived
        // correctly from the other choices as well as the indexes.
        QVERIFY(list("difficultyList")->isEnabled());
        QCOMPARE(list("perRowList")->currentIndex(), 2);
        QCOMPARE(list("sizeList")->currentIndex(), 4);
        QVERIFY(!findControl<QCheckBox>(m_window.get(), u("autoCopyCheck"))->isChecked());
        QVERIFY(findControl<QCheckBox>(m_window.get(), u("divisionCheck"))->isChecked());
    }

    void wordProblemChoices_comeBackWithTheListsTheBankFills() {
        // The problem type list is filled from the bank once a grade is chosen. The count check
        // makes sure that index 1 exists before it is chosen.
        click("wordProblemsRadio");
        QVERIFY(chooseEntry(list("gradeList"), 2));
        QVERIFY(list("problemTypeList")->count() > 1);
        QVERIFY(chooseEntry(list("problemTypeList"), 1));
        const QStringList before = panelState(m_window->panelModel());
        restart();
        QCOMPARE(panelState(m_window->panelModel()), before);
        // Index 1 comes back only if the list is refilled for the remembered grade before the
        // remembered index is applied.
        QCOMPARE(m_window->wordProblemSelectors().problemTypeIndex(), 1);
    }

    void aWindowWithoutASettingsFile_remembersNothing() {
        changeEverything();
        m_window.reset();
        // The changes are made to a remembering window, and then a window without a settings file
        // is opened. It must show exactly the first-start panel.
        m_window = makeWindow(false);
        QCOMPARE(panelState(m_window->panelModel()), panelState(core::PanelModel{}));
    }

    void printWindowPage_survivesARestart() {
        // A standalone RememberedSettings on the test's settings file stands in for the main
        // window's own.
        auto remembered = std::make_unique<RememberedSettings>(settingsFile());
        {
            gui::PrintWindow window(printParams(remembered.get()));
            // Landscape turns the default margins; then two of them are typed.
            QTest::mouseClick(window.findChild<QToolButton*>(u("landscapeButton")), Qt::LeftButton);
            window.findChild<gui::MarginSpinBox*>(u("topMarginBox"))->setText(u("100"));
            window.findChild<gui::MarginSpinBox*>(u("leftMarginBox"))->setText(u("150"));
            QVERIFY(chooseEntry(window.findChild<QComboBox*>(u("printSizeList")), 3));
            // The page is left with reject(), and the next window still shows it, so the page
            // choices are kept even when the print window is cancelled.
            window.reject();
        }
        // 100 and 150 are the typed top and left values. 317 and 254 are the other two default
        // margins after landscape turned them, all in tenths of a millimetre.
        const gui::MarginsTenthMm turned = {100, 317, 150, 254};
        // A new RememberedSettings object on the same file reads what the first print window
        // stored.
        remembered = std::make_unique<RememberedSettings>(settingsFile());
        gui::PrintWindow window(printParams(remembered.get()));
        QCOMPARE(window.pageMargins(), turned);
        QVERIFY(window.isLandscape());
        QVERIFY(window.findChild<QToolButton*>(u("landscapeButton"))->isChecked());
        QVERIFY(!window.findChild<QToolButton*>(u("portraitButton"))->isChecked());
        // The print size is compared with the size PrintWindow itself reports for index 3 of its
        // list, not with a fixed number.
        QCOMPARE(window.printFont().size, gui::PrintWindow::printSizeAt(3));
    }

    void sheetChoices_comeBackAtTheNextStart() {
        // The two choices differ in every field, so a mix-up between the page and file choices
        // would show.
        const gui::SheetChoices pages{false, true, core::AnswerMode::Pages, false};
        const gui::SheetChoices files{true, false, core::AnswerMode::File, true};
        // The window is closed before the file is written, and the writer leaves scope before the
        // restart. The new window is then the only user of the file when it reads it.
        m_window.reset();
        {
            RememberedSettings remembered(settingsFile());
            remembered.setSheetChoices(RememberedSettings::kPageChoices, pages);
            remembered.setSheetChoices(RememberedSettings::kFileChoices, files);
        }
        restart();
        QVERIFY(m_window->pageChoices() == pages);
        QVERIFY(m_window->fileChoices() == files);
    }

    void restoreDefaults_putsEverythingBackAsAtTheFirstStart() {
        changeEverything();
        {
            // The landscape page is stored through the main window's own RememberedSettings, and
            // the print window checked after the second restart must have lost it too.
            gui::PrintWindow window(printParams(m_window->rememberedSettings()));
            QTest::mouseClick(window.findChild<QToolButton*>(u("landscapeButton")), Qt::LeftButton);
            window.reject();
        }
        const QStringList changed = panelState(m_window->panelModel());
        auto* restore = m_window->findChild<QAction*>(u("restoreDefaultsAction"));
        QVERIFY(restore);
        // The action must be reachable from the tools menu, not only exist as a child of the
        // window.
        QVERIFY(m_window->findChild<QMenu*>(u("toolsMenu"))->actions().contains(restore));

        // "No" changes nothing.
        m_responder->queueQuestionAnswer(false);
        // The answer "no" is queued before the action is triggered. The responder must then show
        // that a Question was asked, and the panel must still equal the changed state.
        restore->trigger();
        QCOMPARE(m_responder->last().kind, gui::MessageKind::Question);
        QCOMPARE(panelState(m_window->panelModel()), changed);

        m_responder->queueQuestionAnswer(true);
        restore->trigger();
        // A window without a settings file, built after the restore, is the reference for the
        // first start. A restored panel that matched only the remembered defaults would still fail
        // here.
        const std::unique_ptr<MainWindow> firstStart = makeWindow(false);
        QCOMPARE(panelState(m_window->panelModel()), panelState(firstStart->panelModel()));
        QCOMPARE(m_window->state().outputFont.name, firstStart->state().outputFont.name);
        QCOMPARE(m_window->state().outputFont.size, firstStart->state().outputFont.size);
        // 四号 is the first-start output size. A formula kind index of 0 and a ticked auto-copy are
        // the first-start panel too.
        QCOMPARE(list("sizeList")->currentText(), u("四号"));
        QCOMPARE(list("formulaKindList")->currentIndex(), 0);
        QVERIFY(findControl<QCheckBox>(m_window.get(), u("autoCopyCheck"))->isChecked());
        QVERIFY(m_window->pageChoices() == gui::SheetChoices::pageDefaults());

        // And so does the next start, and the print window.
        restart();
        QCOMPARE(panelState(m_window->panelModel()), panelState(firstStart->panelModel()));
        gui::PrintWindow window(printParams(m_window->rememberedSettings()));
        // The print window opened after the restart must show the default margins in portrait, so
        // "restore defaults" also cleared the page stored before.
        QCOMPARE(window.pageMargins(), gui::kDefaultMargins);
        QVERIFY(!window.isLandscape());
    }

    void trainingGround_autoCopyItTurnsOffIsNotRemembered() {
        // settle() lets the training ground open. While it is open, auto-copy is shown unticked.
        m_window->findChild<QAction*>(u("trainingGroundAction"))->trigger();
        settle();
        QVERIFY(!findControl<QCheckBox>(m_window.get(), u("autoCopyCheck"))->isChecked());
        // A choice made while practising is remembered, the forced "自动复制" is not.
        QVERIFY(chooseEntry(list("perRowList"), 1));
        restart();
        // After the restart, auto-copy is ticked again, as at the first start, while the row
        // choice made during practice comes back as index 1. The size list shows 四号, the
        // first-start size.
        QVERIFY(findControl<QCheckBox>(m_window.get(), u("autoCopyCheck"))->isChecked());
        QCOMPARE(list("perRowList")->currentIndex(), 1);
        QCOMPARE(list("sizeList")->currentText(), u("四号"));
    }

    // A damaged settings file is kept aside under a name that says so, the teacher is told, and
    // the window starts as at the first start.
    void damagedSettingsFile_isRenamedAside_andTheDefaultsAreUsed() {
        m_window.reset();
        // The explicit length keeps the bytes after the embedded NUL, which a C-string constructor
        // would cut off.
        const QByteArray damaged("[panel]\nperRowList=2\n\xff\xfe\x00\x01garbage", 30);
        {
            // The folder may already exist from init's window, and mkpath also succeeds in that
            // case.
            QVERIFY(QDir().mkpath(QFileInfo(settingsFile()).path()));
            QFile file(settingsFile());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(damaged);
        }
        // Cleared so that only the messages of this start are counted.
        m_responder->clear();
        m_window = makeWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        const QStringList aside =
            QDir(QFileInfo(settingsFile()).path()).entryList({u("Pellumo.ini.damaged-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QFile kept(QFileInfo(settingsFile()).dir().filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), damaged);
        QCOMPARE(m_responder->records().size(), 1);
        QVERIFY2(m_responder->last().text.contains(u("已损坏")), qPrintable(m_responder->last().text));
        // Index 3 is the first-start row count. The readable line perRowList=2 in the damaged file
        // was not used.
        QCOMPARE(list("perRowList")->currentIndex(), 3);
        // The next choice is remembered in a new file.
        QVERIFY(chooseEntry(list("perRowList"), 1));
        restart();
        QCOMPARE(list("perRowList")->currentIndex(), 1);
    }

    // A settings file that is a folder, or in a place that cannot be written, is told once, and
    // the window works on.
    void unusableSettingsFile_isToldOnce() {
        // Two cases are run in one test. In the first, a folder stands where the settings file
        // should be. In the second, a file stands where the settings folder should be.
        // removeRecursively clears what init or the previous case left behind.
        for (const bool folder : {true, false}) {
            m_window.reset();
            QVERIFY(QDir(m_dir->filePath(u("settings"))).removeRecursively());
            if (folder) {
                QVERIFY(QDir(m_dir->path()).mkpath(u("settings/Pellumo.ini")));
            } else {
                // The settings folder is a file: nothing can be written under it.
                QFile blocker(m_dir->filePath(u("settings")));
                QVERIFY(blocker.open(QIODevice::WriteOnly));
            }
            m_responder->clear();
            m_window = makeWindow();
            QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
            QVERIFY(chooseEntry(list("perRowList"), 1));
            // Two choices are made, each of which would be saved, yet exactly one message may
            // appear, and it must mention 设置.
            QVERIFY(chooseEntry(list("perRowList"), 2));
            QCOMPARE(m_responder->records().size(), 1);
            QVERIFY2(m_responder->last().text.contains(u("设置")), qPrintable(m_responder->last().text));
        }
    }
};

// QTEST_MAIN supplies the application object and main(). The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(RememberedSettingsTest)
#include "test_remembered_settings.moc"
