#pragma once
// The sheet choices of the save and print windows in one group box: "标题" with its text,
// "姓名栏", "答案" (none, on pages after the sheet, or, when offered, as a separate file),
// "铺满整页" and, for pages, "答题卡" (every exercise with boxes to write its answer in, corner
// markers and a QR code, so that the scans can be graded). Both windows show the one remembered
// set of choices.

#include <QGroupBox>
#include <QString>

#include <optional>
#include <string>

#include "platform/SheetChoices.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace pellumo::gui {

class SheetChoicesBox : public QGroupBox {
    Q_OBJECT
public:
    // separateFile: whether "单独保存" is offered (files can be; a printout cannot).
    SheetChoicesBox(bool separateFile, QWidget* parent = nullptr);

    // Shows the choices for a sheet with this default title: the title typed for it, or the
    // default. A key "单独保存" where the box does not offer it shows as "附在试卷后面" and is
    // kept until the teacher chooses another.
    void setChoices(const SheetChoices& choices, const std::string& defaultTitle);
    // The choices shown, with the title typed (none when it is the default or empty).
    SheetChoices choices() const;
    // Whether "答题卡" can be chosen: pages (PDF, printing) can, files (Word, RTF, TXT) cannot.
    void setAnswerBoxesOffered(bool offered);

Q_SIGNALS:
    void changed();

private:
    bool m_separateFile;
    std::string m_defaultTitle;
    std::optional<core::AnswerMode> m_unshownAnswers; // kept while the list is not changed
    QCheckBox* m_title = nullptr;
    QLineEdit* m_titleText = nullptr;
    QCheckBox* m_header = nullptr;
    QComboBox* m_answers = nullptr;
    QCheckBox* m_fillPage = nullptr;
    QCheckBox* m_answerBoxes = nullptr;
};

} // namespace pellumo::gui
