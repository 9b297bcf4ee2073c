/*
 * A modal print dialog that gathers margins in tenths of a millimetre, a font and named size, an
 * orientation, a copy count and the sheet choices, then prints, previews or saves as PDF. When the
 * sheet record has items, output goes through a SheetBook (one composed sheet, or all of a class
 * set's variants); with no items the plain worksheet text is painted instead. m_pageMargins is the
 * shared state: readMargins loads it from the four boxes before each preview, print or save, and
 * writeMargins shows it again. Closing by any route stores margins, orientation, font and size
 * through remember, and restoreRemembered brings them back next time.
 */
#include "gui/output/PrintWindow.h"

#include "core/render/FontSizes.h"
#include "core/render/OutputFont.h"
#include "core/settings/SettingsTables.h"
#include "gui/common/ScreenFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTime>
#include <QToolButton>

#include <filesystem>

#include "gui/common/HelpPage.h"
#include "gui/common/MainWindowState.h"
#include "gui/common/MessageService.h"
#include "gui/output/MarginSpinBox.h"
#include "gui/output/OutputLocation.h"
#include "gui/output/PreviewCanvas.h"
#include "gui/output/SheetChoicesBox.h"
#include "pages/PdfWriter.h"
#include "pages/SheetBook.h"
#include "pages/SheetComposer.h"
#include "platform/RememberedSettings.h"

namespace pellumo::gui {

namespace {

namespace texts {
const QString kTitle = QStringLiteral("Pellumo数学出题助手 - 打印");
const QString kMarginsGroup = QStringLiteral("页边距");
const QString kMarginNames[4] = {QStringLiteral("上"), QStringLiteral("下"), QStringLiteral("左"),
                                 QStringLiteral("右")};
// The boxes hold tenths of a millimetre (254 is 25.4 mm); the unit label says so.
const QString kMarginUnit = QStringLiteral("0.1毫米");
const QString kFontLabel = QStringLiteral("字体");
const QString kSizeLabel = QStringLiteral("字号");
// Built in the core's order of named sizes, so an index in the size list is the same index
// printSizeAt passes to namedFontSizePoints.
const QStringList kSizes = [] {
    QStringList names;
    for (const auto& size : core::kNamedFontSizes)
        names.append(QString::fromUtf8(size.name.data(), qsizetype(size.name.size())));
    return names;
}();
const QString kOrientationGroup = QStringLiteral("纸张方向");
const QString kPortrait = QStringLiteral("纵向");
const QString kLandscape = QStringLiteral("横向");
const QString kCopiesLabel = QStringLiteral("打印页数");
const QString kAutoPreview = QStringLiteral("自动更新预览");
const QString kPrint = QStringLiteral("打印");
const QString kPreview = QStringLiteral("预览");
// The font fillFontList selects or inserts, and printFont's name when the list's text is empty.
const QString kDefaultFont =
    QString::fromUtf8(core::kDefaultFontName.data(), qsizetype(core::kDefaultFontName.size()));
const QString kJobName = QStringLiteral("Pellumo计算题出题助手打印任务");

const QString kTitleQuestion = QStringLiteral("重要提示...");
const QString kTitleHint = QStringLiteral("提示...");
const QString kTitleError = QStringLiteral("一般错误");
const QString kBadCopies = QStringLiteral("打印页数请填写1到999之间的整数。");
const QString kBadMargins =
    QStringLiteral("页边距不能是负数，左右（或上下）页边距加起来也必须小于纸张的宽度（或高度）。\n"
                   "页边距的单位是0.1毫米，例如254就是25.4毫米。");
const QString kMarginsRefused = QStringLiteral("打印机不接受这样的页边距，请把页边距改大一些或改小一些。");
const QString kPrintFailed = QStringLiteral("无法开始打印，请检查打印机是否可用。");
const QString kNoPrinter =
    QStringLiteral("没有找到可以使用的打印机，所以无法打印。\n\n"
                   "是否把工作表按照现在的设置保存为PDF文件？PDF文件可以拿到其他电脑上打印。");
const QString kPdfCaption = QStringLiteral("保存为PDF文件");
const QString kPdfSaved = QStringLiteral("已保存为PDF文件：\n%1");
const QString kPdfFailed = QStringLiteral("保存PDF文件失败。\n%1");
} // namespace texts

// The object names of the four margin boxes, in the order of texts::kMarginNames.
const QString kMarginBoxNames[4] = {QStringLiteral("topMarginBox"), QStringLiteral("bottomMarginBox"),
                                    QStringLiteral("leftMarginBox"), QStringLiteral("rightMarginBox")};

// pageSetup compares the size list's current index with this entry.
constexpr int kDefaultSizeEntry = 6; // "四号"
// Time between a finished print or PDF save and the window accepting itself.
constexpr int kCloseDelayMs = 500;
// A4 in tenths of a millimetre.
constexpr int kA4Width = 2100;
// checkMargins swaps these two for a landscape page.
constexpr int kA4Height = 2970;

// The picture of a page in its orientation, with a few lines of text on it.
QIcon pageIcon(bool landscape) {
    // The icon is 40 wide in landscape and 40 high in portrait, so the two buttons show the page
    // shape.
    const QSize size = landscape ? QSize(40, 30) : QSize(30, 40);
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(1, 1, -2, -2));
    painter.setPen(QPen(QColor(90, 120, 180), 1));
    // Lines start 6 pixels from the top, 4 pixels apart, and stop 5 pixels above the bottom edge.
    for (int y = 6; y < size.height() - 5; y += 4)
        painter.drawLine(6, y, size.width() - 7, y);
    return QIcon(picture);
}

} // namespace

PrintWindow::PrintWindow(Params params, QWidget* parent) : QDialog(parent), m_params(std::move(params)) {
    setObjectName(QStringLiteral("printWindow"));
    setWindowTitle(texts::kTitle);
    installHelpKey(this, HelpPage::PrintWindow);
    setModal(true);
    // Taller than the original 634 pixels: the sheet choices sit under the buttons.
    setFixedSize(625, 752);

    // Every control must exist before the steps below, which fill the margin boxes, the font list
    // and the canvas.
    buildControls();

    // Started only after a successful print or PDF save; accept goes through done, so the settings
    // are remembered then too.
    m_closeTimer = new QTimer(this);
    m_closeTimer->setObjectName(QStringLiteral("closeTimer"));
    m_closeTimer->setSingleShot(true);
    m_closeTimer->setInterval(kCloseDelayMs);
    connect(m_closeTimer, &QTimer::timeout, this, &QDialog::accept);

    // Opening: the margins from their defaults, the installed fonts, the preview.
    m_pageMargins = kDefaultMargins;
    // Defaults go in first, so a missing or malformed remembered entry leaves these margins in the
    // boxes.
    writeMargins();
    // Must come before restoreRemembered, whose findText looks for the remembered font in this
    // list.
    fillFontList();
    restoreRemembered();
    drawPreview();
    // Connected only after the opening values are set, so restoring the font, size and choices
    // does not redraw once per change; drawPreview above has already drawn once.
    connect(m_fonts, &QComboBox::currentIndexChanged, this, &PrintWindow::drawPreview);
    connect(m_sizes, &QComboBox::currentIndexChanged, this, &PrintWindow::drawPreview);
    connect(m_sheetChoices, &SheetChoicesBox::changed, this, &PrintWindow::drawPreview);
    scrollWhenScreenIsSmall(this);
}

PrintWindow::~PrintWindow() = default;

void PrintWindow::buildControls() {
    buildPageControls();
    buildJobControls();
    buildPreviewAndChoices();
}

// The margins, the font and its size, and the orientation of the page.
void PrintWindow::buildPageControls() {
    auto* margins = new QGroupBox(texts::kMarginsGroup, this);
    margins->setObjectName(QStringLiteral("marginsGroup"));
    margins->setGeometry(10, 10, 180, 156);
    // Box i edits m_pageMargins[i] in the order top, bottom, left, right, the order checkMargins
    // and drawPreview unpack.
    for (int i = 0; i < 4; ++i) {
        const int y = 26 + i * 31;
        auto* name = new QLabel(texts::kMarginNames[i], margins);
        name->setGeometry(12, y, 20, 26);
        auto* box = new MarginSpinBox(margins);
        box->setObjectName(kMarginBoxNames[i]);
        box->setGeometry(34, y, 78, 26);
        auto* unit = new QLabel(texts::kMarginUnit, margins);
        unit->setGeometry(118, y, 58, 26);
        m_marginBoxes[i] = box;
        // The box changes no value itself; onMarginStep adds the step to the number the box shows.
        connect(box, &MarginSpinBox::stepped, this, [this, i](int steps) { onMarginStep(i, steps); });
    }

    auto* fontGroup = new QGroupBox(this);
    fontGroup->setObjectName(QStringLiteral("printFontGroup"));
    fontGroup->setGeometry(10, 174, 180, 84);
    auto* fontLabel = new QLabel(texts::kFontLabel, fontGroup);
    fontLabel->setGeometry(12, 14, 32, 26);
    m_fonts = new QComboBox(fontGroup);
    m_fonts->setObjectName(QStringLiteral("printFontList"));
    m_fonts->setGeometry(46, 14, 124, 26);
    auto* sizeLabel = new QLabel(texts::kSizeLabel, fontGroup);
    sizeLabel->setGeometry(12, 48, 32, 26);
    m_sizes = new QComboBox(fontGroup);
    m_sizes->setObjectName(QStringLiteral("printSizeList"));
    m_sizes->setGeometry(46, 48, 124, 26);
    m_sizes->addItems(texts::kSizes);
    // restoreRemembered may replace this opening index with the remembered one.
    m_sizes->setCurrentIndex(kDefaultSizeEntry);

    auto* orientation = new QGroupBox(texts::kOrientationGroup, this);
    orientation->setObjectName(QStringLiteral("orientationGroup"));
    orientation->setGeometry(10, 266, 180, 110);
    auto makeOrientationButton = [orientation](const QString& text, const QString& name, bool landscape,
                                               int x) {
        auto* button = new QToolButton(orientation);
        button->setObjectName(name);
        button->setText(text);
        button->setIcon(pageIcon(landscape));
        button->setIconSize(QSize(40, 40));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setCheckable(true);
        button->setGeometry(x, 26, 70, 74);
        return button;
    };
    m_portrait = makeOrientationButton(texts::kPortrait, QStringLiteral("portraitButton"), false, 16);
    m_landscapeButton = makeOrientationButton(texts::kLandscape, QStringLiteral("landscapeButton"), true, 94);
    // Portrait is the opening choice; restoreRemembered sets both buttons from the remembered
    // orientation.
    m_portrait->setChecked(true);
    // Both buttons are checkable, so onOrientationClicked sets both states itself rather than
    // trusting the toggle.
    connect(m_portrait, &QToolButton::clicked, this, [this] { onOrientationClicked(false); });
    connect(m_landscapeButton, &QToolButton::clicked, this, [this] { onOrientationClicked(true); });
}

// The number of pages to print, "自动更新预览" and the print and preview buttons.
void PrintWindow::buildJobControls() {
    auto* copiesLabel = new QLabel(texts::kCopiesLabel, this);
    copiesLabel->setObjectName(QStringLiteral("copiesLabel"));
    copiesLabel->setGeometry(20, 388, 70, 26);
    // Kept as free text; print accepts only a whole number from 1 to 999.
    m_copies = new QLineEdit(QStringLiteral("1"), this);
    m_copies->setObjectName(QStringLiteral("copiesEdit"));
    m_copies->setGeometry(96, 388, 94, 26);
    m_copies->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_autoPreview = new QCheckBox(texts::kAutoPreview, this);
    m_autoPreview->setObjectName(QStringLiteral("autoPreviewCheck"));
    m_autoPreview->setGeometry(20, 424, 170, 26);

    auto* printButton = new QPushButton(texts::kPrint, this);
    printButton->setObjectName(QStringLiteral("printButton"));
    printButton->setGeometry(10, 470, 180, 40);
    // Not auto-default, so neither button becomes a default that Enter in a margin or copies box
    // would press.
    printButton->setAutoDefault(false);
    auto* previewButton = new QPushButton(texts::kPreview, this);
    previewButton->setObjectName(QStringLiteral("previewButton"));
    previewButton->setGeometry(10, 520, 180, 40);
    previewButton->setAutoDefault(false);
    connect(printButton, &QPushButton::clicked, this, &PrintWindow::print);
    connect(previewButton, &QPushButton::clicked, this, &PrintWindow::showPrintPreview);
}

// The preview canvas with its notice line, and the sheet choices under everything.
void PrintWindow::buildPreviewAndChoices() {
    m_canvas = new PreviewCanvas(this);
    m_canvas->setObjectName(QStringLiteral("previewCanvas"));
    m_canvas->move(198, 20);

    m_noticeLabel = new QLabel(this);
    m_noticeLabel->setObjectName(QStringLiteral("layoutNoticeLabel"));
    // Shows the SheetBook notice from the last preview; plain text, so the notice is never read as
    // markup.
    m_noticeLabel->setGeometry(198, 618, 420, 22);
    m_noticeLabel->setTextFormat(Qt::PlainText);

    m_sheetChoices = new SheetChoicesBox(false, this);
    m_sheetChoices->setGeometry(10, 642, 608, 100);
    m_sheetChoices->setChoices(m_params.choices);
    m_sheetChoices->setTitleText(QString::fromStdString(m_params.sheet.defaultTitle));
    // Disabled without items: the text-only path uses no title, name line or fill choice.
    m_sheetChoices->setEnabled(!m_params.sheet.items.empty());
}

// printCommand copies these back into the main window's state after the window closes.
SheetChoices PrintWindow::sheetChoices() const {
    return m_sheetChoices->choices();
}

// Uses m_pageMargins as last read, so callers read the boxes first.
SheetPageSetup PrintWindow::pageSetup() const {
    const core::OutputFont font = printFont();
    // 四号, the size the list opens with, may step down to save a page; a size the teacher chose
    // is kept.
    return {a4PageLayout(m_pageMargins, m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait),
            QString::fromStdString(font.name),
            font.size,
            m_params.sheet.perRow,
            m_params.sheet.sections,
            m_sizes->currentIndex() != kDefaultSizeEntry};
}

// An emptied title box falls back to the sheet's default title rather than printing no title.
core::SheetOptions PrintWindow::pageOptions() const {
    const QString title = m_sheetChoices->titleText();
    return sheetChoices().options(
        (title.isEmpty() ? QString::fromStdString(m_params.sheet.defaultTitle) : title).toStdString(),
        m_params.sheet.code);
}

// Null with no items, the same test book() uses, so both agree on when only plain text is painted.
std::unique_ptr<SheetComposer> PrintWindow::composer() const {
    if (m_params.sheet.items.empty())
        return nullptr;
    return std::make_unique<SheetComposer>(m_params.sheet.items, pageOptions(), pageSetup());
}

// A class set yields every variant's pages; otherwise a book holding the one composed sheet. Null
// means callers paint the plain worksheet text.
std::unique_ptr<SheetBook> PrintWindow::book() const {
    if (m_params.sheet.items.empty())
        return nullptr;
    if (m_params.classSet)
        return classSetBook(*m_params.classSet, pageOptions(), pageSetup());
    auto pages = std::make_unique<SheetBook>();
    pages->add(composer());
    return pages;
}

void PrintWindow::fillFontList() {
    const QStringList families = QFontDatabase::families();
    m_fonts->addItems(families);
    // lastIndexOf picks the last entry when the family name appears more than once.
    const auto songTi = families.lastIndexOf(texts::kDefaultFont);
    if (songTi >= 0) {
        m_fonts->setCurrentIndex(static_cast<int>(songTi));
    } else {
        // As in the main window's font list: "宋体" where it is missing heads the list and is
        // drawn in an installed stand-in.
        m_fonts->insertItem(0, texts::kDefaultFont);
        m_fonts->setCurrentIndex(0);
    }
}

void PrintWindow::restoreRemembered() {
    if (!m_params.remembered)
        return;
    const RememberedSettings& remembered = *m_params.remembered;
    const QVariantList margins = remembered.value(RememberedSettings::kPrintMargins).toList();
    // Only a list of exactly four whole numbers replaces the defaults; three entries, or one that
    // is not a number, leaves kDefaultMargins.
    if (margins.size() == 4) {
        MarginsTenthMm values{};
        bool allNumbers = true;
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            values[static_cast<std::size_t>(i)] = margins.at(i).toInt(&ok);
            allNumbers = allNumbers && ok;
        }
        if (allNumbers) {
            m_pageMargins = values;
            writeMargins();
        }
    }
    // The margins were kept as the boxes showed them, already turned with the page.
    m_landscape = remembered.value(RememberedSettings::kPrintLandscape, false).toBool();
    // Both buttons are set directly rather than through onOrientationClicked, so the restored
    // margins are not turned a second time.
    m_portrait->setChecked(!m_landscape);
    m_landscapeButton->setChecked(m_landscape);
    // A remembered font that is not installed gives -1 and leaves fillFontList's choice.
    const int font = m_fonts->findText(remembered.value(RememberedSettings::kPrintFont).toString());
    if (font >= 0)
        m_fonts->setCurrentIndex(font);
    bool ok = false;
    const int size = remembered.value(RememberedSettings::kPrintSize).toInt(&ok);
    // A stored index outside the size list, or one that is not a number, is ignored.
    if (ok && size >= 0 && size < m_sizes->count())
        m_sizes->setCurrentIndex(size);
}

void PrintWindow::remember() {
    if (!m_params.remembered)
        return;
    // Boxes are read first, so a margin typed but never previewed or printed is still what gets
    // kept.
    readMargins();
    RememberedSettings& remembered = *m_params.remembered;
    remembered.setValue(RememberedSettings::kPrintMargins,
                        QVariantList{m_pageMargins[0], m_pageMargins[1], m_pageMargins[2], m_pageMargins[3]});
    remembered.setValue(RememberedSettings::kPrintLandscape, m_landscape);
    remembered.setValue(RememberedSettings::kPrintFont, m_fonts->currentText());
    remembered.setValue(RememberedSettings::kPrintSize, m_sizes->currentIndex());
}

// Overrides done so every way of closing, accept or reject, passes through remember.
void PrintWindow::done(int result) {
    // However the window closes (printed, closed by the user), its page settings are kept.
    remember();
    QDialog::done(result);
}

// Index into the named sizes in list order; printFont treats a result of 0 or less as no size.
int PrintWindow::printSizeAt(int index) {
    return core::namedFontSizePoints(index);
}

core::OutputFont PrintWindow::printFont() const {
    // 9 points is the size kept when the list's entry gives no positive size.
    core::OutputFont font{texts::kDefaultFont.toStdString(), 9};
    if (!m_fonts->currentText().isEmpty())
        font.name = m_fonts->currentText().toStdString();
    if (const int size = printSizeAt(m_sizes->currentIndex()); size > 0)
        font.size = size;
    return font;
}

// A box whose text is not a whole number stores 0, e.g. "12a" becomes 0.
void PrintWindow::readMargins() {
    for (int i = 0; i < 4; ++i)
        m_pageMargins[static_cast<std::size_t>(i)] = m_marginBoxes[i]->number();
}

void PrintWindow::writeMargins() {
    for (int i = 0; i < 4; ++i)
        m_marginBoxes[i]->setText(QString::number(m_pageMargins[static_cast<std::size_t>(i)]));
}

void PrintWindow::drawPreview() {
    // Cleared first so the text-only path draws on white, not over the previous page.
    m_canvas->clear();
    readMargins();
    // With a book, the canvas shows page 0 scaled from the composer's own image, and the notice
    // label follows it.
    if (const auto pages = book()) {
        // The first page as it prints: paper, margins, orientation, font and size.
        m_canvas->showPage(pages->pageImage(0, PreviewCanvas::kWidth, PreviewCanvas::kHeight));
        m_layoutNotice = pages->notice();
        m_noticeLabel->setText(m_layoutNotice);
        return;
    }
    // Text-only path: the canvas is 2 pixels per millimetre and margins are tenths, so value * 2 /
    // 10 rounds down; a left margin of 254 gives 50 pixels.
    const core::OutputFont font = printFont();
    // The font is drawn at half its point size to match the half-scale page, e.g. 9 points becomes
    // 4 by integer division.
    const QFont canvasFont = worksheetFont(QString::fromStdString(font.name), font.size / 2);
    const auto [top, bottom, left, right] = m_pageMargins;
    const QPoint origin(left * 2 / 10, top * 2 / 10);
    // Right and bottom margins are taken from the canvas edge: a right margin of 254 leaves 420 -
    // 50 = 370 as the wrap limit.
    m_canvas->drawWorksheet(m_params.worksheet, canvasFont, origin, PreviewCanvas::kWidth - right * 2 / 10,
                            PreviewCanvas::kHeight - bottom * 2 / 10);
}

// The box's number plus the step: "250" stepped by -1 becomes 249, and "abc" stepped by 1 becomes
// 1. Negative results are kept here; checkMargins refuses them at print time. No preview is drawn.
void PrintWindow::onMarginStep(int box, int steps) {
    const int value = m_marginBoxes[box]->number() + steps;
    m_pageMargins[static_cast<std::size_t>(box)] = value;
    m_marginBoxes[box]->setText(QString::number(value));
}

void PrintWindow::onOrientationClicked(bool landscape) {
    // A click toggles a checkable button, so a click on the checked one would uncheck it; both
    // states are set again first.
    m_portrait->setChecked(!landscape);
    m_landscapeButton->setChecked(landscape);
    // A click on the orientation already chosen changes nothing.
    if (landscape == m_landscape)
        return;
    m_landscape = landscape;
    // The stored margins turn with the page (what was typed since the last read is not used).
    const auto [top, bottom, left, right] = m_pageMargins;
    // The four values swap pairs: top 100, bottom 200, left 300, right 400 become top 300, bottom
    // 400, left 100, right 200.
    m_pageMargins = {left, right, top, bottom};
    writeMargins();
    // Lets pending events run between writing and reading back the boxes; readMargins then reloads
    // m_pageMargins from what the boxes show.
    QCoreApplication::processEvents();
    readMargins();
    // The preview is redrawn here only when automatic updating is checked.
    if (m_autoPreview->isChecked())
        drawPreview();
}

// The page is 2100 by 2970 tenths of a millimetre, swapped for landscape. Left 1000 plus right
// 1100 makes 2100, refused in portrait but accepted in landscape, where the width is 2970.
bool PrintWindow::checkMargins() {
    const auto [top, bottom, left, right] = m_pageMargins;
    const int width = m_landscape ? kA4Height : kA4Width;
    const int height = m_landscape ? kA4Width : kA4Height;
    if (top < 0 || bottom < 0 || left < 0 || right < 0 || left + right >= width || top + bottom >= height) {
        MessageService::information(this, texts::kTitleHint, texts::kBadMargins);
        return false;
    }
    return true;
}

void PrintWindow::print() {
    // Read first so the copy and margin checks see what the boxes show now.
    readMargins();
    bool ok = false;
    const int copies = m_copies->text().trimmed().toInt(&ok);
    if (!ok || copies < 1 || copies > 999) {
        MessageService::information(this, texts::kTitleHint, texts::kBadCopies);
        return;
    }
    if (!checkMargins())
        return;

    QPrinter printer(QPrinter::HighResolution);
    // When m_pdfOutput names a file, the job is written as PDF there and no printer is looked up.
    if (!m_pdfOutput.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdfOutput);
    } else {
        // The default printer, else the first available one; with neither, the teacher is offered
        // a PDF instead.
        QPrinterInfo target = QPrinterInfo::defaultPrinter();
        if (target.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
            target = QPrinterInfo::availablePrinters().constFirst();
        if (target.isNull()) {
            offerPdfInstead();
            return;
        }
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(target.printerName());
    }
    // Each failure in printTo has already shown its message; the window then stays open.
    if (!printTo(printer, copies))
        return;
    m_closeTimer->start();
}

bool PrintWindow::printTo(QPrinter& printer, int copies) {
    // Not full page, so the painter's origin sits inside the page layout's margins.
    printer.setFullPage(false);
    // setPageLayout returns false when the printer will not take these margins; nothing is printed
    // then.
    if (!printer.setPageLayout(
            a4PageLayout(m_pageMargins, m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait))) {
        MessageService::information(this, texts::kTitleHint, texts::kMarginsRefused);
        return false;
    }
    printer.setCopyCount(copies);
    printer.setDocName(texts::kJobName);
    const core::OutputFont font = printFont();
    // Full point size here, unlike the canvas's half size.
    const QFont printFont = worksheetFont(QString::fromStdString(font.name), font.size);

    QPainter painter;
    // begin fails when the printer cannot start a job; nothing is painted then.
    if (!painter.begin(&printer)) {
        MessageService::error(this, texts::kTitleError, texts::kPrintFailed);
        return false;
    }
    const std::unique_ptr<SheetBook> sheet = book();
    // Both paths return the page count that m_lastJob records.
    const int pages = sheet ? sheet->paint(printer, painter)
                            : paintWorksheetOnPages(printer, painter, m_params.worksheet, printFont);
    painter.end();
    if (sheet)
        m_layoutNotice = sheet->notice();

    // Records the job as the printer ended up with it: name, file, document, copies, layout, font
    // and pages.
    m_lastJob = {printer.printerName(), printer.outputFileName(), printer.docName(), printer.copyCount(),
                 printer.pageLayout(),  printFont.family(),       font.size,         pages};
    return true;
}

void PrintWindow::offerPdfInstead() {
    // Declining the question closes nothing; the teacher stays in the window.
    if (!MessageService::question(this, texts::kTitleQuestion, texts::kNoPrinter))
        return;
    const QTime now = QTime::currentTime();
    // Hour, minute and second without zero padding: 9:05:07 proposes "957.PDF".
    const QString proposed = QString::number(now.hour()) + QString::number(now.minute()) +
                             QString::number(now.second()) + QStringLiteral(".PDF");
    const QString path = askPdfPath(this, texts::kPdfCaption, m_params.programFolder, proposed);
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty())
        return;
    // These options are used only by the text-only write; a book carries its own page setup.
    PdfOptions options;
    options.margins = m_pageMargins;
    options.orientation = m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    const std::filesystem::path target(path.toStdU16String());
    const std::unique_ptr<SheetBook> sheet = book();
    const core::WriteOutcome outcome =
        sheet ? writePdf(target, *sheet) : writePdf(target, m_params.worksheet, printFont(), options);
    if (!outcome.ok) {
        MessageService::error(this, texts::kTitleError,
                              texts::kPdfFailed.arg(QString::fromStdString(outcome.error)));
        return;
    }
    MessageService::information(this, texts::kTitleHint,
                                texts::kPdfSaved.arg(QDir::toNativeSeparators(path)));
    // Only a successful save closes the window.
    m_closeTimer->start();
}

void PrintWindow::showPrintPreview() {
    readMargins();
    // Kept in the window rather than on the stack, because the preview dialog paints into this
    // printer while it stays open.
    if (!m_previewPrinter)
        m_previewPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter& printer = *m_previewPrinter;
    printer.setFullPage(false);
    if (!printer.setPageLayout(
            a4PageLayout(m_pageMargins, m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait)))
        printer.setPageLayout(a4PageLayout(kDefaultMargins, QPageLayout::Portrait));
    printer.setDocName(texts::kJobName);

    auto* dialog = new QPrintPreviewDialog(&printer, this);
    dialog->setObjectName(QStringLiteral("printPreviewDialog"));
    dialog->setWindowTitle(texts::kTitle + QStringLiteral(" - ") + texts::kPreview);
    // The dialog deletes itself when closed; the printer it used stays for the next preview.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->resize(800, 700);
    // Exactly what prints: the window's font, size, margins, orientation and sheet choices.
    const core::OutputFont chosen = printFont();
    const QFont font = worksheetFont(QString::fromStdString(chosen.name), chosen.size);
    const std::string worksheet = m_params.worksheet;
    // Captured by value with the worksheet and font, so an open preview keeps showing what was
    // chosen when it opened, even if the controls change.
    std::shared_ptr<const SheetBook> sheet = book();
    connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [worksheet, font, sheet](QPrinter* target) {
        QPainter painter(target);
        if (sheet)
            sheet->paint(*target, painter);
        else
            paintWorksheetOnPages(*target, painter, worksheet, font);
    });
    dialog->open();
}

void PrintWindow::printCommand(QWidget* owner, MainWindowState& state,
                               const std::function<void()>& generate) {
    const core::ProgramState& program = state.programState();
    auto isEmpty = [&program] {
        return QString::fromStdString(program.worksheet.text()).trimmed().isEmpty();
    };
    // An empty worksheet triggers one generation; processEvents lets it run before the text is
    // checked again.
    if (isEmpty()) {
        if (generate)
            generate();
        QCoreApplication::processEvents();
    }
    // Still empty after generating: no window opens.
    if (isEmpty())
        return;
    // The worksheet text, output font, program folder, sheet record, page choices and remembered
    // settings, in that order.
    PrintWindow window({program.worksheet.text(), program.outputFont, state.programFolder(),
                        state.sheetRecord(), state.pageChoices(), state.rememberedSettings()},
                       owner);
    window.exec();
    // Choices are carried back however the window closed, printed or not.
    state.pageChoices() = window.sheetChoices();
}

} // namespace pellumo::gui
