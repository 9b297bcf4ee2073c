#pragma once
// A window laid out at fixed positions stays usable on a small screen (1024 × 600): its controls
// move into a scroll area, the window opens no larger than the screen's free area and grows no
// larger than its controls need. On a screen with room the window looks as before.

class QWidget;

namespace pellumo::gui {

// Call once, at the end of the window's construction, after every control is placed. The
// controls keep their parent-relative positions, their object names and their visibility.
void scrollWhenScreenIsSmall(QWidget* window);

} // namespace pellumo::gui
