// The program's entry: the tables first, then the window and its event loop.
#include <iostream>
#include <variant>

#include <QApplication>

#include "engine/correction_table.h"
#include "engine/error.h"
#include "ui/main_window.h"
#include "ui/seams.h"

int main(int, char** argv) {
  // Before any window exists: without all seven tables there is nothing to show.
  auto loaded = tezora::load_tables();
  if (const auto* error = std::get_if<tezora::Error>(&loaded)) {
    std::cerr << "tezora-spellchecker: cannot load the correction tables: "
              << tezora::describe(*error) << '\n';
    return 1;
  }
  const tezora::Tables& tables = std::get<tezora::Tables>(loaded);

  // The program has no command line: the toolkit is given the program's name alone.
  int toolkit_argc = 1;
  QApplication app(toolkit_argc, argv);
  tezora::MainWindow root(tables, tezora::real_seams());
  root.show();
  return app.exec();
}
