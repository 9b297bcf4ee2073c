// 读数写数: a number to read ("3005读作：(  )", answer "三千零五") or a reading to write as a
// number ("三千零五写作：(  )", answer "3005"), within 100, 10000 or a hundred billion.

#include <array>

#include "core/engine/RandomSource.h"
#include "core/kinds/KindJudge.h"
#include "core/kinds/KindText.h"
#include "core/kinds/LowerGradeKinds.h"

namespace pellumo::core {

namespace read_write_numbers_kind {

enum Direction { Read = 0, Write = 1, Both = 2 };

constexpr std::array<const char*, 10> kDigits{"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr std::array<const char*, 4> kPlaces{"", "十", "百", "千"};

// A section of four digits (1 … 9999) read without its leading zeros; a zero between read digits
// is read once.
std::string sectionReading(int section) {
    std::string out;
    bool zeroPending = false;
    bool started = false;
    for (int place = 3; place >= 0; --place) {
        int power = 1;
        for (int i = 0; i < place; ++i)
            power *= 10;
        const int digit = section / power % 10;
        if (digit == 0) {
            zeroPending = started;
            continue;
        }
        if (zeroPending)
            out += kDigits[0];
        out +=
            std::string(kDigits[static_cast<std::size_t>(digit)]) + kPlaces[static_cast<std::size_t>(place)];
        started = true;
        zeroPending = false;
    }
    return out;
}

} // namespace read_write_numbers_kind

std::string chineseReading(std::int64_t number) {
    using namespace read_write_numbers_kind;
    if (number == 0)
        return kDigits[0];
    const std::array<const char*, 3> units{"", "万", "亿"};
    std::array<int, 3> sections{static_cast<int>(number % 10000), static_cast<int>(number / 10000 % 10000),
                                static_cast<int>(number / 100000000)};
    std::string out;
    bool higher = false;     // a section above has been read
    bool zeroBefore = false; // a whole section of zeros stands between the last one read and this
    for (int s = 2; s >= 0; --s) {
        const int section = sections[static_cast<std::size_t>(s)];
        if (section == 0) {
            zeroBefore = higher;
            continue;
        }
        // A section below a read one that does not fill its thousands starts with one zero.
        if (higher && (zeroBefore || section < 1000))
            out += kDigits[0];
        out += sectionReading(section) + units[static_cast<std::size_t>(s)];
        higher = true;
        zeroBefore = false; // the zeros at the end of a section are not read
    }
    // 10 … 19 at the start are read "十…", not "一十…".
    const std::string tenStart = std::string(kDigits[1]) + kPlaces[1];
    if (out.starts_with(tenStart))
        out.erase(0, std::string(kDigits[1]).size());
    return out;
}

namespace read_write_numbers_kind {

std::optional<SheetItem> drawReadWrite(const KindValues& values, RandomSource& rng) {
    static constexpr std::array<std::int64_t, 3> kLimits{100, 10000, 100000000000LL};
    const std::int64_t limit = kLimits[static_cast<std::size_t>(values.at("range"))];
    // Numbers with zeros inside are what reading and writing practise most: half the draws keep
    // only a few non-zero digits.
    std::int64_t number = rng.uniform(limit / 100 + 1, limit - 1);
    if (rng.uniform(0, 1) == 0) {
        std::int64_t sparse = 0;
        std::int64_t power = 1;
        for (std::int64_t p = number; p > 0; p /= 10, power *= 10)
            sparse += (rng.uniform(0, 2) == 0 ? p % 10 : 0) * power;
        number = sparse;
    }
    if (number < 10)
        return std::nullopt;
    int direction = values.at("direction");
    if (direction == Both)
        direction = static_cast<int>(rng.uniform(Read, Write));
    SheetItem item;
    item.placement = AnswerPlacement::HiddenNumber;
    if (direction == Read) {
        item.text = joined(num(number), "读作：", kBlankMark);
        item.answer = chineseReading(number);
    } else {
        item.text = joined(chineseReading(number), "写作：", kBlankMark);
        item.answer = num(number);
    }
    return item;
}

// A reading is right as written, or with "两" for a "二" that counts thousands, ten thousands or
// hundred millions ("两千零五"); a number is right by value.
bool judgeReadWrite(const SheetItem& item, std::string_view typed) {
    if (exactValue(item.answer))
        return sameValues(item, typed);
    std::string text(typed);
    for (const std::string_view unit : {"千", "万", "亿"}) {
        const std::string colloquial = "两" + std::string(unit);
        for (auto at = text.find(colloquial); at != std::string::npos; at = text.find(colloquial))
            text.replace(at, std::string_view("两").size(), "二");
    }
    return text == item.answer;
}

} // namespace read_write_numbers_kind

Kind readWriteNumbersKind() {
    using namespace read_write_numbers_kind;
    Kind kind;
    kind.name = "read-write-numbers";
    kind.title = "读数写数";
    kind.settings = {
        choiceSetting("range", "数的范围", {"100以内", "万以内", "亿级（千亿以内）"}, 1),
        choiceSetting("direction", "题型", {"读数", "写数", "读写混合"}, Both),
    };
    kind.draw = drawReadWrite;
    kind.judge = judgeReadWrite;
    return kind;
}

} // namespace pellumo::core
