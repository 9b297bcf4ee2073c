// The window's icons drawn from pixels rendered at build time look exactly like the SVG icons they
// stand for: at every rendered size, at sizes not rendered, and in the hovered and disabled looks.

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <memory>

#include "gui/app/MainWindow.h"
#include "gui/common/PixelIcon.h"

using pellumo::gui::MainWindow;
using pellumo::gui::pixelIcon;

namespace {

QString u(const char* text) {
    return QString::fromUtf8(text);
}

QImage pixels(const QIcon& icon, int side, QIcon::Mode mode = QIcon::Normal) {
    return icon.pixmap(QSize(side, side), mode)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class PixelIconTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // The main window registers the program's icons.
        m_dir = std::make_unique<QTemporaryDir>();
        m_window = std::make_unique<MainWindow>(MainWindow::Options{
            m_dir->path(), QString::fromUtf8(PELLUMO_SOURCE_DATA) + u("/starter_bank.txt")});
    }

    void cleanupTestCase() {
        m_window.reset();
        m_dir.reset();
    }

    void renderedSizes_sameAsTheSvg_data() {
        QTest::addColumn<QString>("svg");
        QTest::addColumn<QList<int>>("sizes");
        for (const char* name :
             {"bank", "open", "save", "print", "cut", "copy", "paste", "help", "contact", "donate"})
            QTest::newRow(name) << u(":/app/icons/%1.svg").arg(u(name)) << QList<int>{16, 22, 32, 44};
        QTest::newRow("pellumo") << u(":/app/icons/pellumo.svg") << QList<int>{16, 24, 32, 48, 64, 128};
    }

    // Each rendered size is there (else the icon would quietly fall back to the SVG) and is the
    // SVG's picture, pixel for pixel; a size that was not rendered and the hovered and disabled
    // looks are the SVG's too.
    void renderedSizes_sameAsTheSvg() {
        QFETCH(QString, svg);
        QFETCH(QList<int>, sizes);
        const QIcon fromPixels = pixelIcon(svg);
        const QIcon fromSvg(svg);
        QVERIFY(!fromPixels.isNull());
        for (int side : sizes) {
            QVERIFY2(QResource(svg + u("@%1").arg(side)).isValid(),
                     qPrintable(u("%1 at %2").arg(svg).arg(side)));
            QCOMPARE(pixels(fromPixels, side), pixels(fromSvg, side));
        }
        QCOMPARE(pixels(fromPixels, 20), pixels(fromSvg, 20));
        QCOMPARE(pixels(fromPixels, 22, QIcon::Active), pixels(fromSvg, 22, QIcon::Active));
        QCOMPARE(pixels(fromPixels, 22, QIcon::Disabled), pixels(fromSvg, 22, QIcon::Disabled));
        QCOMPARE(fromPixels.actualSize(QSize(22, 16)), fromSvg.actualSize(QSize(22, 16)));
    }

    // Every button of the toolbar shows its icon.
    void toolbarActions_haveTheirIcons() {
        const auto* toolbar = m_window->findChild<QToolBar*>(u("mainToolBar"));
        QVERIFY(toolbar);
        for (QAction* action : toolbar->actions()) {
            if (action->isSeparator() || action->text().isEmpty())
                continue;
            QVERIFY2(!action->icon().isNull(), qPrintable(action->objectName()));
            QVERIFY2(!action->icon().pixmap(22, 22).isNull(), qPrintable(action->objectName()));
        }
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
};

QTEST_MAIN(PixelIconTest)
#include "test_pixel_icon.moc"
