// Where a widget sits in the grid of its screen frame.
#pragma once

#include <Qt>

class QWidget;

struct GridPlace {
  int row = -1;
  int column = -1;
  int row_span = 0;
  int column_span = 0;
  Qt::Alignment alignment;
};

// The place of `widget` in its parent's QGridLayout; row -1 when it is not in one.
GridPlace grid_place(const QWidget* widget);
