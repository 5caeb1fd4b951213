// The window backend: an SDL window the 640x480 picture is scaled into, the real clock and keyboard.
#pragma once
#include "platform/backend.h"
#include "platform/platform_internal.h"

extern const PlatformBackend window_backend;

int dik_from_scancode(SDL_Scancode sc);  // 0 for keys the game has no code for
