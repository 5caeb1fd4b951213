// The data files held to their format and to sense, after they were loaded.
#pragma once

// Notes every problem (a load problem: printed on stderr once, and listed by --check-data): a value not
// of its line's form, a file of the wrong length, a wave that cannot be fought or does not fit the screen.
void check_data_files();
