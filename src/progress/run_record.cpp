// Hands each finished wave of a stage run to the profile store, and notes the personal bests it beat.
#include "progress/run_record.h"

#include <string>
#include <vector>

#include "combatants/wave.h"
#include "progress/bests.h"
#include "progress/daily.h"
#include "progress/ghost.h"
#include "progress/profile.h"
#include "progress/score.h"
#include "progress/training.h"
#include "shared/difficulty.h"
#include "shared/difficulty_rules.h"
#include "shared/keyboard_layout.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "shared/settings.h"
#include "typing/own_words.h"
#include "typing/strict_rule.h"
#include "typing/typing_stats.h"

BestNews best_news;

static bool fight_on = false;  // a wave's fight is under way
static bool run_on = false;    // a stage run has fought a wave and not ended
static int fight_wave = 0;     // 1..5, the wave being fought
static int first_wave = 1;     // the wave the stored run began at (a retry after a defeat begins anew)
// The stage run's counts when the stored run began: a retry's run holds only its own waves.
static int base_presses = 0, base_enemies_struck = 0, base_misses = 0, base_words = 0;
static long base_frames = 0;
// The run's own timing for a later ghost: the wave's marks until it is written, the enemies it met and
// how many of them are beaten.
struct RunMarks {
  std::vector<StoreMark> wave;
  int members = 0;
  int beaten = 0;      // of the wave
  int run_beaten = 0;  // of the stored run
};
static RunMarks marks;

static int stored_stage() { return training_on ? STAGE_TRAINING : daily_on ? STAGE_DAILY : stage; }

int level_played() { return run_level >= 0 ? run_level : run_difficulty(stored_stage()); }

static StoreTally tally_for_store(const TypingTally& t, const char* result, int wave) {
  StoreTally s;
  s.result = result;
  s.wave = wave;
  s.fight_seconds = t.fight_frames / 60.0;
  s.presses = t.presses;
  s.presses_struck = t.presses - t.misses;
  s.misses = t.misses;
  s.enemies_struck = t.enemies_struck;
  s.words = t.words;
  return s;
}

// The own-words stage's runs and bests are kept under the list's name.
static std::string list_played() {
  const OwnWordList* list = !training_on && stage == STAGE_OWN_WORDS ? own_list_playing() : nullptr;
  return list ? list->name : std::string();
}

static long frames_to_ms(long frames) { return (frames * 1000 + 30) / 60; }

static TypingTally since_run_began() {
  TypingTally t;
  t.presses = run_tally.presses - base_presses;
  t.enemies_struck = run_tally.enemies_struck - base_enemies_struck;
  t.misses = run_tally.misses - base_misses;
  t.words = run_tally.words - base_words;
  t.fight_frames = run_tally.fight_frames - base_frames;
  return t;
}

static std::vector<StorePress> presses_for_store() {
  std::vector<StorePress> out;
  out.reserve(wave_presses.size());
  for (const TypedPress& p : wave_presses) {
    StorePress s;
    s.t_ms = frames_to_ms(p.frame);
    s.pressed = (char)('A' + p.pressed);
    s.asked = p.asked < 0 ? 0 : (char)('A' + p.asked);
    s.struck = p.struck;
    s.ms = p.frames_taken < 0 ? -1 : frames_to_ms(p.frames_taken);
    s.kana = p.kana;
    out.push_back(s);
  }
  return out;
}

static void begin_fight() {
  if (!run_on) {
    StoreRun r;
    r.stage = stored_stage();
    r.daily_day = daily_on ? daily_test.day : -1;
    r.daily_counted = daily_on && daily_test.counts;
    r.first_wave = first_wave = waves_won + 1;
    r.normal_mode = normal_mode;
    r.ring_mode = ring_mode;
    r.strict = strict_rule_holds() ? 1 : 0;
    r.difficulty = level_played();
    r.layout = layout_setting == LAYOUT_QWERTY ? "qwerty" : "auto";
    r.word_list = list_played();
    store_run_begin(r);
    run_on = true;
    // What the stage run had counted before this wave's fight (nothing, unless this is a retry).
    base_presses = run_tally.presses - wave_tally.presses;
    base_enemies_struck = run_tally.enemies_struck - wave_tally.enemies_struck;
    base_misses = run_tally.misses - wave_tally.misses;
    base_words = run_tally.words - wave_tally.words;
    base_frames = run_tally.fight_frames - wave_tally.fight_frames;
    // A run taken up again after a defeat is no match for a best's clock.
    marks.run_beaten = 0;
    if (first_wave == 1) ghost_begin(r.stage, normal_mode, r.daily_day, r.word_list, r.difficulty);
    else ghost_end();
  }
  marks.wave.clear();
  marks.members = marks.beaten = 0;
  for (const EnemyRecord& e : enemy_slots) marks.members += e.state != SLOT_GONE;
  fight_on = true;
  fight_wave = waves_won + 1;
}

// Enemies beaten in this frame, each a mark at the run's fight time; the ghost moved to that time.
static void mark_frame() {
  int standing = 0;
  for (const EnemyRecord& e : enemy_slots) standing += e.state >= SLOT_ALIVE && e.hp > 0;
  const long fight_ms = frames_to_ms(run_tally.fight_frames - base_frames);
  for (; marks.beaten < marks.members - standing; marks.beaten++) {
    marks.wave.push_back(StoreMark{fight_ms, MARK_FALL});
    marks.run_beaten++;
  }
  ghost_at(fight_ms);
}

static void end_fight(const char* wave_result) {
  fight_on = false;
  const bool won = std::string(wave_result) == "won";
  const bool finished = won && waves_won >= 5;
  // A clear is five waves in one run; the training keeps no stage's bests.
  const bool cleared = finished && first_wave == 1;
  const char* run_result = cleared    ? "cleared"
                           : finished ? "finished"
                           : std::string(wave_result) == "defeated" ? "defeated"
                                                                    : "left";
  const int store_stage = stored_stage();
  const long fight_ms = frames_to_ms(run_tally.fight_frames - base_frames);
  if (won) {
    mark_frame();
    marks.wave.push_back(StoreMark{fight_ms, MARK_WAVE_END});
    ghost_wave_won(fight_wave, fight_ms, run_tally.fight_frames - base_frames);
  }
  const StoreBest before = cleared ? store_best(store_stage, normal_mode, list_played(), level_played()) : StoreBest{};
  const bool written = store_run_wave(tally_for_store(wave_tally, wave_result, fight_wave), presses_for_store(),
                                      tally_for_store(since_run_began(), run_result, waves_won - (first_wave - 1)), marks.wave);
  marks.wave.clear();
  if (!won || finished) run_on = false;
  if (!cleared || !written || training_on) return;
  best_news = BestNews{};
  best_news.speed = tally_speed(run_tally);
  best_news.seconds = run_tally.fight_frames / 60.0;
  best_news.first_clear = before.clears == 0;
  best_news.previous_speed = before.best_speed;
  best_news.faster = accurate_for_best(run_tally.presses, run_tally.presses - run_tally.misses) &&
                     best_news.speed > before.best_speed;
  best_news.quicker = before.fastest_clear < 0 || best_news.seconds < before.fastest_clear;
  best_news.score = run_score(run_tally.presses, run_tally.presses - run_tally.misses, best_news.seconds);
  best_news.higher = best_news.score > before.best_score;
  refresh_stage_marks();
}

void record_frame() {
  store_retry();
  if (!store_active()) {
    fight_on = run_on = false;
    return;
  }
  const bool fighting = scene == SCENE_BATTLE && battle_phase == PHASE_FIGHT;
  if (fighting && !fight_on) {
    best_news = BestNews{};
    begin_fight();
    mark_frame();
  } else if (fight_on && fighting) {
    mark_frame();
  } else if (fight_on && !fighting) {
    const bool here = scene == SCENE_BATTLE;
    end_fight(here && battle_phase == PHASE_VICTORY  ? "won"
              : here && battle_phase == PHASE_DEFEAT ? "defeated"
                                                     : "left");
  } else if (run_on && !fight_on && scene != SCENE_BATTLE) {
    // Left between waves (ESC at a menu, or the title after a won wave): the waves fought stay.
    store_run_end("left");
    run_on = false;
  }
}

int run_enemies_beaten() { return marks.run_beaten; }

void record_quit() {
  if (!store_active()) return;
  if (fight_on) end_fight("left");
  else if (run_on) store_run_end("left");
  run_on = fight_on = false;
}

void reset_run_record_state() {
  best_news = BestNews{};
  fight_on = run_on = false;
  fight_wave = 0;
  first_wave = 1;
  base_presses = base_enemies_struck = base_misses = base_words = 0;
  base_frames = 0;
  marks = RunMarks{};
}
