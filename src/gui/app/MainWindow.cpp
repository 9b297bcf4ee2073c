#include "gui/app/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "core/engine/RandomSource.h"
#include "core/generation/GenerationRun.h"
#include "core/generation/GradePresets.h"
#include "core/generation/Presets.h"
#include "core/generation/SheetPlanRun.h"
#include "core/output/ComposedSheet.h"
#include "core/practice/MistakeBook.h"
#include "core/practice/RepracticeSheet.h"
#include "core/render/RtfRenderer.h"
#include "core/settings/PanelMemory.h"
#include "core/settings/SettingsToPanel.h"
#include "core/settings/SettingsValidation.h"
#include "core/sheet/SheetCode.h"
#include "core/sheet/SheetPlan.h"
#include "core/sheet/SheetTitle.h"
#include "core/wordproblems/BankLocation.h"
#include "core/wordproblems/QuestionBank.h"
#include "gui/app/MainWindowTexts.h"
#include "gui/app/PanelView.h"
#include "gui/app/SheetSectionsBox.h"
#include "gui/common/MessageService.h"
#include "gui/common/ProgramLocation.h"
#include "gui/common/RememberedSettings.h"
#include "gui/common/SheetPlanFile.h"
#include "gui/help/DonationWindow.h"
#include "gui/help/HelpCommands.h"
#include "gui/output/ClassSetWindow.h"
#include "gui/output/PrintWindow.h"
#include "gui/output/SaveWindow.h"
#include "gui/practice/MistakeBookWindow.h"
#include "gui/practice/TrainingGroundWindow.h"
#include "gui/richtext/OutputBox.h"
#include "gui/wordproblems/QuestionBankEditor.h"

// Resources of a static library are registered by hand; this must stand outside any namespace.
static void initAppResources() {
    Q_INIT_RESOURCE(app_icons);
}

namespace pellumo::gui {

namespace {

using core::Control;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The window as it opens, and the least it can be made: below that the panel scrolls sideways,
// and the output box keeps a few lines.
const QRect kStartGeometry(50, 50, 1030, 700);
constexpr QSize kMinimumSize(640, 480);
// Gaps around the output box, and below the panel's lowest control.
constexpr int kBoxMargin = 2;
constexpr int kPanelBottomGap = 4;

} // namespace

MainWindow::MainWindow(Options options, QWidget* parent)
    : QMainWindow(parent), m_options(std::move(options)) {
    initAppResources();
    // The window and pellumo-cli find the program's folders the same way, so they share one bank.
    core::BankLocation location;
    if (m_options.programFolder.isEmpty() || m_options.starterBank.isEmpty())
        location = programLocation(toPath(QCoreApplication::applicationDirPath()));
    m_programFolder =
        m_options.programFolder.isEmpty() ? fromPath(location.programFolder) : m_options.programFolder;
    m_dataFolder =
        m_options.programFolder.isEmpty() ? fromPath(location.dataFolder) : m_options.programFolder;

    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(texts::kWindowTitle);
    setGeometry(kStartGeometry);
    setMinimumSize(kMinimumSize);

    buildPanel();
    buildMenusAndToolbar();
    connectLaterWindows();

    fillFontList();
    const QString starter =
        m_options.starterBank.isEmpty() ? fromPath(location.starterBank()) : m_options.starterBank;
    openQuestionBank(starter);
    // "宋体" is selected at start and the font-list handler sets the output font from it and
    // from the size list's "四号".
    onFontChosen();
    openMistakeBookFile();
    if (!m_options.settingsFile.isEmpty())
        m_remembered = std::make_unique<RememberedSettings>(m_options.settingsFile);
    restoreRemembered();
    // From here on, what the user chooses is remembered.
    connect(m_panel, &PanelView::userEvent, this, [this](Control) { rememberPanel(); });
    connect(m_panel->fontList(), &QComboBox::activated, this, [this](int) { rememberOutputFont(true); });
    connect(m_panel->sizeList(), &QComboBox::activated, this, [this](int) { rememberOutputFont(false); });
}

MainWindow::~MainWindow() = default;

// ---------------------------------------------------------------------------------------------
// Building the window

void MainWindow::buildPanel() {
    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("centralArea"));
    setCentralWidget(m_area);

    // The panel keeps its controls in their places; where the window is narrower than the panel,
    // it scrolls sideways instead of cutting controls off.
    m_panelScroll = new QScrollArea(m_area);
    m_panelScroll->setObjectName(QStringLiteral("panelScrollArea"));
    m_panelScroll->setFrameShape(QFrame::NoFrame);
    m_panelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_panelScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* panelArea = new QWidget;
    panelArea->setObjectName(QStringLiteral("panelArea"));

    m_panel = new PanelView(m_model, panelArea, this);
    connect(m_panel, &PanelView::userEvent, this, &MainWindow::onPanelEvent);
    connect(m_panel->fontList(), &QComboBox::activated, this, [this](int) { onFontChosen(); });
    connect(m_panel->sizeList(), &QComboBox::activated, this, [this](int) { onSizeChosen(); });

    m_generateButton = new QPushButton(texts::kButtonGenerate, panelArea);
    m_generateButton->setObjectName(QStringLiteral("generateButton"));
    m_generateButton->setGeometry(806, 164, 120, 48);
    QFont bold = m_generateButton->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    m_generateButton->setFont(bold);
    connect(m_generateButton, &QPushButton::clicked, this, &MainWindow::generate);

    m_addSectionButton = new QPushButton(texts::kButtonAddSection, panelArea);
    m_addSectionButton->setObjectName(QStringLiteral("addSectionButton"));
    m_addSectionButton->setGeometry(930, 164, 82, 48);
    connect(m_addSectionButton, &QPushButton::clicked, this, &MainWindow::addSection);

    // The panel is as large as its controls reach.
    QRect reach;
    for (QWidget* child : panelArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        reach |= child->geometry();
    panelArea->setFixedSize(reach.right() + 1 + kBoxMargin, reach.bottom() + 1 + kPanelBottomGap);
    m_panelScroll->setWidget(panelArea);

    m_outputBox = new OutputBox(m_area);
    m_outputBox->setObjectName(QStringLiteral("outputBox"));
    m_outputBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_outputBox, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        m_operationsMenu->popup(m_outputBox->viewport()->mapToGlobal(pos));
    });

    // The panel on top, the output box taking the rest of the window.
    auto* layout = new QVBoxLayout(m_area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_panelScroll);
    auto* boxRow = new QHBoxLayout;
    boxRow->setContentsMargins(kBoxMargin, 0, kBoxMargin, kBoxMargin);
    boxRow->addWidget(m_outputBox);
    // The sheet's sections beside the output box.
    m_sectionsBox = new SheetSectionsBox(m_area);
    boxRow->addSpacing(kBoxMargin);
    boxRow->addWidget(m_sectionsBox);
    connect(m_sectionsBox, &SheetSectionsBox::loadRequested, this, &MainWindow::loadSection);
    layout->addLayout(boxRow, 1);
    fitPanelHeight();

    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_statusLabel->setTextFormat(Qt::PlainText);
}

void MainWindow::buildMenusAndToolbar() {
    auto makeAction = [this](const QString& text, const QString& name, const QString& icon = {}) {
        auto* action = new QAction(text, this);
        action->setObjectName(name);
        if (!icon.isEmpty())
            action->setIcon(QIcon(icon));
        return action;
    };
    Actions& a = m_actions;
    a.copy = makeAction(texts::kActCopy, QStringLiteral("copyAction"));
    a.saveAs =
        makeAction(texts::kActSaveAs, QStringLiteral("saveAsAction"), QStringLiteral(":/app/icons/save.svg"));
    a.saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    a.saveAs->setToolTip(texts::kTipSave);
    a.openSheet = makeAction(texts::kActOpenSheet, QStringLiteral("openSheetAction"));
    a.saveSheet = makeAction(texts::kActSaveSheet, QStringLiteral("saveSheetAction"));
    a.print =
        makeAction(texts::kActPrint, QStringLiteral("printAction"), QStringLiteral(":/app/icons/print.svg"));
    a.print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    a.print->setToolTip(texts::kTipPrint);
    a.editBank = makeAction(texts::kActEditBank, QStringLiteral("editBankAction"),
                            QStringLiteral(":/app/icons/bank.svg"));
    a.editBank->setToolTip(texts::kTipEditBank);
    a.exit = makeAction(texts::kActExit, QStringLiteral("exitAction"));
    a.showKey = makeAction(texts::kActShowKey, QStringLiteral("showKeyAction"));
    a.showKey->setCheckable(true);
    a.regenerate = makeAction(texts::kActRegenerate, QStringLiteral("regenerateFromCodeAction"));
    a.classSet = makeAction(texts::kActClassSet, QStringLiteral("classSetAction"));
    a.training = makeAction(texts::kActTraining, QStringLiteral("trainingGroundAction"));
    a.bankBatch = makeAction(texts::kActBankBatch, QStringLiteral("bankBatchAction"));
    a.mistakeBook = makeAction(texts::kActMistakeBook, QStringLiteral("mistakeBookAction"));
    a.restoreDefaults = makeAction(texts::kActRestoreDefaults, QStringLiteral("restoreDefaultsAction"));
    a.help =
        makeAction(texts::kActHelp, QStringLiteral("helpAction"), QStringLiteral(":/app/icons/help.svg"));
    a.help->setShortcut(QKeySequence(Qt::Key_F1));
    a.help->setToolTip(texts::kTipHelp);
    a.helpDocument = makeAction(texts::kActHelpDocument, QStringLiteral("helpDocumentAction"));
    a.update = makeAction(texts::kActUpdate, QStringLiteral("updateAction"));
    a.donate = makeAction(texts::kActDonate, QStringLiteral("donateAction"),
                          QStringLiteral(":/app/icons/donate.svg"));
    a.donate->setToolTip(texts::kTipDonate);
    a.open =
        makeAction(texts::kTipOpen, QStringLiteral("openAction"), QStringLiteral(":/app/icons/open.svg"));
    a.cut = makeAction(texts::kTipCut, QStringLiteral("cutAction"), QStringLiteral(":/app/icons/cut.svg"));
    a.copyAll =
        makeAction(texts::kTipCopy, QStringLiteral("copyAllAction"), QStringLiteral(":/app/icons/copy.svg"));
    a.paste =
        makeAction(texts::kTipPaste, QStringLiteral("pasteAction"), QStringLiteral(":/app/icons/paste.svg"));
    a.contact = makeAction(texts::kTipContact, QStringLiteral("contactAction"),
                           QStringLiteral(":/app/icons/contact.svg"));

    // The menu entry "复制" copies the whole box, as the toolbar button does.
    connect(a.copy, &QAction::triggered, this, &MainWindow::copyAllContent);
    connect(a.exit, &QAction::triggered, this, &QWidget::close);
    connect(a.open, &QAction::triggered, this, &MainWindow::openFile);
    connect(a.cut, &QAction::triggered, this, &MainWindow::cutAll);
    connect(a.copyAll, &QAction::triggered, this, &MainWindow::copyAllContent);
    connect(a.paste, &QAction::triggered, this, &MainWindow::paste);
    connect(a.showKey, &QAction::triggered, this, &MainWindow::showKey);
    connect(a.regenerate, &QAction::triggered, this, &MainWindow::regenerateFromCode);
    connect(a.openSheet, &QAction::triggered, this, &MainWindow::openSheetFile);
    connect(a.saveSheet, &QAction::triggered, this, &MainWindow::saveSheetFile);
    connect(a.mistakeBook, &QAction::triggered, this, &MainWindow::openMistakeBook);
    connect(a.restoreDefaults, &QAction::triggered, this, &MainWindow::restoreDefaultSettings);

    m_operationsMenu = menuBar()->addMenu(texts::kMenuOperations);
    m_operationsMenu->setObjectName(QStringLiteral("operationsMenu"));
    m_operationsMenu->addAction(a.copy);
    m_operationsMenu->addAction(a.saveAs);
    m_operationsMenu->addSeparator();
    m_operationsMenu->addAction(a.openSheet);
    m_operationsMenu->addAction(a.saveSheet);
    m_operationsMenu->addSeparator();
    m_operationsMenu->addAction(a.print);
    m_operationsMenu->addAction(a.classSet);
    m_operationsMenu->addSeparator();
    m_operationsMenu->addAction(a.showKey);
    m_operationsMenu->addAction(a.regenerate);
    m_operationsMenu->addSeparator();
    m_operationsMenu->addAction(a.editBank);
    QMenu* presets = m_operationsMenu->addMenu(texts::kMenuPresets);
    presets->setObjectName(QStringLiteral("presetsMenu"));
    buildPresetMenu(presets);
    m_operationsMenu->addAction(a.exit);

    QMenu* tools = menuBar()->addMenu(texts::kMenuTools);
    tools->setObjectName(QStringLiteral("toolsMenu"));
    tools->addAction(a.training);
    tools->addAction(a.mistakeBook);
    tools->addAction(a.bankBatch);
    tools->addSeparator();
    tools->addAction(a.restoreDefaults);

    QMenu* help = menuBar()->addMenu(texts::kMenuHelp);
    help->setObjectName(QStringLiteral("helpMenu"));
    help->addAction(a.help);
    help->addAction(a.helpDocument);
    help->addSeparator();
    help->addAction(a.update);
    help->addSeparator();
    help->addAction(a.donate);

    m_toolbar = addToolBar(QStringLiteral("工具条1"));
    m_toolbar->setObjectName(QStringLiteral("mainToolBar"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setIconSize(QSize(22, 22));
    m_toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_toolbar->addAction(a.editBank);
    m_toolbar->addAction(a.open);
    m_toolbar->addAction(a.saveAs);
    m_toolbar->addSeparator();
    m_toolbar->addAction(a.print);
    m_toolbar->addAction(a.cut);
    m_toolbar->addAction(a.copyAll);
    m_toolbar->addAction(a.paste);
    m_toolbar->addSeparator();
    m_toolbar->addAction(a.help);
    m_toolbar->addSeparator();
    m_toolbar->addAction(a.contact);
    m_toolbar->addAction(a.donate);

    // The status text at the right end of the toolbar's row, as wide as its text: the toolbar's
    // layout widens it whenever the text grows, so it is never cut. "自动复制" at the right end
    // of the menu bar's row.
    auto* spacer = new QWidget(m_toolbar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolbar->addWidget(spacer);
    m_statusLabel->setContentsMargins(4, 0, 4, 0);
    m_toolbar->addWidget(m_statusLabel);
    QCheckBox* autoCopyBox = m_panel->autoCopyBox();
    autoCopyBox->setContentsMargins(0, 0, 4, 0);
    menuBar()->setCornerWidget(autoCopyBox, Qt::TopRightCorner);
}

void MainWindow::buildPresetMenu(QMenu* menu) {
    QMenu* group = nullptr;
    std::string_view groupName;
    for (const core::PresetEntry& entry : core::presetEntries()) {
        QMenu* target = menu;
        if (!entry.group.empty()) {
            if (!group || entry.group != groupName) {
                group = menu->addMenu(qs(std::string(entry.group)));
                groupName = entry.group;
            }
            target = group;
        }
        QAction* action = target->addAction(qs(std::string(entry.name)));
        const core::PresetEntry* e = &entry;
        connect(action, &QAction::triggered, this, [this, e] { runPreset(*e); });
    }

    // "按年级": one submenu per semester.
    QMenu* byGrade = menu->addMenu(texts::kMenuGradePresets);
    byGrade->setObjectName(QStringLiteral("gradePresetsMenu"));
    for (std::string_view semester : core::gradeSemesters()) {
        QMenu* semesterMenu = byGrade->addMenu(qs(std::string(semester)));
        for (const core::GradePreset& preset : core::gradePresets()) {
            if (preset.semester != semester)
                continue;
            QAction* action = semesterMenu->addAction(qs(std::string(preset.name)));
            const core::GradePreset* p = &preset;
            connect(action, &QAction::triggered, this, [this, p] { runGradePreset(*p); });
        }
    }
}

// The windows that the menus and the toolbar open. Each entry stays disabled until its window is
// connected here.
void MainWindow::connectLaterWindows() {
    // The save and print windows (modal), over the worksheet and the output font; printing an
    // empty worksheet generates one first.
    // The title, name line and key chosen there are remembered for the next start too.
    connect(m_actions.saveAs, &QAction::triggered, this, [this] {
        SaveWindow::saveCommand(this, *this);
        rememberSheetChoices();
    });
    connect(m_actions.print, &QAction::triggered, this, [this] {
        PrintWindow::printCommand(this, *this, [this] { generate(); });
        rememberSheetChoices();
    });
    connect(m_actions.classSet, &QAction::triggered, this, &MainWindow::openClassSet);
    m_actions.bankBatch->setEnabled(false); // no batch operations on the bank

    // The training ground: one window inside the main window, at the bottom centre, with the
    // practice state of the whole run.
    connect(m_actions.training, &QAction::triggered, this, [this] {
        if (m_trainingWindow && m_trainingWindow->isVisible()) {
            m_trainingWindow->raise();
            return;
        }
        auto* window =
            new TrainingGroundWindow(*this, *this, m_model, TrainingGroundWindow::lastingState(), this);
        window->setMistakeBook(m_mistakeBook.get());
        setTrainingWindow(window);
        window->show();
        window->raise();
    });

    // Help, update, contact and the thank-you window (modeless, one at a time).
    connect(m_actions.help, &QAction::triggered, this, [this] {
        showHelp(*m_outputBox, m_state.outputFont, helpDocumentPath(m_programFolder, m_dataFolder));
    });
    connect(m_actions.helpDocument, &QAction::triggered, this,
            [this] { openHelpDocument(this, helpDocumentPath(m_programFolder, m_dataFolder)); });
    connect(m_actions.update, &QAction::triggered, this, [this] { openUpdatePage(this); });
    connect(m_actions.contact, &QAction::triggered, this, [this] { openContact(this); });
    connect(m_actions.donate, &QAction::triggered, this, [this] {
        auto* window = findChild<DonationWindow*>(QString(), Qt::FindDirectChildrenOnly);
        if (window && !window->isVisible()) {
            delete window;
            window = nullptr;
        }
        if (!window) {
            window = new DonationWindow(this);
            window->setAttribute(Qt::WA_DeleteOnClose);
        }
        window->show();
        window->raise();
        window->activateWindow();
    });

    // The question-bank editor: one window, beside the main window and not modal. A closed editor
    // is gone; the next opening starts a fresh window on the editor's lasting state.
    connect(m_actions.editBank, &QAction::triggered, this, [this] {
        if (!m_bank) {
            MessageService::error(this, texts::kTitleError, m_bankError);
            return;
        }
        auto* editor = findChild<QuestionBankEditor*>(QString(), Qt::FindDirectChildrenOnly);
        if (editor && !editor->isVisible()) {
            delete editor;
            editor = nullptr;
        }
        if (!editor) {
            editor = new QuestionBankEditor(*m_bank, QuestionBankEditor::programState(), this);
            editor->setAttribute(Qt::WA_DeleteOnClose);
        }
        editor->show();
        editor->raise();
        editor->activateWindow();
    });
}

void MainWindow::fillFontList() {
    QComboBox* fonts = m_panel->fontList();
    const QStringList families = QFontDatabase::families();
    fonts->addItems(families);
    const int songti = static_cast<int>(families.lastIndexOf(texts::kDefaultFontName));
    if (songti >= 0) {
        fonts->setCurrentIndex(songti);
    } else {
        // Worksheets ask for "宋体" so that they look right on the teachers' Windows machines;
        // where it is not installed it heads the list and the box shows an installed stand-in.
        fonts->insertItem(0, texts::kDefaultFontName);
        fonts->setCurrentIndex(0);
    }
}

void MainWindow::openQuestionBank(const QString& starterBank) {
    const QString path = fromPath(core::bankFilePath(toPath(m_programFolder)));
    core::BankOpenResult result = core::QuestionBank::open(toPath(path), toPath(starterBank));
    m_bank = std::move(result.bank);
    if (!m_bank) {
        m_bankError = qs(result.error);
        MessageService::error(this, texts::kTitleError, texts::kBankOpenFailed.arg(path, m_bankError));
        return;
    }
    if (!result.notice.empty())
        MessageService::information(this, texts::kTitleHint, qs(result.notice));
    // Templates and nouns saved in the editor are usable at once.
    m_bank->addChangeListener([this] { rebuildWordProblemLists(); });
}

void MainWindow::openMistakeBookFile() {
    if (!m_options.mistakeBookFile.isEmpty()) {
        core::MistakeBookOpenResult result = core::MistakeBook::open(toPath(m_options.mistakeBookFile));
        m_mistakeBook = std::move(result.book);
        if (!m_mistakeBook)
            MessageService::error(this, texts::kTitleError,
                                  texts::kMistakeBookOpenFailed.arg(qs(result.error)));
    }
    if (!m_mistakeBook)
        m_mistakeBook = core::MistakeBook::inMemory();
}

// ---------------------------------------------------------------------------------------------
// Remembered settings

// The remembered choices are put back the way the user made them: the font and size lists
// through their handlers, the panel through its user events and the window's reactions to them.
void MainWindow::restoreRemembered() {
    if (!m_remembered)
        return;
    // The two lists' handlers read the size list differently, so they are replayed in the order
    // the user last used them: the list chosen last runs its handler last.
    QComboBox* fonts = m_panel->fontList();
    QComboBox* sizes = m_panel->sizeList();
    const int font = fonts->findText(m_remembered->value(RememberedSettings::kOutputFont).toString());
    bool ok = false;
    const int size = m_remembered->value(RememberedSettings::kOutputSize).toInt(&ok);
    const bool sizeFits = ok && size >= 0 && size < sizes->count();
    auto chooseFont = [&] {
        if (font >= 0) {
            fonts->setCurrentIndex(font);
            onFontChosen();
        }
    };
    auto chooseSize = [&] {
        if (sizeFits) {
            sizes->setCurrentIndex(size);
            onSizeChosen();
        }
    };
    if (m_remembered->value(RememberedSettings::kOutputFontChosenLast, false).toBool()) {
        chooseSize();
        chooseFont();
    } else {
        chooseFont();
        chooseSize();
    }
    core::restorePanel(m_model, m_remembered->panel(), [this](Control c) { onPanelEvent(c); });
    m_pageChoices =
        m_remembered->sheetChoices(RememberedSettings::kPageChoices, SheetChoices::pageDefaults());
    m_fileChoices =
        m_remembered->sheetChoices(RememberedSettings::kFileChoices, SheetChoices::fileDefaults());
}

void MainWindow::rememberSheetChoices() {
    if (!m_remembered)
        return;
    m_remembered->setSheetChoices(RememberedSettings::kPageChoices, m_pageChoices);
    m_remembered->setSheetChoices(RememberedSettings::kFileChoices, m_fileChoices);
}

void MainWindow::rememberPanel() {
    if (!m_remembered)
        return;
    core::PanelValues values = core::capturePanel(m_model);
    // While the training ground is open it holds "自动复制" off; the teacher's own choice stays.
    if (m_trainingWindow)
        values.erase(std::string(core::controlName(Control::AutoCopyCheck)));
    m_remembered->setPanel(values);
}

void MainWindow::rememberOutputFont(bool fontChosenLast) {
    if (!m_remembered)
        return;
    m_remembered->setValue(RememberedSettings::kOutputFontChosenLast, fontChosenLast);
    m_remembered->setValue(RememberedSettings::kOutputFont, m_panel->fontList()->currentText());
    m_remembered->setValue(RememberedSettings::kOutputSize, m_panel->sizeList()->currentIndex());
}

void MainWindow::restoreDefaultSettings() {
    if (!MessageService::question(this, texts::kTitleHint, texts::kRestoreDefaultsQuestion))
        return;
    if (m_remembered)
        m_remembered->clear();
    core::resetPanel(m_model);
    m_pageChoices = SheetChoices::pageDefaults();
    m_fileChoices = SheetChoices::fileDefaults();
    m_selectors = core::WordProblemSelectors{};
    // The font lists as the window opened them: the last "宋体" and "四号", through the font-list
    // handler as at start.
    QComboBox* fonts = m_panel->fontList();
    for (int i = fonts->count() - 1; i >= 0; --i) {
        if (fonts->itemText(i) == texts::kDefaultFontName) {
            fonts->setCurrentIndex(i);
            break;
        }
    }
    m_panel->sizeList()->setCurrentIndex(texts::kStartSizeIndex);
    onFontChosen();
    m_statusLabel->setText(texts::kStatusDefaultsRestored);
}

// ---------------------------------------------------------------------------------------------
// Mistake book

void MainWindow::openMistakeBook() {
    if (m_state.flags.generationRunning) {
        MessageService::information(this, texts::kTitleHint, texts::kStopRunFirst);
        return;
    }
    MistakeBookWindow window(
        *m_mistakeBook,
        [this](const std::vector<core::MistakeEntry>& entries) { showRepracticeSheet(entries); }, this);
    window.exec();
}

void MainWindow::showRepracticeSheet(const std::vector<core::MistakeEntry>& entries) {
    m_outputBox->clear();
    const int made =
        core::makeRepracticeSheet(m_state, entries, core::perRowValue(m_model.currentIndex(Control::PerRow)),
                                  m_model.currentIndex(Control::BlankLines));
    showWholeWorksheet(core::RenderStyle::Plain);
    m_sheetTitle = core::kRepracticeSheetTitle;
    m_sheetSettings.exercisesPerRow = core::perRowValue(m_model.currentIndex(Control::PerRow));
    m_sheetCode.clear();
    m_statusLabel->setText(texts::kStatusRepractice.arg(made));
}

// ---------------------------------------------------------------------------------------------
// Layout

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    fitPanelHeight();
    if (m_trainingWindow)
        m_trainingWindow->setGeometry((width() - 500) / 2, height() - 250, 500, 170);
}

void MainWindow::fitToScreen() {
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QSize size = kStartGeometry.size().boundedTo(free.size()).expandedTo(minimumSize());
    const int x = free.left() + std::max(0, std::min(kStartGeometry.left(), free.width() - size.width()));
    const int y = free.top() + std::max(0, std::min(kStartGeometry.top(), free.height() - size.height()));
    setGeometry(x, y, size.width(), size.height());
}

void MainWindow::fitPanelHeight() {
    // The panel's whole height, and room for its scroll bar while the window is narrower.
    const QWidget* panelArea = m_panelScroll->widget();
    const bool scrolls = width() < panelArea->width();
    m_panelScroll->setFixedHeight(panelArea->height() +
                                  (scrolls ? m_panelScroll->horizontalScrollBar()->sizeHint().height() : 0));
}

void MainWindow::setTrainingWindow(QWidget* window) {
    m_trainingWindow = window;
    if (window)
        window->setGeometry((width() - 500) / 2, height() - 250, 500, 170);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A run processes events inside its loop; ask it to stop so that the program can end.
    m_state.flags.generationFinished = true;
    QMainWindow::closeEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Panel events that reach beyond the model

void MainWindow::onPanelEvent(Control control) {
    if (!m_bank)
        return; // without a bank the word-problem lists stay empty
    switch (control) {
    case Control::WordProblemsRadio:
        m_selectors.chooseWordProblems(*m_bank, m_model.currentIndex(Control::Grade),
                                       m_model.currentIndex(Control::Semester));
        break;
    case Control::Grade:
        m_selectors.changeGrade(*m_bank, m_model.currentIndex(Control::Grade),
                                m_model.currentIndex(Control::Semester));
        break;
    case Control::Semester:
        m_selectors.changeSemester(*m_bank, m_model.currentIndex(Control::Semester));
        break;
    case Control::ProblemType:
        m_selectors.chooseProblemType(*m_bank, m_model.currentIndex(Control::ProblemType));
        break;
    default:
        return;
    }
    showWordProblemLists();
}

bool MainWindow::wordProblemsChosen() const {
    return m_model.isChecked(Control::WordProblemsRadio);
}

// The method and problem-type lists show the selectors' entries; the method list is open only
// for the first grade (and only while word problems are chosen).
void MainWindow::showWordProblemLists() {
    const int method = m_model.currentIndex(Control::Method);
    const int keptMethod = m_selectors.methodEnabled() && method >= 0 ? method : 0;
    m_model.setEntries(Control::Method, m_selectors.methodEntries(), keptMethod);
    m_model.setEntries(Control::ProblemType, m_selectors.problemTypeEntries(),
                       m_selectors.problemTypeIndex());
    if (wordProblemsChosen())
        m_model.setEnabled(Control::Method, m_selectors.methodEnabled());
}

void MainWindow::rebuildWordProblemLists() {
    if (m_bank && m_model.isChecked(Control::WordProblemsRadio) && m_selectors.rebuildIfBankChanged(*m_bank))
        showWordProblemLists();
}

void MainWindow::onFontChosen() {
    takeOutputFont(core::sizeForFontListHandler(sizeIndex()));
}

void MainWindow::onSizeChosen() {
    takeOutputFont(core::sizeForSizeListHandler(sizeIndex()));
    showWorksheet(core::RenderStyle::Underline);
}

void MainWindow::takeOutputFont(int size) {
    const QString name = m_panel->fontList()->currentText();
    if (!name.isEmpty())
        m_state.outputFont.name = name.toStdString();
    if (size > 0)
        m_state.outputFont.size = size;
    m_outputBox->setDefaultFormat(qs(m_state.outputFont.name), m_state.outputFont.size);
}

int MainWindow::sizeIndex() const {
    return m_panel->sizeList()->currentIndex();
}

void MainWindow::chooseSizeIndex(int index) {
    if (index < 0 || index >= m_panel->sizeList()->count())
        return;
    m_panel->sizeList()->setCurrentIndex(index);
    onSizeChosen();
}

SheetRecord MainWindow::sheetRecord() const {
    SheetRecord record;
    record.items = m_state.items;
    record.defaultTitle = m_sheetTitle;
    record.code = m_sheetCode;
    record.perRow = m_sheetSettings.exercisesPerRow;
    record.sections = m_state.sections;
    return record;
}

int MainWindow::currentFormulaKind() const {
    return m_model.currentIndex(Control::FormulaKind);
}

// ---------------------------------------------------------------------------------------------
// The generate command

void MainWindow::generate() {
    runGeneration(nullptr);
}

void MainWindow::generateFromRecipe(const core::SheetRecipe& recipe) {
    runGeneration(&recipe);
}

void MainWindow::regenerateFromCode() {
    if (m_state.flags.generationRunning)
        return;
    const QString code = MessageService::textInput(this, texts::kCodeTitle, texts::kCodePrompt);
    if (code.isEmpty())
        return;
    const auto recipe = core::decodeSheetCode(code.toStdString());
    if (!recipe) {
        MessageService::information(this, texts::kTitleHint, texts::kBadCode.arg(code));
        return;
    }
    generateFromRecipe(*recipe);
}

void MainWindow::runGeneration(const core::SheetRecipe* recipe) {
    core::RunFlags& flags = m_state.flags;
    if (flags.generationRunning) {
        // The click during a run is the stop; the running generator ends at its next check, and
        // the run then says how many it made.
        endRun(texts::kStatusStopped);
        return;
    }
    if (!recipe && !m_sectionsBox->isEmpty()) {
        runSheetPlan();
        return;
    }
    m_outputBox->clear();
    m_state.clearSheet();
    m_sheetCode.clear();

    // A sheet from a code is checked as the generate command checks the panel, but keeps the
    // code's settings and leaves the panel alone.
    const core::GenerateCheck check =
        recipe ? core::checkCodeSettings(recipe->settings) : core::checkGenerateCommand(m_model);
    if (check.refusal) {
        showRefusal(*check.refusal);
        if (!check.refusal->statusText.empty())
            m_statusLabel->setText(qs(check.refusal->statusText));
        return;
    }

    flags.generationRunning = true;
    m_generateButton->setText(texts::kButtonStop);
    m_statusLabel->setText(texts::kStatusStarting);
    processEvents();
    if (!flags.generationRunning)
        return; // stopped while the start was being shown

    const core::GenerationSettings& settings = check.settings;
    // The seed is kept so that the sheet's code makes it again.
    const std::uint64_t seed =
        recipe ? recipe->seed
               : core::sheetSeedFrom(static_cast<std::uint64_t>(
                     std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    m_sheetSettings = settings;
    m_sheetTitle = core::defaultSheetTitle(settings);
    m_sheetCode = core::encodeSheetCode({seed, settings});
    if (recipe)
        m_recipeSettings = settings;
    core::RandomSource rng(seed);
    core::GenerationRun run(*this, rng);
    run.setStallAdvice(core::stallAdvice(settings));
    if (settings.problemClass == core::ProblemClass::WordProblems) {
        rebuildWordProblemLists();
        run.setWordProblemSource({m_bank.get(), &m_selectors, m_bankError.toStdString()});
    }
    run.run(core::requestForSettings(settings));
    m_recipeSettings.reset();
    if (!m_state.items.empty()) {
        m_statusLabel->setText(texts::kStatusCode.arg(m_statusLabel->text(), qs(m_sheetCode)));
        m_statusLabel->setToolTip(m_statusLabel->text());
    }
}

void MainWindow::openClassSet() {
    if (m_state.flags.generationRunning)
        return;
    // The set is made of the panel's settings, refused as the generate command refuses them.
    const core::GenerateCheck check = core::checkGenerateCommand(m_model);
    if (check.refusal) {
        showRefusal(*check.refusal);
        if (!check.refusal->statusText.empty())
            m_statusLabel->setText(qs(check.refusal->statusText));
        return;
    }
    ClassSetWindow::Params params;
    params.settings = check.settings;
    if (check.settings.problemClass == core::ProblemClass::WordProblems) {
        rebuildWordProblemLists();
        params.words = {m_bank.get(), &m_selectors, m_bankError.toStdString()};
    }
    params.outputFont = m_state.outputFont;
    params.programFolder = m_programFolder;
    params.defaultTitle = core::defaultSheetTitle(check.settings);
    params.choices = m_pageChoices;
    params.remembered = m_remembered.get();
    ClassSetWindow window(std::move(params), this);
    window.exec();
}

void MainWindow::runSheetPlan() {
    core::RunFlags& flags = m_state.flags;
    m_outputBox->clear();
    m_state.clearSheet();
    m_sheetCode.clear();
    const core::SheetPlan& plan = m_sectionsBox->plan();
    m_sheetTitle = plan.title.empty() ? std::string(core::kSectionedSheetTitle) : plan.title;
    m_sheetSettings = plan.sections.front().settings;

    flags.generationRunning = true;
    m_generateButton->setText(texts::kButtonStop);
    m_statusLabel->setText(texts::kStatusStarting);
    processEvents();
    if (!flags.generationRunning)
        return; // stopped while the start was being shown

    // One seed for the whole sheet: the kept one while "固定题目" is checked.
    const std::uint64_t seed = m_sectionsBox->fixedSeed().value_or(core::sheetSeedFrom(
        static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count())));
    m_sectionsBox->setLastSeed(seed);
    core::RandomSource rng(seed);
    // The plan is copied: the teacher may edit the sections while the sheet is being made.
    const core::SheetPlan running = plan;
    core::runSheetPlan(*this, rng, running, m_bank.get(), m_bankError.toStdString());
}

void MainWindow::addSection() {
    if (m_state.flags.generationRunning) {
        MessageService::information(this, texts::kTitleHint, texts::kStopRunBeforeSheet);
        return;
    }
    core::GenerateCheck check = core::checkGenerateCommand(m_model);
    if (check.refusal) {
        showRefusal(*check.refusal);
        if (!check.refusal->statusText.empty())
            m_statusLabel->setText(qs(check.refusal->statusText));
        return;
    }
    if (static_cast<int>(m_sectionsBox->plan().sections.size()) >= core::kMostSections) {
        MessageService::information(this, texts::kTitleHint, qs(core::planProblem(m_sectionsBox->plan())));
        return;
    }
    core::SheetSection section;
    section.settings = check.settings;
    section.name = core::defaultSectionName(check.settings);
    m_sectionsBox->addSection(section);
    m_statusLabel->setText(texts::kStatusSectionAdded.arg(qs(section.name)));
}

void MainWindow::loadSection(const core::SheetSection& section) {
    if (m_state.flags.generationRunning) {
        MessageService::information(this, texts::kTitleHint, texts::kStopRunBeforeSheet);
        return;
    }
    core::applySettingsToPanel(m_model, section.settings, [this](Control c) { onPanelEvent(c); });
    rememberPanel();
    m_statusLabel->setText(texts::kStatusSectionLoaded.arg(qs(section.name)));
}

void MainWindow::openSheetFile() {
    if (m_state.flags.generationRunning) {
        MessageService::information(this, texts::kTitleHint, texts::kStopRunBeforeSheet);
        return;
    }
    const QString path =
        MessageService::openFileName(this, texts::kActOpenSheet, m_programFolder, texts::kSheetFilter);
    if (!path.isEmpty())
        openSheetPath(path);
}

bool MainWindow::openSheetPath(const QString& path) {
    const SheetPlanRead read = openSheetPlanFile(path);
    if (!read.plan) {
        MessageService::error(this, texts::kTitleError, texts::kSheetOpenFailed.arg(path, read.error));
        return false;
    }
    m_sectionsBox->setPlan(*read.plan);
    m_statusLabel->setText(texts::kStatusSheetOpened.arg(read.plan->sections.size()));
    return true;
}

void MainWindow::saveSheetFile() {
    const core::SheetPlan& plan = m_sectionsBox->plan();
    if (plan.sections.empty()) {
        MessageService::information(this, texts::kTitleHint, texts::kSheetNothingToSave);
        return;
    }
    const QString proposed = QDir(m_programFolder).filePath(QStringLiteral("试卷.pellumo"));
    QString path = MessageService::saveFileName(this, texts::kActSaveSheet, proposed, texts::kSheetFilter);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().compare(QLatin1String(kSheetPlanSuffix), Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + QLatin1String(kSheetPlanSuffix);
    core::SheetPlan saved = plan;
    saved.seed = m_sectionsBox->fixedSeed();
    const core::WriteOutcome outcome = saveSheetPlanFile(path, saved);
    if (!outcome.ok) {
        MessageService::error(this, texts::kTitleError, texts::kSheetSaveFailed.arg(qs(outcome.error)));
        return;
    }
    m_statusLabel->setText(texts::kStatusSheetSaved);
}

void MainWindow::showKey(bool shown) {
    if (shown && m_state.items.empty()) {
        m_actions.showKey->setChecked(false);
        MessageService::information(this, texts::kTitleHint, texts::kNoKey);
        return;
    }
    if (!shown) {
        m_keyShown = false;
        m_actions.showKey->setChecked(false);
        showWholeWorksheet(core::RenderStyle::Underline);
        return;
    }
    const std::string title = m_sheetTitle + core::kKeyTitleSuffix;
    const std::string key =
        title + "\r\n\r\n" +
        core::keyTextRows(m_state.items, m_sheetSettings.exercisesPerRow, m_state.sections);
    m_outputBox->showRtf(core::renderPlain(key, m_state.outputFont));
    m_keyShown = true;
    m_actions.showKey->setChecked(true);
}

void MainWindow::showRefusal(const core::Refusal& refusal) {
    if (refusal.presentation == core::RefusalPresentation::OutputText) {
        m_outputBox->showRtf(core::renderUnderline(refusal.message, m_state.outputFont));
        return;
    }
    const QString title = qs(refusal.title);
    const QString message = qs(refusal.message);
    if (refusal.icon == core::RefusalIcon::Error)
        MessageService::error(this, title, message);
    else
        MessageService::information(this, title, message);
}

void MainWindow::endRun(const QString& status) {
    m_state.flags.generationRunning = false;
    m_state.flags.generationFinished = true;
    m_generateButton->setText(texts::kButtonGenerate);
    m_statusLabel->setText(status);
}

void MainWindow::runPreset(const core::PresetEntry& entry) {
    // A preset appends to the sheet that is shown, on the same path as the generate command.
    core::RandomSource rng = core::RandomSource::fromClock();
    const bool wasEmpty = m_state.items.empty();
    core::runPreset(*this, rng, entry, core::exerciseCountValue(m_model.currentIndex(Control::ExerciseCount)),
                    core::perRowValue(m_model.currentIndex(Control::PerRow)));
    adoptPresetSheet(wasEmpty, core::presetSheetTitle({}, entry.name));
}

void MainWindow::runGradePreset(const core::GradePreset& preset) {
    core::RandomSource rng = core::RandomSource::fromClock();
    const bool wasEmpty = m_state.items.empty();
    core::runGradePreset(*this, rng, preset,
                         core::exerciseCountValue(m_model.currentIndex(Control::ExerciseCount)),
                         core::perRowValue(m_model.currentIndex(Control::PerRow)));
    adoptPresetSheet(wasEmpty, core::presetSheetTitle(preset.semester, preset.name));
}

void MainWindow::adoptPresetSheet(bool wasEmpty, const std::string& presetTitle) {
    m_sheetTitle = wasEmpty ? presetTitle : std::string(core::kMixedSheetTitle);
    m_sheetSettings.exercisesPerRow = core::perRowValue(m_model.currentIndex(Control::PerRow));
    m_sheetCode.clear();
}

// ---------------------------------------------------------------------------------------------
// Toolbar commands

void MainWindow::openFile() {
    const QString path = MessageService::openFileName(this, texts::kOpenCaption, m_programFolder);
    if (path.isEmpty())
        return;
    const LoadResult result = m_outputBox->loadFile(path);
    if (!result.ok)
        MessageService::error(this, texts::kTitleError, texts::kOpenFailed.arg(path, result.error));
    else if (result.linesSplit)
        m_statusLabel->setText(texts::kOpenedLinesSplit);
}

void MainWindow::cutAll() {
    m_outputBox->cutAll();
}

void MainWindow::copyAllContent() {
    focusOutput();
    copyAll();
}

void MainWindow::paste() {
    m_outputBox->pasteClipboard();
}

// ---------------------------------------------------------------------------------------------
// GenerationHost

void MainWindow::processEvents() {
    // A run asks after every attempt; handling events (and so painting the growing box) at most
    // every few milliseconds keeps a stop click as prompt to the eye and spares a repaint for every
    // accepted exercise.
    constexpr qint64 kEventIntervalMs = 15;
    if (m_eventClock.isValid() && m_eventClock.elapsed() < kEventIntervalMs)
        return;
    QCoreApplication::processEvents();
    m_eventClock.start();
}

void MainWindow::showWorksheet(core::RenderStyle style) {
    if (m_keyShown) {
        m_keyShown = false;
        m_actions.showKey->setChecked(false);
    }
    const std::string& text = m_state.worksheet.text();
    // A run that adds to a sheet shown with its underline markers (vertical forms) keeps that
    // style, or the earlier exercises would show their markers as text.
    const bool extendsShown =
        text.size() >= m_shown.text.size() && text.compare(0, m_shown.text.size(), m_shown.text) == 0;
    if (!m_shown.text.empty() && extendsShown && m_shown.style == core::RenderStyle::Underline)
        style = core::RenderStyle::Underline;
    QTextDocument* document = m_outputBox->document();
    const bool boxEmpty = document->isEmpty();
    // Appending is exact from an empty box, or onto what this window appended before in the same
    // style while nothing else touched the box; anything else renders the whole worksheet.
    const bool onto = document == m_shown.document && document->characterCount() == m_shown.characters &&
                      m_shown.appended && style == m_shown.style && extendsShown;
    if (!boxEmpty && !onto) {
        showWholeWorksheet(style);
        return;
    }
    const std::size_t from = boxEmpty ? 0 : m_shown.text.size();
    m_outputBox->appendWorksheetText(std::string_view(text).substr(from),
                                     style == core::RenderStyle::Underline);
    m_shown = {text, style, m_outputBox->document(), m_outputBox->document()->characterCount(), true};
}

void MainWindow::showWholeWorksheet(core::RenderStyle style) {
    const std::string& text = m_state.worksheet.text();
    m_outputBox->showRtf(style == core::RenderStyle::Underline
                             ? core::renderUnderline(text, m_state.outputFont)
                             : core::renderPlain(text, m_state.outputFont));
    m_shown = {text, style, m_outputBox->document(), m_outputBox->document()->characterCount(), false};
}

void MainWindow::settleDisplay() {
    QTextDocument* document = m_outputBox->document();
    if (m_shown.appended && document == m_shown.document && document->characterCount() == m_shown.characters)
        showWholeWorksheet(m_shown.style);
}

void MainWindow::showRichText(const std::string& rtf) {
    m_outputBox->showRtf(rtf);
}

int MainWindow::blankLineMode() const {
    if (m_recipeSettings)
        return m_recipeSettings->blankLineMode;
    return m_model.currentIndex(Control::BlankLines);
}

int MainWindow::numberType() const {
    if (m_recipeSettings)
        return m_recipeSettings->numberType;
    return m_model.currentIndex(Control::NumberType);
}

int MainWindow::precisionIndex() const {
    if (m_recipeSettings)
        return m_recipeSettings->precisionIndex;
    return m_model.currentIndex(Control::Precision);
}

std::array<int, 8> MainWindow::operandKinds() const {
    if (m_recipeSettings)
        return m_recipeSettings->operandKinds;
    std::array<int, 8> kinds{};
    const auto controls = core::operandKindControls();
    for (std::size_t i = 0; i < kinds.size(); ++i)
        kinds[i] = m_model.currentIndex(controls[i]);
    return kinds;
}

int MainWindow::spacingIndex() const {
    if (m_recipeSettings)
        return m_recipeSettings->spacing / 2 - 1;
    return m_model.currentIndex(Control::Spacing);
}

bool MainWindow::autoCopy() const {
    return m_model.isChecked(Control::AutoCopyCheck);
}

void MainWindow::copyAll() {
    // The box has the focus; let pending events (the last render among them) settle for 50 ms
    // before the copy, as the selection of the whole content would.
    QEventLoop wait;
    QTimer::singleShot(50, &wait, &QEventLoop::quit);
    wait.exec();
    m_outputBox->copyAll();
}

void MainWindow::setStatus(const std::string& text) {
    m_statusLabel->setText(qs(text));
}

void MainWindow::showRunMessage(const std::string& text) {
    MessageService::information(this, texts::kTitleHint, qs(text));
}

void MainWindow::setGenerateCaption(const std::string& text) {
    m_generateButton->setText(qs(text));
}

void MainWindow::focusOutput() {
    m_outputBox->setFocus();
}

} // namespace pellumo::gui
