#pragma once
// The print window's drawing canvas (420 x 594 pixels: A4 at 2 pixels per millimetre). It keeps
// what was last drawn as a picture, and where the text started, so that the drawing can be
// shown again and checked.

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <string>

namespace pellumo::gui {

class PreviewCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 594;

    explicit PreviewCanvas(QWidget* parent = nullptr);

    void clear();
    // Writes the worksheet from origin in the font, wrapped before rightLimit, down to bottomLimit.
    void drawWorksheet(const std::string& worksheet, const QFont& font, QPoint origin, int rightLimit,
                       int bottomLimit);

    // Shows a picture of the page as it prints (the page composer's), scaled to the canvas.
    void showPage(const QImage& page);

    const QImage& picture() const { return m_picture; }
    QPoint textOrigin() const { return m_textOrigin; }
    QFont textFont() const { return m_textFont; }
    // How many times the preview was drawn.
    int drawCount() const { return m_drawCount; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    QPoint m_textOrigin;
    QFont m_textFont;
    int m_drawCount = 0;
};

} // namespace pellumo::gui
