// Entry point of kentouki.
#include "shell/shell.h"

int main(int argc, char** argv) { return game_main(argc, argv); }
