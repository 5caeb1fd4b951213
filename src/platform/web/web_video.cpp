// Pictures on the page's 640x480 canvas: clearing, sheets decoded by the browser, copies with blending,
// rectangles, and the pictures the page keeps for tests.
#include <emscripten.h>

#include <filesystem>

#include "platform/platform.h"
#include "platform/web/web_device.h"

EM_JS(void, page_clear, (), { Module.kt.clear(); });
EM_JS(void, page_flip, (), { Module.kt.flip(); });
EM_JS(int, page_load_sheet, (const char* path), { return Module.kt.loadSheet(UTF8ToString(path)); });
EM_JS(int, page_sheet_w, (int sheet), { return Module.kt.sheets[sheet].width; });
EM_JS(int, page_sheet_h, (int sheet), { return Module.kt.sheets[sheet].height; });
EM_JS(void, page_free_sheet, (int sheet), { Module.kt.sheets[sheet] = null; });
EM_JS(void, page_free_sheets, (), { Module.kt.sheets = []; });
EM_JS(void, page_draw_sheet,
      (int sheet, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh, int alpha, int opaque),
      { Module.kt.drawSheet(sheet, sx, sy, sw, sh, dx, dy, dw, dh, alpha, opaque); });
EM_JS(void, page_fill, (int x, int y, int w, int h, int colour, int alpha),
      { Module.kt.fill(x, y, w, h, colour, alpha); });
EM_JS(void, page_keep_screenshot, (const char* path), { Module.kt.screenshot(UTF8ToString(path)); });

std::string web_file_path(const char* path) {
  if (!path || !*path) return "";
  std::error_code ec;
  return std::filesystem::absolute(path, ec).lexically_normal().string();
}

bool web_clear() {
  page_clear();
  return true;
}

void web_present() {
  if (web.open) page_flip();
}

// The page holds the pictures of its packs by name, their sizes known from the packs' index before they
// are decoded; a frame that draws one still on its way waits for it (web_run).
int web_open_picture(const char* path, int* w, int* h, std::string& why) {
  const std::string full = web_file_path(path);
  const int sheet = full.empty() ? -2 : page_load_sheet(full.c_str());
  if (sheet < 0) {
    why = sheet == -2 ? "no such file" : "the browser could not decode it";
    return -1;
  }
  *w = page_sheet_w(sheet);
  *h = page_sheet_h(sheet);
  return sheet;
}

void web_free_picture(int picture) { page_free_sheet(picture); }

void web_pictures_end() { page_free_sheets(); }

// Without blending a picture is copied as it is, its alpha ignored.
void web_draw_picture(int picture, const PixelRect& from, const PixelRect& to, int alpha, bool blend) {
  page_draw_sheet(picture, from.x, from.y, from.w, from.h, to.x, to.y, to.w, to.h, alpha, blend ? 0 : 1);
}

void web_draw_rect(const PixelRect& r, int colour, int alpha, bool, bool filled) {
  if (filled || r.w <= 2 || r.h <= 2) {
    page_fill(r.x, r.y, r.w, r.h, colour, alpha);
    return;
  }
  // Four strips that do not overlap, so a translucent outline has no darker corners.
  page_fill(r.x, r.y, r.w, 1, colour, alpha);
  page_fill(r.x, r.y + r.h - 1, r.w, 1, colour, alpha);
  page_fill(r.x, r.y + 1, 1, r.h - 2, colour, alpha);
  page_fill(r.x + r.w - 1, r.y + 1, 1, r.h - 2, colour, alpha);
}

// The page keeps the picture under that name (window.kentouki.screenshot) instead of writing a file.
bool web_save_picture(const char* path, std::string& why) {
  if (!web.open) {
    why = "the platform has not started";
    return false;
  }
  page_keep_screenshot(path);
  return true;
}
