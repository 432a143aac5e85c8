// Runs the application's event loop as the program does, for tests that end it.
#pragma once

// Returns the loop's exit code: 0 when the last window closed, 1 when it was
// still running after five seconds.
int run_event_loop();
