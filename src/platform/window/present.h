// Showing the 640x480 picture in the window: by SDL's software renderer into a picture in memory,
// copied into the window at a whole scale, or by a GPU renderer scaling its canvas texture.
#pragma once
#include <SDL.h>

// Where the picture goes in a window of ww x wh: the largest whole multiple that fits, centred, so
// pixels stay sharp and 4:3; a window smaller than the picture gets it shrunk with its shape kept.
SDL_Rect picture_rect(int ww, int wh);

// Makes sdl.renderer for the window; false if neither path could start.
bool present_open(SDL_Window* window);
void present_close();
void present_frame();
bool present_unchanged();  // the last present sent nothing: the picture was the one already shown
void present_repaint_all();  // the window was exposed or resized: its borders need painting again
