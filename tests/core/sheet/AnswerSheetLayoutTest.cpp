#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "core/sheet/AnswerSheetLayout.h"

using namespace pellumo::core;

namespace {

SheetItem item(std::string text, std::string answer,
               AnswerPlacement placement = AnswerPlacement::AfterEquals) {
    SheetItem made;
    made.text = std::move(text);
    made.answer = std::move(answer);
    made.placement = placement;
    return made;
}

// A sheet of every kind of answer area: sums, comparisons, divisions with a remainder,
// fractions (one mixed), a vertical form and a word problem, in sections.
SheetItems mixedItems(SectionSpans& spans) {
    SheetItems items;
    const auto section = [&](const std::string& heading, int perRow) {
        spans.push_back({heading, items.size(), 0, perRow});
    };
    section("一、口算", 4);
    for (int i = 0; i < 30; ++i)
        items.push_back(item(std::to_string(i) + "＋" + std::to_string(i * 7) + "=", std::to_string(i * 8)));
    section("二、比大小", 3);
    for (const char* sign : {">", "<", "=", ">", "<"})
        items.push_back(item("45○54", sign, AnswerPlacement::ComparisonSign));
    section("三、有余数的除法", 4);
    for (int i = 0; i < 7; ++i)
        items.push_back(item(std::to_string(20 + i) + "÷3=",
                             std::to_string((20 + i) / 3) + "……" + std::to_string((20 + i) % 3)));
    section("四、分数", 4);
    items.push_back(item("1/4＋2/4=", "3/4"));
    items.push_back(item("5/6＋4/6=", "1又1/2"));
    items.push_back(item("3/5＋2/5=", "1"));
    section("五、竖式计算", 3);
    SheetItem vertical = item("37＋48=", "85", AnswerPlacement::VerticalForm);
    items.push_back(vertical);
    items.push_back(vertical);
    section("六、解决问题", 1);
    items.push_back(
        item("小明有12本书，小红比小明多3本，小红有多少本书？这是一道很长很长的应用题，写到第二行还没有完。",
             "15", AnswerPlacement::WordProblem));
    for (std::size_t s = 0; s < spans.size(); ++s)
        spans[s].count = (s + 1 < spans.size() ? spans[s + 1].first : items.size()) - spans[s].first;
    return items;
}

bool overlaps(const RectMm& a, const RectMm& b) {
    return a.x < b.right() - 1e-9 && b.x < a.right() - 1e-9 && a.y < b.bottom() - 1e-9 &&
           b.y < a.bottom() - 1e-9;
}

bool inside(const RectMm& inner, double left, double top, double right, double bottom) {
    return inner.x >= left - 1e-9 && inner.y >= top - 1e-9 && inner.right() <= right + 1e-9 &&
           inner.bottom() <= bottom + 1e-9;
}

} // namespace

// Every box and text stays inside the markers, clear of the QR code, the head and the footer, and
// no two boxes or texts of a page overlap; every page but the last is used and the count is right.
TEST(AnswerSheetLayout, everyAreaIsOnItsPageClearOfMarkersQrAndOtherAreas) {
    for (const bool many : {false, true}) {
        SectionSpans spans;
        SheetItems items = mixedItems(spans);
        AnswerSheetRequest request;
        request.title = "数学练习";
        request.sections = spans;
        if (many) { // 150 plain sums, one grid, several pages
            items.clear();
            for (int i = 0; i < 150; ++i)
                items.push_back(
                    item(std::to_string(i) + "－" + std::to_string(i % 9) + "=", std::to_string(i - i % 9)));
            request.sections = {};
        }
        SCOPED_TRACE(many ? "150 sums" : "mixed sections");
        const AnswerSheetLayout layout = answerSheetLayout(items, request);
        ASSERT_EQ(layout.items.size(), items.size());
        const double inner = kMarkerInset + kMarkerSide;
        std::map<int, std::vector<RectMm>> taken;
        std::set<int> used;
        for (const AnswerArea& area : layout.items) {
            used.insert(area.page);
            ASSERT_FALSE(area.cells.empty());
            std::vector<RectMm> rects{area.text};
            for (const AnswerCell& cell : area.cells) {
                EXPECT_EQ(cell.page, area.page);
                rects.push_back(cell.rect);
            }
            for (const RectMm& rect : rects) {
                EXPECT_TRUE(inside(rect, inner, inner, layout.paperWidth - inner, layout.footer.y));
                EXPECT_FALSE(overlaps(
                    rect, RectMm{layout.qr.x - 3, layout.qr.y - 3, layout.qr.w + 6, layout.qr.h + 6}));
                if (area.page == 1) {
                    EXPECT_FALSE(overlaps(rect, layout.nameLine));
                    for (const AnswerCell& seat : layout.seat)
                        EXPECT_FALSE(overlaps(rect, seat.rect));
                }
                for (const RectMm& other : taken[area.page])
                    EXPECT_FALSE(overlaps(rect, other));
            }
            taken[area.page].insert(taken[area.page].end(), rects.begin(), rects.end());
        }
        EXPECT_EQ(static_cast<int>(used.size()), layout.pageCount);
        EXPECT_EQ(*used.rbegin(), layout.pageCount);
        if (many) {
            EXPECT_GT(layout.pageCount, 1);
        }
        for (const AnswerSheetHeading& heading : layout.headings)
            for (const RectMm& other : taken[heading.page])
                EXPECT_FALSE(overlaps(heading.rect, other));
    }
}

// Within a section every answer of a kind gets the same cells, more than its longest answer
// needs; comparisons get the three signs; remainders 商 then 余数; fractions the numerator above
// the denominator, with a whole-number group when a mixed number is among them.
TEST(AnswerSheetLayout, groupsAreFixedPerSectionAndShapedByTheAnswer) {
    SectionSpans spans;
    const SheetItems items = mixedItems(spans);
    AnswerSheetRequest request;
    request.sections = spans;
    const AnswerSheetLayout layout = answerSheetLayout(items, request);
    const auto roles = [&](std::size_t index, AnswerCellRole role) {
        const auto& cells = layout.items[index].cells;
        return std::count_if(cells.begin(), cells.end(), [&](const AnswerCell& c) { return c.role == role; });
    };
    // Sums: answers up to 3 digits (29*8 = 232) get 4 cells each.
    for (std::size_t i = 0; i < 30; ++i)
        EXPECT_EQ(layout.items[i].cells.size(), 4u) << i;
    for (std::size_t i = 30; i < 35; ++i) {
        std::vector<std::string> signs;
        for (const AnswerCell& cell : layout.items[i].cells) {
            EXPECT_EQ(cell.role, AnswerCellRole::Sign);
            signs.push_back(cell.sign);
        }
        EXPECT_EQ(signs, (std::vector<std::string>{">", "=", "<"}));
        EXPECT_EQ(layout.items[i].signLabels.size(), 3u);
    }
    for (std::size_t i = 35; i < 42; ++i) {
        EXPECT_EQ(roles(i, AnswerCellRole::Quotient), 2);
        EXPECT_EQ(roles(i, AnswerCellRole::Remainder), 2);
        const auto& cells = layout.items[i].cells;
        EXPECT_LT(cells.front().rect.x, cells.back().rect.x); // 商 left of 余数
        EXPECT_EQ(cells.back().role, AnswerCellRole::Remainder);
    }
    for (std::size_t i = 42; i < 45; ++i) {
        EXPECT_EQ(roles(i, AnswerCellRole::Whole), 2);
        EXPECT_EQ(roles(i, AnswerCellRole::Numerator), 2);
        EXPECT_EQ(roles(i, AnswerCellRole::Denominator), 2);
        double numeratorBottom = 0, denominatorTop = 1e9;
        for (const AnswerCell& cell : layout.items[i].cells) {
            if (cell.role == AnswerCellRole::Numerator)
                numeratorBottom = std::max(numeratorBottom, cell.rect.bottom());
            if (cell.role == AnswerCellRole::Denominator)
                denominatorTop = std::min(denominatorTop, cell.rect.y);
        }
        EXPECT_LT(numeratorBottom, denominatorTop);
    }
    EXPECT_GT(layout.items[45].working.h, 0); // vertical forms and word problems get room to work
    EXPECT_GT(layout.items[47].working.h, 0);
    EXPECT_DOUBLE_EQ(layout.items[47].text.w, 210 - 2 * 18);    // a word problem takes the full width
    EXPECT_GT(layout.items[47].text.h, layout.items[0].text.h); // the long problem wraps
    ASSERT_EQ(layout.headings.size(), spans.size());
    EXPECT_EQ(layout.seat.size(), 2u);
}

// The 学号 cells stand at one place whatever the title and the name line say: the grader knows
// neither, and reads the cells where the layout of the default options records them. They stay
// clear of the title, the QR code and the exercises.
TEST(AnswerSheetLayout, seatCellsDoNotMoveWithTitleOrNameLine) {
    const SheetItems items{item("1＋1=", "2")};
    const AnswerSheetLayout plain = answerSheetLayout(items, AnswerSheetRequest{});
    ASSERT_EQ(plain.seat.size(), std::size_t(kSeatCells));
    for (const std::string title : {"", "数学练习", "一年级口算 第3套 很长很长很长很长很长很长的标题"}) {
        for (const bool header : {false, true}) {
            AnswerSheetRequest request;
            request.title = title;
            request.header = header;
            const AnswerSheetLayout layout = answerSheetLayout(items, request);
            EXPECT_EQ(layout.seat, plain.seat) << title << header;
            EXPECT_EQ(layout.seatLabel, plain.seatLabel);
            for (const AnswerCell& cell : layout.seat) {
                EXPECT_FALSE(overlaps(cell.rect, layout.title));
                EXPECT_FALSE(overlaps(cell.rect, layout.qr));
                EXPECT_LT(cell.rect.bottom(), layout.items[0].text.y);
            }
        }
    }
}

// A section keeps at most its own exercises a row, and fewer when they would not fit the width.
TEST(AnswerSheetLayout, columnsFollowPerRowAndTheWidth) {
    SheetItems items;
    for (int i = 0; i < 12; ++i)
        items.push_back(item("1＋" + std::to_string(i) + "=", std::to_string(i + 1)));
    const auto columnsOf = [&](const AnswerSheetLayout& layout) {
        std::set<double> xs;
        for (const AnswerArea& area : layout.items)
            xs.insert(area.text.x);
        return xs.size();
    };
    for (const int perRow : {1, 2, 3, 4}) {
        AnswerSheetRequest request;
        request.perRow = perRow;
        EXPECT_EQ(columnsOf(answerSheetLayout(items, request)), static_cast<std::size_t>(perRow));
    }
    SheetItems wide;
    for (int i = 0; i < 8; ++i)
        wide.push_back(item("(1234567＋2345678)×3456789－4567890÷5=", "12345678901"));
    AnswerSheetRequest request;
    request.perRow = 5;
    EXPECT_EQ(columnsOf(answerSheetLayout(wide, request)), 1u);
}

TEST(AnswerSheetLayout, markersAndQrFollowThePaper) {
    AnswerSheetRequest request;
    request.paperWidth = 297;
    request.paperHeight = 210;
    const AnswerSheetLayout layout = answerSheetLayout({item("1＋1=", "2")}, request);
    EXPECT_EQ(layout.markers[0], (RectMm{8, 8, 6, 6}));
    EXPECT_EQ(layout.markers[3], (RectMm{297 - 14, 210 - 14, 6, 6}));
    EXPECT_GE(layout.qr.w, 16);
    EXPECT_LT(layout.qr.right(), 297 - 14);
    EXPECT_EQ(answerSheetQrText("R26V-E0DD-7K3Q", 3, 2, 4), "PLM1|R26V-E0DD-7K3Q|3|2|4");
}

// "铺满整页" shares the room left on the page evenly between the rows, within bounds; without it
// the rows stand close; either way every item keeps its page and its cells their row.
TEST(AnswerSheetLayout, fillPageSpreadsTheRowsEvenly) {
    SheetItems items;
    for (int i = 0; i < 12; ++i)
        items.push_back(item("1＋" + std::to_string(i) + "=", std::to_string(i + 1)));
    AnswerSheetRequest request;
    request.fillPage = false;
    const AnswerSheetLayout close = answerSheetLayout(items, request);
    request.fillPage = true;
    const AnswerSheetLayout spread = answerSheetLayout(items, request);
    const auto rowTops = [](const AnswerSheetLayout& layout) {
        std::set<double> tops;
        for (const AnswerArea& area : layout.items)
            tops.insert(area.cells.front().rect.y);
        return std::vector<double>(tops.begin(), tops.end());
    };
    const std::vector<double> closeTops = rowTops(close), spreadTops = rowTops(spread);
    ASSERT_EQ(closeTops.size(), 3u);
    ASSERT_EQ(spreadTops.size(), 3u);
    EXPECT_EQ(spreadTops[0], closeTops[0]);
    const double closePitch = closeTops[1] - closeTops[0];
    const double spreadPitch = spreadTops[1] - spreadTops[0];
    EXPECT_GT(spreadPitch, closePitch);
    EXPECT_LE(spreadPitch - closePitch, 10.0 + 1e-9);
    EXPECT_NEAR(spreadTops[2] - spreadTops[1], spreadPitch, 1e-9);
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(spread.items[i].page, close.items[i].page);
        EXPECT_DOUBLE_EQ(spread.items[i].cells.front().rect.y - spread.items[i].text.y,
                         close.items[i].cells.front().rect.y - close.items[i].text.y);
    }
}
