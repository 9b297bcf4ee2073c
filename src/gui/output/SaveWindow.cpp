/*
 * Shows a modal save dialog that writes the current worksheet to a Word, TXT, RTF or PDF file, and
 * can also write a separate answer file. The folder pane (drive list, folder tree on a
 * QFileSystemModel, and path label) and the folder commands all read and update m_currentFolder,
 * which setCurrentFolder keeps in step with the tree and the drive list. A save checks the typed
 * name and the folder, builds a SheetDocument, and writes it through core::writeFileAtomically. It
 * then starts a single-shot timer whose finish() optionally opens the file and accepts the dialog.
 * saveCommand runs the window and copies the chosen sheet choices back into the main window's
 * state.
 */
#include "gui/output/SaveWindow.h"

#include "core/settings/SettingsTables.h"
#include "gui/common/ScreenFit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>

#include <filesystem>

#include "core/output/WorksheetExport.h"
#include "gui/common/HelpPage.h"
#include "gui/common/MainWindowState.h"
#include "gui/common/MessageService.h"
#include "gui/common/ShellOpen.h"
#include "gui/output/OutputLocation.h"
#include "gui/output/SheetChoicesBox.h"
#include "pages/PdfWriter.h"
#include "pages/SheetComposer.h"
#include "pages/SheetDocument.h"
#include "platform/ProgramLocation.h"

namespace pellumo::gui {

namespace {

namespace texts {
// The window's texts; those with %1 are filled through arg() with a name, a folder or the writer's
// error text where they are shown.
const QString kTitle = QStringLiteral("Pellumo数学出题助手 - 保存");
const QString kFileNameLabel = QStringLiteral("文 件 名");
const QString kTypeLabel = QStringLiteral("保存类型");
const QStringList kTypes = {QStringLiteral("Word文档(*.DOC）"), QStringLiteral("TXT文件(*.TXT)"),
                            QStringLiteral("RTF文件(*.RTF)"), QStringLiteral("PDF文件(*.PDF）")};
const QString kNewFolder = QStringLiteral("新建文件夹");
const QString kDeleteFolder = QStringLiteral("删除文件夹");
const QString kCancel = QStringLiteral("取消");
const QString kSave = QStringLiteral("保存");
const QString kSaveAndOpen = QStringLiteral("保存并打开");

const QString kTitleHint = QStringLiteral("提示...");
const QString kTitleQuestion = QStringLiteral("重要提示...");
const QString kTitleError = QStringLiteral("一般错误");
const QString kNothingToSave = QStringLiteral("没有需要保存的内容");
const QString kNoFileName = QStringLiteral("还没有输入文件名");
const QString kKeySaveFailed = QStringLiteral("试卷已保存，但答案文件保存失败。\n%1");
const QString kBadFileName = QStringLiteral("文件名不能包含下列字符：\\ / : * ? \" < > |");
const QString kReservedFileName = QStringLiteral("“%1”是系统保留的名称，不能用作文件名。");
const QString kFolderMissing = QStringLiteral("要保存到的文件夹“%1”不存在，请重新选择文件夹。");
const QString kSaveFailed = QStringLiteral("保存失败，原来的文件没有改动。\n%1");
const QString kDeleteQuestion = QStringLiteral("是否删除 “%1” 这个文件夹及文件夹里所有的文件和子文件夹？");
const QString kDeleteFailed = QStringLiteral("无法把文件夹“%1”移到回收站。");
const QString kNewFolderFailed = QStringLiteral("无法在文件夹“%1”里新建文件夹。");
} // namespace texts

// Indexes into texts::kTypes: entry 2 is RTF, which the window opens with, and entry 3 is PDF, the
// only type that offers answer boxes.
constexpr int kRtfEntry = 2;
constexpr int kPdfEntry = 3;
// Time between a successful save and finish(), so the status line can be read before the window
// closes.
constexpr int kCloseDelayMs = 500;

// Why the typed name cannot name a file, or an empty text. Names are refused that a file system
// of a teacher's machine (Windows, a USB stick) would refuse or turn into a device or a path.
QString fileNameProblem(const QString& name) {
    // Any character below 0x20 (a control character) or any of these nine refuses the name, e.g.
    // "a:b" or "x?y" yields kBadFileName.
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || forbidden.contains(c))
            return texts::kBadFileName;
    }
    static const QStringList reserved = {
        QStringLiteral("CON"),  QStringLiteral("PRN"),  QStringLiteral("AUX"),  QStringLiteral("NUL"),
        QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4"),
        QStringLiteral("COM5"), QStringLiteral("COM6"), QStringLiteral("COM7"), QStringLiteral("COM8"),
        QStringLiteral("COM9"), QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
        QStringLiteral("LPT4"), QStringLiteral("LPT5"), QStringLiteral("LPT6"), QStringLiteral("LPT7"),
        QStringLiteral("LPT8"), QStringLiteral("LPT9")};
    // The whole trimmed name is compared without regard to case, so "nul", " Com1 " and "LPT9" are
    // refused, but "console" is not.
    if (reserved.contains(name.trimmed(), Qt::CaseInsensitive))
        return texts::kReservedFileName.arg(name.trimmed());
    return {};
}

} // namespace

SaveWindow::SaveWindow(Params params, QWidget* parent) : QDialog(parent), m_params(std::move(params)) {
    setObjectName(QStringLiteral("saveWindow"));
    setWindowTitle(texts::kTitle);
    installHelpKey(this, HelpPage::SaveWindow);
    setModal(true);
    // Taller than the original 496 pixels: the sheet choices sit above the buttons.
    setFixedSize(430, 600);

    // The controls must exist before setCurrentFolder, which uses the drive list, the folder
    // model, the tree and the path label.
    buildControls();

    // Opening: the default folder (created when missing), the name from the clock, the focus in
    // the name box.
    setCurrentFolder(defaultOutputFolder(m_params.programFolder));
    // Named from the current time, e.g. 10:30:45 gives "103045".
    m_fileName->setText(defaultFileName(QTime::currentTime()));
    m_fileName->setFocus();

    // performSave starts this single-shot timer only after the main file is written; its timeout
    // runs finish().
    m_closeTimer = new QTimer(this);
    m_closeTimer->setObjectName(QStringLiteral("closeTimer"));
    m_closeTimer->setSingleShot(true);
    m_closeTimer->setInterval(kCloseDelayMs);
    connect(m_closeTimer, &QTimer::timeout, this, &SaveWindow::finish);
    scrollWhenScreenIsSmall(this);
}

SaveWindow::~SaveWindow() = default;

void SaveWindow::buildControls() {
    buildFolderPane();
    buildFileChoices();
    buildButtons();
}

// The drive list, the folder tree with its menu, and the full path of the chosen folder.
void SaveWindow::buildFolderPane() {
    m_drives = new QComboBox(this);
    m_drives->setObjectName(QStringLiteral("driveList"));
    m_drives->setGeometry(10, 10, 410, 26);
    fillDrives();
    // Each drive entry carries its root path as item data, so picking a drive jumps the current
    // folder to that root.
    connect(m_drives, &QComboBox::activated, this,
            [this](int index) { setCurrentFolder(m_drives->itemData(index).toString()); });

    m_folderModel = new QFileSystemModel(this);
    // Only folders are listed, without "." and "..", plus the drive roots. The model is read-only,
    // so folder creation and deletion go through newFolder and deleteFolder instead.
    m_folderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_folderModel->setReadOnly(true);
    m_folderModel->setRootPath(QDir::rootPath());
    m_folders = new QTreeView(this);
    m_folders->setObjectName(QStringLiteral("folderTree"));
    m_folders->setGeometry(10, 42, 410, 276);
    m_folders->setModel(m_folderModel);
    // Only the name column (0) stays visible; size, type and date columns are hidden.
    for (int column = 1; column < m_folderModel->columnCount(); ++column)
        m_folders->hideColumn(column);
    m_folders->header()->hide();
    m_folders->setContextMenuPolicy(Qt::CustomContextMenu);
    // Every move of the tree's current item, by the user or by revealCurrentFolder, rewrites
    // m_currentFolder; invalid indices leave it unchanged.
    connect(m_folders->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                if (index.isValid()) {
                    m_currentFolder = m_folderModel->filePath(index);
                    showCurrentFolder();
                }
            });
    // The model reads folders in the background: once the folders on the way to the current
    // one are read, open the tree down to it.
    connect(m_folderModel, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) {
        // The slash keeps a sibling with a longer name from matching. With the current folder
        // "C:/a/bc", loading "C:/a/b" does not match "C:/a/b/", while loading "C:/a" matches
        // "C:/a/". A root such as "C:/" already ends in a slash and is used as it is.
        if (m_currentFolder == path ||
            m_currentFolder.startsWith(path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/')))
            revealCurrentFolder();
    });

    // Where the file goes, in full.
    m_folderPath = new QLabel(this);
    m_folderPath->setObjectName(QStringLiteral("folderPathLabel"));
    m_folderPath->setGeometry(10, 322, 410, 24);
    // Plain text, so a folder name that looks like markup is shown literally.
    m_folderPath->setTextFormat(Qt::PlainText);

    m_folderMenu = new QMenu(this);
    m_folderMenu->setObjectName(QStringLiteral("folderMenu"));
    QAction* newFolderAction = m_folderMenu->addAction(texts::kNewFolder);
    newFolderAction->setObjectName(QStringLiteral("newFolderAction"));
    QAction* deleteFolderAction = m_folderMenu->addAction(texts::kDeleteFolder);
    deleteFolderAction->setObjectName(QStringLiteral("deleteFolderAction"));
    connect(newFolderAction, &QAction::triggered, this, &SaveWindow::newFolder);
    connect(deleteFolderAction, &QAction::triggered, this, &SaveWindow::deleteFolder);
    connect(m_folders, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The folder under the mouse becomes the current one, as a right click selects it.
        const QModelIndex index = m_folders->indexAt(pos);
        if (index.isValid())
            m_folders->setCurrentIndex(index);
        // The menu opens even over empty space; both actions then act on whatever folder is
        // current.
        m_folderMenu->popup(m_folders->viewport()->mapToGlobal(pos));
    });
}

// The file's name and type, and the sheet choices.
void SaveWindow::buildFileChoices() {
    auto* nameLabel = new QLabel(texts::kFileNameLabel, this);
    nameLabel->setObjectName(QStringLiteral("fileNameLabel"));
    nameLabel->setGeometry(10, 352, 62, 26);
    m_fileName = new QLineEdit(this);
    m_fileName->setObjectName(QStringLiteral("fileNameEdit"));
    m_fileName->setGeometry(78, 352, 342, 26);

    auto* typeLabel = new QLabel(texts::kTypeLabel, this);
    typeLabel->setObjectName(QStringLiteral("fileTypeLabel"));
    typeLabel->setGeometry(10, 386, 62, 26);
    m_types = new QComboBox(this);
    m_types->setObjectName(QStringLiteral("fileTypeList"));
    m_types->setGeometry(78, 386, 342, 26);
    m_types->addItems(texts::kTypes);
    m_types->setCurrentIndex(kRtfEntry);

    m_sheetChoices = new SheetChoicesBox(true, this);
    m_sheetChoices->setGeometry(10, 418, 410, 96);
    m_sheetChoices->setChoices(m_params.choices, m_params.sheet.defaultTitle);
    // Without items there is nothing to compose, so the choices are greyed out.
    m_sheetChoices->setEnabled(!m_params.sheet.items.empty());
    // "答题卡" is for pages only (PDF).
    const auto offerAnswerBoxes = [this](int type) { m_sheetChoices->setAnswerBoxesOffered(type == kPdfEntry); };
    connect(m_types, &QComboBox::currentIndexChanged, this, offerAnswerBoxes);
    offerAnswerBoxes(m_types->currentIndex());
}

// The buttons along the bottom and the status line under them.
void SaveWindow::buildButtons() {
    // autoDefault is off on every button so that only the Save button, made default below, answers
    // the Enter key.
    auto makeButton = [this](const QString& text, const QString& name, int x, int width) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        button->setGeometry(x, 524, width, 32);
        button->setAutoDefault(false);
        return button;
    };
    QPushButton* newFolderButton = makeButton(texts::kNewFolder, QStringLiteral("newFolderButton"), 10, 96);
    QPushButton* cancelButton = makeButton(texts::kCancel, QStringLiteral("cancelButton"), 114, 92);
    QPushButton* saveButton = makeButton(texts::kSave, QStringLiteral("saveButton"), 214, 92);
    QPushButton* saveOpenButton =
        makeButton(texts::kSaveAndOpen, QStringLiteral("saveAndOpenButton"), 314, 106);
    saveButton->setDefault(true);
    connect(newFolderButton, &QPushButton::clicked, this, &SaveWindow::newFolder);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(saveButton, &QPushButton::clicked, this, &SaveWindow::save);
    connect(saveOpenButton, &QPushButton::clicked, this, &SaveWindow::saveAndOpen);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("saveStatusLabel"));
    m_status->setGeometry(10, 566, 410, 24);
    m_status->setTextFormat(Qt::PlainText);
}

void SaveWindow::fillDrives() {
    // The mounted volumes stand for the drives of the machine.
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || roots.contains(volume.rootPath()))
            continue;
        roots.append(volume.rootPath());
    }
    roots.sort();
    for (const QString& root : roots) {
        const QString name = QStorageInfo(root).name();
        m_drives->addItem(name.isEmpty()
                              ? QDir::toNativeSeparators(root)
                              : QStringLiteral("%1 [%2]").arg(QDir::toNativeSeparators(root), name),
                          root);
    }
}

QString SaveWindow::defaultFileName(const QTime& time) {
    // The parts are not zero-padded, so 9:05:07 gives "957", not "090507".
    return QString::number(time.hour()) + QString::number(time.minute()) + QString::number(time.second());
}

void SaveWindow::setCurrentFolder(const QString& folder) {
    // A relative path resolves against the working directory, and cleanPath removes "." and ".."
    // parts and doubled separators.
    m_currentFolder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    revealCurrentFolder();
    // setCurrentIndex reports the model's spelling of the path; keep ours.
    m_currentFolder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    showCurrentFolder();
    // The drive list follows the folder's volume root; when that root is not among the entries,
    // the selection stays as it was.
    const QString root = QStorageInfo(m_currentFolder).rootPath();
    const int drive = m_drives->findData(root);
    if (drive >= 0)
        m_drives->setCurrentIndex(drive);
}

void SaveWindow::revealCurrentFolder() {
    // The index is invalid while the model has not yet read the folders on the way, or when the
    // folder does not exist. The directoryLoaded handler then calls this again as folders arrive.
    const QModelIndex index = m_folderModel->index(m_currentFolder);
    if (!index.isValid())
        return;
    // Every ancestor is expanded, from the nearest parent up to the drive, so the folder is
    // visible before it is selected.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        m_folders->expand(parent);
    m_folders->setCurrentIndex(index);
    m_folders->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void SaveWindow::showCurrentFolder() {
    const QString native = QDir::toNativeSeparators(m_currentFolder);
    // A long path is shortened in the middle to fit the label's width; the tooltip keeps the full
    // native path.
    m_folderPath->setText(
        m_folderPath->fontMetrics().elidedText(native, Qt::ElideMiddle, m_folderPath->width()));
    m_folderPath->setToolTip(native);
}

void SaveWindow::saveCommand(QWidget* owner, MainWindowState& state) {
    const core::ProgramState& program = state.programState();
    // A worksheet that is empty or only whitespace gets a hint instead of the window.
    if (QString::fromStdString(program.worksheet.text()).trimmed().isEmpty()) {
        MessageService::information(owner, texts::kTitleHint, texts::kNothingToSave);
        return;
    }
    SaveWindow window({program.worksheet.text(), program.outputFont, state.currentFormulaKind(),
                       state.programFolder(), state.sheetRecord(), state.sheetChoices()},
                      owner);
    window.exec();
    // The choices are copied back whether the window was saved or cancelled.
    state.sheetChoices() = window.sheetChoices();
}

SheetChoices SaveWindow::sheetChoices() const {
    return m_sheetChoices->choices();
}

core::SheetOptions SaveWindow::sheetOptions() const {
    // A sheet without items gets default-constructed options.
    if (m_params.sheet.items.empty())
        return {};
    core::SheetOptions options = sheetChoices().options(m_params.sheet.defaultTitle, m_params.sheet.code);
    // A file that asks for nothing is the worksheet's own bytes, without a code either.
    if (!options.composed() && m_types->currentIndex() != kPdfEntry)
        options.code.clear();
    return options;
}

void SaveWindow::save() {
    performSave(false);
}

void SaveWindow::saveAndOpen() {
    performSave(true);
}

bool SaveWindow::targetAccepted(const QString& name) {
    // The checks run in this order: a blank name, then forbidden characters and reserved names,
    // then a missing folder. Only the first failure is reported.
    if (name.trimmed().isEmpty()) {
        MessageService::information(this, texts::kTitleHint, texts::kNoFileName);
        return false;
    }
    if (const QString problem = fileNameProblem(name); !problem.isEmpty()) {
        MessageService::information(this, texts::kTitleHint, problem);
        return false;
    }
    if (!QFileInfo(m_currentFolder).isDir()) {
        MessageService::error(this, texts::kTitleError, texts::kFolderMissing.arg(m_currentFolder));
        return false;
    }
    return true;
}

void SaveWindow::performSave(bool openAfterSave) {
    m_status->clear();
    const QString name = m_fileName->text();
    if (!targetAccepted(name))
        return;

    // The selected entry's index, bounded to 0..3, is taken as the export type.
    const auto type = static_cast<core::ExportType>(qBound(0, m_types->currentIndex(), 3));
    // The name exactly as typed, spaces included.
    const QString path =
        QDir(m_currentFolder).filePath(name + QString::fromUtf8(core::extensionOf(type).data()));
    const core::SheetOptions options = sheetOptions();
    const core::SheetFile sheet{m_params.worksheet,     m_params.sheet.items, options,
                                m_params.sheet.perRow,  m_params.formulaKind, m_params.font,
                                m_params.sheet.sections};
    // PDF pages in the output font on A4 with the print window's default margins.
    const SheetPageSetup setup{a4PageLayout(kDefaultMargins, QPageLayout::Portrait),
                               QString::fromStdString(m_params.font.name), m_params.font.size,
                               m_params.sheet.perRow, m_params.sheet.sections};
    // One writer serves both the worksheet and the answer file (keyOnly). It sets the caller's
    // notice from the document, and when the document's bytes report an error it returns that
    // error without writing anything.
    const auto write = [&](const QString& target, bool keyOnly, QString& notice) -> core::WriteOutcome {
        const SheetDocument document = sheetDocument(type, sheet, setup, keyOnly);
        notice = document.notice;
        if (!document.bytes.ok())
            return {false, document.bytes.error};
        return core::writeFileAtomically(toPath(target), document.bytes.bytes);
    };
    QString notice;
    const core::WriteOutcome outcome = write(path, false, notice);
    // When the main file fails, no answer file is attempted, the timer does not start and the
    // window stays open.
    if (!outcome.ok) {
        MessageService::error(this, texts::kTitleError,
                              texts::kSaveFailed.arg(QString::fromStdString(outcome.error)));
        return;
    }
    // Cleared on every save so that a key path from an earlier save in this window does not stay
    // recorded.
    m_savedKeyPath.clear();
    // The answer file is written only when the answer mode is File and there are items; its path
    // is derived from the main file's path by core::answerFilePath. A failure here is reported,
    // but the main save stands and the window still closes.
    if (options.answers == core::AnswerMode::File && !m_params.sheet.items.empty()) {
        const QString keyPath = QString::fromStdU16String(core::answerFilePath(toPath(path)).u16string());
        QString keyNotice;
        const core::WriteOutcome key = write(keyPath, true, keyNotice);
        if (!key.ok) {
            MessageService::error(this, texts::kTitleError,
                                  texts::kKeySaveFailed.arg(QString::fromStdString(key.error)));
        } else {
            m_savedKeyPath = keyPath;
        }
    }
    m_savedFilePath = path;
    m_openAfterSave = openAfterSave;
    const QString done = QString::fromUtf8(core::completionText(type).data());
    // The composer's notice, when there is one, is added in full-width brackets after the
    // completion text.
    m_status->setText(notice.isEmpty() ? done : done + QStringLiteral("（") + notice + QStringLiteral("）"));
    m_closeTimer->start();
}

void SaveWindow::finish() {
    // Only the main file is opened; any answer file is left as it is.
    if (m_openAfterSave)
        openWithShell(parentWidget(), m_savedFilePath, {}, 0);
    accept();
}

void SaveWindow::newFolder() {
    const QDir folder(m_currentFolder);
    QString candidate = folder.filePath(texts::kNewFolder);
    // Numbers are tried from 1 upward until a free name turns up, e.g. "新建文件夹" then "新建文件夹 (1)"
    // then "新建文件夹 (2)".
    for (int n = 1; QFileInfo::exists(candidate); ++n)
        candidate = folder.filePath(QStringLiteral("%1 (%2)").arg(texts::kNewFolder).arg(n));
    if (!QDir().mkdir(candidate)) {
        MessageService::error(this, texts::kTitleError, texts::kNewFolderFailed.arg(m_currentFolder));
        return;
    }
    // The new folder becomes current, and the tree opens to it once the model has read it.
    setCurrentFolder(candidate);
}

void SaveWindow::deleteFolder() {
    // The folder is captured before the question so the message, the trash move and the parent all
    // refer to the same path.
    const QString folder = m_currentFolder;
    if (!MessageService::question(this, texts::kTitleQuestion,
                                  texts::kDeleteQuestion.arg(QDir::toNativeSeparators(folder))))
        return;
    const QFileInfo info(folder);
    const QString parent = info.dir().absolutePath();
    // A drive root is never moved; any other folder goes to the trash rather than being removed
    // outright. On success the parent becomes current.
    if (info.isRoot() || !QFile::moveToTrash(folder)) {
        MessageService::error(this, texts::kTitleError,
                              texts::kDeleteFailed.arg(QDir::toNativeSeparators(folder)));
        return;
    }
    setCurrentFolder(parent);
}

} // namespace pellumo::gui
