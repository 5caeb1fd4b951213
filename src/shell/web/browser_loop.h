// The browser build's frame loop: the page, not a loop of ours, runs each frame.
#pragma once

// Hands run_frame to the browser after a successful start; returns at once.
void run_in_browser();
