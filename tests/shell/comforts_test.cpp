// F11 and Alt+Enter switch full screen, F10 switches all sound with a one-second readout, and the
// command line's --nosound and --volume: what the platform is asked, and what the game no longer sees.
#include <string>
#include <vector>

#include "shell/comforts.h"
#include "shared/keyboard.h"
#include "shell/shell.h"
#include "game_support/game_harness.h"
#include "shared/run_state.h"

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
