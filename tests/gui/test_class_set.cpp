// "生成多份" in the window: the class set saved as one PDF holds every variant, in order, each from
// a new page under its variant title with its own code, then the answer booklet in the same
// order; printing gives the same pages as one job; each variant's code typed into "按编号重出"
// makes exactly that variant; settings the generate command refuses open no window.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <zip.h>

#include <functional>
#include <memory>

#include "core/settings/PanelModel.h"
#include "core/settings/SettingsValidation.h"
#include "core/sheet/AnswerKey.h"
#include "core/sheet/AnswerSheetLayout.h"
#include "core/sheet/SheetTitle.h"
#include "gui/app/MainWindow.h"
#include "gui/common/MessageService.h"
#include "gui/output/ClassSetWindow.h"
#include "gui/output/PrintWindow.h"
#include "support/PdfText.h"
#include "support/WidgetDriver.h"

using namespace pellumo;
using pellumo::gui::ClassSetWindow;
using pellumo::gui::MainWindow;
using pellumo::gui::MessageTestResponder;
using pellumo::gui::PrintWindow;
using namespace pellumo::test;

namespace {

// Turns a UTF-8 literal into a QString; every Chinese control name, label and expected text in
// this file passes through it.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

// Converts the std::string values that core types hand back (titles, labels, codes, exercise
// texts) so they can be searched for in QString text.
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// pdftotext's spaces between cells and its line breaks are not ours.
QString squeezed(QString text) {
    // Both the extracted text and each needle go through this, so a title or code still matches
    // however pdftotext splits it into cells or lines.
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('\n'));
    return text;
}

// Builds the window's input with a 宋体 14 output font; the default title comes from the same
// settings, so a test can rebuild every variant title by calling defaultSheetTitle(settings)
// again.
ClassSetWindow::Params paramsFor(const core::GenerationSettings& settings, const QString& folder) {
    ClassSetWindow::Params params;
    params.settings = settings;
    params.outputFont = {"宋体", 14};
    params.programFolder = folder;
    params.defaultTitle = core::defaultSheetTitle(settings);
    return params;
}

// The settings a freshly built panel yields through the generate-command check, so every test
// starts from the same defaults.
core::GenerationSettings panelSettings() {
    core::PanelModel panel;
    return core::checkGenerateCommand(panel).settings;
}

// The A/B pair is chosen by a real click, so the radio button's click handling runs. On that path
// copies is not used, because a pair always gives two variants. The booklet box is set on both
// paths.
void chooseCopies(ClassSetWindow& window, bool abPair, int copies, bool booklet) {
    if (abPair) {
        QTest::mouseClick(findControl<QRadioButton>(&window, u("abPairRadio")), Qt::LeftButton);
    } else {
        findControl<QRadioButton>(&window, u("perPupilRadio"))->setChecked(true);
        findControl<QSpinBox>(&window, u("copiesSpin"))->setValue(copies);
    }
    findControl<QCheckBox>(&window, u("bookletCheck"))->setChecked(booklet);
}

// Each variant's sheet, in order, under its title with its exercises and its code, then (when
// asked for) each variant's key, in the same order, titled with the variant and code and holding
// every exercise with its answer.
void expectVariantsThenBooklet(const QString& pdf, const core::ClassSet& set, const std::string& title,
                               bool booklet) {
    // at is a cursor that only moves forward, so the checks prove the order as well as the
    // presence. For example, if variant 2's title came before variant 1's code, the search from at
    // would miss it and the test would fail.
    const QString text = squeezed(pdf);
    QVERIFY(!text.isEmpty());
    qsizetype at = 0;
    auto expectNext = [&](const QString& wanted) {
        // The needle is squeezed like the text, and at jumps past the match, so the next search
        // can only find something later.
        const qsizetype found = text.indexOf(squeezed(wanted), at);
        QVERIFY2(found >= 0, qPrintable(wanted + u(" after ") + QString::number(at)));
        at = found + squeezed(wanted).size();
    };
    for (const core::ClassSetVariant& variant : set.variants) {
        expectNext(qs(core::variantTitle(title, variant.label)));
        for (const core::SheetItem& item : variant.sheet.items)
            expectNext(qs(item.text));
        expectNext(u("编号：") + qs(variant.sheet.code));
    }
    // Where the last sheet's code line ends; the booklet must begin after this.
    const qsizetype sheetsEnd = at;
    // The marker "（答案）" must be present when a booklet is asked for and absent otherwise, so this
    // single comparison checks both directions.
    QCOMPARE(text.indexOf(u("（答案）"), 0) >= 0, booklet);
    if (!booklet)
        return;
    // The first answer marker may not appear more than 20 characters before the end of the last
    // sheet.
    QVERIFY(text.indexOf(u("（答案）")) > sheetsEnd - 20);
    for (const core::ClassSetVariant& variant : set.variants) {
        // A key's title puts the code into the label: with label 第1份 and code X it is
        // variantTitle(title, "第1份 编号：X") followed by （答案）. Each exercise's key text follows, then
        // the code line again. The search goes on from the sheets, so the keys must come after
        // them and in the same variant order.
        expectNext(qs(core::variantTitle(title, variant.label + " 编号：" + variant.sheet.code)) +
                   u("（答案）"));
        for (const core::SheetItem& item : variant.sheet.items)
            expectNext(qs(core::keyText(item)));
        expectNext(u("编号：") + qs(variant.sheet.code));
    }
}

// A part of a Word file (a zip archive); empty when missing.
QString wordPart(const QString& path, const char* name) {
    // The path is passed in local 8-bit form and the archive is opened read-only. The function
    // returns an empty string if the archive cannot be opened or the named entry is not found.
    int error = 0;
    zip_t* archive = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    QByteArray content;
    zip_stat_t stat;
    if (zip_stat(archive, name, 0, &stat) == 0) {
        // The buffer is sized from the entry's stat size and filled in one read; the archive is
        // closed whether or not the entry was found.
        content.resize(static_cast<qsizetype>(stat.size));
        zip_file_t* file = zip_fopen(archive, name, 0);
        zip_fread(file, content.data(), stat.size);
        zip_fclose(file);
    }
    zip_close(archive);
    return QString::fromUtf8(content);
}

// Runs act on the modal window of type T as soon as it is shown (the window making a set runs
// events before its own modal window opens, so a single early look could miss it).
template <class T> void whenModalOpens(QObject* context, std::function<void(T&)> act) {
    // The timer is parented to context, so it goes away with the test object even if no matching
    // window ever opens. It polls every 10 ms from inside the modal window's own event loop. It is
    // stopped before act runs, so a later tick cannot call act again while act is still working.
    auto* timer = new QTimer(context);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, context, [timer, act] {
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(*window);
        }
    });
    timer->start();
}

} // namespace

// init and cleanup give each test function a new temporary program folder and a new responder, so
// saved files and queued answers never carry over from one test to the next.
class ClassSetTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Queued file answers give the path that the next file request receives; last() and isEmpty()
    // expose the messages the windows showed.
    std::unique_ptr<MessageTestResponder> m_responder;

private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        m_responder = std::make_unique<MessageTestResponder>();
    }

    void cleanup() {
        // Torn down in the reverse order of creation.
        m_responder.reset();
        m_dir.reset();
    }

    void savedPdf_holdsEveryVariantThenTheBooklet_data() {
        QTest::addColumn<bool>("abPair");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("booklet");
        // For the A/B row, copies is not an input but the expected variant count, 2.
        QTest::newRow("A/B pair with the booklet") << true << 2 << true;
        QTest::newRow("five, one per pupil, with the booklet") << false << 5 << true;
        QTest::newRow("three without the booklet") << false << 3 << false;
    }

    void savedPdf_holdsEveryVariantThenTheBooklet() {
        QFETCH(bool, abPair);
        QFETCH(int, copies);
        QFETCH(bool, booklet);
        const core::GenerationSettings settings = panelSettings();
        ClassSetWindow window(paramsFor(settings, m_dir->path()));
        chooseCopies(window, abPair, copies, booklet);
        const QString path = m_dir->filePath(u("set.pdf"));
        m_responder->queueFileAnswer(path);
        QTest::mouseClick(findControl<QPushButton>(&window, u("savePdfButton")), Qt::LeftButton);

        // A name that already ends in .pdf is kept as it is; compare the Word test, where .DOC is
        // appended.
        QCOMPARE(window.savedFilePath(), path);
        const auto set = window.lastSet();
        QVERIFY(set);
        QCOMPARE(set->variants.size(), static_cast<std::size_t>(copies));
        // A pair is labelled A卷 and B卷. Per-pupil copies are labelled 第1份 to 第N份, so five copies
        // end with 第5份.
        QCOMPARE(set->variants.front().label, std::string(abPair ? "A卷" : "第1份"));
        QCOMPARE(set->variants.back().label,
                 abPair ? std::string("B卷") : "第" + std::to_string(copies) + "份");
        const QString status = findControl<QLabel>(&window, u("classSetStatusLabel"))->text();
        QVERIFY2(status.startsWith(u("已保存%1份").arg(copies)), qPrintable(status));

        const QString pdf = pdfText(path);
        expectVariantsThenBooklet(pdf, *set, core::defaultSheetTitle(settings), booklet);
        // Every part's pages are numbered on their own: one "第1页" a sheet, one a key.
        QCOMPARE(squeezed(pdf).count(u("第1页/共")), copies * (booklet ? 2 : 1));
    }

    // The same set in one Word document: every variant from a new page under its variant title
    // with its exercises and code, then the booklet, each key from a new page.
    void savedWord_holdsEveryVariantThenTheBooklet() {
        const core::GenerationSettings settings = panelSettings();
        ClassSetWindow window(paramsFor(settings, m_dir->path()));
        chooseCopies(window, false, 3, true);
        // The path is given without an extension; the check below expects the window to append
        // ".DOC" in upper case.
        const QString path = m_dir->filePath(u("set"));
        m_responder->queueFileAnswer(path);
        QTest::mouseClick(findControl<QPushButton>(&window, u("saveWordButton")), Qt::LeftButton);

        QCOMPARE(window.savedFilePath(), path + u(".DOC"));
        const auto set = window.lastSet();
        QVERIFY(set);
        const QString status = findControl<QLabel>(&window, u("classSetStatusLabel"))->text();
        QVERIFY2(status.startsWith(u("已保存3份")), qPrintable(status));
        const QString document = wordPart(window.savedFilePath(), "word/document.xml");
        // Three sheets plus three keys make six parts. The five explicit page breaks mean that
        // every part after the first starts on a new page.
        QCOMPARE(document.count(u("w:type=\"page\"")), 5);
        QString text = document;
        // Stripping every XML tag joins the text runs, so a title split across runs can still be
        // found. This text is not squeezed.
        text.remove(QRegularExpression(u("<[^>]*>")));
        // Each part: its title, the name line on the sheets, its code under them, then its rows.
        const std::string title = core::defaultSheetTitle(settings);
        qsizetype at = 0;
        const auto expectNext = [&](const QString& wanted) {
            const qsizetype found = text.indexOf(wanted, at);
            QVERIFY2(found >= 0, qPrintable(wanted + u(" after ") + QString::number(at)));
            at = found + wanted.size();
        };
        // The sheets pass runs first, then the keys pass, each in variant order. A sheet title is
        // followed straight away by the 姓名： line, and a key title by （答案）. Here the code line
        // comes before the exercises, whereas in the PDF it comes after them.
        for (const bool key : {false, true}) {
            for (const core::ClassSetVariant& variant : set->variants) {
                const std::string label =
                    key ? variant.label + " 编号：" + variant.sheet.code : variant.label;
                expectNext(qs(core::variantTitle(title, label)) + (key ? u("（答案）") : u("姓名：")));
                expectNext(u("编号：") + qs(variant.sheet.code));
                for (const core::SheetItem& item : variant.sheet.items)
                    expectNext(qs(key ? core::keyText(item) : item.text));
            }
        }
    }

    // "答题卡": every variant's sheet is its answer sheet, with the 学号 cells on its first page
    // and as many pages as its layout, which the grader rebuilds from the variant's code.
    void answerBoxes_makeEveryVariantAnAnswerSheet() {
        const core::GenerationSettings settings = panelSettings();
        ClassSetWindow window(paramsFor(settings, m_dir->path()));
        chooseCopies(window, false, 3, false);
        // Three variants with answer boxes and no booklet, so every page in the file belongs to a
        // sheet.
        findControl<QCheckBox>(&window, u("answerBoxesCheck"))->setChecked(true);
        const QString path = m_dir->filePath(u("set.pdf"));
        m_responder->queueFileAnswer(path);
        QTest::mouseClick(findControl<QPushButton>(&window, u("savePdfButton")), Qt::LeftButton);
        QCOMPARE(window.savedFilePath(), path);
        const auto set = window.lastSet();
        QVERIFY(set);
        const QString pdf = pdfText(path);
        // Three variants give exactly three 学号 fields, one on each variant's first page only.
        QCOMPARE(squeezed(pdf).count(u("学号")), 3);
        int pages = 0;
        for (const core::ClassSetVariant& variant : set->variants) {
            QVERIFY(squeezed(pdf).contains(u("编号：") + qs(variant.sheet.code)));
            // The layout is recomputed with the variant's own title and the settings' exercises
            // per row, giving the page count each variant should have.
            core::SheetOptions options;
            options.title = core::variantTitle(core::defaultSheetTitle(settings), variant.label);
            pages += core::answerSheetLayout(variant.sheet.items,
                                             core::answerSheetRequest(options, settings.exercisesPerRow, {}))
                         .pageCount;
        }
        // pdftotext ends each page with a form feed, so the form feeds count the pages of the
        // whole file.
        QCOMPARE(static_cast<int>(pdf.count(QLatin1Char('\f'))), pages);
    }

    void printing_sendsTheSamePagesAsOneJob() {
        const core::GenerationSettings settings = panelSettings();
        ClassSetWindow window(paramsFor(settings, m_dir->path()));
        chooseCopies(window, false, 4, true);
        const QString path = m_dir->filePath(u("printed.pdf"));
        int pages = 0;
        // The callback is registered before the click because clicking Print opens PrintWindow
        // modally, and mouseClick returns only after that window closes. The callback prints to a
        // PDF file, records the job's page count and closes the window.
        whenModalOpens<PrintWindow>(this, [&](PrintWindow& print) {
            print.setPdfPrinterOutput(path);
            print.print();
            pages = print.lastJob().pages;
            print.reject();
        });
        QTest::mouseClick(findControl<QPushButton>(&window, u("printButton")), Qt::LeftButton);
        const auto set = window.lastSet();
        QVERIFY(set);
        // Four variants with a booklet give eight pages in one job.
        QCOMPARE(pages, 8);
        expectVariantsThenBooklet(pdfText(path), *set, core::defaultSheetTitle(settings), true);
    }

    void everyVariantsCode_makesThatVariantAgainInTheWindow() {
        // A real main window on the temporary program folder and the starter question bank from
        // the source data.
        MainWindow::Options options{m_dir->path(),
                                    QString::fromUtf8(PELLUMO_SOURCE_DATA) + u("/starter_bank.txt")};
        MainWindow main(options);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        std::shared_ptr<const core::ClassSet> set;
        // The set is taken while the modal class-set window is still open, and the window is then
        // rejected so that trigger() returns.
        whenModalOpens<ClassSetWindow>(this, [&](ClassSetWindow& window) {
            chooseCopies(window, false, 4, true);
            m_responder->queueFileAnswer(m_dir->filePath(u("fromMenu.pdf")));
            QTest::mouseClick(findControl<QPushButton>(&window, u("savePdfButton")), Qt::LeftButton);
            set = window.lastSet();
            window.reject();
        });
        main.findChild<QAction*>(u("classSetAction"))->trigger();
        QVERIFY(set);
        QCOMPARE(set->variants.size(), std::size_t{4});

        for (const core::ClassSetVariant& variant : set->variants) {
            // The code itself is queued as the answer that the regenerate command reads.
            // QTRY_VERIFY then waits for generation to end before the items and worksheet are
            // compared with the variant's.
            m_responder->queueFileAnswer(qs(variant.sheet.code));
            main.findChild<QAction*>(u("regenerateFromCodeAction"))->trigger();
            QTRY_VERIFY(!main.programState().flags.generationRunning);
            QCOMPARE(main.programState().items, variant.sheet.items);
            QCOMPARE(main.programState().worksheet.text(), variant.sheet.worksheet);
        }
    }

    void refusedSettings_openNoWindow() {
        MainWindow::Options options{m_dir->path(),
                                    QString::fromUtf8(PELLUMO_SOURCE_DATA) + u("/starter_bank.txt")};
        MainWindow main(options);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // The test relies on the generate check refusing the panel once addition is unchecked.
        QVERIFY(main.panelModel().setCheckedByUser(core::Control::AdditionCheck, false));

        bool opened = false;
        // This fires on the first turn of the event loop. If a class-set window were modal by
        // then, it is recorded and closed, so the test cannot hang in it.
        QTimer::singleShot(0, this, [&] {
            if (auto* window = qobject_cast<ClassSetWindow*>(QApplication::activeModalWidget())) {
                opened = true;
                window->reject();
            }
        });
        // Cleared before the trigger, so the isEmpty check below sees only what this refusal
        // reported.
        m_responder->clear();
        main.findChild<QAction*>(u("classSetAction"))->trigger();
        settle();
        QVERIFY(!opened);
        QVERIFY(!m_responder->isEmpty());
    }

    void aSetThatCannotDiffer_isRefusedAndNothingIsWritten() {
        core::GenerationSettings settings = panelSettings();
        // With every operand 0 and a single exercise, every variant would be identical, so no A/B
        // pair of different papers can be made.
        settings.operandMinimum = settings.operandMaximum = 0;
        settings.exerciseCount = 1;
        ClassSetWindow window(paramsFor(settings, m_dir->path()));
        chooseCopies(window, true, 2, true);
        const QString path = m_dir->filePath(u("never.pdf"));
        m_responder->queueFileAnswer(path);
        QTest::mouseClick(findControl<QPushButton>(&window, u("savePdfButton")), Qt::LeftButton);
        // Refused before anything is written: there is no file, no last set, and a message names
        // the two papers that could not be made.
        QVERIFY(!QFile::exists(path));
        QVERIFY(!window.lastSet());
        QVERIFY2(m_responder->last().text.contains(u("出不了2份不同的试卷")),
                 qPrintable(m_responder->last().text));
    }
};

QTEST_MAIN(ClassSetTest)
#include "test_class_set.moc"
