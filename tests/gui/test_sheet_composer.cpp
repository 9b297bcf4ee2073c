// The page composer: for a table of exercise kinds, exercises a row, type sizes and orientations,
// the PDF read back with pdftotext shows every row whole, every exercise once on the sheet and once
// with its answer in the key, the name line only when chosen, page numbers and the code; rows that
// do not fit shrink the type and then use fewer columns; a sheet of 40 fills the page.

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <set>

#include "core/engine/RandomSource.h"
#include "core/sheet/AnswerKey.h"
#include "pages/PdfWriter.h"
#include "pages/SheetComposer.h"
#include "support/PdfText.h"

using namespace pellumo;
using core::AnswerPlacement;
using core::SheetItem;
using core::SheetItems;

namespace {

QString u8(const std::string& text) {
    return QString::fromStdString(text);
}

// Hand-made items of one kind, numbers drawn from a seeded source (no two alike).
SheetItems makeItems(int kind, int count, std::uint64_t seed) {
    core::RandomSource rng(seed);
    SheetItems items;
    for (int i = 0; i < count; ++i) {
        SheetItem item;
        const auto a = rng.uniform(10, 99) * 100 + i; // unique: the last two digits are i
        const auto b = rng.uniform(1, 99);
        const std::string as = std::to_string(a);
        const std::string bs = std::to_string(b);
        switch (kind) {
        case 0: // two steps, the default sheet's widest kind
            item.text = as + "＋" + bs + "－" + std::to_string(i) + "=";
            item.answer = std::to_string(a + b - i);
            break;
        case 2: // 口算: one step within 100
            item.text = std::to_string(b) + "＋" + std::to_string(i % 100) + (i >= 100 ? "＋1=" : "=");
            item.answer = std::to_string(b + i % 100 + (i >= 100 ? 1 : 0));
            break;
        case 3: // fractions, the answer stacked too
            item.text = std::to_string(i % 7 + 1) + "/9＋1/" + std::to_string(i % 5 + 2) + "=";
            item.answer = "1又1/6";
            break;
        case 1:
            item.formulaKind = 1;
            item.placement = AnswerPlacement::HiddenNumber;
            item.text = "x＋" + bs + "=" + std::to_string(a + b);
            item.answer = as;
            break;
        case 8:
            item.formulaKind = 8;
            item.placement = AnswerPlacement::HiddenNumber;
            item.text = as + "＋(  )=" + std::to_string(a + b);
            item.answer = bs;
            break;
        case 9:
            item.formulaKind = 9;
            item.placement = AnswerPlacement::ComparisonSign;
            item.text = as + "○" + bs;
            item.answer = ">";
            break;
        case 10:
            item.formulaKind = 10;
            item.placement = AnswerPlacement::VerticalForm;
            item.text = as + "×" + bs + "=";
            item.operands = {as, bs};
            item.operators = {"×"};
            item.answer = std::to_string(a * b);
            if (b >= 10)
                item.partialProducts = {std::to_string(a * (b % 10)), std::to_string(a * (b / 10))};
            break;
        case 12: // vertical division
            item.formulaKind = 10;
            item.placement = AnswerPlacement::VerticalDivision;
            item.text = as + "÷" + bs + "=";
            item.operands = {as, bs};
            item.answer = std::to_string(a / b) + (a % b ? "……" + std::to_string(a % b) : "");
            break;
        default: // word problems
            item.formulaKind = core::kWordProblemKind;
            item.placement = AnswerPlacement::WordProblem;
            item.text =
                "第" + std::to_string(i + 1) + "题：小明有" + as + "个苹果，吃了" + bs + "个，还剩几个？";
            item.numbers = {static_cast<double>(a), static_cast<double>(b)};
            item.formula = "<SZ1>-<SZ2>";
            item.unit = "个";
            break;
        }
        items.push_back(item);
    }
    return items;
}

gui::SheetPageSetup setup(int perRow, int size, bool landscape, core::SectionSpans sections = {},
                          bool fixedSize = false) {
    const QMarginsF margins(31.7, 25.4, 31.7, 25.4);
    return {QPageLayout(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                        margins, QPageLayout::Millimeter),
            QStringLiteral("宋体"),
            size,
            perRow,
            std::move(sections),
            fixedSize};
}

// Pages of one part (the sheet, or the key) holding a lone remnant: fewer than three rows, or a
// single exercise of a section that also stands on another page. A part of one page has none.
int loneRemnants(const gui::SheetComposer& composer, bool key, const core::SectionSpans& spans) {
    std::vector<std::vector<gui::SheetComposer::PlacedItem>> pages;
    for (int p = 0; p < composer.pageCount(); ++p) {
        const auto placed = composer.placedItems(p);
        if (!placed.empty() && placed.front().key == key)
            pages.push_back(placed);
    }
    if (pages.size() < 2)
        return 0;
    const auto sectionOf = [&spans](int item) {
        for (std::size_t s = 0; s < spans.size(); ++s) {
            if (static_cast<std::size_t>(item) >= spans[s].first &&
                static_cast<std::size_t>(item) < spans[s].first + spans[s].count)
                return static_cast<int>(s);
        }
        return -1;
    };
    std::vector<std::map<int, int>> held(pages.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        for (const auto& placed : pages[p])
            ++held[p][sectionOf(placed.item)];
    }
    int lone = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        std::set<qint64> rows;
        for (const auto& placed : pages[p])
            rows.insert(qRound64(placed.cell.top()));
        bool single = false;
        for (const auto& [section, count] : held[p]) {
            for (std::size_t q = 0; q < pages.size() && count == 1; ++q)
                single = single || (q != p && held[q].count(section) > 0);
        }
        if (rows.size() < 3 || single)
            ++lone;
    }
    return lone;
}

QString pdfText(const QByteArray& pdf, QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(pdf);
    file.close();
    return test::pdfText(path);
}

// pdftotext keeps characters in reading order; spaces it puts between cells are not ours, and
// it may give two spaces of an exercise as one.
QString squeezed(const QString& text) {
    QString out = text;
    out.remove(QLatin1Char(' '));
    out.remove(QLatin1Char('\n'));
    return out;
}

// On which of the lines a piece stands whole (-1 if on none; -2 if on several).
int lineHolding(const QStringList& lines, const QString& piece) {
    int found = -1;
    const QString wanted = squeezed(piece);
    for (int i = 0; i < lines.size(); ++i) {
        const int count = static_cast<int>(squeezed(lines[i]).count(wanted));
        if (count == 0)
            continue;
        if (found >= 0 || count > 1)
            return -2;
        found = i;
    }
    return found;
}

} // namespace

class TestSheetComposer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sheetAndKey_everyExerciseWholeOnceWithItsAnswer_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("perRow");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("header");
        struct Row {
            int kind, perRow, size;
            bool landscape, header;
        };
        const Row rows[] = {
            {0, 4, 14, false, true},   {0, 10, 14, false, true},  {0, 10, 26, true, false},
            {0, 1, 26, false, false},  {0, 7, 10, true, true},    {1, 5, 14, false, true},
            {1, 10, 18, true, false},  {8, 3, 22, false, true},   {8, 10, 10, false, false},
            {9, 6, 16, true, true},    {9, 10, 26, false, false}, {10, 4, 14, false, true},
            {10, 10, 26, true, false}, {12, 3, 14, false, true},  {12, 8, 20, true, false},
            {20, 1, 14, false, true},  {20, 3, 26, true, false},
        };
        for (const Row& r : rows) {
            QTest::addRow("kind%d_%dperRow_%dpt_%s%s", r.kind, r.perRow, r.size,
                          r.landscape ? "landscape" : "portrait", r.header ? "_header" : "")
                << r.kind << r.perRow << r.size << r.landscape << r.header;
        }
    }

    void sheetAndKey_everyExerciseWholeOnceWithItsAnswer() {
        QFETCH(int, kind);
        QFETCH(int, perRow);
        QFETCH(int, size);
        QFETCH(bool, landscape);
        QFETCH(bool, header);
        const SheetItems items = makeItems(kind, kind >= 20 ? 8 : 40, 7 + static_cast<std::uint64_t>(kind));
        core::SheetOptions options;
        options.title = "两步加减混合运算";
        options.header = header;
        options.answers = core::AnswerMode::Pages;
        options.code = "7K3Q-92XD";
        const gui::SheetComposer composer(items, options, setup(perRow, size, landscape));
        const gui::PdfDocument pdf = gui::pdfDocument(composer);
        QVERIFY(pdf.error.isEmpty());
        QCOMPARE(pdf.pages, composer.pageCount());

        QTemporaryDir dir;
        const QString text = pdfText(pdf.bytes, dir);
        const QString keyTitle = QStringLiteral("两步加减混合运算（答案）");
        const auto keyStart = text.indexOf(keyTitle);
        QVERIFY2(keyStart > 0, qPrintable(text.left(400)));
        const QStringList sheetLines = text.left(keyStart).split(QLatin1Char('\n'));
        const QStringList keyLines = text.mid(keyStart).split(QLatin1Char('\n'));

        const bool drawn = kind == 10 || kind == 12;
        for (const SheetItem& item : items) {
            if (drawn) {
                // Figures: each number on one line of its own column; the answer only in the key.
                QVERIFY(lineHolding(sheetLines, u8(item.operands[0])) != -1);
                continue;
            }
            if (kind >= 20) {
                // A word problem wraps within the width; its key has the formula and the answer.
                QVERIFY(squeezed(text.left(keyStart)).contains(u8(item.text)));
                const core::WordProblemKey answer = core::wordProblemKey(item);
                QVERIFY2(lineHolding(keyLines, u8(answer.formula)) >= 0, qPrintable(u8(answer.formula)));
                QVERIFY(lineHolding(keyLines, u8(answer.answer)) >= 0);
                continue;
            }
            QVERIFY2(lineHolding(sheetLines, u8(item.text)) >= 0,
                     qPrintable(u8(item.text) + QStringLiteral(" not whole once on the sheet")));
            QVERIFY2(lineHolding(keyLines, u8(core::keyText(item))) >= 0,
                     qPrintable(u8(core::keyText(item)) + QStringLiteral(" not whole once in the key")));
        }
        if (drawn) {
            for (const SheetItem& item : items) {
                QVERIFY2(!squeezed(text.left(keyStart)).contains(u8(item.answer)) || item.answer.size() < 5,
                         qPrintable(u8(item.answer)));
                QVERIFY2(
                    squeezed(text.mid(keyStart)).contains(u8(item.answer.substr(0, item.answer.find("…")))),
                    qPrintable(u8(item.answer)));
            }
        }
        QCOMPARE(text.contains(QStringLiteral("姓名：")), header);
        QVERIFY2(text.contains(QStringLiteral("第1页/共%1页").arg(composer.pageCount())), qPrintable(text));
        QCOMPARE(static_cast<int>(text.count(QStringLiteral("编号：7K3Q-92XD"))), composer.pageCount());
    }

    void tooWideRow_shrinksTypeThenFewerColumnsAndSaysSo() {
        const SheetItems items = makeItems(0, 40, 3);
        const gui::SheetComposer composer(items, {}, setup(10, 14, false));
        QCOMPARE(composer.sheetPlan().pointSize, core::kSmallestShrinkSize);
        QVERIFY(composer.sheetPlan().columns < 10);
        QVERIFY(composer.notice().contains(QStringLiteral("五号")));
        const gui::SheetComposer fits(items, {}, setup(2, 14, false));
        QVERIFY(fits.notice().isEmpty());
        QCOMPARE(fits.sheetPlan().columns, 2);
    }

    void defaultSheetOfForty_fillsThePage() {
        const SheetItems items = makeItems(0, 40, 5);
        core::SheetOptions options;
        options.title = "两步加减混合运算";
        options.header = true;
        for (const bool fill : {true, false}) {
            options.fillPage = fill;
            const gui::SheetComposer composer(items, options, setup(4, 14, false));
            QCOMPARE(composer.pageCount(), 1);
            const QImage page = composer.pageImage(0, 420, 594);
            int lowest = 0;
            for (int y = 0; y < page.height() - 80; ++y) { // above the footer
                for (int x = 0; x < page.width(); ++x) {
                    if (qGray(page.pixel(x, y)) < 128)
                        lowest = y;
                }
            }
            // Filled: the last row stands in the lower part of the page; not filled: near the middle.
            if (fill)
                QVERIFY2(lowest > 594 * 3 / 4, qPrintable(QString::number(lowest)));
            else
                QVERIFY2(lowest < 594 * 6 / 10, qPrintable(QString::number(lowest)));
        }
    }

    // The fewest pages at which every row fits (the pages at 五号, the smallest size the type
    // steps down to), 100 口算 on one page at 4 or 5 a row, no lone remnant when the sheet can be
    // balanced, "铺满整页" never adding a page, and a fixed size kept.
    void pageCounts_fewestWithoutLoneRemnants_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("perRow");
        QTest::addColumn<int>("expected"); // 0: the fewest, as counted at 五号
        const int table[][4] = {{2, 100, 4, 1},  {2, 100, 5, 1},  {2, 40, 4, 1},  {2, 40, 5, 1},
                                {2, 40, 10, 1},  {2, 100, 10, 1}, {2, 200, 4, 2}, {2, 200, 5, 2},
                                {2, 200, 10, 0}, {0, 100, 4, 0},  {0, 100, 5, 0}, {0, 200, 5, 0},
                                {1, 104, 4, 0},  {9, 103, 5, 0},  {10, 26, 4, 0}, {3, 100, 4, 0}};
        for (const auto& r : table)
            QTest::addRow("kind%d_%d_at%d", r[0], r[1], r[2]) << r[0] << r[1] << r[2] << r[3];
    }

    void pageCounts_fewestWithoutLoneRemnants() {
        QFETCH(int, kind);
        QFETCH(int, count);
        QFETCH(int, perRow);
        QFETCH(int, expected);
        const SheetItems items = makeItems(kind, count, 11);
        core::SheetOptions options;
        options.title = "口算练习";
        options.header = true;
        const core::SectionSpans whole = core::spansCovering({}, items.size(), perRow);
        const gui::SheetComposer smallest(items, options,
                                          setup(perRow, core::kSmallestShrinkSize, false, {}, true));
        const int fewest = expected > 0 ? expected : smallest.pageCount();
        for (const bool fill : {true, false}) {
            options.fillPage = fill;
            const gui::SheetComposer composer(items, options, setup(perRow, 14, false));
            QCOMPARE(composer.pageCount(), fewest);
            QCOMPARE(loneRemnants(composer, false, whole), 0);
        }
        // A size the teacher fixed is kept, whatever the pages (a row too wide holds fewer).
        const gui::SheetComposer fixed(items, options, setup(perRow, 14, false, {}, true));
        QVERIFY(fixed.pageCount() >= fewest);
        QCOMPARE(fixed.sheetPlan().pointSize, 14);
    }

    // Sections of uneven sizes flow one after another; each heading keeps a row with it; the key
    // is packed on as few pages; neither part leaves a lone remnant.
    void unevenSections_flowWithoutRemnants() {
        SheetItems items = makeItems(2, 41, 3);
        for (const int kind : {10, 9, 20}) {
            const SheetItems more = makeItems(kind, kind == 9 ? 13 : 5, 4);
            items.insert(items.end(), more.begin(), more.end());
        }
        const core::SectionSpans spans = {{"一、口算（共41题）", 0, 41, 4},
                                          {"二、竖式计算（共5题）", 41, 5, 4},
                                          {"三、比大小（共13题）", 46, 13, 5},
                                          {"四、解决问题（共5题）", 59, 5, 1}};
        core::SheetOptions options;
        options.title = "周练";
        options.header = true;
        options.answers = core::AnswerMode::Pages;
        const gui::SheetComposer composer(items, options, setup(4, 14, false, spans));
        QCOMPARE(loneRemnants(composer, false, spans), 0);
        QCOMPARE(loneRemnants(composer, true, spans), 0);
        const gui::SheetComposer keyOnly(items, options, setup(4, 14, false, spans), gui::SheetPart::KeyOnly);
        const gui::SheetComposer sheetOnly(items, options, setup(4, 14, false, spans),
                                           gui::SheetPart::SheetOnly);
        QVERIFY2(keyOnly.pageCount() <= sheetOnly.pageCount(),
                 qPrintable(QString::number(keyOnly.pageCount())));
        QVERIFY(composer.pageCount() <= 4);
    }

    // Fractions stand stacked in exercises and keys: the PDF's text has numerator and denominator
    // on lines of their own, never "3/9" in a line.
    void fractions_areStacked() {
        const SheetItems items = makeItems(3, 12, 2);
        core::SheetOptions options;
        options.answers = core::AnswerMode::Pages;
        options.title = "分数加法";
        const gui::SheetComposer composer(items, options, setup(4, 14, false));
        QTemporaryDir dir;
        const QString text = pdfText(gui::pdfDocument(composer).bytes, dir);
        QVERIFY2(text.contains(QStringLiteral("分数加法（答案）")), qPrintable(text));
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("\\d/\\d"))), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("又")), qPrintable(text));
        // A stacked row is taller than a row of plain text.
        const SheetItems plain = makeItems(2, 12, 2);
        const gui::SheetComposer flat(plain, options, setup(4, 14, false));
        QVERIFY(composer.placedItems(0).front().cell.height() > flat.placedItems(0).front().cell.height());
    }

    // A word problem's key with its working steps is a line taller than one without: the steps
    // never run into the next problem.
    void wordProblemKeyWithSteps_isALineTaller() {
        const SheetItems plain = makeItems(20, 4, 5);
        SheetItems worked = plain;
        for (SheetItem& item : worked)
            item.steps = {{"<SZ1>+<SZ2>", "个"}, {"<SZ1>-<SZ2>", "个"}};
        const gui::SheetComposer flat(plain, {}, setup(1, 14, false), gui::SheetPart::KeyOnly);
        const gui::SheetComposer withSteps(worked, {}, setup(1, 14, false), gui::SheetPart::KeyOnly);
        const auto flatCells = flat.placedItems(0);
        const auto workedCells = withSteps.placedItems(0);
        QVERIFY(!flatCells.empty() && !workedCells.empty());
        const double line = flatCells.front().cell.height() / 3; // at least the text and two lines
        QVERIFY(workedCells.front().cell.height() - flatCells.front().cell.height() > line / 2);
    }

    // The PDF's text layer gives back exactly the characters printed: the title, the headings, the
    // name line ("日期", "用时") and the exercises, never a look-alike radical ("⼆" for 二).
    void pdfText_isExactlyTheCharactersPrinted() {
        const SheetItems items = makeItems(2, 12, 8);
        const core::SectionSpans spans = {{"一、二年级口算（共12题）", 0, 12, 4}};
        core::SheetOptions options;
        options.title = "二年级上册第二单元日日练";
        options.header = true;
        options.code = "2D7K-Q9XA";
        const gui::SheetComposer composer(items, options, setup(4, 14, false, spans));
        QTemporaryDir dir;
        const QString text = squeezed(pdfText(gui::pdfDocument(composer).bytes, dir));
        for (const QString& expected :
             {u8(options.title), u8(spans[0].heading), squeezed(u8(core::kNameLine)),
              QStringLiteral("第1页/共1页"), QStringLiteral("编号：2D7K-Q9XA")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
        for (const SheetItem& item : items)
            QVERIFY2(text.contains(u8(item.text)), qPrintable(u8(item.text)));
        for (const QChar c : text)
            QVERIFY2(c.unicode() < 0x2E80 || c.unicode() > 0x2FDF, qPrintable(QString(c)));
    }

    void keyOnly_hasTheKeyTitleAndNoNameLine() {
        const SheetItems items = makeItems(9, 12, 9);
        core::SheetOptions options;
        options.title = "比大小";
        options.header = true;
        options.answers = core::AnswerMode::File;
        const gui::SheetComposer sheet(items, options, setup(4, 14, false), gui::SheetPart::AsChosen);
        const gui::SheetComposer key(items, options, setup(4, 14, false), gui::SheetPart::KeyOnly);
        QTemporaryDir dir;
        const QString sheetText = pdfText(gui::pdfDocument(sheet).bytes, dir);
        const QString keyText = pdfText(gui::pdfDocument(key).bytes, dir);
        QVERIFY(!sheetText.contains(QStringLiteral("（答案）")));
        QVERIFY(keyText.contains(QStringLiteral("比大小（答案）")));
        QVERIFY(!keyText.contains(QStringLiteral("姓名")));
        QVERIFY(keyText.contains(u8(core::keyText(items[0]))));
    }
};

QTEST_MAIN(TestSheetComposer)
#include "test_sheet_composer.moc"
