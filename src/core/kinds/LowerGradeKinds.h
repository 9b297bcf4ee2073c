#pragma once
// The kinds of grades 1 to 4 drawn through the catalog, one file each.

#include <vector>

#include "core/kinds/Kind.h"

namespace pellumo::core {

Kind numberSplitKind();          // 数的分与合, at the position of the old "分解与组成"
Kind makeTenKind();              // 凑十法/破十法
Kind tensKind();                 // 整十数加减
Kind unitConversionKind();       // 单位换算
Kind readWriteNumbersKind();     // 读数写数
Kind estimationKind();           // 估算
Kind elapsedTimeKind();          // 经过时间
Kind twentyFourHourKind();       // 24时计时法
Kind columnMultiplicationKind(); // 三位数乘两位数（竖式）
Kind columnDivisionKind();       // 除数是两位数的除法（竖式）
Kind calendarKind();             // 年月日
Kind largeNumbersKind();         // 用万、亿作单位
Kind pointShiftKind();           // 小数点移动
Kind approximationKind();        // 近似数

// The calendar of the 年月日 kind.
bool isLeapYear(int year);
int daysInMonth(int year, int month);

// The rest, in the order they are appended to the kind list (never reorder: ids follow it).
std::vector<Kind> lowerGradeKinds();

} // namespace pellumo::core
