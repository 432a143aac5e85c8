// The window while a check runs on the interface thread, which then draws nothing.
#pragma once

class QWidget;

namespace tezora {

// From construction to destruction: the busy cursor over the program's
// windows, so every way out of a run, a failure included, takes it away again.
// `window` is drawn afresh first, or it would keep the pixels of the file
// dialog that has just closed until the run ends.
class BusyWindow {
 public:
  explicit BusyWindow(QWidget& window);
  ~BusyWindow();
  BusyWindow(const BusyWindow&) = delete;
  BusyWindow& operator=(const BusyWindow&) = delete;
};

}  // namespace tezora
