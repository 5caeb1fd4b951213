// Pictures on the page's 640x480 canvas: clearing, images, cells, stretching, rectangles and blending.
#include <emscripten.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "platform/platform.h"
#include "platform/web/web_state.h"

// Turns picture and drawing calls into calls on the page's JavaScript, which holds the decoded
// sheets and the canvas. Loading registers a rectangle of a sheet in web.images and hands out its
// index as the handle; drawing looks that slot up and passes its rectangle on with the current
// blend state. The blend mode and parameter are shared, so set_blend affects later pictures and
// rectangles until it is called again or web_images_end resets it.
EM_JS(void, page_clear, (), { Module.kt.clear(); });
EM_JS(void, page_flip, (), { Module.kt.flip(); });
EM_JS(int, page_load_sheet, (const char* path), { return Module.kt.loadSheet(UTF8ToString(path)); });
EM_JS(int, page_sheet_w, (int sheet), { return Module.kt.sheets[sheet].width; });
EM_JS(int, page_sheet_h, (int sheet), { return Module.kt.sheets[sheet].height; });
EM_JS(void, page_free_sheets, (), { Module.kt.sheets = []; });
EM_JS(void, page_draw_sheet,
      (int sheet, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh, int alpha, int opaque),
      { Module.kt.drawSheet(sheet, sx, sy, sw, sh, dx, dy, dw, dh, alpha, opaque); });
EM_JS(void, page_fill, (int x, int y, int w, int h, int colour, int alpha),
      { Module.kt.fill(x, y, w, h, colour, alpha); });

// The path is made absolute and tidied as text, so with / as the current directory
// "./material/a.png" becomes "/material/a.png". A null or empty path gives an empty string, which
// load_sheet reports as a missing file.
std::string web_file_path(const char* path) {
  if (!path || !*path) return "";
  std::error_code ec;
  return std::filesystem::absolute(path, ec).lexically_normal().string();
}

static bool drawing() { return web.started && web.options.render; }

// The stored parameter counts in alpha mode alone: after set_blend(DX_BLENDMODE_NOBLEND, 100) this
// still gives 255.
static int alpha_now() { return web.blend_mode == DX_BLENDMODE_ALPHA ? web.blend_param : 255; }

// The pointer leads into web.images, so it must not be kept across a load, which may move the
// vector's storage.
static const WebImage* image_slot(int handle) {
  if (handle < 0 || handle >= static_cast<int>(web.images.size())) return nullptr;
  const WebImage* slot = &web.images[handle];
  return slot->sheet >= 0 ? slot : nullptr;
}

// With rendering off this still returns 0; 1 means the platform has not started.
int clear_screen() {
  if (!web.started) return 1;
  if (drawing()) page_clear();
  return 0;
}

void flip_screen() {
  if (web.started) page_flip();
}

// The limits are checked after decoding, since the page knows a sheet's size only then. Each call
// replaces load_error, leaving it empty on success.
static int load_sheet(const char* path, int max_w, int max_h) {
  web.load_error = "the platform has not started";
  if (!web.started) return -1;
  std::string full = web_file_path(path);
  const int sheet = full.empty() ? -2 : page_load_sheet(full.c_str());
  web.load_error = sheet == -2 ? "no such file" : sheet < 0 ? "the browser could not decode it" : "";
  if (sheet >= 0 && (page_sheet_w(sheet) > max_w || page_sheet_h(sheet) > max_h)) {
    web.load_error = std::to_string(page_sheet_w(sheet)) + "x" + std::to_string(page_sheet_h(sheet)) +
                     " pixels, more than the " + std::to_string(max_w) + "x" + std::to_string(max_h) + " allowed";
    return -1;
  }
  return sheet;
}

const char* last_load_error() { return web.load_error.c_str(); }

static int add_image(int sheet, int x, int y, int w, int h) {
  web.images.push_back({sheet, x, y, w, h});
  return static_cast<int>(web.images.size()) - 1;
}

int load_image_within(const char* path, int max_w, int max_h) {
  const int sheet = load_sheet(path, std::clamp(max_w, 1, PICTURE_MAX_SIDE), std::clamp(max_h, 1, PICTURE_MAX_SIDE));
  return sheet < 0 ? INVALID_HANDLE : add_image(sheet, 0, 0, page_sheet_w(sheet), page_sheet_h(sheet));
}

int load_image(const char* path) { return load_image_within(path, PICTURE_MAX_SIDE, PICTURE_MAX_SIDE); }

int load_image_cells(const char* path, int total, int across, int down, int cell_w, int cell_h,
                     int* handles) {
  // Handles are filled first so that every failure below leaves them invalid.
  for (int i = 0; i < total; ++i) handles[i] = INVALID_HANDLE;
  if (across <= 0 || down <= 0 || cell_w <= 0 || cell_h <= 0 || across > PICTURE_MAX_SIDE ||
      down > PICTURE_MAX_SIDE || cell_w > PICTURE_MAX_SIDE || cell_h > PICTURE_MAX_SIDE)
    return -1;
  // A sheet may be larger than its cells need, but not without bound.
  const int sheet = load_sheet(path, (int)std::min<long>(PICTURE_MAX_SIDE, 4L * across * cell_w),
                               (int)std::min<long>(PICTURE_MAX_SIDE, 4L * down * cell_h));
  if (sheet < 0) return -1;
  // The whole grid must fit the sheet, even when total asks for fewer cells.
  if (across <= 0 || down <= 0 || cell_w <= 0 || cell_h <= 0 || across * cell_w > page_sheet_w(sheet) ||
      down * cell_h > page_sheet_h(sheet))
    return -1;
  // Cells run left to right, then down: with 4 across and 32x48 cells, cell 5 starts at (32, 48).
  // Handles past across * down stay invalid.
  for (int i = 0; i < total && i < across * down; ++i)
    handles[i] = add_image(sheet, (i % across) * cell_w, (i / across) * cell_h, cell_w, cell_h);
  return 0;
}

int image_size(int image, int* w, int* h) {
  const WebImage* slot = image_slot(image);
  if (!slot) return -1;
  *w = slot->w;
  *h = slot->h;
  return 0;
}

// Without blending and without the transparent flag a picture is copied as it is, alpha ignored.
static void draw_slot(const WebImage& s, int x, int y, int w, int h, int transparent) {
  const bool opaque = !transparent && web.blend_mode != DX_BLENDMODE_ALPHA;
  page_draw_sheet(s.sheet, s.x, s.y, s.w, s.h, x, y, w, h, alpha_now(), opaque ? 1 : 0);
}

void draw_image(int x, int y, int image, int transparent) {
  const WebImage* slot = image_slot(image);
  if (!slot || !drawing()) return;
  draw_slot(*slot, x, y, slot->w, slot->h, transparent);
}

void draw_image_stretched(int x1, int y1, int x2, int y2, int image, int transparent) {
  const WebImage* slot = image_slot(image);
  // The right and bottom edges are exclusive, and reversed corners draw nothing rather than a
  // mirrored picture.
  if (!slot || !drawing() || x2 <= x1 || y2 <= y1) return;
  draw_slot(*slot, x1, y1, x2 - x1, y2 - y1, transparent);
}

void draw_rect(int x1, int y1, int x2, int y2, int colour, int filled) {
  if (!drawing() || x2 <= x1 || y2 <= y1) return;
  const int w = x2 - x1, h = y2 - y1, a = alpha_now();
  // An outline this thin has no interior; as strips, a width of 1 would paint its left and right
  // columns over each other.
  if (filled || w <= 2 || h <= 2) {
    page_fill(x1, y1, w, h, colour, a);
    return;
  }
  // Four strips that do not overlap, so a translucent outline has no darker corners.
  page_fill(x1, y1, w, 1, colour, a);
  page_fill(x1, y2 - 1, w, 1, colour, a);
  page_fill(x1, y1 + 1, 1, h - 2, colour, a);
  page_fill(x2 - 1, y1 + 1, 1, h - 2, colour, a);
}

void set_blend(int mode, int param) {
  web.blend_mode = mode == DX_BLENDMODE_ALPHA ? DX_BLENDMODE_ALPHA : DX_BLENDMODE_NOBLEND;
  web.blend_param = std::clamp(param, 0, 255);
}

// Channels wrap instead of clamping: 256 becomes 0. (255, 128, 0) packs to 0xFF8000.
int make_colour(int r, int g, int b) { return ((r & 255) << 16) | ((g & 255) << 8) | (b & 255); }

void web_images_end() {
  // Slots and sheets go together, because a slot left behind would name a sheet number the page no
  // longer holds.
  web.images.clear();
  page_free_sheets();
  web.blend_mode = DX_BLENDMODE_NOBLEND;
  web.blend_param = 255;
}
