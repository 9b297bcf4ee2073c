#pragma once
// The program's one main window: menus, toolbar, settings panel, generate button, output box,
// status label and "自动复制". It is a client of the sheet run: the run goes on a thread of its own
// (SheetJob.h) while the window shows the sheet growing in its output box and handles its events,
// so a click on the generate button during a run is the stop; the window owns the caption, the
// status and the auto-copy of the finished sheet.

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/generation/ProgramState.h"
#include "core/generation/RunSheet.h"
#include "core/practice/MistakeEntry.h"
#include "core/settings/PanelModel.h"
#include "core/wordproblems/WordProblemSelectors.h"
#include "gui/common/MainWindowState.h"
#include "gui/common/SheetRunner.h"
#include "gui/richtext/OutputBox.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolBar;

namespace pellumo::core {
struct SheetPlan;
struct SheetSection;
class MistakeBook;
class QuestionBank;
struct SheetRecipe;
struct PresetEntry;
struct GradePreset;
struct KindPreset;
struct Refusal;
} // namespace pellumo::core

namespace pellumo::gui {

class OutputBox;
class PanelView;
class RememberedSettings;
class SheetSectionsBox;

// Where the main window finds its files. (The later members have initialisers, so a window named
// by its folder and starter bank alone is written as before.)
struct MainWindowOptions {
    // Where the question bank lives (and where the help document is looked for); empty: the
    // program's folder of core::locateBank.
    QString programFolder;
    // The readable bank text a missing bank is filled from; empty: "starter_bank.txt" in the
    // program's data folder.
    QString starterBank;
    // The INI file of the settings remembered between runs (RememberedSettings::userFile()
    // for the program); empty: nothing is remembered, every start is a first start.
    QString settingsFile = {};
    // The mistake book's file (in the user's data folder for the program); empty: the
    // mistake book lasts as long as the window.
    QString mistakeBookFile = {};
};

class MainWindow : public QMainWindow, public MainWindowState, public SheetRunner {
    Q_OBJECT
public:
    using Options = MainWindowOptions;

    explicit MainWindow(Options options = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    core::ProgramState& state() { return m_state; }

    // SheetRunner: a sheet run off the GUI thread, shown as it grows and finished as the generate
    // command finishes (status, caption, auto-copy, messages).
    core::MadeSheet runSheetJob(const core::SheetRequest& request, core::RandomSource& rng) override;
    void showRichText(const std::string& rtf) override;

    // MainWindowState.
    core::ProgramState& programState() override { return m_state; }
    int currentFormulaKind() const override;
    QString programFolder() const override { return m_programFolder; }
    int sizeIndex() const override;
    void chooseSizeIndex(int index) override;
    SheetRecord sheetRecord() const override;
    SheetChoices& sheetChoices() override { return m_sheetChoices; }
    RememberedSettings* rememberedSettings() override { return m_remembered.get(); }
    const core::SheetPlan* sheetPlan() const override;

    core::PanelModel& panelModel() { return m_model; }
    OutputBox* outputBox() const { return m_outputBox; }
    // The question bank, opened (or created from the starter bank) on first use, with its
    // message; null when its file could not be opened (see bankError()).
    core::QuestionBank* questionBank() { return bank(); }
    QString bankError() const { return m_bankError; }
    const core::WordProblemSelectors& wordProblemSelectors() const { return m_selectors; }
    // The training ground's wrong answers, opened on first use (in memory when its file cannot
    // be opened, after the error is shown).
    core::MistakeBook& mistakeBook();

    // Keeps the window on its screen's free area: on a screen smaller than the window's start
    // size (a 1024×600 netbook) it opens as large as the screen allows.
    void fitToScreen();

    // The training ground registers its window here; resizing the main window places it.
    void setTrainingWindow(QWidget* window);

    // The sections of the sheet being put together (empty: 生成 makes one sheet of the panel).
    SheetSectionsBox* sectionsBox() const { return m_sectionsBox; }

Q_SIGNALS:
    // A sheet run has finished and its sheet, status and caption are shown.
    void runFinished();

public Q_SLOTS:
    // The generate command; during a run it is the stop.
    void generate();
    // "按编号重出": asks for a sheet code and generates that sheet again.
    void regenerateFromCode();
    // "生成多份": a class set of the panel's settings, saved as one PDF or printed as one job.
    void openClassSet();
    // The same sheet as the code's, from its settings and seed (the panel is left as it is).
    void generateFromRecipe(const core::SheetRecipe& recipe);
    // "加入试卷": the panel's settings, checked as 生成 checks them, become the sheet's last section.
    void addSection();
    // "载入设置": a section's settings back on the panel.
    void loadSection(const core::SheetSection& section);
    // "打开试卷…" and "保存试卷…": the sections as a sheet file.
    void openSheetFile();
    void saveSheetFile();
    // A sheet file's plan becomes the sections; a bad file is refused and nothing changes.
    bool openSheetPath(const QString& path);
    // "显示答案": the answer key in the output box, and back to the exercises.
    void showKey(bool shown);
    // Toolbar commands.
    void openFile();
    void cutAll();
    void copyAllContent();
    void paste();
    // An entry of the menu "常用".
    void runPreset(const core::PresetEntry& entry);
    // An entry of the submenu "按年级" of "常用".
    void runGradePreset(const core::GradePreset& preset);
    void runKindPreset(const core::KindPreset& preset);
    // After a preset's run: the sheet's title and per-row value; no code makes it again.
    void adoptPresetSheet(bool wasEmpty, const std::string& presetTitle);
    // "恢复默认设置": after a question, the panel, the fonts and everything remembered go back to
    // the first start.
    void restoreDefaultSettings();
    // "错题本".
    void openMistakeBook();
    void openGradeWindow();
    // The "错题重练" sheet of these wrong answers becomes the sheet shown.
    void showRepracticeSheet(const std::vector<core::MistakeEntry>& entries);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Construction and layout (MainWindow.cpp).
    void buildPanel();
    void buildPanelArea();
    void buildRunButtons(QWidget* panelArea);
    void buildOutputRow();
    void buildMenusAndToolbar();
    void createActions();
    // The actions' commands in this window; those of the other windows in connectLaterWindows.
    void connectActions();
    void buildMenus();
    void buildToolbar();
    void buildPresetMenu(QMenu* menu);
    void connectLaterWindows();
    void connectHelpAndBankWindows();
    void fillFontList();
    // The bank, opened the first time a command, the word-problem lists or the editor need it
    // rather than at start; null when it cannot be opened (the error was shown then).
    core::QuestionBank* bank();
    void fitPanelHeight();
    void placeTrainingWindow();

    // The panel, the font lists and what is remembered (MainWindowPanel.cpp).
    void onFontChosen();
    void onSizeChosen();
    // What the font and size lists' handlers share: the output font takes the font list's name
    // and the size their own tables read from the size list (none, 0 or less: the size stays).
    void takeOutputFont(int size);
    void onPanelEvent(core::Control control);
    void showWordProblemLists();
    void rebuildWordProblemLists();
    bool wordProblemsChosen() const;
    void restoreRemembered();
    void rememberPanel();
    void rememberOutputFont(bool fontChosenLast);
    void rememberSheetChoices();

    // Runs (MainWindowRun.cpp).
    void runGeneration(const core::SheetRecipe* recipe);
    // The run of checked settings (the panel's or a code's) with this seed.
    void runSettings(const core::GenerationSettings& settings, std::uint64_t seed);
    void runSheetPlan();
    // The refusal in its message box or in the output box, and its status text.
    void showRefusal(const core::Refusal& refusal);
    // The output box, the worksheet and the sheet's code emptied for a new sheet.
    void clearSheet();
    // The run is under way: the button is the stop. False when the stop came while the start was
    // being shown.
    bool beginRun();
    void endRun(const QString& status);

    // Sheet commands (MainWindowSheet.cpp): a sheet command during a run is refused with a
    // message; true when refused.
    bool refusedDuringRun();

    // The display of a run (MainWindowHost.cpp): the growing worksheet in the output box, and the
    // finishing step of a run that has ended.
    void showWorksheet(core::RenderStyle style);
    void showWholeWorksheet(core::RenderStyle style);
    // The box is to hold the exact rendering of what it showed last, before it is copied.
    void settleDisplay();
    void copyAll();
    // The notice or the sheet, the auto-copy, the status, the flags, the caption "生成", the focus
    // and the run's messages.
    void finishSheet(const core::MadeSheet& sheet);
    // How the output box lays out the sheet's rows.
    OutputBox::Lines sheetLines() const;

    Options m_options;
    QString m_programFolder;
    QString m_dataFolder; // what ships with the program: the help document, the starter bank
    core::ProgramState m_state;
    core::PanelModel m_model;
    // The settings of the last run (its code is made from them), the sheet's default title, and
    // its code (empty for a sheet no code can make again: presets, a re-practice sheet).
    core::GenerationSettings m_sheetSettings;
    std::string m_sheetTitle;
    // The name of the sheet file last opened or saved: a class set's variants are named by it.
    QString m_sheetName;
    std::string m_sheetCode;
    bool m_keyShown = false;
    SheetChoices m_sheetChoices;

    QWidget* m_area = nullptr;
    QScrollArea* m_panelScroll = nullptr;
    PanelView* m_panel = nullptr;
    OutputBox* m_outputBox = nullptr;
    SheetSectionsBox* m_sectionsBox = nullptr;
    QPushButton* m_generateButton = nullptr;
    QPushButton* m_addSectionButton = nullptr;
    QLabel* m_statusLabel = nullptr;
    QToolBar* m_toolbar = nullptr;
    QMenu* m_operationsMenu = nullptr;
    QPointer<QWidget> m_trainingWindow;

    // What the output box shows of the growing worksheet: the text it was built from, in which
    // style, and the document's length then, so that the next exercise is appended only while the
    // box still holds exactly that (no other content, no edits in between).
    struct ShownWorksheet {
        std::string text;
        core::RenderStyle style = core::RenderStyle::Plain;
        const void* document = nullptr;
        int characters = -1;
        bool appended = false; // grown by appending since the last whole rendering
    } m_shown;

    struct Actions {
        QAction* copy = nullptr;
        QAction* saveAs = nullptr;
        QAction* openSheet = nullptr;
        QAction* saveSheet = nullptr;
        QAction* print = nullptr;
        QAction* editBank = nullptr;
        QAction* exit = nullptr;
        QAction* showKey = nullptr;
        QAction* regenerate = nullptr;
        QAction* classSet = nullptr;
        QAction* training = nullptr;
        QAction* bankBatch = nullptr;
        QAction* mistakeBook = nullptr;
        QAction* grade = nullptr;
        QAction* restoreDefaults = nullptr;
        QAction* help = nullptr;
        QAction* helpDocument = nullptr;
        QAction* update = nullptr;
        QAction* donate = nullptr;
        // Toolbar only.
        QAction* open = nullptr;
        QAction* cut = nullptr;
        QAction* copyAll = nullptr;
        QAction* paste = nullptr;
        QAction* contact = nullptr;
    } m_actions;

    QString m_starterBank; // the readable bank text a missing bank is filled from
    bool m_bankOpened = false;
    std::unique_ptr<core::QuestionBank> m_bank;
    QString m_bankError;
    core::WordProblemSelectors m_selectors;
    std::unique_ptr<RememberedSettings> m_remembered;
    std::unique_ptr<core::MistakeBook> m_mistakeBook;
    QPointer<QWidget> m_gradeWindow; // one "批改" window at a time
};

} // namespace pellumo::gui
