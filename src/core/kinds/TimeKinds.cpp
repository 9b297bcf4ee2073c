// Time of day: 经过时间 ("8:30到10:15经过了(  )时(  )分", or "(  )分" within the hour) and the
// 24-hour clock, both ways ("下午3时20分=(  )时(  )分" answered "15 20", "15时20分=下午(  )时(  )分"
// answered "3 20").

#include <array>

#include "core/engine/RandomSource.h"
#include "core/kinds/KindText.h"
#include "core/kinds/LowerGradeKinds.h"

namespace pellumo::core {

namespace time_kinds {

enum Step { WholeHours = 0, QuarterHours = 1, FiveMinutes = 2, AnyMinute = 3 };

// A time of day in minutes as a clock shows it: "8:05", "14:30".
std::string clockText(int minutes) {
    const int m = minutes % 60;
    return num(minutes / 60) + ":" + (m < 10 ? "0" : "") + num(m);
}

int minuteStep(int step) {
    static constexpr std::array<int, 4> kSteps{60, 15, 5, 1};
    return kSteps[static_cast<std::size_t>(step)];
}

std::optional<SheetItem> drawElapsed(const KindValues& values, RandomSource& rng) {
    const int step = minuteStep(values.at("step"));
    const bool twentyFour = values.at("clock") == 1;
    // The 24-hour clock within 6:00 … 22:00. The ordinary clock within the morning (6:00 … 12:00,
    // times as the dial shows them) or the afternoon ("下午1:00" … "下午9:00"): a pupil of grade 3
    // does not yet cross noon on the 12-hour dial.
    const bool afternoon = !twentyFour && rng.uniform(0, 1) == 1;
    const int windowStart = twentyFour ? 6 * 60 : afternoon ? 13 * 60 : 6 * 60;
    const int windowEnd = twentyFour ? 22 * 60 : afternoon ? 21 * 60 : 12 * 60;
    const int start = static_cast<int>(rng.uniform(windowStart / step, windowEnd / step)) * step;
    const int length = static_cast<int>(rng.uniform(1, values.at("most-hours") * 60 / step)) * step;
    const int end = start + length;
    if (end > windowEnd)
        return std::nullopt;
    const auto shown = [afternoon](int t) {
        return afternoon ? "下午" + clockText(t - 12 * 60) : clockText(t);
    };
    SheetItem item;
    const std::string trip = joined("从", shown(start), "到", shown(end), "经过了");
    if (length < 60) {
        item.placement = AnswerPlacement::HiddenNumber;
        item.text = joined(trip, kBlankMark, "分");
        item.answer = num(length);
    } else if (length % 60 == 0) {
        item.placement = AnswerPlacement::HiddenNumber;
        item.text = joined(trip, kBlankMark, "时");
        item.answer = num(length / 60);
    } else {
        item.placement = AnswerPlacement::Blanks;
        item.text = joined(trip, kBlankMark, "时", kBlankMark, "分");
        item.answer = joined(num(length / 60), " ", num(length % 60));
    }
    return item;
}

// The part of the day of an hour of the 24-hour clock, and the hour as the 12-hour clock says it.
struct DayPart {
    const char* name;
    int hour12;
};

DayPart dayPartOf(int hour) {
    if (hour < 6)
        return {"凌晨", hour};
    if (hour < 12)
        return {"上午", hour};
    if (hour == 12)
        return {"中午", 12};
    if (hour < 19)
        return {"下午", hour - 12};
    return {"晚上", hour - 12};
}

std::optional<SheetItem> drawTwentyFour(const KindValues& values, RandomSource& rng) {
    const int hour = static_cast<int>(rng.uniform(1, 23));
    const int minute = values.at("minutes") ? static_cast<int>(rng.uniform(1, 11)) * 5 : 0;
    int direction = values.at("direction");
    if (direction == 2)
        direction = static_cast<int>(rng.uniform(0, 1));
    const DayPart part = dayPartOf(hour);
    const std::string minuteText = minute ? num(minute) + "分" : "";
    SheetItem item;
    item.placement = minute ? AnswerPlacement::Blanks : AnswerPlacement::HiddenNumber;
    const std::string blanks = minute ? joined(kBlankMark, "时", kBlankMark, "分") : joined(kBlankMark, "时");
    if (direction == 0) {
        // Into the 24-hour clock.
        item.text = joined(part.name, num(part.hour12), "时", minuteText, "=", blanks);
        item.answer = num(hour);
    } else {
        item.text = joined(num(hour), "时", minuteText, "=", part.name, blanks);
        item.answer = num(part.hour12);
    }
    if (minute)
        item.answer += " " + num(minute);
    return item;
}

} // namespace time_kinds

Kind elapsedTimeKind() {
    using namespace time_kinds;
    Kind kind;
    kind.name = "elapsed-time";
    kind.title = "经过时间";
    kind.settings = {
        choiceSetting("step", "时刻", {"整时", "整刻（15分）", "5分", "任意分"}, QuarterHours),
        numberSetting("most-hours", "最长经过（时）", 1, 12, 3),
        choiceSetting("clock", "计时法", {"普通计时法", "24时计时法"}, 0),
    };
    kind.draw = drawElapsed;
    return kind;
}

Kind twentyFourHourKind() {
    using namespace time_kinds;
    Kind kind;
    kind.name = "clock-24";
    kind.title = "24时计时法";
    kind.settings = {
        choiceSetting("direction", "题型", {"改写成24时计时法", "改写成普通计时法", "混合"}, 2),
        flagSetting("minutes", "带分", false),
    };
    kind.draw = drawTwentyFour;
    return kind;
}

} // namespace pellumo::core
