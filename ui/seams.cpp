#include "ui/seams.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace tezora {

Seams real_seams() {
  return {
      // No filter, title or starting folder of our own: the toolkit's defaults.
      .choose_file = [](QWidget* parent) { return QFileDialog::getOpenFileName(parent); },
      .show_alert = [](QWidget* parent, const QString& title,
                       const QString& text) { QMessageBox::critical(parent, title, text); },
      .show_warning =
          [](QWidget* parent, const QString& text) {
            QMessageBox::warning(parent, QStringLiteral("Tezora SpellChecker"), text);
          },
      // The path travels as one URL, never through a shell, so no character in it is special.
      .open_file =
          [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); },
  };
}

}  // namespace tezora
