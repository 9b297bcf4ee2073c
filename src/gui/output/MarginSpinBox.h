#pragma once
// A margin box of the print window: an edit box that holds any text (a text that is not a number
// counts as 0 where it is read) with spinner buttons that report their step instead of changing
// a value of their own; the window adds the step to the box's number.

#include <QAbstractSpinBox>

namespace pellumo::gui {

class MarginSpinBox : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit MarginSpinBox(QWidget* parent = nullptr);

    void setText(const QString& text);
    // The box's number; 0 when its text is not a whole number.
    int number() const;

    void stepBy(int steps) override;

Q_SIGNALS:
    void stepped(int steps);

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

} // namespace pellumo::gui
