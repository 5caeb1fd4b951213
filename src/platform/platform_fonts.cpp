// Text: the font table, formatting and widths of whole texts, drawing through the device.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "platform/platform.h"
#include "platform/platform_internal.h"

// Turns font handles, formatted text and text widths into calls on the device. A handle is an
// index into plat.fonts, where the device's own font number is kept, and device_font translates it
// back. The draw functions log the call as the caller gave it, then share draw_text_with, which
// adds the draw offset and the blend's alpha. Both width functions share width_in, which remembers
// its measurements in plat.text_widths.
int create_font(int size, int font_type) {
  if (!plat.started) return INVALID_HANDLE;
  if (size <= 0) size = 16;
  const int font = plat_device().open_font(size, font_type);
  if (font < 0) return INVALID_HANDLE;
  plat.fonts.push_back(font);
  const int handle = static_cast<int>(plat.fonts.size()) - 1;
  plat_log("create_font", {handle, size, font_type});
  return handle;
}

// The device's font of a handle, -1 for no font.
static int device_font(int font) {
  return font >= 0 && font < static_cast<int>(plat.fonts.size()) ? plat.fonts[font] : -1;
}

// Draws nothing for an unknown font, an empty or null text, or with drawing off; the callers have
// logged by then, so the log does not depend on it.
static void draw_text_with(int x, int y, const char* text, int colour, int font, int edge_colour) {
  const int f = device_font(font);
  if (f < 0 || !plat_drawing() || !text || !*text) return;
  const int alpha = plat.blend_mode == DX_BLENDMODE_ALPHA ? plat.blend_param : 255;
  plat_device().draw_text(x + plat.draw_dx, y + plat.draw_dy, text, f, colour, edge_colour, alpha);
}

void draw_text(int x, int y, const char* text, int colour, int font, int edge_colour) {
  plat_log("draw_text", {x, y, colour, font, edge_colour}, text);
  draw_text_with(x, y, text, colour, font, edge_colour);
}

void draw_text_default(int x, int y, const char* text, int colour) {
  plat_log("draw_text_default", {x, y, colour}, text);
  draw_text_with(x, y, text, colour, plat.default_font, 0);
}

// The buffer bounds the text to 511 bytes and its terminator; what is longer is cut, in the log
// and on the screen alike.
void draw_text_format(int x, int y, int colour, int font, const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  plat_log("draw_text_format", {x, y, colour, font}, buffer);
  draw_text_with(x, y, buffer, colour, font, 0);
}

// bytes is an upper bound: a terminator found earlier ends the text, and without one nothing past
// bytes is read.
static int width_in(int font, const char* text, int bytes) {
  const int f = device_font(font);
  if (f < 0 || !text || bytes <= 0) return 0;
  const size_t length = strnlen(text, static_cast<size_t>(bytes));
  std::string key = std::to_string(f);
  // The line break keeps font and text apart: font 3 with "12" and font 31 with "2" would
  // otherwise share the key "312".
  key += '\n';
  key.append(text, length);
  const auto known = plat.text_widths.find(key);
  if (known != plat.text_widths.end()) return known->second;
  // The key ends with the text, so its tail serves as the terminated copy the device measures.
  const int w = plat_device().text_width(f, key.c_str() + key.size() - length);
  // Texts made of changing figures would grow it without end; the screens' own few come back at once.
  if (plat.text_widths.size() >= 4096) plat.text_widths.clear();
  plat.text_widths.emplace(std::move(key), w);
  return w;
}

int text_width(const char* text, int bytes, int font) { return width_in(font, text, bytes); }
int text_width_default(const char* text, int bytes) { return width_in(plat.default_font, text, bytes); }

// With no way to ask for glyphs, the whole text comes back, as if all of it were missing.
std::string platform_missing_glyphs(const std::string& text) {
  const int font = device_font(plat.default_font);
  if (!plat.started || font < 0 || !plat_device().has_glyph) return text;
  std::string missing;
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
    if (i + length > text.size()) length = text.size() - i;
    // The mask keeps the lead byte's payload: E3 81 82 has length 3, so 0x0f leaves 3, and the
    // loop makes it 0x3042.
    unsigned code = length == 1 ? lead : lead & (0x7f >> length);
    for (size_t k = 1; k < length; k++) code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3f);
    const std::string one = text.substr(i, length);
    if (code > ' ' && !plat_device().has_glyph(font, code) && missing.find(one) == std::string::npos) missing += one;
    i += length;
  }
  return missing;
}
