/*
 * Holds the fixed table of ready-made worksheets and turns one of them into a run request. Each
 * entry names a kind in the catalog by its string name and gives only the settings it changes.
 * findKindPreset finds an entry by its full "semester/unit/name" path or by its bare name.
 * kindPresetRequest resolves the kind name to an id at call time and passes the partial values on
 * unchanged, so the rest are completed later by completeValues in drawKindItems.
 */
#include "core/kinds/KindPresets.h"

#include "core/kinds/KindCatalog.h"

namespace pellumo::core {

// Built on the first call and then kept; the returned reference and the pointers from
// findKindPreset point into this one vector.
const std::vector<KindPreset>& kindPresets() {
    // Setting numbers mean whatever the named kind's settings define. For "estimate", {"digits",
    // 0} gives the draw 0 + 2 = 2 digits and leaves operation and rounding at their defaults, so
    // 47 and 32 are rounded to 50 and 30 to give 50 + 30 = 80. {"operation", 4} and {"operation",
    // 5} go to the two-digit product and quotient draws. A value out of range becomes the default,
    // and a setting name the kind does not have is dropped.
    static const std::vector<KindPreset> presets{
        {"一年级上册", "1～5的认识和加减法", "5以内数的分与合", "number-split", {{"total-max", 5}}},
        {"一年级上册", "6～10的认识和加减法", "10以内数的分与合", "number-split", {{"total-min", 6}}},
        {"一年级上册", "20以内的进位加法", "凑十法", "make-ten", {{"method", 0}}},
        {"一年级上册",
         "20以内的进位加法",
         "凑十法（填写过程）",
         "make-ten",
         {{"method", 0}, {"fill-working", 1}}},
        {"一年级上册", "20以内的进位加法", "凑十法（分支图）", "make-ten", {{"method", 0}, {"diagram", 1}}},
        {"一年级下册", "20以内的退位减法", "破十法", "make-ten", {{"method", 1}}},
        {"一年级下册",
         "20以内的退位减法",
         "破十法（填写过程）",
         "make-ten",
         {{"method", 1}, {"fill-working", 1}}},
        {"一年级下册", "20以内的退位减法", "破十法（分支图）", "make-ten", {{"method", 1}, {"diagram", 1}}},
        {"一年级下册", "100以内数的认识", "读数写数（100以内）", "read-write-numbers", {{"range", 0}}},
        {"一年级下册", "认识人民币", "人民币单位换算", "unit-convert", {{"family", 2}}},
        {"一年级下册", "100以内的加法和减法（一）", "整十数加减整十数", "tens-add-sub", {{"form", 0}}},
        {"一年级下册", "100以内的加法和减法（一）", "两位数加减整十数", "tens-add-sub", {{"form", 1}}},
        {"二年级上册", "长度单位", "米和厘米", "unit-convert", {{"family", 0}}},
        {"二年级上册", "100以内的加法和减法（二）", "两位数加减法估算", "estimate", {{"digits", 0}}},
        {"二年级下册", "万以内数的认识", "读数写数（万以内）", "read-write-numbers", {{"range", 1}}},
        {"二年级下册", "万以内数的认识", "整百、整千数加减", "tens-add-sub", {{"form", 3}}},
        {"二年级下册", "克和千克", "克和千克的换算", "unit-convert", {{"family", 8}}},
        {"三年级上册", "时、分、秒", "经过时间", "elapsed-time", {{"step", 2}, {"most-hours", 3}}},
        {"三年级上册", "时、分、秒", "时、分、秒的换算", "unit-convert", {{"family", 3}}},
        {"三年级上册", "万以内的加法和减法（一）", "几百几十加减几百几十", "tens-add-sub", {{"form", 2}}},
        {"三年级上册", "万以内的加法和减法（二）", "三位数加减法估算", "estimate", {{"digits", 1}}},
        {"三年级上册",
         "万以内的加法和减法（二）",
         "加减法的验算",
         "check-calculation",
         {{"operation", 4}, {"digits", 3}}},
        {"三年级上册", "测量", "长度单位换算", "unit-convert", {{"family", 1}}},
        {"三年级上册", "测量", "吨和千克的换算", "unit-convert", {{"family", 9}}},
        {"三年级上册", "测量", "质量单位换算", "unit-convert", {{"family", 4}}},
        {"三年级上册", "多位数乘一位数", "乘法估算", "estimate", {{"operation", 1}}},
        {"三年级上册",
         "多位数乘一位数",
         "竖式谜",
         "column-puzzle",
         {{"operation", 3}, {"digits", 3}, {"hidden", 2}}},
        {"三年级上册",
         "多位数乘一位数",
         "竖式谜（竖式）",
         "column-puzzle",
         {{"operation", 3}, {"digits", 3}, {"hidden", 2}, {"form", 1}}},
        {"三年级下册", "除数是一位数的除法", "除法估算", "estimate", {{"operation", 2}}},
        {"三年级下册", "面积", "面积单位换算", "unit-convert", {{"family", 5}}},
        {"三年级下册", "年、月、日", "年月日", "calendar", {}},
        {"三年级下册", "年、月、日", "24时计时法", "clock-24", {{"minutes", 1}}},
        {"三年级下册", "年、月、日", "经过时间（24时计时法）", "elapsed-time", {{"clock", 1}, {"step", 3}}},
        {"四年级上册", "大数的认识", "读数写数（亿以内）", "read-write-numbers", {{"range", 2}}},
        {"四年级上册", "大数的认识", "改写成用万、亿作单位的数", "wan-yi", {{"form", 0}}},
        {"四年级上册", "大数的认识", "四舍五入到万位、亿位", "wan-yi", {{"form", 1}}},
        {"四年级上册", "公顷和平方千米", "公顷和平方千米的换算", "unit-convert", {{"family", 6}}},
        {"四年级上册", "三位数乘两位数", "三位数乘两位数的估算", "estimate", {{"operation", 4}}},
        {"四年级上册", "三位数乘两位数", "三位数乘两位数（竖式）", "multiply-two-digit", {{"top-digits", 1}}},
        {"四年级上册", "三位数乘两位数", "因数中间有0的乘法", "multiply-two-digit", {{"zeros", 1}}},
        {"四年级上册", "三位数乘两位数", "因数末尾有0的乘法", "multiply-two-digit", {{"zeros", 2}}},
        {"四年级上册", "三位数乘两位数", "乘数末尾有0的乘法", "multiply-two-digit", {{"tens-multiplier", 1}}},
        {"四年级上册", "除数是两位数的除法", "三位数除以两位数的估算", "estimate", {{"operation", 5}}},
        {"四年级上册", "除数是两位数的除法", "试商：四舍（往小估）", "divide-two-digit", {{"trial", 1}}},
        {"四年级上册", "除数是两位数的除法", "试商：五入（往大估）", "divide-two-digit", {{"trial", 2}}},
        {"四年级上册", "除数是两位数的除法", "试商：同头商九、八", "divide-two-digit", {{"trial", 3}}},
        {"四年级上册",
         "除数是两位数的除法",
         "四位数除以两位数",
         "divide-two-digit",
         {{"dividend-digits", 2}}},
        {"四年级下册", "小数的意义和性质", "小数点移动", "decimal-point-shift", {}},
        {"四年级下册",
         "小数的意义和性质",
         "小数与单位换算（长度）",
         "unit-convert",
         {{"family", 1}, {"decimals", 1}}},
        {"四年级下册",
         "小数的意义和性质",
         "小数与单位换算（质量）",
         "unit-convert",
         {{"family", 4}, {"decimals", 1}}},
        {"四年级下册",
         "小数的意义和性质",
         "小数与单位换算（人民币）",
         "unit-convert",
         {{"family", 2}, {"decimals", 1}}},
        {"四年级下册", "小数的意义和性质", "改写成以万、亿为单位的小数", "wan-yi", {{"form", 2}}},
        {"四年级下册", "小数的意义和性质", "求小数的近似数", "approximate", {{"form", 0}}},
        {"五年级上册",
         "小数乘法",
         "小数乘整数",
         "decimal-multiply",
         {{"places", 2}, {"digits", 3}, {"whole-second", 1}}},
        {"五年级上册", "小数乘法", "小数乘小数", "decimal-multiply", {{"places", 3}, {"digits", 3}}},
        {"五年级上册",
         "小数乘法",
         "小数乘法（竖式）",
         "decimal-multiply",
         {{"places", 2}, {"digits", 3}, {"form", 1}}},
        {"五年级上册", "小数除法", "除数是整数的小数除法", "decimal-divide", {{"divisor", 0}, {"places", 2}}},
        {"五年级上册", "小数除法", "一个数除以小数", "decimal-divide", {{"divisor", 1}, {"places", 2}}},
        {"五年级上册",
         "小数除法",
         "小数除法（竖式）",
         "decimal-divide",
         {{"divisor", 1}, {"places", 2}, {"form", 1}}},
        {"五年级上册", "小数除法", "商的近似数", "quotient-approx", {{"places", 2}}},
        {"五年级上册", "小数除法", "循环小数", "recurring-decimal", {{"max-divisor", 12}}},
        {"五年级上册", "简易方程", "用字母表示数", "letters", {{"form", 0}, {"max", 10}}},
        {"五年级上册", "简易方程", "解方程", "two-step-equation", {{"form", 0}, {"max", 20}}},
        {"五年级下册", "因数与倍数", "质数和合数", "prime-check", {{"max", 100}}},
        {"五年级下册", "因数与倍数", "分解质因数", "prime-factorize", {{"max", 100}}},
        {"五年级下册", "分数的意义和性质", "最大公因数", "greatest-common-factor", {{"max", 60}}},
        {"五年级下册", "分数的意义和性质", "约分", "fraction-reduce", {{"max-denominator", 12}}},
        {"五年级下册", "分数的意义和性质", "最小公倍数", "least-common-multiple", {{"max", 30}}},
        {"五年级下册", "分数的意义和性质", "通分", "fraction-common-denominator", {{"max-denominator", 12}}},
        {"五年级下册", "分数的意义和性质", "分数和小数的互化", "fraction-decimal", {{"direction", 0}}},
        {"五年级下册",
         "分数的加法和减法",
         "异分母分数加、减法",
         "fraction-unlike-add",
         {{"max-denominator", 12}, {"operation", 0}, {"three-terms", 0}}},
        {"五年级下册",
         "分数的加法和减法",
         "分数加减混合运算",
         "fraction-unlike-add",
         {{"max-denominator", 12}, {"operation", 0}, {"three-terms", 1}}},
        {"六年级上册", "分数除法", "倒数的认识", "reciprocal", {{"max-denominator", 12}}},
        {"六年级上册", "比", "求比值", "ratio-value", {{"max", 12}}},
        {"六年级上册", "比", "化简比", "ratio-simplify", {{"max", 12}, {"terms", 2}}},
        {"六年级上册", "比", "按比分配", "ratio-share", {{"max", 9}}},
        {"六年级上册", "圆", "圆的周长", "circle", {{"ask", 1}, {"max", 10}}},
        {"六年级上册", "圆", "圆的面积", "circle", {{"ask", 2}, {"max", 10}}},
        {"六年级上册", "百分数（一）", "百分数和分数、小数的互化", "percent-convert", {{"direction", 0}}},
        {"六年级上册", "百分数（一）", "求一个数是另一个数的百分之几", "percent-of", {{"max", 10}}},
        {"六年级下册", "负数", "负数比大小", "negative-compare", {{"max", 20}, {"decimals", 1}}},
        {"六年级下册", "比例", "解比例", "proportion-solve", {{"max", 9}}},
    };
    // The same static table is returned on every call.
    return presets;
}

std::string kindPresetPath(const KindPreset& preset) {
    // Parts are joined with "/", which is the exact form findKindPreset checks first.
    return std::string(preset.semester) + "/" + std::string(preset.unit) + "/" + std::string(preset.name);
}

const KindPreset* findKindPreset(std::string_view name) {
    // Holds the single preset whose bare name matched so far.
    const KindPreset* found = nullptr;
    for (const KindPreset& preset : kindPresets()) {
        // A full path returns at once, wherever in the table it is.
        if (kindPresetPath(preset) == name)
            return &preset;
        if (preset.name == name) {
            // A second preset with the same bare name makes the name ambiguous, so the search
            // gives up at once and does not look at the rest of the table.
            if (found)
                return nullptr; // the name alone is not enough
            found = &preset;
        }
    }
    // This is nullptr when nothing matched, or the one preset whose bare name matched.
    return found;
}

KindRequest kindPresetRequest(const KindPreset& preset, int exerciseCount, int exercisesPerRow) {
    // A kind name missing from the catalog gives id -1, which kindById later rejects.
    const Kind* kind = kindByName(preset.kind);
    KindRequest request;
    request.kind = kind ? kind->id : -1;
    // Values are copied as given, not completed; completion happens in drawKindItems.
    // blankLineMode keeps its default.
    request.values = preset.values;
    request.exerciseCount = exerciseCount;
    request.exercisesPerRow = exercisesPerRow;
    return request;
}

} // namespace pellumo::core
