#include "ui/main_window.h"

#include <utility>

#include <QGridLayout>
#include <QStackedLayout>

#include "ui/start_screen.h"

namespace tezora {

MainWindow::MainWindow(const Tables& tables, Seams seams)
    : tables_(tables), seams_(std::move(seams)) {
  setWindowTitle(QStringLiteral("Tezora SpellChecker " TEZORA_VERSION));
  // The cell at column 0, row 0. Its stacked layout asks for the size of the
  // largest screen, hidden ones included, and stretches the shown one to it.
  auto* cell = new QWidget;
  screens_ = new QStackedLayout(cell);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  // The window's grid has no weights: a window made larger leaves the cell
  // at its size in the upper left.
  grid->addWidget(cell, 0, 0, Qt::AlignLeft | Qt::AlignTop);
  show_screen(make_start_screen(*this));
}

void MainWindow::show_screen(QWidget* screen) {
  screens_->addWidget(screen);
  screens_->setCurrentWidget(screen);
}

QWidget* MainWindow::current_screen() const { return screens_->currentWidget(); }

void quit(MainWindow& root) { root.close(); }

}  // namespace tezora
