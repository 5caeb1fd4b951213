// The window's display watched through Xlib: the X server lost, or our window destroyed by another
// program. Apart from the window device, as Xlib's names (KeyPress, Window) clash with the game's.
#pragma once
#include <SDL.h>

// From now on, `*closed` is set when another program destroys the window, and a lost X server has the
// shell's last writes made (platform_on_lost_display) before the program ends. Nothing on other systems.
void watch_display(SDL_Window* window, bool* closed);
void unwatch_display();
