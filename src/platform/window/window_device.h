// The window device: an SDL window the 640x480 picture is scaled into, the real clock and keyboard.
#pragma once
#include <SDL.h>

#include "platform/device.h"

extern const PlatformDevice window_device;

int dik_from_scancode(SDL_Scancode sc);  // 0 for keys the game has no code for
void quiet_alsa_errors();  // before opening sound: our one line instead of libasound's noise
