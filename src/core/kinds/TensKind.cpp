// 整十数加减: whole tens ("30＋40=", "90－60="), a two-digit number and whole tens ("34＋20=",
// "58－30="), hundreds and tens ("350＋240=", "720－450=", within 1000), and whole hundreds or
// thousands ("600＋700=", "8000－3000=", within 10000).

#include "core/engine/RandomSource.h"
#include "core/kinds/KindText.h"
#include "core/kinds/LowerGradeKinds.h"

namespace pellumo::core {

namespace tens_kind {

// The values are positions in the "form" choices of tensKind, so their order must match that list.
enum Form { TensAndTens = 0, TwoDigitAndTens = 1, HundredsAndTens = 2, WholeHundredsOrThousands = 3 };
enum Operation { Add = 0, Subtract = 1, AddOrSubtract = 2 };

std::optional<SheetItem> drawTens(const KindValues& values, RandomSource& rng) {
    const int form = values.at("form");
    int operation = values.at("operation");
    if (operation == AddOrSubtract)
        operation = static_cast<int>(rng.uniform(Add, Subtract));
    // The limit bounds sums only; a form that keeps the default checks against 100, so 70＋40 is
    // dropped.
    std::int64_t a = 0, b = 0, limit = 100;
    switch (form) {
    case TensAndTens:
        a = 10 * rng.uniform(1, 9);
        b = 10 * rng.uniform(1, 9);
        break;
    case TwoDigitAndTens:
        a = rng.uniform(11, 99);
        b = 10 * rng.uniform(1, 9);
        if (a % 10 == 0)
            return std::nullopt; // that is whole tens and whole tens
        break;
    case WholeHundredsOrThousands: {
        // Both operands share one unit, so 600＋7000 never appears; sums such as 9000＋8000 are
        // dropped by the limit of 10000.
        const std::int64_t unit = rng.uniform(0, 1) == 0 ? 100 : 1000;
        a = unit * rng.uniform(1, 9);
        b = unit * rng.uniform(1, 9);
        limit = 10000;
        break;
    }
    // HundredsAndTens: a is 110 to 990 and b is 10 to 990, both multiples of ten; 350＋240 passes
    // the limit of 1000 with 590.
    default:
        a = 10 * rng.uniform(11, 99);
        b = 10 * rng.uniform(1, 99);
        limit = 1000;
        break;
    }
    SheetItem item;
    item.placement = AnswerPlacement::AfterEquals;
    if (operation == Add) {
        // A pair out of range yields no item rather than being adjusted, so each accepted pair is
        // exactly as drawn.
        if (a + b > limit)
            return std::nullopt;
        item.text = joined(num(a), kPlusSign, num(b), "=");
        item.answer = num(a + b);
    } else {
        // Equal operands are rejected too, so no difference is zero or negative.
        if (b >= a)
            return std::nullopt;
        item.text = joined(num(a), kMinusSign, num(b), "=");
        item.answer = num(a - b);
    }
    return item;
}

} // namespace tens_kind

Kind tensKind() {
    using namespace tens_kind;
    Kind kind;
    kind.name = "tens-add-sub";
    kind.title = "整十数加减";
    // The form defaults to position 0, whole tens with whole tens.
    kind.settings = {
        choiceSetting("form", "题型",
                      {"整十数加减整十数", "两位数加减整十数", "几百几十加减几百几十", "整百、整千数加减"},
                      0),
        choiceSetting("operation", "运算", {"加法", "减法", "加减混合"}, AddOrSubtract),
    };
    kind.draw = drawTens;
    return kind;
}

} // namespace pellumo::core
