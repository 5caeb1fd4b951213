// Pictures through SDL's renderer: clearing, textures from decoded files, copies with blending,
// rectangles, read-back and PNGs of the picture; and the start and end of SDL's media libraries.
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/sdl/sdl_device.h"

// Picture files are decoded to a surface in memory, uploaded as a texture and from then on known
// by their index in one vector, which drawing and freeing check first. Drawing and uploading go
// through the one renderer in the shared sdl state, which must exist before sdl_media_start.
// Saving prefers the copy in sdl.presented and reads the renderer only when that is empty. At the
// end sdl_media_end comes first, while the renderer still lives, then sdl_quit.
SdlMedia sdl;

// A freed slot is not reused, so the numbers of the other pictures stay valid until sdl_media_end
// empties the list.
static std::vector<SDL_Texture*> textures;  // by the device's picture number; null once freed

int sdl_media_start() {
  const int fonts = sdl_fonts_start();
  if (fonts != PLATFORM_OK) return fonts;
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  SDL_SetRenderDrawBlendMode(sdl.renderer, SDL_BLENDMODE_NONE);
  return PLATFORM_OK;
}

void sdl_media_end() {
  // Cached text textures go here too; like the pictures they belong to the renderer, and
  // destroying it first would leave these pointers dangling.
  sdl_fonts_end();
  for (SDL_Texture* t : textures)
    if (t) SDL_DestroyTexture(t);
  textures.clear();
  sdl_audio_end();
}

void sdl_quit() {
  sdl.presented.clear();
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

bool sdl_clear() {
  SDL_SetRenderDrawBlendMode(sdl.renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
  return SDL_RenderClear(sdl.renderer) == 0;
}

SDL_Surface* sdl_decode_surface(const PictureFile& file, std::string& why) {
  // The stream only borrows file.bytes; the 1 has SDL_image close it, on failure too.
  SDL_Surface* s =
      IMG_LoadTyped_RW(SDL_RWFromConstMem(file.bytes.data(), (int)file.bytes.size()), 1, file.type);
  if (!s) {
    why = std::string("damaged picture (") + IMG_GetError() + ")";
    return nullptr;
  }
  // These are upper limits: with max_w 640 a surface 641 wide is refused, one 320 wide passes.
  if (s->w > file.max_w || s->h > file.max_h) {  // a header that lied
    SDL_FreeSurface(s);
    why = "its size is not the one its header gives";
    return nullptr;
  }
  return s;
}

int sdl_decode_picture(const PictureFile& file, int* w, int* h, std::string& why) {
  SDL_Surface* s = sdl_decode_surface(file, why);
  if (!s) return -1;
  SDL_Texture* t = SDL_CreateTextureFromSurface(sdl.renderer, s);
  *w = s->w;
  *h = s->h;
  SDL_FreeSurface(s);
  if (!t) {
    why = SDL_GetError();
    return -1;
  }
  textures.push_back(t);
  return static_cast<int>(textures.size()) - 1;
}

void sdl_free_picture(int picture) {
  if (picture < 0 || picture >= static_cast<int>(textures.size()) || !textures[picture]) return;
  SDL_DestroyTexture(textures[picture]);
  textures[picture] = nullptr;
}

void sdl_draw_picture(int picture, const PixelRect& from, const PixelRect& to, int alpha, bool blend) {
  if (picture < 0 || picture >= static_cast<int>(textures.size()) || !textures[picture]) return;
  SDL_Texture* t = textures[picture];
  // Blend mode and alpha stay with the texture, so each draw sets both again or it would inherit
  // the last draw's.
  SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(t, alpha);
  const SDL_Rect src{from.x, from.y, from.w, from.h};
  const SDL_Rect dst{to.x, to.y, to.w, to.h};
  SDL_RenderCopy(sdl.renderer, t, &src, &dst);
}

void sdl_draw_rect(const PixelRect& r, int colour, int alpha, bool blend, bool filled) {
  SDL_SetRenderDrawBlendMode(sdl.renderer, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  // The colour is packed as 0xRRGGBB: 0xFF8000 gives 255, 128, 0.
  SDL_SetRenderDrawColor(sdl.renderer, (colour >> 16) & 255, (colour >> 8) & 255, colour & 255, alpha);
  const SDL_Rect rect{r.x, r.y, r.w, r.h};
  if (filled)
    SDL_RenderFillRect(sdl.renderer, &rect);
  else
    SDL_RenderDrawRect(sdl.renderer, &rect);
}

static void read_canvas(std::vector<uint32_t>& out) {
  // Zeroed first, so without a renderer the result is a black picture of full size.
  out.assign(SCREEN_W * SCREEN_H, 0);
  if (!sdl.renderer) return;
  SDL_RenderFlush(sdl.renderer);
  SDL_RenderReadPixels(sdl.renderer, nullptr, SDL_PIXELFORMAT_RGB888, out.data(), SCREEN_W * 4);
}

unsigned sdl_read_pixel(bool presented, int x, int y) {
  // Rows lie one after another: at width 640, x 3 and y 2 give index 1283. The mask drops the
  // unused top byte.
  if (presented && !sdl.presented.empty()) return sdl.presented[y * SCREEN_W + x] & 0xFFFFFF;
  if (!sdl.renderer) return 0;
  SDL_RenderFlush(sdl.renderer);
  uint32_t px = 0;
  SDL_Rect r{x, y, 1, 1};
  SDL_RenderReadPixels(sdl.renderer, &r, SDL_PIXELFORMAT_RGB888, &px, 4);
  return px & 0xFFFFFF;
}

// Collects what SDL_image writes, so a failed write can be seen (IMG_SavePNG ignores them).
static size_t grow_write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
  out->append(static_cast<const char*>(data), size * count);
  return count;
}
static Sint64 grow_size(SDL_RWops* rw) { return (Sint64) static_cast<std::string*>(rw->hidden.unknown.data1)->size(); }
// The position is always the end, as writes only append; a seek moves nothing and answers with the
// bytes so far.
static Sint64 grow_seek(SDL_RWops* rw, Sint64, int) { return grow_size(rw); }
static int grow_close(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

bool sdl_save_picture(const char* path, std::string& why) {
  std::vector<uint32_t> pixels;
  if (!sdl.presented.empty())
    pixels = sdl.presented;
  else
    read_canvas(pixels);
  // The surface borrows the vector's memory, so pixels must outlive it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), SCREEN_W, SCREEN_H, 32, SCREEN_W * 4,
                                                      SDL_PIXELFORMAT_RGB888);
  SDL_RWops* rw = s ? SDL_AllocRW() : nullptr;
  if (!rw) {
    if (s) SDL_FreeSurface(s);
    why = SDL_GetError();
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
  // The 1 closes rw through grow_close, so it is gone after this call; the bytes remain in png.
  bool encoded = IMG_SavePNG_RW(s, rw, 1) == 0 && !png.empty();
  SDL_FreeSurface(s);
  if (!encoded) {
    why = std::string("cannot make the PNG (") + IMG_GetError() + ")";
    return false;
  }
  // The disk is touched only once the whole PNG exists, so a failed encoding leaves an earlier
  // file as it was.
  return write_whole_file(path, png, why);
}
