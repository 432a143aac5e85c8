// The handler `sanitise`: choose a file, check it, show the result, write the report.
#pragma once

namespace tezora {

class MainWindow;

// Runs inside the click that started it, in order: the file dialog (cancel:
// return); a name that is not accepted gets the "Alert" box and no file; the
// check run (on failure a warning that names the file and the reason, and the
// screen stays as it was); the result screen, laid over the current one; the
// report (on failure a warning, the result screen staying). The run, the
// result screen and the report come under the busy cursor, the window drawn
// afresh first; any warning comes after the cursor is back.
void sanitise(MainWindow& root);

}  // namespace tezora
