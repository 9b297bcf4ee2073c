// pellumo_icon_pixels: a build step. Renders SVG icons with Qt's own SVG icon engine at given
// sizes and writes each picture's raw pixels (premultiplied ARGB, 32 bits a pixel in the machine's
// byte order, row after row) as <folder>/<name>-<size>.argb, the files PixelIcon reads.
//
//   pellumo_icon_pixels FOLDER ICON.svg SIZE[,SIZE...] [ICON.svg SIZE[,SIZE...]]...

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 4 || args.size() % 2 != 0) {
        std::fprintf(stderr, "usage: pellumo_icon_pixels FOLDER ICON.svg SIZE[,SIZE...]...\n");
        return 2;
    }
    for (qsizetype i = 2; i + 1 < args.size(); i += 2) {
        const QIcon icon(args[i]);
        for (const QString& sizeText : args[i + 1].split(QLatin1Char(','))) {
            const int size = sizeText.toInt();
            const QImage image =
                icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            if (image.size() != QSize(size, size)) {
                std::fprintf(stderr, "%s: cannot render at %d\n", qPrintable(args[i]), size);
                return 1;
            }
            QFile out(QStringLiteral("%1/%2-%3.argb")
                          .arg(args[1], QFileInfo(args[i]).completeBaseName(), sizeText));
            if (!out.open(QIODevice::WriteOnly)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(out.fileName()));
                return 1;
            }
            for (int y = 0; y < image.height(); ++y)
                out.write(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
        }
    }
    return 0;
}
