// The seam between the platform's shared code (drawing, text, sound, scripted keys, call log) and a
// backend: what owns the picture's target, the clock, the window messages and the real keyboard.
// A build links one backend set (the files of some folders under src/platform/); exactly one of its
// files defines platform_backend_for, which picks the backend once, in platform_configure.
#pragma once
#include "platform/headless.h"

struct PlatformBackend {
  const char* name;
  // Makes plat.renderer (and whatever it draws into) and opens sound if the backend has any.
  // PLATFORM_OK or an error of platform_init; on error, stop() is called to undo a partial start.
  int (*start)();
  void (*stop)();                          // frees what start made, renderer included
  int (*pump_messages)();                  // nonzero once the player closed the game
  int (*now_ms)();                         // milliseconds since start
  void (*sleep_ms)(int ms);
  void (*present)();                       // shows the finished frame (after the call was logged)
  void (*add_held_keys)(char keys[256]);   // marks the keys the player holds down (DirectInput codes)
  // The button chosen: BOX_NO, BOX_YES, and with `remember` also BOX_YES_REMEMBER or BOX_NO_REMEMBER;
  // -1 closed, BOX_FAILS when no box could be shown.
  int (*ask_fullscreen)(const char* text, const char* caption, bool remember);
  void (*show_error)(const char* title, const char* message);  // beyond the line on stderr
  // The character a key types in the player's layout (as key_character); null: a backend that
  // cannot tell, whose keys count as QWERTY.
  int (*key_character)(int key_code);
  void (*toggle_fullscreen)();             // window <-> full screen; nothing without a window
};

// Defined by the backend set the build links.
const PlatformBackend* platform_backend_for(const PlatformOptions& options);

extern const PlatformBackend headless_backend;  // src/platform/headless/
