#include "game_support/golden.h"

#include <cstdlib>
#include <vector>

#include "assets/assets.h"
#include "game_support/picture_match.h"
#include "platform/control.h"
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
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(platform_save_screenshot(path.c_str()));
    GTEST_SKIP() << "rewrote " << path;
  }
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
