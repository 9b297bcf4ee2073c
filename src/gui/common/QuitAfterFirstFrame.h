#pragma once
// --quit-after-show: a program ends as soon as its first window has been painted once, so that a
// start-up measurement covers everything the user waits for (building the window, laying it out
// and painting it), and nothing after. Header only: the start-up benchmark's minimal window uses
// the same code as pellumo.

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace pellumo::gui {

namespace detail {

// Watches the window for its first paint event. The window is painted before its children, all
// in one pass, so the queued quit comes after the whole frame.
class FirstFrameWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return false;
    }
};

} // namespace detail

// When the program's arguments contain --quit-after-show, ends the event loop once `window` has
// been painted for the first time. Call before the window is shown.
inline void quitAfterFirstFrameIfAsked(QWidget& window) {
    if (!QCoreApplication::arguments().contains(QStringLiteral("--quit-after-show")))
        return;
    window.installEventFilter(new detail::FirstFrameWatch(&window));
}

} // namespace pellumo::gui
