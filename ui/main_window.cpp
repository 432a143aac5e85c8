#include "ui/main_window.h"

#include <utility>

#include <QGridLayout>
#include <QStackedLayout>

#include "ui/start_screen.h"

namespace tezora {

MainWindow::MainWindow(const Tables& tables, Seams seams)
    : tables_(tables), seams_(std::move(seams)), screens_(new QStackedLayout) {
  setWindowTitle(QStringLiteral("Tezora SpellChecker 4.5"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  // A stacked layout asks for the size of its largest screen, hidden ones included.
  grid->addLayout(screens_, 0, 0);
  show_screen(make_start_screen(*this));
}

void MainWindow::show_screen(QWidget* screen) {
  screens_->addWidget(screen);
  screens_->setCurrentWidget(screen);
}

QWidget* MainWindow::current_screen() const { return screens_->currentWidget(); }

void quit(MainWindow& root) { root.close(); }

}  // namespace tezora
