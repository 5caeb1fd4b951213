// kentouki --check-data: loads everything as the game would and reports every problem found.
#pragma once

// Prints one line per problem to stdout; returns the exit code (0 only when clean).
int check_data_report();
