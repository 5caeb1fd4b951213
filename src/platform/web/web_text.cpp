// Text in the IPAGothic web font: plain or outlined, crisp or smooth, measured by the page.
#include <emscripten.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/web/web_state.h"

EM_JS(void, page_text, (int x, int y, const char* text, int colour, int size, int type, int edge, int alpha),
      { Module.kt.text(x, y, UTF8ToString(text), colour, size, type, edge, alpha); });
EM_JS(int, page_text_width, (const char* text, int size), { return Module.kt.textWidth(UTF8ToString(text), size); });

int create_font(int size, int font_type) {
  if (!web.started) return INVALID_HANDLE;
  web.fonts.push_back({size <= 0 ? 16 : size, font_type});
  return static_cast<int>(web.fonts.size()) - 1;
}

void web_fonts_end() {
  web.fonts.clear();
  web.default_font = -1;
}

static const WebFont* font_slot(int font) {
  if (font < 0 || font >= static_cast<int>(web.fonts.size())) return nullptr;
  return &web.fonts[font];
}

static void draw_text_with(int x, int y, const char* text, int colour, int font, int edge_colour) {
  const WebFont* f = font_slot(font);
  if (!f || !web.started || !web.options.render || !text || !*text) return;
  const int alpha = web.blend_mode == DX_BLENDMODE_ALPHA ? web.blend_param : 255;
  page_text(x, y, text, colour, f->size, f->type, edge_colour, alpha);
}

void draw_text(int x, int y, const char* text, int colour, int font, int edge_colour) {
  draw_text_with(x, y, text, colour, font, edge_colour);
}

void draw_text_default(int x, int y, const char* text, int colour) {
  draw_text_with(x, y, text, colour, web.default_font, 0);
}

void draw_text_format(int x, int y, int colour, int font, const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  draw_text_with(x, y, buffer, colour, font, 0);
}

static int width_in(int font, const char* text, int bytes) {
  const WebFont* f = font_slot(font);
  if (!f || !text || bytes <= 0) return 0;
  std::string part(text, strnlen(text, static_cast<size_t>(bytes)));
  return page_text_width(part.c_str(), f->size);
}

int text_width(const char* text, int bytes, int font) { return width_in(font, text, bytes); }
int text_width_default(const char* text, int bytes) { return width_in(web.default_font, text, bytes); }
