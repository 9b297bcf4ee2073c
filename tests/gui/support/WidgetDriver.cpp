/*
 * Lets tests choose combo-box entries as a user would, read a list's entries and run pending
 * events.
 */
#include "support/WidgetDriver.h"

#include <QCoreApplication>

namespace pellumo::test {

bool chooseEntry(QComboBox* list, int index) {
    if (!list || !list->isEnabled() || index < 0 || index >= list->count())
        return false;
    list->setCurrentIndex(index);
    // setCurrentIndex alone emits nothing when the index is already current, so activated is
    // emitted by hand and the choice handlers always run.
    Q_EMIT list->activated(index);
    return true;
}

bool chooseEntry(QComboBox* list, const QString& text) {
    // findText gives -1 for a missing entry, which the index overload then refuses.
    return list && chooseEntry(list, list->findText(text));
}

QStringList entries(const QComboBox* list) {
    QStringList result;
    for (int i = 0; list && i < list->count(); ++i)
        result.append(list->itemText(i));
    return result;
}

void settle() {
    QCoreApplication::processEvents();
}

} // namespace pellumo::test
