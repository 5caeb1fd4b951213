// A whole seeded stage watched frame by frame, as a photosensitive player would meet it: the full gauge
// and the special sword never flash the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "combatants/fight_feel.h"
#include "platform/control.h"
#include "platform/platform.h"
#include "shell/shell.h"

namespace {

struct Seen {
  std::vector<double> luminance;  // mean relative luminance of each presented frame, 0..1
  int glow_frames = 0;            // frames of the full gauge's glow
  int slash_frames = 0;           // frames of the sword's slash
};
Seen seen;

double linear(unsigned channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Every fourth pixel each way is plenty for a mean over the whole screen.
void watch_frame() {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < SCREEN_H; y += 4)
    for (int x = 0; x < SCREEN_W; x += 4) {
      const unsigned p = platform_presented_pixel(x, y);
      sum += 0.2126 * linear(p >> 16 & 255) + 0.7152 * linear(p >> 8 & 255) + 0.0722 * linear(p & 255);
      n++;
    }
  seen.luminance.push_back(sum / n);
  seen.glow_frames += feel.sp_glow > 0;
  seen.slash_frames += feel.slash > 0;
}

// A flash: the mean brightness up by a tenth or more within a sixth of a second (counted once until it
// falls back below that rise).
std::vector<int> flash_frames(const std::vector<double>& lum) {
  std::vector<int> out;
  bool in_flash = false;
  for (int f = 1; f < (int)lum.size(); f++) {
    const double low = *std::min_element(lum.begin() + std::max(0, f - 10), lum.begin() + f);
    const bool up = lum[f] - low >= 0.1;
    if (up && !in_flash) out.push_back(f);
    in_flash = up;
  }
  return out;
}

TEST(Flashes, TheMeasureFindsAStrobeOfFourInASecond) {
  std::vector<double> lum(120, 0.3);
  for (int f : {20, 39, 59, 79}) std::fill(lum.begin() + f, lum.begin() + f + 9, 0.98);
  EXPECT_EQ(flash_frames(lum), (std::vector<int>{20, 39, 59, 79}));
}

TEST(Flashes, ASeededStageRunWithTheSwordFlashesAtMostOnceASecondAndNeverJumps) {
  seen = Seen{};
  platform_set_present_hook(watch_frame);
  std::vector<std::string> args = {"kentouki",   "--headless", "--stage", "1",      "--seed",
                                   "5",          "--autoplay", "3.5:0.92:human",   "--no-profile",
                                   "--frames",   "4200"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  const int code = game_main((int)argv.size(), argv.data());
  const std::string summary = testing::internal::GetCapturedStdout();
  platform_set_present_hook(nullptr);
  ASSERT_EQ(code, 0);
  // The run must hold what used to flash: the gauge filling and the sword drawn.
  ASSERT_NE(summary.find(" waves_won=5 "), std::string::npos) << summary;
  ASSERT_GT(seen.glow_frames, 0);
  ASSERT_GT(seen.slash_frames, 0);
  ASSERT_EQ((int)seen.luminance.size(), 4200);

  double worst_rise = 0;
  int worst_at = 0;
  for (int f = 1; f < (int)seen.luminance.size(); f++)
    if (seen.luminance[f] - seen.luminance[f - 1] > worst_rise)
      worst_rise = seen.luminance[f] - seen.luminance[f - 1], worst_at = f;
  EXPECT_LE(worst_rise, 0.2) << "frame " << worst_at;

  const std::vector<int> flashes = flash_frames(seen.luminance);
  std::printf("largest rise %.3f (frame %d), %zu flashes\n", worst_rise, worst_at, flashes.size());
  for (size_t i = 1; i < flashes.size(); i++)
    EXPECT_GE(flashes[i] - flashes[i - 1], 60) << "flashes at frames " << flashes[i - 1] << " and " << flashes[i];
}

}  // namespace
