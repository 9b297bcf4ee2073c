// 凑十法 and 破十法: sums of two one-digit numbers past ten ("9＋5="), and differences of a teen
// number and a one-digit number that borrow ("13－8="), with the working a pupil writes:
// 凑十 "把5分成1和4，9＋1=10，10＋4=14", 破十 "把13分成10和3，10－8=2，2＋3=5". With "填写过程"
// the pupil fills the working in: "9＋5=(  )（9＋(  )=10，10＋(  )=(  )）". With "画分支图" the working
// is the textbook's branching diagram below "9＋5=": the 5 branches into 1 and 4, then
// "9＋1=10", "10＋4=14" (the diagram takes the place of "填写过程" when both are chosen).

#include "core/engine/RandomSource.h"
#include "core/kinds/KindText.h"
#include "core/kinds/LowerGradeKinds.h"

namespace pellumo::core {

namespace make_ten_kind {

enum Method { MakeTen = 0, BreakTen = 1, Both = 2 };

SheetItem makeTenItem(int a, int b, bool fillWorking) {
    // The larger addend is made up to ten; the other is split.
    const int big = std::max(a, b);
    const int small = std::min(a, b);
    const int toTen = 10 - big;
    const int rest = small - toTen;
    const int sum = a + b;
    SheetItem item;
    const std::string exercise = joined(num(a), kPlusSign, num(b), "=");
    if (fillWorking) {
        item.placement = AnswerPlacement::Blanks;
        item.text = joined(exercise, kBlankMark, "（", num(big), kPlusSign, kBlankMark, "=10，10", kPlusSign,
                           kBlankMark, "=", kBlankMark, "）");
        item.answer = joined(num(sum), " ", num(toTen), " ", num(rest), " ", num(sum));
    } else {
        item.placement = AnswerPlacement::AfterEquals;
        item.text = exercise;
        item.answer = num(sum);
    }
    item.working = {joined("把", num(small), "分成", num(toTen), "和", num(rest)),
                    joined(num(big), kPlusSign, num(toTen), "=10"),
                    joined("10", kPlusSign, num(rest), "=", num(sum))};
    return item;
}

// The branching diagram of an item: its `number`-th number splits into `parts`; the key's lines are
// the item's working, `blankLines` the same lines as the sheet shows them.
void addDiagram(SheetItem& item, int number, std::vector<std::string> parts,
                std::vector<std::string> blankLines) {
    item.placement = AnswerPlacement::AfterEquals;
    item.diagram = {number, std::move(parts), item.working, std::move(blankLines)};
}

SheetItem makeTenDiagram(int a, int b) {
    const int big = std::max(a, b);
    const int toTen = 10 - big;
    const int rest = std::min(a, b) - toTen;
    const int sum = a + b;
    SheetItem item;
    item.text = joined(num(a), kPlusSign, num(b), "=");
    item.answer = num(sum);
    item.working = {joined(num(big), kPlusSign, num(toTen), "=10"),
                    joined("10", kPlusSign, num(rest), "=", num(sum))};
    // The smaller addend branches (the second of two equal ones).
    const int split = a < b ? 0 : 1;
    addDiagram(item, split, {num(toTen), num(rest)},
               {joined(num(big), kPlusSign, kBlankMark, "=10"),
                joined("10", kPlusSign, kBlankMark, "=", kBlankMark)});
    return item;
}

SheetItem breakTenDiagram(int minuend, int subtrahend) {
    const int ones = minuend - 10;
    const int fromTen = 10 - subtrahend;
    const int difference = minuend - subtrahend;
    SheetItem item;
    item.text = joined(num(minuend), kMinusSign, num(subtrahend), "=");
    item.answer = num(difference);
    item.working = {joined("10", kMinusSign, num(subtrahend), "=", num(fromTen)),
                    joined(num(fromTen), kPlusSign, num(ones), "=", num(difference))};
    addDiagram(item, 0, {"10", num(ones)},
               {joined("10", kMinusSign, num(subtrahend), "=", kBlankMark),
                joined(kBlankMark, kPlusSign, num(ones), "=", kBlankMark)});
    return item;
}

SheetItem breakTenItem(int minuend, int subtrahend, bool fillWorking) {
    const int ones = minuend - 10;
    const int fromTen = 10 - subtrahend;
    const int difference = minuend - subtrahend;
    SheetItem item;
    const std::string exercise = joined(num(minuend), kMinusSign, num(subtrahend), "=");
    if (fillWorking) {
        item.placement = AnswerPlacement::Blanks;
        item.text = joined(exercise, kBlankMark, "（10", kMinusSign, num(subtrahend), "=", kBlankMark, "，",
                           kBlankMark, kPlusSign, num(ones), "=", kBlankMark, "）");
        item.answer = joined(num(difference), " ", num(fromTen), " ", num(fromTen), " ", num(difference));
    } else {
        item.placement = AnswerPlacement::AfterEquals;
        item.text = exercise;
        item.answer = num(difference);
    }
    item.working = {joined("把", num(minuend), "分成10和", num(ones)),
                    joined("10", kMinusSign, num(subtrahend), "=", num(fromTen)),
                    joined(num(fromTen), kPlusSign, num(ones), "=", num(difference))};
    return item;
}

std::optional<SheetItem> drawMakeTen(const KindValues& values, RandomSource& rng) {
    int method = values.at("method");
    if (method == Both)
        method = static_cast<int>(rng.uniform(MakeTen, BreakTen));
    const bool fill = values.at("fill-working") != 0;
    const bool diagram = values.at("diagram") != 0;
    if (method == MakeTen) {
        const auto a = static_cast<int>(rng.uniform(2, 9));
        const auto b = static_cast<int>(rng.uniform(2, 9));
        if (a + b <= 10)
            return std::nullopt;
        return diagram ? makeTenDiagram(a, b) : makeTenItem(a, b, fill);
    }
    const auto minuend = static_cast<int>(rng.uniform(11, 18));
    const auto subtrahend = static_cast<int>(rng.uniform(2, 9));
    // Borrowing: the ones of the minuend are fewer than the number taken away.
    if (minuend - 10 >= subtrahend)
        return std::nullopt;
    return diagram ? breakTenDiagram(minuend, subtrahend) : breakTenItem(minuend, subtrahend, fill);
}

} // namespace make_ten_kind

Kind makeTenKind() {
    using namespace make_ten_kind;
    Kind kind;
    kind.name = "make-ten";
    kind.title = "凑十法/破十法";
    kind.settings = {
        choiceSetting("method", "方法", {"凑十法（进位加）", "破十法（退位减）", "两种都有"}, Both),
        flagSetting("fill-working", "填写过程", false),
        flagSetting("diagram", "画分支图", false),
    };
    kind.draw = drawMakeTen;
    return kind;
}

} // namespace pellumo::core
