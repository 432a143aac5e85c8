// The start screen: what the program does, and the button that starts a check.
#pragma once

class QWidget;

namespace tezora {

class MainWindow;

// A new screen frame holding the start screen. Its widgets are named after
// their roles (about_product, ..., select_file, about_file); the button runs
// sanitise on `root`.
QWidget* make_start_screen(MainWindow& root);

}  // namespace tezora
