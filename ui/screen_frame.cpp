#include "ui/screen_frame.h"

#include <QGridLayout>
#include <QWidget>

namespace tezora {

QWidget* make_screen_frame() {
  auto* frame = new QWidget;
  frame->setObjectName(QStringLiteral("mainframe"));
  frame->setContentsMargins(kInnerPadding);
  auto* grid = new QGridLayout(frame);
  // A padding of 5 around every widget is 10 between neighbouring cells and 5
  // at the frame's edges; empty rows and columns get no spacing at all.
  grid->setSpacing(2 * kOuterPadding);
  grid->setContentsMargins(kOuterPadding, kOuterPadding, kOuterPadding, kOuterPadding);
  grid->setColumnStretch(0, 1);
  grid->setRowStretch(0, 1);
  return frame;
}

QGridLayout* frame_grid(const QWidget* frame) { return static_cast<QGridLayout*>(frame->layout()); }

}  // namespace tezora
