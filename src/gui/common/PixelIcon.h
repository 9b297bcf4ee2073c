#pragma once
// An SVG icon that is shown from pixels rendered when the program was built, at the sizes the
// window first shows it at, so that showing it needs neither Qt's SVG icon plugin nor reading the
// SVG. At any other size or look (hovered, disabled, …) the SVG itself is drawn, lazily, so the
// icon looks exactly as the SVG icon everywhere.
//
// The build renders "<svg resource>" at size N into the resource "<svg resource>@N" (raw
// premultiplied ARGB pixels, see src/gui/iconpixels).

#include <QIcon>
#include <QString>

namespace pellumo::gui {

QIcon pixelIcon(const QString& svgResource);

} // namespace pellumo::gui
