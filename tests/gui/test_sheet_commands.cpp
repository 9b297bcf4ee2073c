// The main window's sheet commands: every run shows its sheet code in the status line, "按编号重出"
// makes the identical sheet from a typed code without touching the panel, a mistyped code is
// refused, "显示答案" shows the key in the output box and goes back to the exercises, and a preset's
// sheet carries the preset's title.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "core/settings/PanelModel.h"
#include "core/sheet/AnswerKey.h"
#include "gui/app/MainWindow.h"
#include "gui/common/MessageService.h"
#include "gui/richtext/OutputBox.h"

using namespace pellumo;
using gui::MessageKind;
using gui::MessageTestResponder;

namespace {

QString u(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

class TestSheetCommands : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_program;
    std::unique_ptr<gui::MainWindow> m_window;

    QLabel* status() { return m_window->findChild<QLabel*>(u("statusLabel")); }
    QAction* action(const char* name) { return m_window->findChild<QAction*>(u(name)); }
    // An entry of the window's menus by its text; "常用" makes its entries as it opens.
    QAction* actionByText(const char* text) {
        if (auto* presets = m_window->findChild<QMenu*>(u("presetsMenu")))
            Q_EMIT presets->aboutToShow();
        for (QAction* candidate : m_window->findChildren<QAction*>())
            if (candidate->text() == u(text))
                return candidate;
        return nullptr;
    }
    QString code() {
        const auto match = QRegularExpression(u("编号：([0-9A-Z-]+)")).match(status()->text());
        return match.captured(1);
    }

private Q_SLOTS:
    void init() {
        m_window = std::make_unique<gui::MainWindow>(gui::MainWindow::Options{
            m_program.path(), QString::fromUtf8(PELLUMO_SOURCE_DATA) + u("/starter_bank.txt")});
        m_window->show();
    }
    void cleanup() { m_window.reset(); }

    void codeFromTheStatusLine_regeneratesTheIdenticalSheet_panelUntouched() {
        MessageTestResponder messages;
        core::PanelModel& panel = m_window->panelModel();
        QVERIFY(panel.select(core::Control::StepCount, 1));
        QVERIFY(panel.setCheckedByUser(core::Control::SubtractionCheck, true));
        QVERIFY(panel.select(core::Control::PerRow, 9));
        m_window->generate();
        const std::string first = m_window->programState().worksheet.text();
        const QString firstCode = code();
        QVERIFY2(!firstCode.isEmpty(), qPrintable(status()->text()));
        QVERIFY(!first.empty());

        // Other settings, another sheet.
        QVERIFY(panel.select(core::Control::PerRow, 3));
        QVERIFY(panel.setCheckedByUser(core::Control::SubtractionCheck, false));
        const core::GenerationSettings changed = panel.settings();
        m_window->generate();
        QVERIFY(m_window->programState().worksheet.text() != first);

        messages.queueFileAnswer(firstCode.toLower()); // typed carelessly
        action("regenerateFromCodeAction")->trigger();
        QCOMPARE(messages.last().kind, MessageKind::TextInput);
        QCOMPARE(m_window->programState().worksheet.text(), first);
        QCOMPARE(code(), firstCode);
        QVERIFY(panel.settings() == changed);
    }

    void mistypedCode_isRefusedAndTheSheetStays() {
        MessageTestResponder messages;
        m_window->generate();
        const std::string sheet = m_window->programState().worksheet.text();
        QString typo = code();
        typo[0] = typo[0] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
        messages.queueFileAnswer(typo);
        action("regenerateFromCodeAction")->trigger();
        QCOMPARE(messages.last().kind, MessageKind::Information);
        QVERIFY(messages.last().text.contains(u("不对")));
        QCOMPARE(m_window->programState().worksheet.text(), sheet);
        // Cancelled: nothing at all.
        messages.clear();
        action("regenerateFromCodeAction")->trigger();
        QCOMPARE(messages.records().size(), 1);
        QCOMPARE(m_window->programState().worksheet.text(), sheet);
    }

    void showKey_showsTheAnswersAndGoesBack() {
        MessageTestResponder messages;
        QAction* showKey = action("showKeyAction");
        QVERIFY(showKey && showKey->isCheckable());
        showKey->trigger();
        QCOMPARE(messages.last().text, u("还没有生成题目，没有答案可以显示。"));
        QVERIFY(!showKey->isChecked());

        m_window->generate();
        if (m_window->programState().items.empty())
            QSKIP("runs do not record their items yet");
        const QString exercises = m_window->outputBox()->toPlainText();
        showKey->trigger();
        QVERIFY(showKey->isChecked());
        const QString key = m_window->outputBox()->toPlainText();
        QVERIFY(key.contains(u("（答案）")));
        for (const core::SheetItem& item : m_window->programState().items)
            QVERIFY2(key.contains(QString::fromStdString(core::keyText(item))), item.text.c_str());
        showKey->trigger();
        QVERIFY(!showKey->isChecked());
        QCOMPARE(m_window->outputBox()->toPlainText(), exercises);
        // A new run shows its exercises and unchecks the entry.
        showKey->trigger();
        m_window->generate();
        QVERIFY(!showKey->isChecked());
        QVERIFY(!m_window->outputBox()->toPlainText().contains(u("（答案）")));
    }

    // A preset's sheet is titled by the preset and has no code (a code holds settings, not a
    // preset); appended to another sheet it is a mixed sheet.
    void presetSheets_areTitledByThePreset_withoutACode() {
        MessageTestResponder messages;
        QAction* grade = actionByText("分数乘法");
        QAction* table = actionByText("表内乘法");
        QVERIFY(grade && table);
        grade->trigger();
        QVERIFY(!m_window->programState().items.empty());
        QCOMPARE(m_window->sheetRecord().defaultTitle, std::string("六年级上册 分数乘法"));
        QVERIFY(m_window->sheetRecord().code.empty());

        m_window->generate();
        QVERIFY(!m_window->sheetRecord().code.empty());
        table->trigger();
        QCOMPARE(m_window->sheetRecord().defaultTitle, std::string("综合练习"));
        QVERIFY(m_window->sheetRecord().code.empty());
    }

    // A preset added to a sheet of vertical forms: the forms keep their lines, no marker shows.
    void presetAddedToVerticalForms_keepsTheirRendering() {
        MessageTestResponder messages;
        core::PanelModel& panel = m_window->panelModel();
        QVERIFY(panel.select(core::Control::FormulaKind, static_cast<int>(core::FormulaKind::VerticalForm)));
        QVERIFY(panel.select(core::Control::ExerciseCount, 0));
        m_window->generate();
        QVERIFY(m_window->programState().worksheet.text().find("\\ul ") != std::string::npos);
        QAction* tenAdd = actionByText("十以内加");
        QVERIFY(tenAdd);
        tenAdd->trigger();
        const QString shown = m_window->outputBox()->toPlainText();
        QVERIFY2(!shown.contains(u("\\ul")), qPrintable(shown.left(200)));
        QVERIFY(shown.contains(u("＋")));
    }
};

QTEST_MAIN(TestSheetCommands)
#include "test_sheet_commands.moc"
