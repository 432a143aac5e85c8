/*
 * Bounds the application's loop with a one-shot timer, so a stuck test ends.
 */
#include "event_loop.h"

#include <QApplication>
#include <QTimer>

int run_event_loop() {
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  deadline.start(5000);
  return QApplication::exec();
}
