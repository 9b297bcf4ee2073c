/*
 * Spin box whose arrows emit stepped(steps) instead of changing a value of their own; the text is
 * free, and number() parses its trimmed text as an integer.
 */
#include "gui/output/MarginSpinBox.h"

#include <QLineEdit>

namespace pellumo::gui {

MarginSpinBox::MarginSpinBox(QWidget* parent) : QAbstractSpinBox(parent) {
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void MarginSpinBox::setText(const QString& text) {
    lineEdit()->setText(text);
}

int MarginSpinBox::number() const {
    bool ok = false;
    const int value = text().trimmed().toInt(&ok);
    // Any text that does not parse reads as 0, e.g. "12a" or an empty box.
    return ok ? value : 0;
}

void MarginSpinBox::stepBy(int steps) {
    Q_EMIT stepped(steps);
}

} // namespace pellumo::gui
