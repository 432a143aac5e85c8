#include "fake_desktop.h"

tezora::Seams FakeDesktop::seams() {
  return {
      .choose_file =
          [this](QWidget* parent) {
            ++dialogs;
            parents.append(parent);
            return answers.isEmpty() ? QString() : answers.takeFirst();
          },
      .show_alert =
          [this](QWidget* parent, const QString& title, const QString& text) {
            parents.append(parent);
            alerts.append({title, text});
          },
      .show_warning =
          [this](QWidget* parent, const QString& text) {
            parents.append(parent);
            warnings.append(text);
          },
      .open_file = [this](const QString& path) { opened.append(path); },
  };
}
