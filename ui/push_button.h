// The buttons of the screens.
#pragma once

class QPushButton;
class QString;

namespace tezora {

// A button named `name`, which Enter and keypad Enter press when it has the
// focus, as Space does.
QPushButton* make_button(const char* name, const QString& text);

}  // namespace tezora
