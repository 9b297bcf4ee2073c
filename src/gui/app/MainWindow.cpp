#include "gui/app/MainWindow.h"

// The window's construction and wiring: the panel, the menus and toolbar, the windows they open,
// the bank and mistake book it opens when it first needs them, and its layout. The window's other
// member functions live in the MainWindow<Part>.cpp files beside this one.

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

#include "core/generation/GradePresets.h"
#include "core/generation/Presets.h"
#include "core/kinds/KindPresets.h"
#include "core/practice/MistakeBook.h"
#include "core/wordproblems/BankLocation.h"
#include "core/wordproblems/QuestionBank.h"
#include "gui/app/MainWindowTexts.h"
#include "gui/app/PanelView.h"
#include "gui/app/SheetSectionsBox.h"
#include "gui/common/MessageService.h"
#include "gui/common/PixelIcon.h"
#include "gui/gradingentry/GradeWindowEntry.h"
#include "gui/help/DonationWindow.h"
#include "gui/help/HelpCommands.h"
#include "gui/help/HelpWindow.h"
#include "gui/output/PrintWindow.h"
#include "gui/output/SaveWindow.h"
#include "gui/practice/TrainingGroundWindow.h"
#include "gui/richtext/OutputBox.h"
#include "gui/wordproblems/QuestionBankEditor.h"
#include "platform/ProgramLocation.h"
#include "platform/RememberedSettings.h"
#include "platform/Utf8Text.h"

// Resources of a static library are registered by hand; this must stand outside any namespace.
static void initAppResources() {
    Q_INIT_RESOURCE(app_icons);
}

namespace pellumo::gui {

namespace {

using core::Control;

// The window as it opens, and the least it can be made: below that the panel scrolls sideways,
// and the output box keeps a few lines.
const QRect kStartGeometry(50, 50, 1030, 700);
constexpr QSize kMinimumSize(640, 480);
// Gaps around the output box, and below the panel's lowest control.
constexpr int kBoxMargin = 2;
constexpr int kPanelBottomGap = 4;
// The training ground's size, and how far its top stands above the window's bottom edge.
constexpr QSize kTrainingSize(500, 170);
constexpr int kTrainingFromBottom = 250;

// A modeless window of which there is one at a time: a closed one left behind is dropped, a new
// one made when there is none, and the window brought to the front.
template <class Window, class Make> void showOneWindow(QWidget* owner, Make make) {
    auto* window = owner->findChild<Window*>(QString(), Qt::FindDirectChildrenOnly);
    if (window && !window->isVisible()) {
        delete window;
        window = nullptr;
    }
    if (!window) {
        window = make();
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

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
    // The bank is opened when the window first needs it (see bank()).
    m_starterBank =
        m_options.starterBank.isEmpty() ? fromPath(location.starterBank()) : m_options.starterBank;
    // "宋体" is selected at start and the font-list handler sets the output font from it and
    // from the size list's "四号".
    onFontChosen();
    if (!m_options.settingsFile.isEmpty())
        m_remembered =
            std::make_unique<RememberedSettings>(m_options.settingsFile, [this](const QString& text) {
                MessageService::warning(this, texts::kTitleHint, text);
            });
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
    buildPanelArea();
    buildOutputRow();
    fitPanelHeight();

    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_statusLabel->setTextFormat(Qt::PlainText);
}

void MainWindow::buildPanelArea() {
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
    buildRunButtons(panelArea);

    // The panel is as large as its controls reach.
    QRect reach;
    for (QWidget* child : panelArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        reach |= child->geometry();
    panelArea->setFixedSize(reach.right() + 1 + kBoxMargin, reach.bottom() + 1 + kPanelBottomGap);
    m_panelScroll->setWidget(panelArea);
}

void MainWindow::buildRunButtons(QWidget* panelArea) {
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
}

void MainWindow::buildOutputRow() {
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
}

void MainWindow::buildMenusAndToolbar() {
    createActions();
    connectActions();
    buildMenus();
    buildToolbar();
}

void MainWindow::createActions() {
    auto makeAction = [this](const QString& text, const QString& name, const QString& icon = {}) {
        auto* action = new QAction(text, this);
        action->setObjectName(name);
        if (!icon.isEmpty())
            action->setIcon(pixelIcon(icon));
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
    a.grade = makeAction(texts::kActGrade, QStringLiteral("gradeAction"));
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
}

void MainWindow::connectActions() {
    const Actions& a = m_actions;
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
    connect(a.grade, &QAction::triggered, this, &MainWindow::openGradeWindow);
    connect(a.restoreDefaults, &QAction::triggered, this, &MainWindow::restoreDefaultSettings);
}

void MainWindow::buildMenus() {
    const Actions& a = m_actions;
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
    // Its few hundred entries are made when it first opens rather than at start.
    connect(presets, &QMenu::aboutToShow, this, [this, presets] {
        if (presets->isEmpty())
            buildPresetMenu(presets);
    });
    m_operationsMenu->addAction(a.exit);

    QMenu* tools = menuBar()->addMenu(texts::kMenuTools);
    tools->setObjectName(QStringLiteral("toolsMenu"));
    tools->addAction(a.training);
    tools->addAction(a.mistakeBook);
    tools->addAction(a.grade);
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
}

void MainWindow::buildToolbar() {
    const Actions& a = m_actions;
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
        // The kinds of the kind catalog, by the semester's units in textbook order.
        QMenu* unitMenu = nullptr;
        std::string_view unit;
        for (const core::KindPreset& preset : core::kindPresets()) {
            if (preset.semester != semester)
                continue;
            if (!unitMenu || preset.unit != unit) {
                unitMenu = semesterMenu->addMenu(qs(std::string(preset.unit)));
                unit = preset.unit;
            }
            QAction* action = unitMenu->addAction(qs(std::string(preset.name)));
            const core::KindPreset* p = &preset;
            connect(action, &QAction::triggered, this, [this, p] { runKindPreset(*p); });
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
        window->setMistakeBook(&mistakeBook());
        setTrainingWindow(window);
        window->show();
        window->raise();
    });

    connectHelpAndBankWindows();
}

void MainWindow::connectHelpAndBankWindows() {
    // Help, update, contact and the thank-you window (modeless, one at a time).
    // F1 opens the page of the part of the window that has the focus: the main window's in the
    // output box, the training ground's in a help window (the box shows the exercise). The other
    // windows' F1 opens their page in a help window of their own.
    connect(m_actions.help, &QAction::triggered, this, [this] {
        const HelpPage page = helpPageAt(focusWidget());
        if (page == HelpPage::MainWindow)
            showHelp(*m_outputBox, m_state.outputFont, helpDocumentPath(m_programFolder, m_dataFolder));
        else
            HelpWindow::open(this, helpDocumentPath(m_programFolder, m_dataFolder), page);
    });
    setHelpOpener([document = helpDocumentPath(m_programFolder, m_dataFolder)](QWidget* from, HelpPage page) {
        HelpWindow::open(from, document, page);
    });
    connect(m_actions.helpDocument, &QAction::triggered, this,
            [this] { openHelpDocument(this, helpDocumentPath(m_programFolder, m_dataFolder)); });
    connect(m_actions.update, &QAction::triggered, this, [this] { openUpdatePage(this); });
    connect(m_actions.contact, &QAction::triggered, this, [this] { openContact(this); });
    connect(m_actions.donate, &QAction::triggered, this,
            [this] { showOneWindow<DonationWindow>(this, [this] { return new DonationWindow(this); }); });

    // The question-bank editor: one window, beside the main window and not modal. A closed editor
    // is gone; the next opening starts a fresh window on the editor's lasting state.
    connect(m_actions.editBank, &QAction::triggered, this, [this] {
        core::QuestionBank* opened = bank();
        if (!opened) {
            MessageService::error(this, texts::kTitleError, m_bankError);
            return;
        }
        showOneWindow<QuestionBankEditor>(this, [this, opened] {
            return new QuestionBankEditor(*opened, QuestionBankEditor::programState(), this);
        });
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

core::QuestionBank* MainWindow::bank() {
    if (m_bankOpened)
        return m_bank.get();
    m_bankOpened = true;
    const QString path = fromPath(core::bankFilePath(toPath(m_programFolder)));
    core::BankOpenResult result = core::QuestionBank::open(toPath(path), toPath(m_starterBank));
    m_bank = std::move(result.bank);
    if (!m_bank) {
        m_bankError = qs(result.error);
        MessageService::error(this, texts::kTitleError, texts::kBankOpenFailed.arg(path, m_bankError));
        return nullptr;
    }
    if (!result.notice.empty())
        MessageService::information(this, texts::kTitleHint, qs(result.notice));
    // Templates and nouns saved in the editor are usable at once.
    m_bank->addChangeListener([this] { rebuildWordProblemLists(); });
    return m_bank.get();
}

void MainWindow::openGradeWindow() {
    if (m_gradeWindow) {
        m_gradeWindow->raise();
        m_gradeWindow->activateWindow();
        return;
    }
    // The grading window comes from its module, loaded now rather than at start.
    QString error;
    QDialog* window =
        makeGradeWindow({toPath(m_dataFolder), userDataFolder() / "批改校正", &mistakeBook(), this}, error);
    if (!window) {
        MessageService::error(this, texts::kTitleError, error);
        return;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_gradeWindow = window;
    window->show();
}

core::MistakeBook& MainWindow::mistakeBook() {
    if (m_mistakeBook)
        return *m_mistakeBook;
    if (!m_options.mistakeBookFile.isEmpty()) {
        core::MistakeBookOpenResult result = core::MistakeBook::open(toPath(m_options.mistakeBookFile));
        m_mistakeBook = std::move(result.book);
        if (!m_mistakeBook)
            MessageService::error(this, texts::kTitleError,
                                  texts::kMistakeBookOpenFailed.arg(qs(result.error)));
    }
    if (!m_mistakeBook)
        m_mistakeBook = core::MistakeBook::inMemory();
    return *m_mistakeBook;
}

// ---------------------------------------------------------------------------------------------
// Layout

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    fitPanelHeight();
    placeTrainingWindow();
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
    placeTrainingWindow();
}

void MainWindow::placeTrainingWindow() {
    // At the bottom centre, over the output box.
    if (m_trainingWindow)
        m_trainingWindow->setGeometry((width() - kTrainingSize.width()) / 2, height() - kTrainingFromBottom,
                                      kTrainingSize.width(), kTrainingSize.height());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A run processes events inside its loop; ask it to stop so that the program can end.
    m_state.flags.generationFinished = true;
    QMainWindow::closeEvent(event);
}

} // namespace pellumo::gui
