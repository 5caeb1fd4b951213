// Platform start and end, window messages, clock, random numbers, keyboard, call log, message boxes.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "platform/platform_internal.h"

PlatformState plat;

void plat_log(const char* op, std::initializer_list<int> values, const char* text) {
  if (!plat.options.log_calls) return;
  PlatformCall call;
  call.op = op;
  int i = 0;
  for (int v : values) {
    if (i < 6) call.v[i++] = v;
  }
  if (text) call.text = text;
  plat.calls.push_back(std::move(call));
}

void platform_configure(const PlatformOptions& options) {
  if (plat.started) platform_end();
  plat.key_events.clear();
  plat.calls.clear();
  plat.options = options;
  plat.windowed = false;
  plat.window_closed = false;
  plat.frame = 0;
  plat.fake_ms = 0;
  plat.fake_step = 1000.0 / 60.0;
  std::memset(plat.script_keys, 0, sizeof plat.script_keys);
}

bool platform_is_headless() { return plat.options.headless; }

void set_window_icon(int resource_id) { plat.icon_id = resource_id; }
void set_window_title(const char* caption) { plat.caption = caption; }
void set_windowed(int windowed) { plat.windowed = windowed != 0; }

int ask_fullscreen(const char* text, const char* caption) {
  if (plat.options.headless) return 1;
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
  };
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_INFORMATION;
  box.title = caption;
  box.message = text;
  box.numbuttons = 2;
  box.buttons = buttons;
  int answer = 1;
  if (SDL_ShowMessageBox(&box, &answer) != 0) return 1;  // a failed box counts as yes
  return answer == 0 ? 0 : 1;
}

void platform_show_error(const char* title, const char* message) {
  std::fprintf(stderr, "%s: %s\n", title, message);
  if (!plat.options.headless && std::getenv("DISPLAY") != nullptr)
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, message, plat.window);
}

// A second copy would fight over the audio device and confuse the player; the lock dies with us.
static bool take_single_instance_lock() {
  const char* dir = std::getenv("XDG_RUNTIME_DIR");
  std::string path = std::string(dir && *dir ? dir : "/tmp") + "/kentouki.lock";
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return true;  // no lock possible: do not refuse to run
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  plat.lock_fd = fd;
  return true;
}

// True when the renderer's OpenGL runs on the CPU (llvmpipe and friends: no GPU, e.g. a VM or Xvfb).
static bool gl_is_emulated() {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(plat.renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!get_string) return false;
  const unsigned char* name = get_string(0x1F01);  // GL_RENDERER
  if (!name) return false;
  const char* n = reinterpret_cast<const char*>(name);
  return std::strstr(n, "llvmpipe") || std::strstr(n, "softpipe") || std::strstr(n, "Software Rasterizer");
}

static bool open_window() {
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  int w = SCREEN_W, h = SCREEN_H;
  if (!plat.windowed) {
    flags = SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Covering the display from the start is full screen even with no window manager to ask.
    SDL_Rect display;
    if (SDL_GetDisplayBounds(0, &display) == 0) w = display.w, h = display.h;
  } else {
    plat_window_size(w, h);
  }
  plat.window = SDL_CreateWindow(plat.caption.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!plat.window) return false;
  SDL_SetWindowMinimumSize(plat.window, SCREEN_W / 2, SCREEN_H / 2);
  // Text input on lets an input method (IBus with Mozc, say) swallow the letter keys.
  SDL_StopTextInput();
  if (plat.icon_id != 0) {
    if (SDL_Surface* icon = IMG_Load("./material/graphic/icon.png")) {
      SDL_SetWindowIcon(plat.window, icon);
      SDL_FreeSurface(icon);
    }
  }
  plat.renderer = SDL_CreateRenderer(plat.window, -1,
                                     SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                         SDL_RENDERER_TARGETTEXTURE);
  if (plat.renderer && gl_is_emulated()) {
    // OpenGL emulated on the CPU costs three times what SDL's own software renderer does.
    SDL_DestroyRenderer(plat.renderer);
    plat.renderer = nullptr;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // or SDL presents through that same GL
  }
  if (!plat.renderer)
    plat.renderer = SDL_CreateRenderer(plat.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!plat.renderer) return false;
  plat.canvas = SDL_CreateTexture(plat.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                  SCREEN_W, SCREEN_H);
  if (!plat.canvas) return false;
  SDL_SetTextureScaleMode(plat.canvas, SDL_ScaleModeLinear);
  SDL_SetRenderTarget(plat.renderer, plat.canvas);
  return true;
}

int platform_init() {
  plat.rng.seed(plat.options.seeded ? plat.options.seed
                                    : static_cast<unsigned>(SDL_GetPerformanceCounter()));
  if (plat.options.headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(0) != 0) return -1;
    plat.surface = SDL_CreateRGBSurfaceWithFormat(0, SCREEN_W, SCREEN_H, 32, SDL_PIXELFORMAT_RGB888);
    if (!plat.surface) return -1;
    plat.renderer = SDL_CreateSoftwareRenderer(plat.surface);
    if (!plat.renderer) return -1;
  } else {
    if (!take_single_instance_lock()) {
      platform_show_error("kentouki", "鍵闘記はもう起動しています (already running)");
      plat.window_closed = true;
      return -1;
    }
    // Without a display SDL may fall back to a driver that shows nothing; that is no display either.
    const char* driver = nullptr;
    bool video = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (video) driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        std::getenv("SDL_VIDEODRIVER") == nullptr)
      video = false;
    if (!video || !open_window()) {
      if (video)
        std::fprintf(stderr, "kentouki: cannot open a window (%s)\n", SDL_GetError());
      else
        std::fprintf(stderr, "kentouki: no display to open a window on; to run without one, try --headless\n");
      std::exit(1);
    }
    plat_audio_init();
  }
  if (TTF_Init() != 0) return -1;
  if (!plat_find_japanese_font(plat.font_path)) {
    platform_show_error("kentouki",
                        "No Japanese font (IPAGothic) found; install the Debian package fonts-ipafont-gothic");
    std::exit(1);
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  plat.start_ticks = SDL_GetTicks();
  plat.started = true;
  SDL_SetRenderDrawBlendMode(plat.renderer, SDL_BLENDMODE_NONE);
  plat.default_font = create_font(-1, DX_FONTTYPE_NORMAL);
  return 0;
}

void platform_end() {
  if (!plat.started) {
    if (plat.lock_fd >= 0) close(plat.lock_fd), plat.lock_fd = -1;
    return;
  }
  plat_text_reset();
  plat_fonts_end();
  plat_images_end();
  plat_audio_end();
  if (plat.canvas) SDL_DestroyTexture(plat.canvas);
  if (plat.renderer) SDL_DestroyRenderer(plat.renderer);
  if (plat.surface) SDL_FreeSurface(plat.surface);
  if (plat.window) SDL_DestroyWindow(plat.window);
  plat.canvas = nullptr;
  plat.renderer = nullptr;
  plat.surface = nullptr;
  plat.window = nullptr;
  plat.presented.clear();
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  if (plat.lock_fd >= 0) close(plat.lock_fd), plat.lock_fd = -1;
  plat.started = false;
}

void draw_to_back_buffer() {}

int pump_messages() {
  if (plat.window_closed || !plat.started) return 1;
  if (plat.options.headless) return 0;
  SDL_Event ev;
  bool paused = false;
  for (;;) {
    while (SDL_PollEvent(&ev)) {
      if (ev.type == SDL_QUIT) plat.window_closed = true;
      if (ev.type == SDL_WINDOWEVENT) {
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_CLOSE: plat.window_closed = true; break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED: paused = true; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED: paused = false; break;
          default: break;
        }
      }
    }
    if (plat.window_closed) return 1;
    if (!paused) return 0;
    // Inactive: the whole game waits here until the player comes back.
    if (SDL_WaitEvent(&ev)) SDL_PushEvent(&ev);
  }
}

int now_ms() {
  // A hair above, so sixty steps of 1000/60 read as exactly 1000, not 999.
  if (plat.options.headless) return static_cast<int>(plat.fake_ms + 1e-6);
  return static_cast<int>(SDL_GetTicks() - plat.start_ticks);
}

void sleep_ms(int ms) {
  plat_log("sleep_ms", {ms});
  if (plat.options.headless || ms <= 0) return;
  SDL_Delay(static_cast<Uint32>(ms));
}

void platform_set_clock(double ms) { plat.fake_ms = ms; }
void platform_set_clock_step(double ms_per_flip) { plat.fake_step = ms_per_flip; }
void platform_close_window() { plat.window_closed = true; }

int random_upto(int n) {
  if (n <= 0) return 0;
  // Rejection keeps every value equally likely and the sequence the same on every machine.
  const uint32_t range = static_cast<uint32_t>(n) + 1;
  const uint32_t limit = 0xFFFFFFFFu - (0xFFFFFFFFu % range);
  uint32_t r;
  do {
    r = static_cast<uint32_t>(plat.rng());
  } while (r >= limit);
  return static_cast<int>(r % range);
}

void platform_key_event(int frame, int code, bool down) {
  if (code < 0 || code > 255) return;
  plat.key_events.push_back({frame, code, down});
}

void platform_clear_key_events() {
  plat.key_events.clear();
  std::memset(plat.script_keys, 0, sizeof plat.script_keys);
}

int platform_frame() { return plat.frame; }

void key_snapshot(char keys[256]) {
  for (auto it = plat.key_events.begin(); it != plat.key_events.end();) {
    if (it->frame <= plat.frame) {
      plat.script_keys[it->code] = it->down ? 1 : 0;
      it = plat.key_events.erase(it);
    } else {
      ++it;
    }
  }
  std::memcpy(keys, plat.script_keys, 256);
  if (!plat.options.headless && plat.started) {
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (int sc = 0; sc < count; ++sc) {
      if (!state[sc]) continue;
      int code = dik_from_scancode(static_cast<SDL_Scancode>(sc));
      if (code > 0) keys[code] = 1;
    }
  }
  plat.frame++;
}

const std::vector<PlatformCall>& platform_calls() { return plat.calls; }
void platform_clear_calls() { plat.calls.clear(); }
int platform_count_calls(const char* op) {
  int n = 0;
  for (const auto& c : plat.calls) n += c.op == op;
  return n;
}
