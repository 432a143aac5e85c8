#include "ui/busy_window.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace tezora {

BusyWindow::BusyWindow(QWidget& window) {
  // The cursor first, so that the repaint's flush to the display carries it too.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  window.repaint();
}

BusyWindow::~BusyWindow() { QApplication::restoreOverrideCursor(); }

}  // namespace tezora
