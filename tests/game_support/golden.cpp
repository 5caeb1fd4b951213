#include "game_support/golden.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "assets/assets.h"
#include "game_support/picture_match.h"
#include "platform/control.h"
#include "shared/play_options.h"
#include "shared/run_state.h"

namespace kt {

namespace {

std::vector<unsigned> presented_picture() {
  std::vector<unsigned> pixels;
  for (int y = 0; y < SCREEN_H; y++)
    for (int x = 0; x < SCREEN_W; x++) pixels.push_back(platform_presented_pixel(x, y));
  return pixels;
}

// Decodes a stored PNG through the platform itself: drawn opaque onto a cleared back buffer.
bool stored_picture(const std::string& path, std::vector<unsigned>& pixels) {
  const int image = load_image(path.c_str());
  if (image == INVALID_HANDLE) return false;
  clear_screen();
  draw_image(0, 0, image, 0);
  pixels.clear();
  for (int y = 0; y < SCREEN_H; y++)
    for (int x = 0; x < SCREEN_W; x++) pixels.push_back(platform_back_pixel(x, y));
  return true;
}

// The texts of the frame presented last, one a line: "x y width height RRGGBB text", for
// tools/scripts/measure_contrast.py to find each text's pixels and what lies around them; the first line
// says whether the screen is --classic's, which keeps its colours.
std::string presented_texts() {
  const auto& calls = platform_calls();
  int last = -1, before = -1;
  for (int i = 0; i < (int)calls.size(); i++)
    if (calls[i].op == "flip_screen") before = last, last = i;
  std::map<int, int> font_size;
  for (const auto& c : calls)
    if (c.op == "create_font") font_size[c.v[0]] = c.v[1];
  std::string out = classic_screens ? "classic\n" : "new\n";
  bool faded = false;  // a text drawn half see-through is fading in or out, and not measured
  for (int i = 0; i < last; i++) {
    const PlatformCall& c = calls[i];
    if (c.op == "set_blend") faded = c.v[0] != 0 && c.v[1] < 255;
    const bool plain = c.op == "draw_text_default";
    if (i <= before || faded || (c.op != "draw_text" && c.op != "draw_text_format" && !plain)) continue;
    const int font = plain ? -1 : c.v[3];
    const int size = font_size.count(font) ? font_size[font] : 16;
    const int width = plain ? text_width_default(c.text.c_str(), (int)c.text.size())
                            : text_width(c.text.c_str(), (int)c.text.size(), font);
    char line[64];
    std::snprintf(line, sizeof line, "%d %d %d %d %06X ", c.v[0], c.v[1], width, size + 3,
                  (unsigned)c.v[2] & 0xFFFFFFu);
    out += line + c.text + "\n";
  }
  return out;
}

// The texts without their widths, which another FreeType may round otherwise.
std::string without_widths(const std::string& texts) {
  std::string out;
  size_t at = 0;
  while (at < texts.size()) {
    size_t end = texts.find('\n', at);
    if (end == std::string::npos) end = texts.size();
    std::string line = texts.substr(at, end - at);
    size_t a = line.find(' '), b = a == std::string::npos ? a : line.find(' ', a + 1);
    size_t c = b == std::string::npos ? b : line.find(' ', b + 1);
    out += (c == std::string::npos ? line : line.substr(0, b) + line.substr(c)) + "\n";
    at = end + 1;
  }
  return out;
}

}  // namespace

void expect_golden_frame(const GoldenCase& c) {
  ASSERT_TRUE(set_language(c.language));
  c.reach();
  ASSERT_EQ(scene, c.scene);
  if (c.phase) {
    ASSERT_EQ(battle_phase, c.phase);
  }

  const std::string path = std::string(KT_SOURCE_DIR) + "/tests/golden/" + c.name + ".png";
  const char* update = std::getenv("KT_UPDATE_GOLDEN");
  const std::string texts_path = std::string(KT_SOURCE_DIR) + "/tests/golden/" + c.name + ".texts";
  const std::string texts = presented_texts();
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(platform_save_screenshot(path.c_str()));
    std::string why;
    ASSERT_TRUE(write_whole_file(texts_path, texts, why)) << why;
    GTEST_SKIP() << "rewrote " << path;
  }
  std::string stored_texts, why;
  EXPECT_TRUE(read_regular_file(texts_path.c_str(), 1 << 20, stored_texts, why) &&
              without_widths(stored_texts) == without_widths(texts))
      << texts_path << " is not this frame's texts; run with KT_UPDATE_GOLDEN=1";
  const std::vector<unsigned> actual = presented_picture();
  std::vector<unsigned> expected;
  ASSERT_TRUE(stored_picture(path, expected)) << path << " missing; run with KT_UPDATE_GOLDEN=1";
  const PictureDifference d = compare_pictures(actual, expected, SCREEN_W);
  if (!d.matches()) {
    const std::string saved = make_temp_dir() + "/" + c.name + ".png";
    platform_save_screenshot(saved.c_str());  // still the presented frame
    ADD_FAILURE() << d.off << " pixels off (at most " << kMaxOffPixels << "), " << d.crowded
                  << " of them in patches (none allowed), first at (" << d.first % SCREEN_W << ", " << d.first / SCREEN_W
                  << "); this run's picture: " << saved;
  }
}

}  // namespace kt
