// The music of the place the player is in, crossfaded as the place changes.
#include "assets/assets.h"
#include "platform/platform.h"
#include "progress/training.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "shell/place_music.h"

namespace {
struct PlaceMusicState {
  int phase = 0;  // the battle phase of the last frame, 0 outside a battle
  bool started = false;
};
PlaceMusicState place_music;

constexpr int FADE_MS = 700;
constexpr int STING_FADE_MS = 250;  // the fight's music gives way to its sting at once

int battle_music() {
  if (training_on) return bgm_battle_early;  // whichever stage's waves it borrows
  if (stage >= STAGE_WORDS_FIRST) return bgm_words;
  if (waves_won == 4) return bgm_boss;
  return stage == 3 || stage == 4 ? bgm_battle_late : bgm_battle_early;
}
}  // namespace

void reset_place_music_state() { place_music = {}; }

void play_place_music() {
  if (classic_screens) return;
  const int phase = scene == SCENE_BATTLE ? battle_phase : 0;
  const bool ended = phase == PHASE_VICTORY || phase == PHASE_DEFEAT;
  if (ended && phase != place_music.phase)
    play_sound(phase == PHASE_VICTORY ? snd_victory_sting : snd_defeat_sting, DX_PLAYTYPE_BACK, 1);
  place_music.phase = phase;
  if (ended) {
    play_music(INVALID_HANDLE, STING_FADE_MS);
  } else {
    // The first music starts at once, as the game comes up.
    play_music(scene == SCENE_BATTLE ? battle_music() : bgm_title, place_music.started ? FADE_MS : 0);
    place_music.started = true;
  }
}
