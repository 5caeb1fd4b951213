// Pictures: clearing, presenting with the 4:3 picture scaled to fit, images, cells, rectangles, blending.
#include <SDL_image.h>

#include <algorithm>

#include "platform/platform.h"
#include "platform/platform_internal.h"

bool plat_drawing() { return plat.started && plat.renderer && plat.options.render; }

static ImageSlot* image_slot(int handle) {
  if (handle < 0 || handle >= static_cast<int>(plat.images.size())) return nullptr;
  ImageSlot* slot = &plat.images[handle];
  return slot->texture ? slot : nullptr;
}

int clear_screen() {
  if (!plat_drawing()) return plat.started ? 0 : 1;
  SDL_SetRenderDrawBlendMode(plat.renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(plat.renderer, 0, 0, 0, 255);
  return SDL_RenderClear(plat.renderer) == 0 ? 0 : 1;
}

void flip_screen() {
  plat_log("flip_screen", {});
  plat_backend().present();
}

static void read_canvas(std::vector<uint32_t>& out) {
  out.assign(SCREEN_W * SCREEN_H, 0);
  if (!plat.renderer) return;
  SDL_RenderFlush(plat.renderer);
  SDL_RenderReadPixels(plat.renderer, nullptr, SDL_PIXELFORMAT_RGB888, out.data(), SCREEN_W * 4);
}

unsigned platform_presented_pixel(int x, int y) {
  if (x < 0 || y < 0 || x >= SCREEN_W || y >= SCREEN_H) return 0;
  if (!plat.presented.empty()) return plat.presented[y * SCREEN_W + x] & 0xFFFFFF;
  return platform_back_pixel(x, y);
}

unsigned platform_back_pixel(int x, int y) {
  if (x < 0 || y < 0 || x >= SCREEN_W || y >= SCREEN_H || !plat.renderer) return 0;
  SDL_RenderFlush(plat.renderer);
  uint32_t px = 0;
  SDL_Rect r{x, y, 1, 1};
  SDL_RenderReadPixels(plat.renderer, &r, SDL_PIXELFORMAT_RGB888, &px, 4);
  return px & 0xFFFFFF;
}

bool platform_save_screenshot(const char* path) {
  std::vector<uint32_t> pixels;
  if (!plat.presented.empty())
    pixels = plat.presented;
  else
    read_canvas(pixels);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), SCREEN_W, SCREEN_H, 32,
                                                      SCREEN_W * 4, SDL_PIXELFORMAT_RGB888);
  if (!s) return false;
  bool ok = IMG_SavePNG(s, path) == 0;
  SDL_FreeSurface(s);
  return ok;
}

static int add_image(SDL_Texture* texture, SDL_Rect src) {
  plat.images.push_back({texture, src});
  return static_cast<int>(plat.images.size()) - 1;
}

static SDL_Texture* texture_from_file(const char* path, int* w, int* h) {
  if (!plat.started || !plat.renderer) return nullptr;
  SDL_Surface* s = IMG_Load(path);
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(plat.renderer, s);
  *w = s->w;
  *h = s->h;
  SDL_FreeSurface(s);
  return t;
}

int load_image(const char* path) {
  int w = 0, h = 0;
  SDL_Texture* t = texture_from_file(path, &w, &h);
  int handle = t ? add_image(t, {0, 0, w, h}) : INVALID_HANDLE;
  plat_log("load_image", {handle}, path);
  return handle;
}

int load_image_cells(const char* path, int total, int across, int down, int cell_w, int cell_h,
                     int* handles) {
  for (int i = 0; i < total; ++i) handles[i] = INVALID_HANDLE;
  int w = 0, h = 0;
  SDL_Texture* t = texture_from_file(path, &w, &h);
  plat_log("load_image_cells", {t ? 0 : -1, total, across, down}, path);
  if (!t) return -1;
  if (across <= 0 || down <= 0 || cell_w <= 0 || cell_h <= 0 || across * cell_w > w ||
      down * cell_h > h) {
    SDL_DestroyTexture(t);
    return -1;
  }
  for (int i = 0; i < total && i < across * down; ++i)
    handles[i] = add_image(t, {(i % across) * cell_w, (i / across) * cell_h, cell_w, cell_h});
  return 0;
}

int image_size(int image, int* w, int* h) {
  ImageSlot* slot = image_slot(image);
  if (!slot) return -1;
  *w = slot->src.w;
  *h = slot->src.h;
  return 0;
}

// Alpha blending set by set_blend multiplies everything; the transparent flag honours the picture's alpha.
static void prepare_texture(SDL_Texture* t, int transparent) {
  bool blend = transparent || plat.blend_mode == DX_BLENDMODE_ALPHA;
  SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(t, plat.blend_mode == DX_BLENDMODE_ALPHA ? plat.blend_param : 255);
}

void draw_image(int x, int y, int image, int transparent) {
  plat_log("draw_image", {x, y, image, transparent});
  ImageSlot* slot = image_slot(image);
  if (!slot || !plat_drawing()) return;
  prepare_texture(slot->texture, transparent);
  SDL_Rect dst{x, y, slot->src.w, slot->src.h};
  SDL_RenderCopy(plat.renderer, slot->texture, &slot->src, &dst);
}

void draw_image_stretched(int x1, int y1, int x2, int y2, int image, int transparent) {
  plat_log("draw_image_stretched", {x1, y1, x2, y2, image, transparent});
  ImageSlot* slot = image_slot(image);
  if (!slot || !plat_drawing() || x2 <= x1 || y2 <= y1) return;
  prepare_texture(slot->texture, transparent);
  SDL_Rect dst{x1, y1, x2 - x1, y2 - y1};
  SDL_RenderCopy(plat.renderer, slot->texture, &slot->src, &dst);
}

void draw_rect(int x1, int y1, int x2, int y2, int colour, int filled) {
  plat_log("draw_rect", {x1, y1, x2, y2, colour, filled});
  if (!plat_drawing() || x2 <= x1 || y2 <= y1) return;
  bool blend = plat.blend_mode == DX_BLENDMODE_ALPHA;
  SDL_SetRenderDrawBlendMode(plat.renderer, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(plat.renderer, (colour >> 16) & 255, (colour >> 8) & 255, colour & 255,
                         blend ? plat.blend_param : 255);
  SDL_Rect r{x1, y1, x2 - x1, y2 - y1};
  if (filled)
    SDL_RenderFillRect(plat.renderer, &r);
  else
    SDL_RenderDrawRect(plat.renderer, &r);
}

void set_blend(int mode, int param) {
  plat_log("set_blend", {mode, param});
  plat.blend_mode = mode == DX_BLENDMODE_ALPHA ? DX_BLENDMODE_ALPHA : DX_BLENDMODE_NOBLEND;
  plat.blend_param = std::clamp(param, 0, 255);
}

int make_colour(int r, int g, int b) {
  return ((r & 255) << 16) | ((g & 255) << 8) | (b & 255);
}

void plat_images_end() {
  // Cells share their sheet's texture: destroy each texture once.
  std::vector<SDL_Texture*> seen;
  for (auto& slot : plat.images) {
    if (slot.texture && std::find(seen.begin(), seen.end(), slot.texture) == seen.end()) {
      seen.push_back(slot.texture);
      SDL_DestroyTexture(slot.texture);
    }
  }
  plat.images.clear();
  plat.blend_mode = 0;
  plat.blend_param = 255;
}
