// Entry point of kentouki. The whole program is game_main, in game_main.cpp: it reads top-down from the
// command line (command_line.cpp) through the start-up to the frame loop (frame_loop.cpp) and the end.
#include "shell/shell.h"

int main(int argc, char** argv) { return game_main(argc, argv); }
