/*
 * Drives the dialog that generates a class set of distinct worksheets, either an A/B pair or one
 * per pupil, and saves it as PDF or Word or hands it to the print window. Each save or print
 * builds a fresh set from a new seed through makeSet, which picks a plan-based or recipe-based
 * variant maker, reports progress in the status line while events are pumped, and keeps the last
 * good set. The booklet and answer-box checks override the caller's sheet choices whenever pages
 * are made.
 */
#include "gui/output/ClassSetWindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <filesystem>

#include "core/sheet/SheetCode.h"
#include "gui/common/HelpPage.h"
#include "gui/common/MessageService.h"
#include "gui/output/OutputLocation.h"
#include "gui/output/PrintWindow.h"
#include "pages/PdfWriter.h"
#include "pages/SheetBook.h"
#include "pages/SheetDocument.h"

namespace pellumo::gui {

namespace {

namespace texts {
const QString kTitle = QStringLiteral("Pellumo数学出题助手 - 生成多份");
const QString kCopiesGroup = QStringLiteral("份数");
const QString kAbPair = QStringLiteral("A/B卷（两份）");
const QString kPerPupil = QStringLiteral("每人一份，共");
const QString kCopiesUnit = QStringLiteral("份");
const QString kBooklet = QStringLiteral("附答案册（每份的答案按顺序排在最后）");
const QString kAnswerBoxes = QStringLiteral("答题卡（每道题印答题格和二维码，扫描后可批改）");
const QString kHint = QStringLiteral("每份的题目各不相同，页脚印有各自的编号；\n"
                                     "用“操作”菜单的“按编号重出”可以重出其中任何一份。");
const QString kSavePdf = QStringLiteral("保存为PDF...");
const QString kSaveWord = QStringLiteral("保存为Word...");
const QString kPrint = QStringLiteral("打印...");
const QString kClose = QStringLiteral("关闭");
const QString kProgress = QStringLiteral("正在生成第%1份（共%2份）...");
const QString kSaved = QStringLiteral("已保存%1份，共%2页：%3");
const QString kSavedWord = QStringLiteral("已保存%1份：%2");
const QString kReady = QStringLiteral("已生成%1份");
const QString kWriting = QStringLiteral("已生成%1份，正在保存%2...");
const QString kPdfFile = QStringLiteral("PDF文件");
const QString kWordFile = QStringLiteral("Word文档");
const QString kCaption = QStringLiteral("保存多份试卷为%1");
const QString kProposedName = QStringLiteral("%1（%2份）%3");
const QString kTitleHint = QStringLiteral("提示...");
const QString kTitleError = QStringLiteral("一般错误");
const QString kSaveFailed = QStringLiteral("保存%1失败。\n%2");
} // namespace texts

// Pre-filled in the per-pupil spin box; setRange has already bounded it, so a value outside core's
// copy limits would be clamped.
constexpr int kDefaultCopies = 30;

// A status with what the set's runs said when they ran short of distinct exercises.
QString withNotice(const QString& status, const core::ClassSet& set) {
    if (set.notice.empty())
        return status;
    return status + QStringLiteral("（") + QString::fromStdString(set.notice) + QStringLiteral("）");
}

} // namespace

ClassSetWindow::ClassSetWindow(Params params, QWidget* parent)
    : QDialog(parent), m_params(std::move(params)) {
    setObjectName(QStringLiteral("classSetWindow"));
    setWindowTitle(texts::kTitle);
    installHelpKey(this, HelpPage::ClassSet);

    QGroupBox* copiesGroup = buildCopiesGroup();
    m_booklet = new QCheckBox(texts::kBooklet, this);
    m_booklet->setObjectName(QStringLiteral("bookletCheck"));
    // The booklet starts checked whatever the caller chose, while the answer boxes start from the
    // caller's choices.
    m_booklet->setChecked(true);
    m_answerBoxes = new QCheckBox(texts::kAnswerBoxes, this);
    m_answerBoxes->setObjectName(QStringLiteral("answerBoxesCheck"));
    m_answerBoxes->setChecked(m_params.choices.answerBoxes);
    auto* hint = new QLabel(texts::kHint, this);
    hint->setObjectName(QStringLiteral("classSetHintLabel"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("classSetStatusLabel"));
    // Plain text, so a notice from core or a file path shown here is never read as markup.
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);

    QHBoxLayout* buttons = buildButtons();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(copiesGroup);
    layout->addWidget(m_booklet);
    layout->addWidget(m_answerBoxes);
    layout->addWidget(hint);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    setMinimumWidth(420);
}

// "A/B卷" or one sheet a pupil, with the number of copies.
QGroupBox* ClassSetWindow::buildCopiesGroup() {
    auto* copiesGroup = new QGroupBox(texts::kCopiesGroup, this);
    copiesGroup->setObjectName(QStringLiteral("copiesGroup"));
    m_abPair = new QRadioButton(texts::kAbPair, copiesGroup);
    m_abPair->setObjectName(QStringLiteral("abPairRadio"));
    m_perPupil = new QRadioButton(texts::kPerPupil, copiesGroup);
    m_perPupil->setObjectName(QStringLiteral("perPupilRadio"));
    m_perPupil->setChecked(true);
    m_copies = new QSpinBox(copiesGroup);
    m_copies->setObjectName(QStringLiteral("copiesSpin"));
    m_copies->setRange(core::kFewestCopies, core::kMostCopies);
    m_copies->setValue(kDefaultCopies);
    auto* perPupilRow = new QHBoxLayout;
    perPupilRow->addWidget(m_perPupil);
    perPupilRow->addWidget(m_copies);
    auto* unit = new QLabel(texts::kCopiesUnit, copiesGroup);
    unit->setObjectName(QStringLiteral("copiesUnitLabel"));
    perPupilRow->addWidget(unit);
    perPupilRow->addStretch();
    auto* copiesLayout = new QVBoxLayout(copiesGroup);
    copiesLayout->addWidget(m_abPair);
    copiesLayout->addLayout(perPupilRow);
    // The count follows the per-pupil radio: A/B always means two copies, so the spin box is
    // disabled then.
    connect(m_perPupil, &QRadioButton::toggled, m_copies, &QSpinBox::setEnabled);
    return copiesGroup;
}

// "保存为PDF...", "保存为Word...", "打印..." and "关闭", to the right.
QHBoxLayout* ClassSetWindow::buildButtons() {
    m_saveButton = new QPushButton(texts::kSavePdf, this);
    m_saveButton->setObjectName(QStringLiteral("savePdfButton"));
    m_saveWordButton = new QPushButton(texts::kSaveWord, this);
    m_saveWordButton->setObjectName(QStringLiteral("saveWordButton"));
    m_printButton = new QPushButton(texts::kPrint, this);
    m_printButton->setObjectName(QStringLiteral("printButton"));
    m_closeButton = new QPushButton(texts::kClose, this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    // None becomes the dialog's default button, so Enter does not trigger a save or print and a
    // long generation.
    for (QPushButton* button : {m_saveButton, m_saveWordButton, m_printButton, m_closeButton})
        button->setAutoDefault(false);
    connect(m_saveButton, &QPushButton::clicked, this, &ClassSetWindow::savePdf);
    connect(m_saveWordButton, &QPushButton::clicked, this, &ClassSetWindow::saveWord);
    connect(m_printButton, &QPushButton::clicked, this, &ClassSetWindow::print);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_saveWordButton);
    buttons->addWidget(m_printButton);
    buttons->addWidget(m_closeButton);
    return buttons;
}

ClassSetWindow::~ClassSetWindow() = default;

// Sets only copies and naming; makeSet adds the seed. A/B fixes two copies with AB naming,
// otherwise the spin box value with numbered naming.
core::ClassSetRequest ClassSetWindow::request() const {
    core::ClassSetRequest request;
    if (m_abPair->isChecked()) {
        request.copies = 2;
        request.naming = core::VariantNaming::AB;
    } else {
        request.copies = m_copies->value();
        request.naming = core::VariantNaming::Numbered;
    }
    return request;
}

bool ClassSetWindow::bookletChosen() const {
    return m_booklet->isChecked();
}

core::SheetOptions ClassSetWindow::pageOptions() const {
    SheetChoices choices = m_params.choices;
    // Answers go on trailing pages only when the booklet is checked, otherwise they are left out.
    choices.answers = bookletChosen() ? core::AnswerMode::Pages : core::AnswerMode::None;
    choices.answerBoxes = m_answerBoxes->isChecked();
    return choices.options(m_params.defaultTitle, {});
}

void ClassSetWindow::setBusy(bool busy) {
    // Close is disabled too, so the dialog cannot be dismissed through it while a set is made or
    // written.
    for (QPushButton* button : {m_saveButton, m_saveWordButton, m_printButton, m_closeButton})
        button->setEnabled(!busy);
}

std::shared_ptr<const core::ClassSet> ClassSetWindow::makeSet() {
    core::ClassSetRequest request = this->request();
    // A new seed each time, so two saves in a row produce two different sets; m_lastSet holds only
    // the latest.
    request.seed = core::newSheetSeed();
    setBusy(true);
    const auto progress = [this](int made, int copies) {
        // made counts finished copies, so the line names the one in progress, capped at the total:
        // made 0 of 30 shows 1, made 30 still shows 30.
        m_status->setText(texts::kProgress.arg(made + 1 > copies ? copies : made + 1).arg(copies));
        // Repaint the progress without taking clicks in the middle of the set.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // Shown before the first copy so the status is not blank while it is being made.
    progress(0, request.copies);
    // With a plan, variants come from the plan, sheet name and bank; otherwise from the current
    // settings and words.
    const core::VariantMaker maker =
        m_params.plan ? core::planVariantMaker(*m_params.plan, m_params.sheetName, m_params.bank)
                      : core::recipeVariantMaker(m_params.settings, m_params.words);
    auto set = std::make_shared<core::ClassSet>(core::makeClassSet(request, maker, progress));
    setBusy(false);
    // A refused set clears the progress line and is reported in a message box; callers stop on the
    // null return and m_lastSet keeps the previous set.
    if (!set->ok()) {
        m_status->clear();
        MessageService::information(this, texts::kTitleHint, QString::fromStdString(set->refusal));
        return nullptr;
    }
    m_lastSet = set;
    m_status->setText(withNotice(texts::kReady.arg(set->variants.size()), *set));
    return set;
}

void ClassSetWindow::savePdf() {
    saveAs(core::ExportType::Pdf);
}

void ClassSetWindow::saveWord() {
    saveAs(core::ExportType::Word);
}

void ClassSetWindow::saveAs(core::ExportType type) {
    const QString kind = type == core::ExportType::Word ? texts::kWordFile : texts::kPdfFile;
    const core::ClassSetRequest asked = request();
    const QString proposed = texts::kProposedName.arg(QString::fromStdString(m_params.defaultTitle))
                                 .arg(asked.copies)
                                 .arg(QString::fromUtf8(core::extensionOf(type).data()));
    // The path is asked before anything is generated, so cancelling costs no generation; the
    // proposed name carries the title, the copies asked and the type's extension.
    const QString path = askSavePath(this, texts::kCaption.arg(kind), m_params.programFolder, proposed, type);
    if (path.isEmpty())
        return;

    const auto set = makeSet();
    if (!set)
        return;
    // Pages as the save window makes them: A4 with the print window's default margins, in the
    // output font.
    const SheetPageSetup setup{a4PageLayout(kDefaultMargins, QPageLayout::Portrait),
                               QString::fromStdString(m_params.outputFont.name), m_params.outputFont.size,
                               m_params.settings.exercisesPerRow};
    // The status is set and events pumped before the document is built, so the message is on
    // screen while it runs.
    m_status->setText(texts::kWriting.arg(set->variants.size()).arg(kind));
    setBusy(true);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const SheetDocument document = classSetDocument(type, *set, pageOptions(), setup);
    // Starts as a failure carrying the document's error; only a document that was built is
    // written, atomically, replacing that outcome.
    core::WriteOutcome outcome{false, document.bytes.error};
    if (document.bytes.ok())
        outcome =
            core::writeFileAtomically(std::filesystem::path(path.toStdU16String()), document.bytes.bytes);
    setBusy(false);
    if (!outcome.ok) {
        MessageService::error(this, texts::kTitleError,
                              texts::kSaveFailed.arg(kind, QString::fromStdString(outcome.error)));
        return;
    }
    // Remembered only after the write succeeded.
    m_savedFilePath = path;
    const QString where = QDir::toNativeSeparators(path);
    // Word saves report no page count; PDF saves add the document's page count.
    const QString saved = type == core::ExportType::Word
                              ? texts::kSavedWord.arg(set->variants.size()).arg(where)
                              : texts::kSaved.arg(set->variants.size()).arg(document.pages).arg(where);
    m_status->setText(withNotice(saved, *set));
}

void ClassSetWindow::print() {
    const auto set = makeSet();
    if (!set)
        return;
    // The first variant stands for the sheet in the print window; the whole set goes along in
    // params.classSet.
    const core::ClassSetVariant& first = set->variants.front();
    SheetChoices choices = m_params.choices;
    // The same overrides as pageOptions, applied to the choices the print window receives.
    choices.answers = bookletChosen() ? core::AnswerMode::Pages : core::AnswerMode::None;
    choices.answerBoxes = m_answerBoxes->isChecked();
    PrintWindow::Params params;
    params.worksheet = first.sheet.worksheet;
    params.outputFont = m_params.outputFont;
    params.programFolder = m_params.programFolder;
    params.sheet = {first.sheet.items, m_params.defaultTitle, first.sheet.code,
                    m_params.settings.exercisesPerRow, first.sheet.sections};
    params.choices = choices;
    params.remembered = m_params.remembered;
    params.classSet = set;
    // Modal: print() returns only after the print window closes.
    PrintWindow window(std::move(params), this);
    window.exec();
}

} // namespace pellumo::gui
