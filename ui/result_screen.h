// The result screen of one check run: view its files, check another, or stop.
#pragma once

#include "run/check_run.h"

class QWidget;

namespace tezora {

class MainWindow;

// A new screen frame for the run that gave `result`. Its view buttons keep
// copies of that run's two paths. The widgets are named result_done,
// view_output, view_report, result_more, yes and no.
QWidget* make_result_screen(MainWindow& root, const CheckResult& result);

}  // namespace tezora
