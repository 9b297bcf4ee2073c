#pragma once
// Captions of the training ground, in one place.

#include <QString>

namespace pellumo::gui::practice_texts {

inline const QString kTitle = QStringLiteral("高手训练场  提示:输入答案，按回车键快速答题");
inline const QString kStart = QStringLiteral("开始");
inline const QString kStop = QStringLiteral("停止");
inline const QString kEnd = QStringLiteral("结束");
inline const QString kAnswer = QStringLiteral("得数");
inline const QString kOk = QStringLiteral("确定");
inline const QString kSkip = QStringLiteral("跳过");
// Beside the answer box at once after a judgement.
inline const QString kRight = QStringLiteral("✓");
inline const QString kWrong = QStringLiteral("✗");

} // namespace pellumo::gui::practice_texts
