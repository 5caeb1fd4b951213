// Text through SDL_ttf: the Japanese gothic face found through fontconfig, outlined glyphs, widths and
// a texture cache.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstring>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_device.h"

namespace {
struct FontSlot {
  TTF_Font* glyphs = nullptr;
  TTF_Font* outline = nullptr;  // same face with a 1-px outline; null for the plain type
  int type = 0;
};
std::vector<FontSlot> fonts;  // by the device's font number
std::string font_path;        // the Japanese face
// fontconfig reads its whole configuration when first asked (4 ms of a start): a device that opens a
// window asks it on a thread of its own meanwhile.
std::thread font_search;
bool font_found = false;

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
  for (int i = 0; FcPatternGetString(face, FC_FAMILY, i, &family) == FcResultMatch; i++)
    if (std::strcmp(reinterpret_cast<const char*>(family), wanted) == 0) return true;
  return false;
}

static bool find_japanese_font(std::string& path) {
  if (!FcInit()) return false;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  bool ok = false;
  if (match) {
    FcChar8* file = nullptr;
    // fontconfig always "matches" something: make sure it is the face we asked for.
    if (has_family(match, "IPAGothic") && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      path = reinterpret_cast<const char*>(file);
      ok = true;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return ok;
}

void sdl_fonts_look_up() {
  font_search = std::thread([] { font_found = find_japanese_font(font_path); });
}

static bool font_looked_up() {
  if (!font_search.joinable()) return find_japanese_font(font_path);
  font_search.join();
  return font_found;
}

int sdl_fonts_start() {
  const bool found = font_looked_up();
  if (TTF_Init() != 0) return PLATFORM_FAILED;
  if (!found) {
    platform_show_error("kentouki",
                        tr("No Japanese font (IPAGothic) found; install the Debian package fonts-ipafont-gothic"));
    return PLATFORM_FAILED;
  }
  return PLATFORM_OK;
}

static void text_reset() {
  for (auto& [key, t] : text_cache) SDL_DestroyTexture(t.texture);
  text_cache.clear();
}

int sdl_open_font(int size, int font_type) {
  FontSlot slot;
  slot.type = font_type;
  slot.glyphs = TTF_OpenFont(font_path.c_str(), size);
  if (!slot.glyphs) return -1;
  if (font_type == DX_FONTTYPE_EDGE || font_type == DX_FONTTYPE_ANTIALIASING_EDGE) {
    slot.outline = TTF_OpenFont(font_path.c_str(), size);
    if (slot.outline) TTF_SetFontOutline(slot.outline, 1);
  }
  fonts.push_back(slot);
  return static_cast<int>(fonts.size()) - 1;
}

void sdl_fonts_end() {
  if (font_search.joinable()) font_search.join();  // a start that stopped before the fonts
  text_reset();
  for (auto& f : fonts) {
    if (f.glyphs) TTF_CloseFont(f.glyphs);
    if (f.outline) TTF_CloseFont(f.outline);
  }
  fonts.clear();
}

static FontSlot* font_slot(int font) {
  if (font < 0 || font >= static_cast<int>(fonts.size()) || !fonts[font].glyphs) return nullptr;
  return &fonts[font];
}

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
  std::string key = std::to_string(font_handle) + '|' + std::to_string(colour) + '|' +
                    std::to_string(edge_colour) + '|' + text;
  auto it = text_cache.find(key);
  if (it != text_cache.end()) return &it->second;
  if (text_cache.size() >= TEXT_CACHE_LIMIT) text_reset();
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
      SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
      SDL_Rect at{1, 1, glyphs->w, glyphs->h};
      SDL_BlitSurface(glyphs, nullptr, edge, &at);
      SDL_FreeSurface(glyphs);
      result = edge;
    }
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(sdl.renderer, result);
  CachedText entry{t, result->w, result->h};
  SDL_FreeSurface(result);
  if (!t) return nullptr;
  return &text_cache.emplace(key, entry).first->second;
}

void sdl_draw_text(int x, int y, const char* text, int font, int colour, int edge_colour, int alpha) {
  FontSlot* slot = font_slot(font);
  if (!slot) return;
  CachedText* t = text_texture(*slot, font, text, colour, edge_colour);
  if (!t) return;
  SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(t->texture, alpha);
  int off = slot->outline ? 1 : 0;
  SDL_Rect dst{x - off, y - off, t->w, t->h};
  SDL_RenderCopy(sdl.renderer, t->texture, nullptr, &dst);
}

int sdl_text_width(int font, const char* text) {
  FontSlot* slot = font_slot(font);
  int w = 0, h = 0;
  if (!slot || TTF_SizeUTF8(slot->glyphs, text, &w, &h) != 0) return 0;
  return w;
}

bool sdl_has_glyph(int font, unsigned code_point) {
  FontSlot* slot = font_slot(font);
  return slot && TTF_GlyphIsProvided32(slot->glyphs, code_point);
}
