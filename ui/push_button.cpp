#include "ui/push_button.h"

#include <QPushButton>
#include <QString>

namespace tezora {

QPushButton* make_button(const char* name, const QString& text) {
  auto* button = new QPushButton(text);
  button->setObjectName(QString::fromLatin1(name));
  // Outside a dialog a button ignores Enter unless it is auto-default; it
  // never becomes the default button here, so only the keys change.
  button->setAutoDefault(true);
  return button;
}

}  // namespace tezora
