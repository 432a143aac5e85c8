// The one main window, `root`: its screens lie in one grid cell, each new
// screen on top of the one before, which stays beneath, hidden.
#pragma once

#include <QWidget>

#include "engine/correction_table.h"
#include "ui/seams.h"

class QStackedLayout;

namespace tezora {

class MainWindow : public QWidget {
 public:
  // Titled "Tezora SpellChecker" and the project's version (4.5), showing the start screen. `tables` must outlive the window.
  MainWindow(const Tables& tables, Seams seams);

  const Tables& tables() const { return tables_; }
  const Seams& seams() const { return seams_; }

  // Lays `screen` over the screen shown until now. The cell keeps the size of
  // its largest screen, and the shown one is stretched to fill it.
  void show_screen(QWidget* screen);

  QWidget* current_screen() const;

 private:
  const Tables& tables_;
  Seams seams_;
  QStackedLayout* screens_;
};

// Closes the main window, which ends the event loop and so the program.
void quit(MainWindow& root);

}  // namespace tezora
