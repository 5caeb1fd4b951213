// Text in the IPAGothic web font: plain or outlined, crisp or smooth, measured by the page.
#include <emscripten.h>

#include <vector>

#include "platform/web/web_device.h"

EM_JS(void, page_text, (int x, int y, const char* text, int colour, int size, int type, int edge, int alpha),
      { Module.kt.text(x, y, UTF8ToString(text), colour, size, type, edge, alpha); });
EM_JS(int, page_text_width, (const char* text, int size), { return Module.kt.textWidth(UTF8ToString(text), size); });

namespace {
struct WebFont {
  int size;
  int type;
};
std::vector<WebFont> fonts;  // by the device's font number
}  // namespace

int web_open_font(int size, int font_type) {
  fonts.push_back({size, font_type});
  return static_cast<int>(fonts.size()) - 1;
}

void web_fonts_end() { fonts.clear(); }

void web_draw_text(int x, int y, const char* text, int font, int colour, int edge_colour, int alpha) {
  if (font < 0 || font >= static_cast<int>(fonts.size())) return;
  page_text(x, y, text, colour, fonts[font].size, fonts[font].type, edge_colour, alpha);
}

int web_text_width(int font, const char* text) {
  if (font < 0 || font >= static_cast<int>(fonts.size())) return 0;
  return page_text_width(text, fonts[font].size);
}
