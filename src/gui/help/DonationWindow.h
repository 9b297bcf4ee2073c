#pragma once
// The thank-you window for supporters: a line of thanks, three pictures and a bottom line.
// Modeless: the main window stays usable while it is open.

#include <QWidget>

namespace pellumo::gui {

class DonationWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 463;
    static constexpr int kHeight = 284;
    static constexpr int kPictureWidth = 130;
    static constexpr int kPictureHeight = 190;

    explicit DonationWindow(QWidget* owner);
};

} // namespace pellumo::gui
