#pragma once
// The print window: page margins (tenths of a millimetre), print font and size, orientation and
// copy count for printing the last generated worksheet on A4 on the default printer, a canvas
// preview at 2 pixels per millimetre, and a print preview of the worksheet in the output font.
// It closes itself half a second after printing. With remembered settings it opens with the
// margins, orientation, font and size it was left with, and keeps them when it closes.

#include <QDialog>
#include <QPageLayout>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "core/generation/ClassSet.h"
#include "core/render/OutputFont.h"
#include "core/sheet/SheetOptions.h"
#include "pages/WorksheetPages.h"
#include "platform/SheetChoices.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QToolButton;

namespace pellumo::gui {

class MainWindowState;
class MarginSpinBox;
class PreviewCanvas;
class RememberedSettings;
class SheetChoicesBox;
class SheetBook;
class SheetComposer;
struct SheetPageSetup;

// What the last print handed to the printer, read back from the printer itself.
struct PrintJobRecord {
    QString printerName;
    QString outputFile;
    QString docName;
    int copies = 0;
    QPageLayout layout;
    QString fontFamily;
    int pointSize = 0;
    int pages = 0;
};

class PrintWindow : public QDialog {
    Q_OBJECT
public:
    struct Params {
        std::string worksheet;
        core::OutputFont outputFont;
        QString programFolder;
        // The sheet's items: when there are any, the pages are composed from them (title, name
        // line, key, code); the worksheet text is laid out as lines otherwise.
        SheetRecord sheet;
        SheetChoices choices = SheetChoices::pageDefaults();
        RememberedSettings* remembered = nullptr; // none: it always opens with the defaults
        // A class set: its variants print as one job, each from a new page with its own code,
        // followed by the answer booklet when "答案" asks for it; `sheet` is then its first variant.
        std::shared_ptr<const core::ClassSet> classSet = nullptr;
    };

    explicit PrintWindow(Params params, QWidget* parent = nullptr);
    ~PrintWindow() override;

    // The main window's print command: generates first when the worksheet is empty, and opens the
    // window modal when there is something to print.
    static void printCommand(QWidget* owner, MainWindowState& state, const std::function<void()>& generate);

    // Point sizes of the size list's entries ("一号" ... "小号").
    static int printSizeAt(int index);

    // Top, bottom, left, right as last read from the boxes (or set by a step or a rotation).
    const MarginsTenthMm& pageMargins() const { return m_pageMargins; }
    bool isLandscape() const { return m_landscape; }
    // The print font: the selected font and size entries ("宋体" and 9 until they are read).
    core::OutputFont printFont() const;
    // The sheet choices as the window shows them now; the print command remembers them.
    SheetChoices sheetChoices() const;
    // The composer of the pages as they would print now (null without items).
    std::unique_ptr<SheetComposer> composer() const;
    // Every page as it would print now: the sheet's composer, or a class set's variants and
    // booklet (null without items).
    std::unique_ptr<SheetBook> book() const;
    // What the composer said about the last preview or print (smaller type, fewer a row).
    QString layoutNotice() const { return m_layoutNotice; }

    // Print into this PDF file instead of on the default printer (the window is otherwise
    // unchanged); for checking the printout without a printer.
    void setPdfPrinterOutput(const QString& path) { m_pdfOutput = path; }
    const PrintJobRecord& lastJob() const { return m_lastJob; }

    void done(int result) override;

public Q_SLOTS:
    void drawPreview();
    void print();
    void showPrintPreview();

private:
    void buildControls();
    void buildPageControls();
    void buildJobControls();
    void buildPreviewAndChoices();
    void fillFontList();
    void restoreRemembered();
    void remember();
    void readMargins();
    void writeMargins();
    void onMarginStep(int box, int steps);
    void onOrientationClicked(bool landscape);
    bool checkMargins();
    bool printTo(QPrinter& printer, int copies);
    SheetPageSetup pageSetup() const;
    core::SheetOptions pageOptions() const;
    void offerPdfInstead();

    Params m_params;
    MarginsTenthMm m_pageMargins = kDefaultMargins;
    bool m_landscape = false;
    QString m_pdfOutput;
    PrintJobRecord m_lastJob;

    MarginSpinBox* m_marginBoxes[4] = {};
    QComboBox* m_fonts = nullptr;
    QComboBox* m_sizes = nullptr;
    QToolButton* m_portrait = nullptr;
    QToolButton* m_landscapeButton = nullptr;
    QLineEdit* m_copies = nullptr;
    QCheckBox* m_autoPreview = nullptr;
    SheetChoicesBox* m_sheetChoices = nullptr;
    QLabel* m_noticeLabel = nullptr;
    QString m_layoutNotice;
    PreviewCanvas* m_canvas = nullptr;
    std::unique_ptr<QPrinter> m_previewPrinter;
    QTimer* m_closeTimer = nullptr;
};

} // namespace pellumo::gui
