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
inline const QString kPupil = QStringLiteral("姓名");
inline const QString kPupilHint = QStringLiteral("默认");
inline const QString kReportTitle = QStringLiteral("练习报告");
inline const QString kTitleError = QStringLiteral("一般错误");
inline const QString kMistakeNotKept = QStringLiteral("这道错题没能记入错题本：\n%1");

} // namespace pellumo::gui::practice_texts
