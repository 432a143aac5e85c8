// A stand-in for the user and the desktop: answers the file dialog from a
// list, and records the message boxes shown and the files handed over.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "ui/seams.h"

struct Alert {
  QString title;
  QString text;
};

struct FakeDesktop {
  QStringList answers;  // what the file dialog gives, one per call; empty: cancel
  bool opening_fails = false;  // the desktop's answer to every file handed over
  int dialogs = 0;
  QList<QWidget*> parents;  // the parent of each dialog and box, in order
  QList<bool> busy;         // whether the busy cursor was up at each dialog and box, in order
  QList<Alert> alerts;
  QStringList warnings;
  QStringList opened;

  // Seams that act on this object, which must outlive them.
  tezora::Seams seams();
};
