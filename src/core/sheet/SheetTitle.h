#pragma once
// The title a sheet gets when the teacher has not typed one, made from the settings it was
// generated with: "20以内加法练习", "两步加减混合运算", "乘法分配律", "比大小", "竖式计算",
// "一年级上册 解决问题".

#include <string>
#include <string_view>

#include "core/settings/GenerationSettings.h"

namespace pellumo::core {

std::string defaultSheetTitle(const GenerationSettings& settings);

// The title of a sheet made by a ready-made entry: "表内乘法练习" for an entry of "常用", and
// "六年级上册 分数乘法" for an entry by grade (semester given).
std::string presetSheetTitle(std::string_view semester, std::string_view name);

// The title of a sheet that several runs have added to (a preset appended to a generated sheet).
inline constexpr const char* kMixedSheetTitle = "综合练习";
// The title of a sheet of the exercises a pupil got wrong.
inline constexpr const char* kRepracticeSheetTitle = "错题重练";

} // namespace pellumo::core
