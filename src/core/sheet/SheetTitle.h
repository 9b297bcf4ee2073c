#pragma once
// The title a sheet gets when the teacher has not typed one, made from the settings it was
// generated with: "20以内加法练习", "两步加减混合运算", "乘法分配律", "比大小", "竖式计算",
// "一年级上册 解决问题".

#include <string>

#include "core/settings/GenerationSettings.h"

namespace pellumo::core {

std::string defaultSheetTitle(const GenerationSettings& settings);

} // namespace pellumo::core
