// F11 and Alt+Enter switch full screen, F10 switches all sound with a one-second readout, and the
// command line's --nosound and --volume: what the platform is asked, and what the game no longer sees;
// the profile's notice in the corner, clear of the rest.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "progress/profile.h"
#include "shell/comforts.h"
#include "shared/keyboard.h"
#include "shell/shell.h"
#include "game_support/game_harness.h"
#include "shared/run_state.h"
#include "support/sql_text.h"

namespace {

constexpr int F10 = 68, F11 = 87, LEFT_ALT = 56, RIGHT_ALT = 184;

std::vector<int> volumes() {
  std::vector<int> out;
  for (const auto& c : kt::calls_of("set_sound_volume")) out.push_back(c.v[0]);
  return out;
}

int readout_frames(const std::string& text) {
  int n = 0;
  for (const auto& c : kt::calls_of("draw_text"))
    if (c.text == text) n++;
  return n;
}

class Comforts : public kt::GameTest {};

TEST_F(Comforts, SoundIsSetBeforeTheMusicStarts) {
  kt::frame();  // the title's music starts with its first frame
  auto calls = platform_calls();
  int volume_at = -1, music_at = -1;
  for (int i = 0; i < (int)calls.size(); ++i) {
    if (calls[i].op == "set_sound_volume" && volume_at < 0) volume_at = i;
    if (calls[i].op == "play_music" && calls[i].v[0] >= 0 && music_at < 0) music_at = i;
  }
  ASSERT_GE(volume_at, 0);
  EXPECT_LT(volume_at, music_at);
  EXPECT_EQ(calls[volume_at].v[0], 100);
}

TEST_F(Comforts, F10SwitchesAllSoundOffAndOnWithAOneSecondReadout) {
  kt::clear_calls();
  kt::key_down(F10);
  kt::frames(30);  // held: acts once
  kt::key_up(F10);
  kt::frames(60);
  EXPECT_EQ(volumes(), std::vector<int>{0});
  EXPECT_EQ(sound_on, 0);
  EXPECT_EQ(readout_frames("サウンド オフ"), 60);

  kt::clear_calls();
  kt::tap(F10);
  kt::frames(70);
  EXPECT_EQ(volumes(), std::vector<int>{100});
  EXPECT_EQ(readout_frames("サウンド オン 100%"), 60);
  EXPECT_EQ(sound_readout_frames, 0);
}

TEST_F(Comforts, F11AndAltEnterSwitchFullScreenOncePerPress) {
  kt::clear_calls();
  kt::key_down(F11);
  kt::frames(10);
  kt::key_up(F11);
  kt::frames(2);
  EXPECT_EQ(kt::count_calls("toggle_fullscreen"), 1);
  for (int alt : {LEFT_ALT, RIGHT_ALT}) {
    kt::key_down(alt);
    kt::frames(2);
    kt::key_down(KEY_ENTER);
    kt::frames(10);
    kt::key_up(KEY_ENTER);
    kt::key_up(alt);
    kt::frames(2);
  }
  EXPECT_EQ(kt::count_calls("toggle_fullscreen"), 3);
  kt::key_down(KEY_ENTER);  // ENTER first, Alt after: a confirm held down, not a chord
  kt::frames(2);
  kt::key_down(LEFT_ALT);
  kt::frames(2);
  EXPECT_EQ(kt::count_calls("toggle_fullscreen"), 3);
}

TEST_F(Comforts, TheEnterOfAltEnterNeverConfirmsAMenuItem) {
  kt::key_down(LEFT_ALT);
  kt::frames(2);
  kt::key_down(KEY_ENTER);
  kt::frames(3);
  kt::key_up(LEFT_ALT);  // Alt let go first, ENTER still held: still no confirm
  kt::frames(3);
  kt::key_up(KEY_ENTER);
  kt::frames(3);
  EXPECT_EQ(scene, 1);
  EXPECT_EQ(kt::count_calls("toggle_fullscreen"), 1);
  kt::tap(KEY_ENTER);  // a plain ENTER afterwards confirms STAGE1 as always
  kt::frames(3);
  EXPECT_EQ(scene, 2);
}

// A profile with one page of its runs overwritten: opened, it is moved aside and its readable runs kept.
std::string damaged_profile() {
  const std::string path = kt::make_temp_dir() + "/profile.sqlite3";
  if (!store_open(path)) return "";
  store_close();
  sql_text(path,
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
           " INSERT INTO runs(id, started_at, stage, normal_mode, ring_mode, strict, layout, result, waves_won,"
           " fight_seconds, presses, strikes, misses) SELECT i, '2027-01-01T10:00:00Z', 1, 1, 1, 0, 'auto', 'cleared', 5,"
           " 60.5, 10, 9, 1 FROM n",
           true);
  const long leaf = std::atol(
      sql_text(path, "SELECT pageno FROM dbstat WHERE name = 'runs' AND pagetype = 'leaf' ORDER BY pageno LIMIT 1 OFFSET 10")
          .c_str());
  const long page = std::atol(sql_text(path, "PRAGMA page_size").c_str());
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  if (leaf < 2 || page <= 0 || (long)bytes.size() < leaf * page) return "";
  for (long at = (leaf - 1) * page; at < leaf * page; at++) bytes[at] = '\x5a';
  kt::write_file(path, bytes);
  return path;
}

struct Box {
  int x1, y1, x2, y2;
  bool meets(const Box& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
};

// The rows the picture paints, found by drawing it alone on black.
Box painted(int image, int x, int y) {
  int w = 0, h = 0;
  image_size(image, &w, &h);
  clear_screen();
  draw_image(0, 0, image, 1);
  int top = h, bottom = 0;
  for (int r = 0; r < h && r < SCREEN_H; r++)
    for (int c = 0; c < w && c < SCREEN_W; c++)
      if (platform_back_pixel(c, r) != 0) top = std::min(top, r), bottom = std::max(bottom, r + 1);
  return {x, y + top, x + w, y + bottom};
}

// A damaged profile's two lines stay ten seconds in the top right corner, on a plate above the title's
// subtitle, and overlap no other text, the sound readout's included (it takes the top line meanwhile).
TEST_F(Comforts, TheDamagedProfilesNoticeOverlapsNothing) {
  const std::string path = damaged_profile();
  ASSERT_FALSE(path.empty());
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(store_open(path));
  ::testing::internal::GetCapturedStderr();
  ASSERT_GT(store_runs_recovered(), 0);
  const std::string notice = tr(store_notice().c_str());
  char kept[160];
  std::snprintf(kept, sizeof kept, tr("読み出せた %ld 回分の記録を引き継ぎました"), store_runs_recovered());
  for (bool readout : {false, true}) {
    SCOPED_TRACE(readout ? "with the sound readout" : "alone");
    if (readout) kt::tap(F10);
    kt::frames(readout ? 2 : 1);
    kt::clear_calls();
    kt::frame();
    Box subtitle{0, 0, 0, 0};
    for (const auto& c : kt::calls_of("draw_image"))
      if (c.v[2] == img_title_logo0) subtitle = painted(img_title_logo0, c.v[0], c.v[1]);
    ASSERT_GT(subtitle.y2, subtitle.y1);
    const std::vector<std::string> lines = {readout ? "サウンド オフ" : notice, kept};
    std::vector<Box> texts;
    std::vector<bool> top_right;
    for (const auto& c : kt::calls_of("draw_text")) {
      texts.push_back({c.v[0], c.v[1], c.v[0] + text_width(c.text.c_str(), (int)c.text.size(), c.v[3]), c.v[1] + 19});
      top_right.push_back(std::find(lines.begin(), lines.end(), c.text) != lines.end());
      EXPECT_FALSE(readout && c.text == notice) << "the readout's line";
    }
    int ours_seen = 0;
    for (size_t i = 0; i < texts.size(); i++) {
      if (!top_right[i]) continue;
      ours_seen++;
      EXPECT_FALSE(texts[i].meets(subtitle)) << "over the subtitle at y " << texts[i].y1;
      for (size_t j = 0; j < texts.size(); j++) {
        EXPECT_TRUE(j == i || !texts[i].meets(texts[j])) << "texts " << i << " and " << j;
      }
    }
    EXPECT_EQ(ours_seen, 2);
    for (const auto& r : kt::calls_of("draw_rect")) {
      EXPECT_TRUE(r.v[4] != colour_near_black || r.v[2] != SCREEN_W || r.v[3] <= subtitle.y1) << "the plate";
    }
  }
}

int run(std::vector<std::string> args) {
  args.insert(args.begin(), "kentouki");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int code = game_main(static_cast<int>(argv.size()), argv.data());
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  return code;
}

TEST(ComfortOptions, NosoundAndVolumeSetTheStartingSound) {
  ASSERT_EQ(run({"--headless", "--frames", "1", "--volume", "40"}), 0);
  EXPECT_EQ(sound_on, 1);
  EXPECT_EQ(sound_volume, 40);
  ASSERT_EQ(run({"--headless", "--frames", "1", "--nosound"}), 0);
  EXPECT_EQ(sound_on, 0);
  EXPECT_EQ(sound_volume, 100);
  for (const char* bad : {"101", "-1", "loud", "50x"}) EXPECT_EQ(run({"--headless", "--volume", bad}), 2) << bad;
  EXPECT_EQ(run({"--headless", "--volume"}), 2);
}

}  // namespace
