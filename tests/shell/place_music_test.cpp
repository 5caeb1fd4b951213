// The music follows the place: which piece each place asks for, the stings as a fight ends, and the one
// theme of --classic left alone.
#include <vector>

#include "assets/assets.h"
#include "game_support/game_harness.h"
#include "progress/training.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "shell/place_music.h"

namespace {

// Sets the globals that describe a place, clears the recorded calls, runs play_place_music once
// and reads back which music and sounds it asked for. One test walks a table of places, going back
// to the title after each row. The other turns classic_screens on and expects no calls.
class PlaceMusic : public kt::GameTest {};

TEST_F(PlaceMusic, EachPlaceAsksForItsOwnMusicAndAFightEndsWithASting) {
  struct Case {
    int scene, stage, phase, waves;
    // A reference, so the handle is read when it is compared, not when the table is built.
    const int& music;
    // Stage 4 in a fight with 4 waves won expects bgm_boss, but bgm_battle_early when this is
    // true.
    bool training = false;
  };
  const int none = INVALID_HANDLE;
  const Case cases[] = {
      {SCENE_TITLE, 1, PHASE_INTRO, 0, bgm_title},          {SCENE_SETTINGS, 1, PHASE_INTRO, 0, bgm_title},
      {SCENE_RECORDS, 3, PHASE_FIGHT, 0, bgm_title},        {SCENE_BATTLE, 1, PHASE_INTRO, 0, bgm_battle_early},
      {SCENE_BATTLE, 2, PHASE_FIGHT, 3, bgm_battle_early},  {SCENE_BATTLE, 4, PHASE_FIGHT, 4, bgm_battle_early, true},
      {SCENE_BATTLE, 3, PHASE_PREBATTLE, 1, bgm_battle_late}, {SCENE_BATTLE, 4, PHASE_FIGHT, 4, bgm_boss},
      {SCENE_BATTLE, 7, PHASE_FIGHT, 4, bgm_words},         {SCENE_BATTLE, 2, PHASE_VICTORY, 2, none},
      {SCENE_BATTLE, 2, PHASE_DEFEAT, 2, none},
  };
  for (const Case& c : cases) {
    scene = c.scene, stage = c.stage, battle_phase = c.phase, waves_won = c.waves, training_on = c.training;
    kt::clear_calls();
    play_place_music();
    auto asked = kt::calls_of("play_music");
    // A finished fight also makes one request, with INVALID_HANDLE as its music.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].v[0], c.music) << "scene " << c.scene << " stage " << c.stage << " phase " << c.phase;
    auto played = kt::calls_of("play_sound");
    if (c.phase == PHASE_VICTORY || c.phase == PHASE_DEFEAT) {
      ASSERT_EQ(played.size(), 1u);
      EXPECT_EQ(played[0].v[0], c.phase == PHASE_VICTORY ? snd_victory_sting : snd_defeat_sting);
      kt::clear_calls();
      play_place_music();  // the sting sounds once, not every frame of the screen
      EXPECT_TRUE(kt::calls_of("play_sound").empty());
    } else {
      EXPECT_TRUE(played.empty());
    }
    // The victory and defeat rows are neighbours, so this call puts the title between their two
    // stings.
    scene = SCENE_TITLE, battle_phase = PHASE_INTRO, training_on = false;
    play_place_music();
  }
  // The rows would also match if both sides held the same negative handle.
  for (int music : {bgm_title, bgm_battle_early, bgm_battle_late, bgm_boss, bgm_words, snd_victory_sting,
                    snd_defeat_sting})
    EXPECT_GE(music, 0);
}

TEST_F(PlaceMusic, ClassicKeepsItsOneTheme) {
  classic_screens = true;
  // Outside classic this phase gives both a music request and a sting.
  scene = SCENE_BATTLE, stage = 3, battle_phase = PHASE_VICTORY;
  kt::clear_calls();
  play_place_music();
  EXPECT_TRUE(kt::calls_of("play_music").empty());
  EXPECT_TRUE(kt::calls_of("play_sound").empty());
  classic_screens = false;
}

}  // namespace
