/*
 * Looks a widget up in its parent's grid layout, keeping GridPlace's defaults when it is not
 * there; the widget must have a parent.
 */
#include "grid_place.h"

#include <QGridLayout>
#include <QWidget>

GridPlace grid_place(const QWidget* widget) {
  GridPlace place;
  const auto* grid = qobject_cast<QGridLayout*>(widget->parentWidget()->layout());
  const int index = grid ? grid->indexOf(widget) : -1;
  if (index < 0) return place;
  grid->getItemPosition(index, &place.row, &place.column, &place.row_span, &place.column_span);
  place.alignment = grid->itemAt(index)->alignment();
  return place;
}
