// The window device's messages on SDL's dummy video driver: pausing on focus loss and what ends the
// pause, text input kept off for input methods, and taps shorter than a frame.
#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/key_codes.h"
#include "support/harness.h"

namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_RUNTIME_DIR", kt::make_temp_dir().c_str(), 1);  // our own single-copy lock
    PlatformOptions options;
    options.seeded = true;
    platform_configure(options);
    set_windowed(1);
    ASSERT_EQ(platform_init(), PLATFORM_OK) << SDL_GetError();
  }
  void TearDown() override {
    platform_end();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
  }
};

void push_window_event(Uint8 what) {
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.event = what;
  SDL_PushEvent(&ev);
}

TEST_F(WindowTest, TextInputIsOffSoInputMethodsLeaveKeysAlone) {
  EXPECT_FALSE(SDL_IsTextInputActive());
  SDL_StartTextInput();  // as happens when something turns it on while the window is away
  push_window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(pump_messages(), 0);
  EXPECT_FALSE(SDL_IsTextInputActive());
}

void push_key(Uint32 type, SDL_Scancode code) {
  SDL_Event ev{};
  ev.type = type;
  ev.key.keysym.scancode = code;
  SDL_PushEvent(&ev);
}

// The game reads held keys once a frame; a tap over before the next frame must still reach it.
TEST_F(WindowTest, TapBetweenTwoFramesIsHeldForOneFrame) {
  char keys[256] = {};
  push_key(SDL_KEYDOWN, SDL_SCANCODE_A);
  push_key(SDL_KEYUP, SDL_SCANCODE_A);
  ASSERT_EQ(pump_messages(), 0);
  key_snapshot(keys);
  EXPECT_EQ(keys[KEY_A], 1);
  ASSERT_EQ(pump_messages(), 0);
  key_snapshot(keys);
  EXPECT_EQ(keys[KEY_A], 0);
}

// Focus lost pauses the game inside pump_messages; the next event must be acted on at once.
TEST_F(WindowTest, PausedGameEndsOrResumesOnTheNextEvent) {
  struct Case {
    const char* what;
    Uint32 type;
    Uint8 window_event;
    int result;  // pump_messages: 1 closed, 0 go on
  };
  const Case cases[] = {{"quit (SIGTERM)", SDL_QUIT, 0, 1},
                        {"window closed", SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE, 1},
                        {"focus back", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    std::atomic<bool> returned{false};
    std::thread player([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      SDL_Event ev{};
      ev.type = c.type;
      ev.window.event = c.window_event;
      SDL_PushEvent(&ev);
      for (int i = 0; i < 100 && !returned; i++) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (!returned) {  // stuck in the pause: report and end rather than hang the test run
        std::fprintf(stderr, "pump_messages did not return within a second after: %s\n", c.what);
        _exit(1);
      }
    });
    const int result = pump_messages();
    returned = true;
    player.join();
    EXPECT_EQ(result, c.result);
  }
}

}  // namespace
