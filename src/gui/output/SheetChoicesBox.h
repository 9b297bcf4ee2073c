#pragma once
// The sheet choices of the save and print windows in one group box: "标题" with its text,
// "姓名栏", "答案" (none, on pages after the sheet, or, when offered, as a separate file),
// "铺满整页" and, for pages, "答题卡" (every exercise with boxes to write its answer in, corner
// markers and a QR code, so that the scans can be graded).

#include <QGroupBox>
#include <QString>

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

    void setChoices(const SheetChoices& choices);
    SheetChoices choices() const;
    void setTitleText(const QString& title);
    QString titleText() const;
    // Whether "答题卡" can be chosen: pages (PDF, printing) can, files (Word, RTF, TXT) cannot.
    void setAnswerBoxesOffered(bool offered);

Q_SIGNALS:
    void changed();

private:
    bool m_separateFile;
    QCheckBox* m_title = nullptr;
    QLineEdit* m_titleText = nullptr;
    QCheckBox* m_header = nullptr;
    QComboBox* m_answers = nullptr;
    QCheckBox* m_fillPage = nullptr;
    QCheckBox* m_answerBoxes = nullptr;
};

} // namespace pellumo::gui
