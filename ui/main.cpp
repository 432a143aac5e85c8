// The program's entry: the tables first, then the window and its event loop.
#include <iostream>
#include <variant>

#include <QApplication>
#include <QIcon>

#include "engine/correction_table.h"
#include "engine/error.h"
#include "ui/display_check.h"
#include "ui/main_window.h"
#include "ui/seams.h"
#include "ui/table_failure.h"

int main(int, char** argv) {
  // Before any window exists: without all seven tables there is nothing to show.
  auto loaded = tezora::load_tables();
  const auto* error = std::get_if<tezora::Error>(&loaded);
  if (error) std::cerr << "tezora-spellchecker: " << tezora::table_failure_message(*error) << '\n';

  // Without a display the toolkit would abort, advising a reinstall.
  if (!tezora::has_display()) {
    if (!error) {
      std::cerr << "tezora-spellchecker: no display to show the window on: start it in a desktop "
                   "session, or under xvfb-run\n";
    }
    return 1;
  }

  // The program has no command line: the toolkit is given the program's name alone.
  int toolkit_argc = 1;
  QApplication app(toolkit_argc, argv);
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/tezora-spellchecker.png")));

  // Started from a desktop menu, the user never sees standard error.
  if (error) {
    QString message = QString::fromStdString(tezora::table_failure_message(*error));
    message[0] = message[0].toUpper();
    tezora::real_seams().show_warning(nullptr, message);
    return 1;
  }

  tezora::MainWindow root(std::get<tezora::Tables>(loaded), tezora::real_seams());
  root.show();
  return app.exec();
}
