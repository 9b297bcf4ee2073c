/*
 * Builds the fixed-size thank-you window by absolute geometry: a bold red line of thanks across
 * the top, three SVG pictures in a row, a wrapped note below, then centres the window over its
 * owner.
 */
#include "gui/help/DonationWindow.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include "gui/common/HelpPage.h"

namespace pellumo::gui {

namespace {

const QString kTitle = QStringLiteral("感谢您对开发人员的资助");
const QString kThanks = QStringLiteral("您的支持是我最大的动力！");
const QString kBottomLine = QStringLiteral("本软件的全部功能免费使用。若它为您的教学省下了时间，一杯茶、"
                                           "一支笔、一个苹果，都是对开发人员最好的鼓励。");

// A picture of the program's own, drawn from its SVG at the box's size.
QPixmap picture(const QString& resource, QSize size, qreal ratio) {
    // Sized in device pixels but tagged with the ratio, so on a 2× screen a 130×190 box gets a
    // 260×380 pixmap and stays sharp; an invalid or missing SVG leaves it transparent instead of
    // failing.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return pixmap;
}

} // namespace

DonationWindow::DonationWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("donationWindow"));
    setWindowTitle(kTitle);
    installHelpKey(this, HelpPage::Donation);
    // Fixed size because every child is placed with setGeometry rather than a layout, so a resize
    // would leave them where they are.
    setFixedSize(kWidth, kHeight);

    auto* thanks = new QLabel(kThanks, this);
    thanks->setObjectName(QStringLiteral("thanksLabel"));
    thanks->setAttribute(Qt::WA_TranslucentBackground);
    thanks->setAlignment(Qt::AlignCenter);
    thanks->setGeometry(0, 8, kWidth, 28);
    QFont thanksFont = thanks->font();
    thanksFont.setPointSize(thanksFont.pointSize() + 4);
    thanksFont.setBold(true);
    thanks->setFont(thanksFont);
    QPalette thanksPalette = thanks->palette();
    thanksPalette.setColor(QPalette::WindowText, QColor(0xC0, 0x39, 0x2B));
    thanks->setPalette(thanksPalette);

    // Equal space on the left and between pictures: (463 − 3×130) / 4 = 18 after integer division,
    // so the pictures start at x = 18, 166 and 314, leaving 19 on the right.
    const int gap = (kWidth - 3 * kPictureWidth) / 4;
    const qreal ratio = devicePixelRatioF();
    for (int i = 0; i < 3; ++i) {
        auto* box = new QLabel(this);
        box->setObjectName(QStringLiteral("donationPicture%1").arg(i + 1));
        box->setGeometry(gap + i * (kPictureWidth + gap), 42, kPictureWidth, kPictureHeight);
        box->setPixmap(picture(QStringLiteral(":/help/donation%1.svg").arg(i + 1),
                               QSize(kPictureWidth, kPictureHeight), ratio));
    }

    auto* bottom = new QLabel(kBottomLine, this);
    bottom->setObjectName(QStringLiteral("donationNoteLabel"));
    bottom->setGeometry(10, 238, kWidth - 20, 40);
    bottom->setWordWrap(true);
    bottom->setAlignment(Qt::AlignCenter);

    // Over the middle of the main window, which it belongs to.
    if (owner)
        move(owner->frameGeometry().center() - QPoint(kWidth / 2, kHeight / 2));
}

} // namespace pellumo::gui
