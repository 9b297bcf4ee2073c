/*
 * An icon engine that prefers pixels rendered ahead of time and falls back to the SVG. For a
 * square size in normal mode and off state, it looks for a resource named after the SVG plus "@"
 * and the side, holding raw premultiplied ARGB pixels. Each side's result, including a miss, is
 * cached. Other sizes, modes and states, as well as misses, go to a QIcon built from the SVG only
 * when first needed. pixelIcon hands a new engine to a QIcon.
 */
#include "gui/common/PixelIcon.h"

#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>

#include <algorithm>
#include <memory>
#include <utility>

namespace pellumo::gui {

namespace {

class PixelIconEngine : public QIconEngine {
public:
    explicit PixelIconEngine(QString svgResource) : m_svgResource(std::move(svgResource)) {}

    // The copy starts with an empty cache and no SVG icon; both fill again on use.
    QIconEngine* clone() const override { return new PixelIconEngine(m_svgResource); }
    QString key() const override { return QStringLiteral("PixelIconEngine"); }
    bool isNull() override { return false; }

    // The icons are square: the largest square within the size, as the SVG icon engine gives.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // Disabled or selected modes, and sizes that are not square, always use the SVG.
        if (mode == QIcon::Normal && state == QIcon::Off && size.width() == size.height()) {
            const QPixmap rendered = renderedPixmap(size.width());
            if (!rendered.isNull())
                return rendered;
        }
        return svgIcon().pixmap(size, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        QSize pixmapSize = rect.size();
        // On a device with pixel ratio 2, a 16×16 rect asks for a 32×32 pixmap, which can match
        // pixels rendered at side 32.
        if (painter->device())
            pixmapSize *= painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(pixmapSize, mode, state));
    }

private:
    // The pixels the build rendered at this size, or a null pixmap where there are none.
    QPixmap renderedPixmap(int side) {
        if (const auto found = m_rendered.constFind(side); found != m_rendered.cend())
            return *found;
        QPixmap pixmap;
        const QResource resource(m_svgResource + QLatin1Char('@') + QString::number(side));
        const QByteArray pixels = resource.isValid() ? resource.uncompressedData() : QByteArray();
        // The data must hold exactly side × side × 4 bytes: 2304 for side 24. Data of any other
        // length is treated as missing.
        if (pixels.size() == qsizetype(side) * side * 4) {
            // The image only borrows the bytes; the pixmap takes a copy of its own.
            const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), side, side, side * 4,
                               QImage::Format_ARGB32_Premultiplied);
            pixmap = QPixmap::fromImage(image.copy());
        }
        // Misses are cached as null pixmaps too, so each absent size is looked up in the resources
        // only once.
        m_rendered.insert(side, pixmap);
        return pixmap;
    }

    const QIcon& svgIcon() {
        if (!m_svgIcon)
            m_svgIcon = std::make_unique<QIcon>(m_svgResource);
        return *m_svgIcon;
    }

    QString m_svgResource;
    QHash<int, QPixmap> m_rendered;
    std::unique_ptr<QIcon> m_svgIcon;
};

} // namespace

QIcon pixelIcon(const QString& svgResource) {
    return QIcon(new PixelIconEngine(svgResource));
}

} // namespace pellumo::gui
