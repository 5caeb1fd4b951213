// Without a GPU, OpenGL runs on the CPU (llvmpipe): loading it cost 40 MB and a third of the start-up,
// and its frames cost more than SDL's own software renderer. So without a GPU render node the game
// never loads it: it draws into a picture in memory, as the headless device does, and copies that
// into the window surface, repeating pixels for a whole scale and sending only the rows that changed.
#include "platform/window/present.h"

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "platform/sdl/sdl_device.h"

namespace {

SDL_Window* win = nullptr;
SDL_Surface* picture = nullptr;  // software path: what sdl.renderer draws into
SDL_Texture* canvas = nullptr;   // GPU path: the render target scaled onto the window
bool repaint_all = true;
SDL_Surface* last_surface = nullptr;

bool has_render_node() {
  const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  if (soft && *soft && std::strcmp(soft, "0") != 0) return false;
  DIR* dir = opendir("/dev/dri");
  if (!dir) return false;
  bool found = false;
  while (dirent* e = readdir(dir)) found |= std::strncmp(e->d_name, "renderD", 7) == 0;
  closedir(dir);
  return found;
}

// A render node does not promise a GPU behind the window (Xvfb on a desktop): ask the driver.
bool gl_is_emulated() {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdl.renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!get_string) return false;
  const unsigned char* name = get_string(0x1F01);  // GL_RENDERER
  if (!name) return false;
  const char* n = reinterpret_cast<const char*>(name);
  return std::strstr(n, "llvmpipe") || std::strstr(n, "softpipe") || std::strstr(n, "Software Rasterizer");
}

bool open_gpu() {
  sdl.renderer = SDL_CreateRenderer(
      win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (sdl.renderer && gl_is_emulated()) {
    SDL_DestroyRenderer(sdl.renderer);
    sdl.renderer = nullptr;
  }
  if (!sdl.renderer) return false;
  canvas = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, SCREEN_W, SCREEN_H);
  if (!canvas) return false;
  SDL_SetRenderTarget(sdl.renderer, canvas);
  return true;
}

bool open_software() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // else the window surface may sit on OpenGL
  picture = SDL_CreateRGBSurfaceWithFormat(0, SCREEN_W, SCREEN_H, 32, SDL_PIXELFORMAT_RGB888);
  if (!picture) return false;
  sdl.renderer = SDL_CreateSoftwareRenderer(picture);
  return sdl.renderer != nullptr;
}

Uint32* row(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); }

// Each picture pixel of rows [top, bottom) becomes a scale x scale block; one row is widened, the others
// are copies of it.
void copy_scaled(SDL_Surface* to, const SDL_Rect& at, int scale, int top, int bottom) {
  const int w = SCREEN_W * scale;
  for (int y = top; y < bottom; ++y) {
    const Uint32* in = row(picture, y);
    Uint32* out = row(to, at.y + y * scale) + at.x;
    if (scale == 1) {
      std::memcpy(out, in, SCREEN_W * 4);
      continue;
    }
    if (scale == 2) {
      for (int x = 0; x < SCREEN_W; ++x) out[2 * x] = out[2 * x + 1] = in[x];
    } else {
      for (int x = 0; x < SCREEN_W; ++x) std::fill_n(out + x * scale, scale, in[x]);
    }
    for (int k = 1; k < scale; ++k) std::memcpy(row(to, at.y + y * scale + k) + at.x, out, w * 4);
  }
}

// Only the rows that changed since the last present are sent again, so an idle screen costs the X server
// nothing. The window surface holds what was sent: the picture is compared with it, without a copy.
bool nothing_sent = false;

struct Band {
  int top, bottom;  // picture rows [top, bottom)
};

// Whether picture row y differs from what the window shows of it at this scale.
bool row_changed(SDL_Surface* ws, const SDL_Rect& at, int scale, int y) {
  const Uint32* in = row(picture, y);
  const Uint32* out = row(ws, at.y + y * scale) + at.x;
  if (scale == 1) return std::memcmp(in, out, SCREEN_W * 4) != 0;
  for (int x = 0; x < SCREEN_W; ++x)
    if (in[x] != out[x * scale]) return true;
  return false;
}

// The bands of rows that differ from what the window shows (a gap of a few rows joins two).
int changed_bands(SDL_Surface* ws, const SDL_Rect& at, int scale, Band* bands, int most) {
  int count = 0;
  for (int y = 0; y < SCREEN_H; ++y) {
    if (!row_changed(ws, at, scale, y)) continue;
    if (count > 0 && y - bands[count - 1].bottom < 8) {
      bands[count - 1].bottom = y + 1;
    } else if (count < most) {
      bands[count++] = {y, y + 1};
    } else {
      bands[count - 1].bottom = y + 1;
    }
  }
  return count;
}

void present_software() {
  SDL_RenderFlush(sdl.renderer);
  SDL_Surface* ws = SDL_GetWindowSurface(win);  // made again by SDL after a resize
  if (!ws) return;
  const SDL_Rect at = picture_rect(ws->w, ws->h);
  if (ws != last_surface) repaint_all = true;
  const int scale = at.w / SCREEN_W;
  const bool whole_scale = scale >= 1 && at.w == SCREEN_W * scale && ws->format->format == picture->format->format;
  Band bands[16];
  int count = 1;
  bands[0] = {0, SCREEN_H};
  if (SDL_MUSTLOCK(ws)) SDL_LockSurface(ws);
  if (whole_scale && !repaint_all) count = changed_bands(ws, at, scale, bands, 16);
  nothing_sent = count == 0;
  if (nothing_sent) {
    if (SDL_MUSTLOCK(ws)) SDL_UnlockSurface(ws);
    return;
  }
  if (repaint_all) SDL_FillRect(ws, nullptr, SDL_MapRGB(ws->format, 0, 0, 0));
  SDL_Rect rects[16];
  if (whole_scale) {
    for (int i = 0; i < count; ++i) {
      copy_scaled(ws, at, scale, bands[i].top, bands[i].bottom);
      rects[i] = SDL_Rect{at.x, at.y + bands[i].top * scale, at.w, (bands[i].bottom - bands[i].top) * scale};
    }
    if (SDL_MUSTLOCK(ws)) SDL_UnlockSurface(ws);
  } else {
    if (SDL_MUSTLOCK(ws)) SDL_UnlockSurface(ws);
    SDL_Rect dst = at;
    if (scale >= 1)
      SDL_BlitScaled(picture, nullptr, ws, &dst);
    else
      SDL_SoftStretchLinear(picture, nullptr, ws, &dst);
    rects[0] = at, count = 1;
  }
  if (repaint_all) {
    SDL_UpdateWindowSurface(win);
  } else {
    SDL_UpdateWindowSurfaceRects(win, rects, count);
  }
  repaint_all = false;
  last_surface = ws;
}

void present_gpu() {
  SDL_SetRenderTarget(sdl.renderer, nullptr);
  int ww = 0, wh = 0;
  SDL_GetRendererOutputSize(sdl.renderer, &ww, &wh);
  const SDL_Rect at = picture_rect(ww, wh);
  SDL_SetTextureScaleMode(canvas, at.w >= SCREEN_W ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
  SDL_RenderClear(sdl.renderer);
  SDL_RenderCopy(sdl.renderer, canvas, nullptr, &at);
  SDL_RenderPresent(sdl.renderer);
  SDL_SetRenderTarget(sdl.renderer, canvas);
}

}  // namespace

SDL_Rect picture_rect(int ww, int wh) {
  const int scale = std::min(ww / SCREEN_W, wh / SCREEN_H);
  int w = SCREEN_W * scale, h = SCREEN_H * scale;
  if (scale < 1) {
    w = ww;
    h = ww * SCREEN_H / SCREEN_W;
    if (h > wh) {
      h = wh;
      w = wh * SCREEN_W / SCREEN_H;
    }
  }
  return SDL_Rect{(ww - w) / 2, (wh - h) / 2, w, h};
}

bool present_open(SDL_Window* window) {
  win = window;
  repaint_all = true;
  last_surface = nullptr;
  if (has_render_node() && open_gpu()) return true;
  present_close();
  win = window;
  return open_software();
}

void present_close() {
  if (canvas) SDL_DestroyTexture(canvas);
  if (sdl.renderer) SDL_DestroyRenderer(sdl.renderer);
  if (picture) SDL_FreeSurface(picture);
  canvas = nullptr;
  sdl.renderer = nullptr;
  picture = nullptr;
  win = nullptr;
  last_surface = nullptr;
  nothing_sent = false;
}

void present_frame() {
  if (!sdl.renderer) return;
  if (picture)
    present_software();
  else
    present_gpu();
}

void present_repaint_all() { repaint_all = true; }

bool present_unchanged() { return picture && nothing_sent; }
