// The frame every screen is built in, `mainframe`, and the padding its widgets share.
#pragma once

#include <QMargins>

class QGridLayout;
class QWidget;

namespace tezora {

// Inner padding of the frame: left, top, right, bottom.
inline constexpr QMargins kInnerPadding{3, 3, 12, 12};

// Outer padding on each side of every widget in the frame.
inline constexpr int kOuterPadding = 5;

// A new, empty screen frame. Its grid's column 0 and row 0 take all spare
// space and hold no widget, so the widgets keep to the lower right.
QWidget* make_screen_frame();

// The grid of a frame made by make_screen_frame.
QGridLayout* frame_grid(const QWidget* frame);

}  // namespace tezora
