// Text: the Japanese gothic face found through fontconfig, outlined glyphs, widths and a texture cache.
#include <fontconfig/fontconfig.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace {
// Opens fonts by handle, renders each text run once into a texture, and copies that texture to the
// renderer on later draws. The draw functions log their call and meet in draw_text_with, which
// gets its texture from text_texture; the width functions meet in width_in and need no texture.
// text_cache owns the textures, and its keys hold font handles, not fonts. So plat_text_reset
// belongs with plat_fonts_end, after which handles start again from 0, and must run while the
// renderer that made the textures still exists.
struct CachedText {
  SDL_Texture* texture;
  int w;
  int h;
};
std::unordered_map<std::string, CachedText> text_cache;
constexpr size_t TEXT_CACHE_LIMIT = 1024;  // readouts change every frame; keep memory bounded
}  // namespace

// fontconfig lists a face's family in every language it is named in, and puts first the one of the
// desktop's language (IPAゴシック under ja_JP): any of the names may be the one we asked for.
static bool has_family(FcPattern* face, const char* wanted) {
  FcChar8* family = nullptr;
  // The loop ends at the first index that has no name. The strings belong to the pattern and are
  // not freed here.
  for (int i = 0; FcPatternGetString(face, FC_FAMILY, i, &family) == FcResultMatch; i++)
    if (std::strcmp(reinterpret_cast<const char*>(family), wanted) == 0) return true;
  return false;
}

// path is written only on success, so on false it keeps what the caller had in it.
bool plat_find_japanese_font(std::string& path) {
  if (!FcInit()) return false;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic"));
  // fontconfig needs both substitutions, the configuration's and then the defaults, done on the
  // pattern before FcFontMatch.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  bool ok = false;
  if (match) {
    FcChar8* file = nullptr;
    // fontconfig always "matches" something: make sure it is the face we asked for.
    if (has_family(match, "IPAGothic") && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      // Copied now, because file points into match, which is destroyed just below.
      path = reinterpret_cast<const char*>(file);
      ok = true;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return ok;
}

// Pointers got from text_texture are dead after this. The next draw of a text simply renders it
// again.
void plat_text_reset() {
  for (auto& [key, t] : text_cache) SDL_DestroyTexture(t.texture);
  text_cache.clear();
}

int create_font(int size, int font_type) {
  if (!plat.started) return INVALID_HANDLE;
  if (size <= 0) size = 16;
  FontSlot slot;
  slot.type = font_type;
  slot.glyphs = TTF_OpenFont(plat.font_path.c_str(), size);
  if (!slot.glyphs) return INVALID_HANDLE;
  if (font_type == DX_FONTTYPE_EDGE || font_type == DX_FONTTYPE_ANTIALIASING_EDGE) {
    // The same face is opened a second time because the outline is a setting of the whole
    // TTF_Font, and the glyphs must stay plain. If this second open fails, the font still works,
    // without an edge.
    slot.outline = TTF_OpenFont(plat.font_path.c_str(), size);
    if (slot.outline) TTF_SetFontOutline(slot.outline, 1);
  }
  plat.fonts.push_back(slot);
  int handle = static_cast<int>(plat.fonts.size()) - 1;
  plat_log("create_font", {handle, size, font_type});
  return handle;
}

void plat_fonts_end() {
  for (auto& f : plat.fonts) {
    if (f.glyphs) TTF_CloseFont(f.glyphs);
    if (f.outline) TTF_CloseFont(f.outline);
  }
  plat.fonts.clear();
  // With -1, font_slot returns null, so default text draws nothing and measures 0 until a default
  // font is set again.
  plat.default_font = -1;
}

static FontSlot* font_slot(int font) {
  if (font < 0 || font >= static_cast<int>(plat.fonts.size()) || !plat.fonts[font].glyphs) return nullptr;
  return &plat.fonts[font];
}

// The caller frees the result. Solid text comes as an 8-bit palette surface and blended text as
// ARGB; converting both to one format lets the edge and glyphs be combined alike.
static SDL_Surface* render_run(TTF_Font* f, const char* text, SDL_Color c, bool smooth) {
  SDL_Surface* s = smooth ? TTF_RenderUTF8_Blended(f, text, c) : TTF_RenderUTF8_Solid(f, text, c);
  if (!s) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return rgba;
}

// Glyphs over a black 1-px outline, in one texture whose top-left is one pixel up-left of the text.
static CachedText* text_texture(const FontSlot& font, int font_handle, const char* text, int colour,
                                int edge_colour) {
  // The text goes last: the fields before it are numbers, so a '|' inside the text cannot make two
  // different keys equal. The blend alpha is left out, as it is set at drawing time.
  std::string key = std::to_string(font_handle) + '|' + std::to_string(colour) + '|' +
                    std::to_string(edge_colour) + '|' + text;
  auto it = text_cache.find(key);
  if (it != text_cache.end()) return &it->second;
  // A full cache is emptied whole, not by age. That ends every CachedText pointer given out
  // before, so a caller must finish with one before asking for the next.
  if (text_cache.size() >= TEXT_CACHE_LIMIT) plat_text_reset();
  bool smooth = font.type == DX_FONTTYPE_ANTIALIASING_EDGE;
  SDL_Color fg{static_cast<Uint8>((colour >> 16) & 255), static_cast<Uint8>((colour >> 8) & 255),
               static_cast<Uint8>(colour & 255), 255};
  SDL_Color ec{static_cast<Uint8>((edge_colour >> 16) & 255), static_cast<Uint8>((edge_colour >> 8) & 255),
               static_cast<Uint8>(edge_colour & 255), 255};
  SDL_Surface* glyphs = render_run(font.glyphs, text, fg, smooth);
  if (!glyphs) return nullptr;
  SDL_Surface* result = glyphs;
  if (font.outline) {
    SDL_Surface* edge = render_run(font.outline, text, ec, smooth);
    if (edge) {
      // Blending keeps the edge visible wherever the glyph surface is transparent. The glyphs go
      // in at (1, 1) because the outline adds one pixel on each side.
      SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
      SDL_Rect at{1, 1, glyphs->w, glyphs->h};
      SDL_BlitSurface(glyphs, nullptr, edge, &at);
      SDL_FreeSurface(glyphs);
      result = edge;
    }
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(plat.renderer, result);
  CachedText entry{t, result->w, result->h};
  SDL_FreeSurface(result);
  // A failed texture is not cached, so the next draw tries again.
  if (!t) return nullptr;
  return &text_cache.emplace(key, entry).first->second;
}

static void draw_text_with(int x, int y, const char* text, int colour, int font, int edge_colour) {
  FontSlot* slot = font_slot(font);
  if (!slot || !plat_drawing() || !text || !*text) return;
  CachedText* t = text_texture(*slot, font, text, colour, edge_colour);
  if (!t) return;
  SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
  // Set on every draw, since one cached texture serves draws made under different blend settings.
  SDL_SetTextureAlphaMod(t->texture, plat.blend_mode == DX_BLENDMODE_ALPHA ? plat.blend_param : 255);
  // The outlined texture starts one pixel early: text asked for at (100, 50) is copied to (99,
  // 49), and its glyphs land where they would without an edge.
  int off = slot->outline ? 1 : 0;
  SDL_Rect dst{x - off, y - off, t->w, t->h};
  SDL_RenderCopy(plat.renderer, t->texture, nullptr, &dst);
}

void draw_text(int x, int y, const char* text, int colour, int font, int edge_colour) {
  plat_log("draw_text", {x, y, colour, font, edge_colour}, text);
  draw_text_with(x, y, text, colour, font, edge_colour);
}

void draw_text_default(int x, int y, const char* text, int colour) {
  plat_log("draw_text_default", {x, y, colour}, text);
  draw_text_with(x, y, text, colour, plat.default_font, 0);
}

void draw_text_format(int x, int y, int colour, int font, const char* format, ...) {
  // Longer results are cut to 511 bytes and the terminator.
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  plat_log("draw_text_format", {x, y, colour, font}, buffer);
  draw_text_with(x, y, buffer, colour, font, 0);
}

// bytes counts UTF-8 bytes, not characters: 6 covers two kana of 3 bytes each. strnlen stops at
// the terminator, so a count past the end measures the whole text. The outline's extra pixels are
// not included.
static int width_in(int font, const char* text, int bytes) {
  FontSlot* slot = font_slot(font);
  if (!slot || !text || bytes <= 0) return 0;
  std::string part(text, strnlen(text, static_cast<size_t>(bytes)));
  int w = 0, h = 0;
  if (TTF_SizeUTF8(slot->glyphs, part.c_str(), &w, &h) != 0) return 0;
  return w;
}

int text_width(const char* text, int bytes, int font) { return width_in(font, text, bytes); }
int text_width_default(const char* text, int bytes) { return width_in(plat.default_font, text, bytes); }

// Lists each character the font lacks once, in order of first appearance. If the font cannot be
// opened, the whole text counts as missing.
std::string platform_missing_glyphs(const std::string& text) {
  TTF_Font* font = plat.started ? TTF_OpenFont(plat.font_path.c_str(), 16) : nullptr;
  if (!font) return text;
  std::string missing;
  for (size_t i = 0; i < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
    if (i + length > text.size()) length = text.size() - i;
    // The lead byte gives its low bits, each following byte six more. For E3 81 82: E3 & 0F = 3,
    // then 3 << 6 | 1 = C1, then C1 << 6 | 2 = 3042, the code of あ.
    Uint32 code = length == 1 ? lead : lead & (0x7f >> length);
    for (size_t k = 1; k < length; k++) code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3f);
    std::string one = text.substr(i, length);
    if (code > ' ' && !TTF_GlyphIsProvided32(font, code) && missing.find(one) == std::string::npos) missing += one;
    i += length;
  }
  TTF_CloseFont(font);
  return missing;
}
