/*
 * Builds seams whose callbacks capture the FakeDesktop: a test queues answers beforehand and reads
 * the records afterwards, and no real dialog, box or editor opens.
 */
#include "fake_desktop.h"

#include <QApplication>

namespace {

void record_shown(FakeDesktop& desktop, QWidget* parent) {
  // Both lists grow together, so one index describes the same dialog or box in each.
  desktop.parents.append(parent);
  desktop.busy.append(QApplication::overrideCursor() != nullptr);
}

}  // namespace

tezora::Seams FakeDesktop::seams() {
  return {
      .choose_file =
          [this](QWidget* parent) {
            ++dialogs;
            record_shown(*this, parent);
            return answers.isEmpty() ? QString() : answers.takeFirst();
          },
      .show_alert =
          [this](QWidget* parent, const QString& title, const QString& text) {
            record_shown(*this, parent);
            alerts.append({title, text});
          },
      .show_warning =
          [this](QWidget* parent, const QString& text) {
            record_shown(*this, parent);
            warnings.append(text);
          },
      .open_file =
          [this](const QString& path) {
            // Recorded even when the opening is to fail.
            opened.append(path);
            return !opening_fails;
          },
  };
}
