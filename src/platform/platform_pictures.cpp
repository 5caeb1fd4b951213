// Pictures: the handle table, cells cut from sheets, decoding when first drawn or ahead, blending, and
// drawing through the device.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/platform.h"
#include "platform/platform_internal.h"

// Keeps pictures behind integer handles and draws them through the device. A handle indexes
// plat.images, whose slots each name a rectangle of a source in plat.picture_sources, so the cells
// of a sheet share one decoded picture. Loading checks the file and counts its pixels against the
// budget; decoding usually waits for decode_source, called by the first draw or by
// plat_decode_ahead in spare time. Draws log first, then find the slot, get its picture and apply
// the offset and blend. Both tables only grow here, which keeps handles and source indexes valid.
bool plat_drawing() { return plat.started && plat.options.render; }

// The pointer goes into a vector, so it holds only until the next add_image.
static const ImageSlot* image_slot(int handle) {
  if (handle < 0 || handle >= static_cast<int>(plat.images.size())) return nullptr;
  return &plat.images[handle];
}

static bool decode_source(PictureSource& s);

// The device's picture of a slot, decoded now if it was not yet; -1 when it will not decode.
static int slot_picture(const ImageSlot& slot) {
  PictureSource& s = plat.picture_sources[slot.source];
  return decode_source(s) ? s.picture : -1;
}

// The alpha set_blend puts in force, 255 without blending.
static int blend_alpha() { return plat.blend_mode == DX_BLENDMODE_ALPHA ? plat.blend_param : 255; }

// With drawing off there is nothing to clear, which counts as success (0); 1 means not started or
// refused by the device.
int clear_screen() {
  if (!plat.started) return 1;
  if (!plat_drawing()) return 0;
  return plat_device().clear() ? 0 : 1;
}

static void (*present_hook)() = nullptr;

void platform_set_present_hook(void (*hook)()) { present_hook = hook; }

// The hook runs last, once the frame is presented and the music and sound steps are done.
void flip_screen() {
  plat_log("flip_screen", {});
  plat_device().present();
  plat_step_music_level();
  if (plat_device().sound_step) plat_device().sound_step();
  if (present_hook) present_hook();
}

// Gives 0 off the screen or when the device has no read_pixel. The first argument picks the
// presented picture here, the back one in platform_back_pixel.
unsigned platform_presented_pixel(int x, int y) {
  if (x < 0 || y < 0 || x >= SCREEN_W || y >= SCREEN_H || !plat_device().read_pixel) return 0;
  return plat_device().read_pixel(true, x, y);
}

unsigned platform_back_pixel(int x, int y) {
  if (x < 0 || y < 0 || x >= SCREEN_W || y >= SCREEN_H || !plat_device().read_pixel) return 0;
  return plat_device().read_pixel(false, x, y);
}

bool platform_save_screenshot(const char* path, std::string* why) {
  std::string reason;
  return plat_device().save_picture(path, why ? *why : reason);
}

static int add_image(int source, PixelRect src) {
  plat.images.push_back({source, src});
  return static_cast<int>(plat.images.size()) - 1;
}

// A picture the device holds itself, checked as a file's header is: within its limits and the budget.
static int picture_from_device(const char* path, int max_w, int max_h, int* w, int* h) {
  const int picture = plat_device().open_picture(path, w, h, plat.load_error);
  if (picture < 0) return -1;
  if (plat_picture_fits(*w, *h, max_w, max_h, plat.load_error)) return picture;
  // The device already holds the picture when its size becomes known, so a refused one must be
  // given back.
  plat_device().free_picture(picture);
  return -1;
}

// The device's picture of a file checked again (it may have changed since it was loaded), or -1 and why.
static int decode_file(const PictureSource& s, std::string& why) {
  std::string bytes;
  const char* type = nullptr;
  int w = 0, h = 0;
  // Checked without the budget: the size was weighed against it at loading, and counting it again
  // could refuse a picture that already has its place.
  if (!plat_check_picture_file(s.path.c_str(), s.max_w, s.max_h, bytes, type, &w, &h, why)) return -1;
  int dw = 0, dh = 0;
  const int picture = plat_device().decode_picture(PictureFile{s.path.c_str(), bytes, type, s.max_w, s.max_h}, &dw, &dh, why);
  // The slots' rectangles and plat.picture_bytes rest on the size seen at loading. A file that was
  // 640x480 then and is 800x600 now is refused, and so is one whose decoded size differs from its
  // header.
  if (picture >= 0 && (w != s.w || h != s.h || dw != s.w || dh != s.h)) {
    plat_device().free_picture(picture);
    why = "its size is not the one it had when loaded";
    return -1;
  }
  return picture;
}

// Decodes a source not decoded yet; false when it will not decode, said once.
static bool decode_source(PictureSource& s) {
  if (s.picture >= 0) return true;
  // A failure is final, so a broken picture drawn every frame is neither read again nor reported
  // again. Not having started does not mark it failed.
  if (s.failed || !plat.started) return false;
  const auto start = std::chrono::steady_clock::now();
  std::string why;
  s.picture = decode_file(s, why);
  if (s.picture < 0) {
    s.failed = true;
    std::fprintf(stderr, "kentouki: cannot load picture %s: %s\n", printable_excerpt(s.path).c_str(), why.c_str());
    return false;
  }
  // The rate of large pictures only: a small one's is mostly the cost of starting one.
  const double pixels = (double)s.w * s.h;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // Averages the old rate with the new one: from 10, a 1000x1000 picture that took 30 ms gives (10
  // + 30) / 2 = 20 ms per megapixel.
  if (pixels >= 1 << 16) plat.decode_ms_per_megapixel = (plat.decode_ms_per_megapixel + ms * 1e6 / pixels) / 2;
  return true;
}

// A checked file's source in plat.picture_sources, or -1 with plat.load_error saying why.
static int picture_from_file(const char* path, int max_w, int max_h, int* w, int* h) {
  // Set beforehand as the reason for the early return; later failures overwrite it and success
  // clears it.
  plat.load_error = "the platform has not started";
  if (!plat.started) return -1;
  PictureSource s;
  s.path = path;
  s.max_w = max_w;
  s.max_h = max_h;
  // A device with open_picture supplies the picture at once, so such a source never waits for
  // decoding.
  if (plat_device().open_picture) {
    s.picture = picture_from_device(path, max_w, max_h, &s.w, &s.h);
    if (s.picture < 0) return -1;
  } else {
    std::string bytes;
    const char* type = nullptr;
    if (!plat_read_picture_file(path, max_w, max_h, bytes, type, plat.load_error, &s.w, &s.h)) return -1;
    if (plat.options.decode_at_load || plat.options.decode_all) {
      // Decoded here, a bad picture fails the load itself; decoded later, it would have a valid
      // handle that draws nothing.
      s.picture = decode_file(s, plat.load_error);
      if (s.picture < 0) return -1;
    }
  }
  plat.load_error.clear();
  // Counted even while undecoded, so that decoding later cannot pass the budget: 1000x500 takes
  // 2,000,000 bytes.
  plat.picture_bytes += (long long)s.w * s.h * 4;
  *w = s.w;
  *h = s.h;
  plat.picture_sources.push_back(std::move(s));
  return static_cast<int>(plat.picture_sources.size()) - 1;
}

// The entry stays in the table, since removing it would shift the indexes of later sources.
// Marking it failed keeps decode_ahead from decoding it. Call it once per source, as each call
// gives the bytes back.
static void drop_source(int source) {
  PictureSource& s = plat.picture_sources[source];
  if (s.picture >= 0) plat_device().free_picture(s.picture);
  s.picture = -1;
  s.failed = true;
  plat.picture_bytes -= (long long)s.w * s.h * 4;
}

void decode_ahead() { plat.decoding_ahead = true; }

int platform_pictures_decoded() {
  return (int)std::count_if(plat.picture_sources.begin(), plat.picture_sources.end(),
                            [](const PictureSource& s) { return s.picture >= 0; });
}

// Each decode is begun only where the sleep has room for it at the rate of the last ones, and a little
// more; the pictures first, then the sounds.
int plat_decode_ahead(int ms) {
  constexpr double ROOM_MS = 2;
  if (!plat.decoding_ahead || !plat.started) return ms;
  const auto start = std::chrono::steady_clock::now();
  auto spent = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(); };
  auto& sources = plat.picture_sources;
  while (plat_drawing() && plat.ahead_from < sources.size()) {
    PictureSource& s = sources[plat.ahead_from];
    if (s.picture < 0 && !s.failed) {
      const double cost = plat.decode_ms_per_megapixel * s.w * s.h / 1e6;
      // At 10 ms per megapixel, a 1000x1000 picture needs 10 + 2 ms: it starts in a fresh sleep of
      // 16 ms, not in one of 11. Stopping here keeps the order; smaller pictures behind it wait
      // too.
      if (spent() + cost + ROOM_MS > ms) break;
      decode_source(s);
    }
    // Passes decoded and failed sources alike, so the next sleep resumes here without scanning
    // them again.
    plat.ahead_from++;
  }
  // Reached even when a picture did not fit, so a short sleep can still serve a sound. The
  // estimate is the longest decode so far and never shrinks.
  while (plat.sounds_ahead && plat_device().decode_next_sound && spent() + plat.sound_decode_ms + ROOM_MS <= ms) {
    const double before = spent();
    plat.sounds_ahead = plat_device().decode_next_sound();
    plat.sound_decode_ms = std::max(plat.sound_decode_ms, spent() - before);
  }
  // Rounded against the caller: 5.2 ms spent of 16 leaves 10, and an overrun leaves 0.
  return std::max(0, ms - (int)std::ceil(spent()));
}

int load_image_within(const char* path, int max_w, int max_h) {
  int w = 0, h = 0;
  const int source = picture_from_file(path, std::clamp(max_w, 1, PICTURE_MAX_SIDE),
                                       std::clamp(max_h, 1, PICTURE_MAX_SIDE), &w, &h);
  const int handle = source >= 0 ? add_image(source, {0, 0, w, h}) : INVALID_HANDLE;
  plat_log("load_image", {handle}, path);
  return handle;
}

int load_image(const char* path) { return load_image_within(path, PICTURE_MAX_SIDE, PICTURE_MAX_SIDE); }

// Points into plat.load_error, which the next load changes: copy the text to keep it. It is empty
// after a successful load.
const char* last_load_error() { return plat.load_error.c_str(); }

int load_image_cells(const char* path, int total, int across, int down, int cell_w, int cell_h,
                     int* handles) {
  // Cleared first, so every failure, and any total beyond across * down, leaves invalid handles.
  // The array must have room for total.
  for (int i = 0; i < total; ++i) handles[i] = INVALID_HANDLE;
  int w = 0, h = 0;
  int source = -1;
  if (across <= 0 || down <= 0 || cell_w <= 0 || cell_h <= 0 || across > PICTURE_MAX_SIDE ||
      down > PICTURE_MAX_SIDE || cell_w > PICTURE_MAX_SIDE || cell_h > PICTURE_MAX_SIDE) {
    plat.load_error = "no such cells";
  } else {
    // A sheet may be larger than its cells need, but not without bound.
    const int max_w = (int)std::min<long>(PICTURE_MAX_SIDE, 4L * across * cell_w);
    // Four times the need in each direction: 8 cells of 32 pixels allow a side of 1024.
    const int max_h = (int)std::min<long>(PICTURE_MAX_SIDE, 4L * down * cell_h);
    source = picture_from_file(path, max_w, max_h, &w, &h);
  }
  plat_log("load_image_cells", {source >= 0 ? 0 : -1, total, across, down}, path);
  if (source < 0) return -1;
  if ((long)across * cell_w > w || (long)down * cell_h > h) {
    plat.load_error = std::to_string(w) + "x" + std::to_string(h) + " pixels, too small for " +
                      std::to_string(across) + "x" + std::to_string(down) + " cells of " + std::to_string(cell_w) +
                      "x" + std::to_string(cell_h);
    // The sheet's size is known only after loading, so the source already counts in the budget and
    // has to be released.
    drop_source(source);
    return -1;
  }
  for (int i = 0; i < total && i < across * down; ++i)
    handles[i] = add_image(source, {(i % across) * cell_w, (i / across) * cell_h, cell_w, cell_h});
  return 0;
}

// Gives the cell's size for a cell, not the sheet's, and decodes nothing. A bad handle leaves w
// and h untouched.
int image_size(int image, int* w, int* h) {
  const ImageSlot* slot = image_slot(image);
  if (!slot) return -1;
  *w = slot->src.w;
  *h = slot->src.h;
  return 0;
}

// Alpha blending set by set_blend multiplies everything; the transparent flag honours the picture's alpha.
void draw_image(int x, int y, int image, int transparent) {
  plat_log("draw_image", {x, y, image, transparent});
  const ImageSlot* slot = image_slot(image);
  if (!slot || !plat_drawing()) return;
  const int picture = slot_picture(*slot);
  if (picture < 0) return;
  const bool blend = transparent || plat.blend_mode == DX_BLENDMODE_ALPHA;
  plat_device().draw_picture(picture, slot->src, {x + plat.draw_dx, y + plat.draw_dy, slot->src.w, slot->src.h}, blend_alpha(), blend);
}

void draw_image_stretched(int x1, int y1, int x2, int y2, int image, int transparent) {
  plat_log("draw_image_stretched", {x1, y1, x2, y2, image, transparent});
  const ImageSlot* slot = image_slot(image);
  // x2 and y2 are exclusive: 10 to 30 is 20 pixels wide. Reversed corners draw nothing rather than
  // mirror, and are turned away before they could cause a decode.
  if (!slot || !plat_drawing() || x2 <= x1 || y2 <= y1) return;
  const int picture = slot_picture(*slot);
  if (picture < 0) return;
  const bool blend = transparent || plat.blend_mode == DX_BLENDMODE_ALPHA;
  plat_device().draw_picture(picture, slot->src, {x1 + plat.draw_dx, y1 + plat.draw_dy, x2 - x1, y2 - y1}, blend_alpha(), blend);
}

void draw_rect(int x1, int y1, int x2, int y2, int colour, int filled) {
  plat_log("draw_rect", {x1, y1, x2, y2, colour, filled});
  if (!plat_drawing() || x2 <= x1 || y2 <= y1) return;
  plat_device().draw_rect({x1 + plat.draw_dx, y1 + plat.draw_dy, x2 - x1, y2 - y1}, colour, blend_alpha(),
                          plat.blend_mode == DX_BLENDMODE_ALPHA, filled != 0);
}

// Any mode but alpha becomes no blending, and param is clamped, 300 to 255. The log keeps the
// values as given.
void set_blend(int mode, int param) {
  plat_log("set_blend", {mode, param});
  plat.blend_mode = mode == DX_BLENDMODE_ALPHA ? DX_BLENDMODE_ALPHA : DX_BLENDMODE_NOBLEND;
  plat.blend_param = std::clamp(param, 0, 255);
}

// Replaces the former offset rather than adding to it, and stays until set again.
void set_draw_offset(int dx, int dy) {
  plat.draw_dx = dx;
  plat.draw_dy = dy;
}

// Packs as 0xRRGGBB: 255, 128, 0 gives 0xFF8000. Values wrap instead of clamping, so 256 counts as
// 0.
int make_colour(int r, int g, int b) { return ((r & 255) << 16) | ((g & 255) << 8) | (b & 255); }
