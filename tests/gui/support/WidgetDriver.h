#pragma once
// Driving real widgets in Qt Test the way a user does, found by their control names.

#include <QComboBox>
#include <QString>
#include <QWidget>

namespace pellumo::test {

// The child of `root` with this objectName, or null.
template <class T> T* findControl(QWidget* root, const QString& name) {
    return root->findChild<T*>(name);
}

// Chooses a list entry as the user does: the list shows it and reports the choice (also when
// the entry was already shown). Nothing happens on a disabled list.
bool chooseEntry(QComboBox* list, int index);
// The same, by the entry's text; false when the list has no such entry or is disabled.
bool chooseEntry(QComboBox* list, const QString& text);

// Entries of a list, in order.
QStringList entries(const QComboBox* list);

// Runs the pending events. Tests wait for a condition (QTRY_VERIFY), never for a fixed time.
void settle();

} // namespace pellumo::test
