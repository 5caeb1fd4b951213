// Pictures: clearing, presenting with the 4:3 picture scaled to fit, images, cells, rectangles, blending.
#include <SDL_image.h>

#include <algorithm>

#include "platform/platform.h"
#include "platform/platform_internal.h"

// Draws pictures and rectangles on plat.renderer through SDL, and reads the result back for pixel
// checks and screenshots. Loading goes through texture_from_file, which charges the picture's
// bytes to plat.picture_bytes, then add_image, whose slot index in plat.images is the handle.
// Draws look the slot up, set the texture's blending from the state set_blend left in plat, and
// copy its source rectangle. Cells of one sheet share a texture, so no slot owns its texture
// alone; plat_images_end frees them together and must run while the renderer exists.
bool plat_drawing() { return plat.started && plat.renderer && plat.options.render; }

// Null for a handle outside the table and for a slot without a texture, so callers need one test
// for both.
static ImageSlot* image_slot(int handle) {
  if (handle < 0 || handle >= static_cast<int>(plat.images.size())) return nullptr;
  ImageSlot* slot = &plat.images[handle];
  return slot->texture ? slot : nullptr;
}

int clear_screen() {
  // Having nothing to draw on is a success once the platform has started, and a failure before
  // that.
  if (!plat_drawing()) return plat.started ? 0 : 1;
  SDL_SetRenderDrawBlendMode(plat.renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(plat.renderer, 0, 0, 0, 255);
  return SDL_RenderClear(plat.renderer) == 0 ? 0 : 1;
}

void flip_screen() {
  plat_log("flip_screen", {});
  plat_backend().present();
}

// The buffer gets its full size, filled with zeros, before the renderer is checked: without one
// the caller still has a whole black picture to work on.
static void read_canvas(std::vector<uint32_t>& out) {
  out.assign(SCREEN_W * SCREEN_H, 0);
  if (!plat.renderer) return;
  // SDL may hold draws back in a batch; the flush has them carried out before the pixels are read.
  SDL_RenderFlush(plat.renderer);
  SDL_RenderReadPixels(plat.renderer, nullptr, SDL_PIXELFORMAT_RGB888, out.data(), SCREEN_W * 4);
}

// plat.presented is stored row by row, so pixel (x, y) is at y * SCREEN_W + x. While it is empty,
// the renderer's current content answers instead. The mask drops the unused top byte of the 32-bit
// pixel.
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

// Collects what SDL_image writes, so a failed write can be seen (IMG_SavePNG ignores them).
static size_t grow_write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  // data1 holds the string that platform_save_screenshot put there. The return value counts items
  // of the given size, not bytes, so returning count reports a complete write.
  auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
  out->append(static_cast<const char*>(data), size * count);
  return count;
}
static Sint64 grow_size(SDL_RWops* rw) { return (Sint64) static_cast<std::string*>(rw->hidden.unknown.data1)->size(); }
// The stream only grows at its end: a seek moves nothing and reports that end as the position.
static Sint64 grow_seek(SDL_RWops* rw, Sint64, int) { return grow_size(rw); }
// Frees only the SDL_RWops; the string with the PNG stays with platform_save_screenshot, which
// still has to write it out.
static int grow_close(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

// The PNG is first made whole in memory and then written, so a failed encoding returns before the
// file at path is touched.
bool platform_save_screenshot(const char* path, std::string* why) {
  std::string reason;
  if (!why) why = &reason;
  std::vector<uint32_t> pixels;
  if (!plat.presented.empty())
    pixels = plat.presented;
  else
    read_canvas(pixels);
  // The surface borrows the memory of pixels and does not copy it, so the vector must stay
  // unchanged and alive until the surface is freed.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), SCREEN_W, SCREEN_H, 32,
                                                      SCREEN_W * 4, SDL_PIXELFORMAT_RGB888);
  SDL_RWops* rw = s ? SDL_AllocRW() : nullptr;
  if (!rw) {
    if (s) SDL_FreeSurface(s);
    *why = SDL_GetError();
    return false;
  }
  std::string png;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &png;
  rw->write = grow_write;
  rw->size = grow_size;
  rw->seek = grow_seek;
  rw->read = nullptr;
  rw->close = grow_close;
  // The 1 makes SDL_image close the stream itself, through grow_close, so rw must not be used or
  // freed afterwards. An empty result counts as a failure too.
  bool encoded = IMG_SavePNG_RW(s, rw, 1) == 0 && !png.empty();
  SDL_FreeSurface(s);
  if (!encoded) {
    *why = std::string("cannot make the PNG (") + IMG_GetError() + ")";
    return false;
  }
  return write_whole_file(path, png, *why);
}

// Handles are indices and slots are only appended, so earlier handles keep their meaning until
// plat_images_end.
static int add_image(SDL_Texture* texture, SDL_Rect src) {
  plat.images.push_back({texture, src});
  return static_cast<int>(plat.images.size()) - 1;
}

// Gives the texture and writes its size to w and h, or returns null. The decoded surface is only a
// step on the way: SDL copies its pixels into the texture, so it is freed on success and failure
// alike.
static SDL_Texture* texture_from_file(const char* path, int max_w, int max_h, int* w, int* h) {
  plat.load_error = "the platform has not started";
  if (!plat.started || !plat.renderer) return nullptr;
  SDL_Surface* s = plat_load_picture(path, max_w, max_h);
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(plat.renderer, s);
  *w = s->w;
  *h = s->h;
  SDL_FreeSurface(s);
  plat.load_error = t ? "" : SDL_GetError();
  // Charged only once the texture exists, so a failed load costs no budget. A 1024x512 picture
  // adds 2,097,152 bytes.
  if (t) plat.picture_bytes += (long long)*w * *h * 4;
  return t;
}

// Meant for a texture that has no slot yet, as in load_image_cells: a slot left behind would point
// to a destroyed texture. w and h are the whole sheet's, to take back exactly what was charged.
static void destroy_texture(SDL_Texture* t, int w, int h) {
  SDL_DestroyTexture(t);
  plat.picture_bytes -= (long long)w * h * 4;
}

// A limit of zero or less becomes 1, and one above PICTURE_MAX_SIDE is lowered to it. Failed loads
// are logged too, with INVALID_HANDLE.
int load_image_within(const char* path, int max_w, int max_h) {
  int w = 0, h = 0;
  SDL_Texture* t = texture_from_file(path, std::clamp(max_w, 1, PICTURE_MAX_SIDE), std::clamp(max_h, 1, PICTURE_MAX_SIDE), &w, &h);
  int handle = t ? add_image(t, {0, 0, w, h}) : INVALID_HANDLE;
  plat_log("load_image", {handle}, path);
  return handle;
}

int load_image(const char* path) { return load_image_within(path, PICTURE_MAX_SIDE, PICTURE_MAX_SIDE); }

const char* last_load_error() { return plat.load_error.c_str(); }

// Returns 0 when the sheet is cut, or -1 with every one of the total handles left at
// INVALID_HANDLE. Asking for more cells than the grid has is no error: the extra handles stay
// invalid.
int load_image_cells(const char* path, int total, int across, int down, int cell_w, int cell_h,
                     int* handles) {
  for (int i = 0; i < total; ++i) handles[i] = INVALID_HANDLE;
  int w = 0, h = 0;
  SDL_Texture* t = nullptr;
  // Each factor is bounded here, before the products below are formed from them.
  if (across <= 0 || down <= 0 || cell_w <= 0 || cell_h <= 0 || across > PICTURE_MAX_SIDE ||
      down > PICTURE_MAX_SIDE || cell_w > PICTURE_MAX_SIDE || cell_h > PICTURE_MAX_SIDE) {
    plat.load_error = "no such cells";
  } else {
    // A sheet may be larger than its cells need, but not without bound.
    int max_w = (int)std::min<long>(PICTURE_MAX_SIDE, 4L * across * cell_w);
    int max_h = (int)std::min<long>(PICTURE_MAX_SIDE, 4L * down * cell_h);
    t = texture_from_file(path, max_w, max_h, &w, &h);
  }
  plat_log("load_image_cells", {t ? 0 : -1, total, across, down}, path);
  if (!t) return -1;
  // Only a sheet too small for its grid is refused: 8 cells of 32 across need 256 pixels, so 200
  // fails, while 300 passes and its last 44 columns go unused.
  if ((long)across * cell_w > w || (long)down * cell_h > h) {
    plat.load_error = std::to_string(w) + "x" + std::to_string(h) + " pixels, too small for " +
                      std::to_string(across) + "x" + std::to_string(down) + " cells of " + std::to_string(cell_w) +
                      "x" + std::to_string(cell_h);
    destroy_texture(t, w, h);
    return -1;
  }
  // With 8 across and cells of 32x32, i = 10 is column 2, row 1, so its source starts at (64, 32).
  for (int i = 0; i < total && i < across * down; ++i)
    handles[i] = add_image(t, {(i % across) * cell_w, (i / across) * cell_h, cell_w, cell_h});
  return 0;
}

// For a cell this is the cell's size, not the sheet's. On a bad handle w and h are left as they
// were.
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
  // Blend mode and alpha stay on the texture after a draw, and cells share it, so both are set
  // anew before each copy.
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

// The right and bottom edges are exclusive: x1 = 10, x2 = 30 fills 20 pixels, and the source is
// scaled to that. Reversed or empty areas draw nothing.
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
  // Without blending the colour replaces what is there; with it, blend_param is the alpha of the
  // fill or the one-pixel frame.
  SDL_SetRenderDrawBlendMode(plat.renderer, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(plat.renderer, (colour >> 16) & 255, (colour >> 8) & 255, colour & 255,
                         blend ? plat.blend_param : 255);
  SDL_Rect r{x1, y1, x2 - x1, y2 - y1};
  if (filled)
    SDL_RenderFillRect(plat.renderer, &r);
  else
    SDL_RenderDrawRect(plat.renderer, &r);
}

// No SDL call is made here: the values are kept and applied by the draws that follow. A parameter
// of 300 is stored as 255.
void set_blend(int mode, int param) {
  plat_log("set_blend", {mode, param});
  plat.blend_mode = mode == DX_BLENDMODE_ALPHA ? DX_BLENDMODE_ALPHA : DX_BLENDMODE_NOBLEND;
  plat.blend_param = std::clamp(param, 0, 255);
}

int make_colour(int r, int g, int b) {
  return ((r & 255) << 16) | ((g & 255) << 8) | (b & 255);
}

// After this, old handles are stale, as numbering starts again from 0. The budget is set to zero
// at once, since the textures are destroyed here without going through destroy_texture.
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
  plat.picture_bytes = 0;
  plat.blend_mode = 0;
  plat.blend_param = 255;
}
