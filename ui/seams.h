// What the interface asks of the desktop, reached through replaceable
// function objects so that tests can stand in for the user and the desktop.
#pragma once

#include <functional>

#include <QString>

class QWidget;

namespace tezora {

struct Seams {
  // The modal file-open dialog; an empty path means the user cancelled.
  std::function<QString(QWidget* parent)> choose_file;
  // A modal error box; returns when the user dismisses it.
  std::function<void(QWidget* parent, const QString& title, const QString& text)> show_alert;
  // A modal warning box; returns when the user dismisses it.
  std::function<void(QWidget* parent, const QString& text)> show_warning;
  // Asks the desktop to open the file in the user's default application; does
  // not wait. False when the desktop says it could not.
  std::function<bool(const QString& path)> open_file;
};

// The real dialog, message boxes and desktop service.
Seams real_seams();

}  // namespace tezora
