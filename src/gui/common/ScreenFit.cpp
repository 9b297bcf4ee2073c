#include "gui/common/ScreenFit.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <utility>
#include <vector>

namespace pellumo::gui {

void scrollWhenScreenIsSmall(QWidget* window) {
    const QSize natural = window->size();
    // Moving a control to another parent takes its focus away: the window keeps it.
    QWidget* focused = window->focusWidget();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("screenFitContent"));
    std::vector<std::pair<QWidget*, bool>> moved;
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        moved.emplace_back(child, child->isHidden());
    }
    for (const auto& [child, hidden] : moved) {
        const QRect geometry = child->geometry();
        child->setParent(content);
        child->setGeometry(geometry);
        child->setHidden(hidden);
    }
    content->setFixedSize(natural);

    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(QStringLiteral("screenFitScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    if (focused)
        focused->setFocus();

    // No larger than the controls need (with room for a scroll bar when the screen is short);
    // as small as a screen of 1024 × 600 asks.
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    window->setMinimumSize(QSize(320, 240).boundedTo(natural));
    window->setMaximumSize(natural + QSize(bar, bar));
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    QSize room = natural;
    if (screen) {
        // The title bar and the frame take some of the free area.
        const QSize free = screen->availableGeometry().size() - QSize(8, 40);
        if (natural.height() > free.height())
            room.rwidth() += bar;
        if (natural.width() > free.width())
            room.rheight() += bar;
        room = room.boundedTo(free.expandedTo(QSize(320, 240)));
    }
    window->resize(room);
}

} // namespace pellumo::gui
