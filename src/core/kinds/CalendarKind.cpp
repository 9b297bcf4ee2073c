// 年月日: common and leap years ("2024年是(  )年", answered "闰年"), the days of a month
// ("2023年2月有(  )天"), and the units of the calendar ("3年=(  )个月", "5周=(  )天",
// "2日=(  )时"), each a pupil's exercise of grade 3.

#include <array>

#include "core/engine/RandomSource.h"
#include "core/kinds/KindJudge.h"
#include "core/kinds/KindText.h"
#include "core/kinds/LowerGradeKinds.h"

namespace pellumo::core {

namespace calendar_kind {

enum Form { LeapYear = 0, MonthDays = 1, Units = 2, AnyForm = 3 };

} // namespace calendar_kind

bool isLeapYear(int year) {
    using namespace calendar_kind;
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    using namespace calendar_kind;
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

namespace calendar_kind {

std::optional<SheetItem> drawCalendar(const KindValues& values, RandomSource& rng) {
    int form = values.at("form");
    if (form == AnyForm)
        form = static_cast<int>(rng.uniform(LeapYear, Units));
    SheetItem item;
    item.placement = AnswerPlacement::HiddenNumber;
    if (form == LeapYear) {
        // Whole hundreds now and then, which only a fourth of are leap years.
        const int year = rng.uniform(0, 4) == 0 ? static_cast<int>(rng.uniform(10, 30)) * 100
                                                : static_cast<int>(rng.uniform(1900, 2100));
        item.text = joined(num(year), "年是", kBlankMark, "年");
        item.answer = isLeapYear(year) ? "闰" : "平";
        return item;
    }
    if (form == MonthDays) {
        const int year = static_cast<int>(rng.uniform(1990, 2040));
        const int month = static_cast<int>(rng.uniform(1, 12));
        item.text = joined(num(year), "年", num(month), "月有", kBlankMark, "天");
        item.answer = num(daysInMonth(year, month));
        return item;
    }
    struct Ratio {
        const char* large;
        const char* small;
        int ratio;
    };
    static constexpr std::array<Ratio, 4> kRatios{
        {{"年", "个月", 12}, {"周", "天", 7}, {"日", "时", 24}, {"世纪", "年", 100}}};
    const Ratio& r = kRatios[static_cast<std::size_t>(rng.uniform(0, kRatios.size() - 1))];
    const auto count = rng.uniform(2, 9);
    if (rng.uniform(0, 1) == 0) {
        item.text = joined(num(count), r.large, "=", kBlankMark, r.small);
        item.answer = num(count * r.ratio);
    } else {
        item.text = joined(num(count * r.ratio), r.small, "=", kBlankMark, r.large);
        item.answer = num(count);
    }
    return item;
}

// "闰" also typed "闰年" (and "平年" for "平").
bool judgeCalendar(const SheetItem& item, std::string_view typed) {
    if (item.answer == "闰" || item.answer == "平")
        return typed == item.answer || typed == item.answer + "年";
    return sameValues(item, typed);
}

} // namespace calendar_kind

Kind calendarKind() {
    using namespace calendar_kind;
    Kind kind;
    kind.name = "calendar";
    kind.title = "年月日";
    kind.settings = {
        choiceSetting("form", "题型", {"平年和闰年", "每月天数", "年月日的换算", "混合"}, AnyForm),
    };
    kind.draw = drawCalendar;
    kind.judge = judgeCalendar;
    return kind;
}

} // namespace pellumo::core
