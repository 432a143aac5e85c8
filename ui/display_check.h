// Whether there is a display for the window before the toolkit is started,
// which without one ends the program with an abort.
#pragma once

namespace tezora {

// On X11 and Wayland systems, true when DISPLAY or WAYLAND_DISPLAY is set, or
// when QT_QPA_PLATFORM names a platform of another kind (offscreen, vnc...).
// Always true on macOS and Windows.
bool has_display();

}  // namespace tezora
