// kentouki --check-data: loads everything as the game would and reports every problem found.
#pragma once

// Prints one line per problem to stdout; returns the exit code (0 only when clean). `load_more` loads
// what the layers above keep (the word list), noting its problems the same way.
int check_data_report(void (*load_more)() = nullptr);
