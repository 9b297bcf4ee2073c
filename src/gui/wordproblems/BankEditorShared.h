#pragma once
// What the two halves of the question-bank editor share: the grid's fixed columns, the role that
// holds a row's bank key, and text conversions between the bank (UTF-8) and the widgets.

#include <QComboBox>
#include <QKeyEvent>
#include <QString>

#include <string>
#include <string_view>

#include "platform/Utf8Text.h"

namespace pellumo::gui::bank_editor {

inline constexpr int kTextColumn = 12;
inline constexpr int kNounColumn = 5;
inline constexpr int kKeyRole = Qt::UserRole;

inline std::string utf8(const QString& text) {
    return text.toStdString();
}

inline void clearText(QComboBox* box) {
    box->setCurrentIndex(-1);
    box->clearEditText();
}

inline bool isEnter(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace pellumo::gui::bank_editor
