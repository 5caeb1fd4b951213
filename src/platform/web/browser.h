// What only the browser backend offers the shell: the browser, not a loop of ours, calls each frame.
#pragma once

// Asks the browser to call `frame` sixty times a second until it returns false, then calls `ended` once.
// Returns at once; the page lives on after main has returned.
void platform_run_in_browser(bool (*frame)(), void (*ended)());
