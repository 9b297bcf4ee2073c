#pragma once
// A sheet of several sections: each section has its own generation settings (any kind, word
// problems included), its count (the settings' exerciseCount) and the words of its heading. The
// heading a pupil reads is numbered by the section's place and counts its exercises:
// "一、口算（共40题）", "二、竖式计算（共6题）". One seed draws the whole sheet, so a plan
// with its seed makes the same exercises again.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/settings/GenerationSettings.h"

namespace pellumo::core {

// The most sections a sheet holds, and the counts a section may ask for.
inline constexpr int kMostSections = 20;
inline constexpr int kSmallestSectionCount = 1;
inline constexpr int kLargestSectionCount = 200;

struct SheetSection {
    GenerationSettings settings; // settings.exerciseCount is the section's count
    std::string name;            // "口算": the heading without its number and count

    int count() const { return settings.exerciseCount; }
    bool operator==(const SheetSection&) const = default;
};

struct SheetPlan {
    std::string title; // empty: made from the sections
    std::vector<SheetSection> sections;
    std::optional<std::uint64_t> seed; // kept when the same exercises are wanted again

    bool operator==(const SheetPlan&) const = default;
};

// "一", "二" … "十", "十一" … "九十九": the number before a section's heading.
std::string chineseNumeral(int number);

// "一、口算（共40题）" for the section at `index` (0 based) that made `count` exercises.
std::string sectionHeading(std::size_t index, const std::string& name, int count);

// The words a section's heading gets by default: "口算" for one-step calculations, "脱式计算"
// for longer ones, "解方程", "填空", "比大小", "竖式计算", "解决问题", and the law's or
// calculation's own name for the other kinds.
std::string defaultSectionName(const GenerationSettings& settings);

// The title of a sheet of sections when the teacher has not typed one.
inline constexpr const char* kSectionedSheetTitle = "数学练习";

} // namespace pellumo::core
