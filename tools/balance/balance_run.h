// One whole stage run played in-process by the autoplayer, stopped as soon as it is over; shared by
// the balance sweep and its test.
#pragma once

struct BalanceRun {
  int stage = 1;          // 1..4, or a word stage (STAGE_WORDS_FIRST..)
  bool practice = false;  // practice mode instead of normal
  double kps = 1;         // key presses per second
  double accuracy = 1;    // share of presses that are a target letter
  bool sword = true;      // false: never release the special sword
  unsigned seed = 1;
  int only_wave = 0;      // 1..5: fight just this wave of the stage, from full HP (tuning)
  int player = 0;         // BALANCE_EVEN, BALANCE_HUMAN or BALANCE_MASH
  bool strict = false;    // the strict rule (--strict)
  const char* profile = nullptr;  // a profile to store into, or with training to build the plan from
  bool training = false;  // the daily training built from the profile instead of the stage
  int retries = 0;        // lost waves fought again (もう一度) before the run counts as lost
  const char* weak = nullptr;  // the autoplayer's weak keys, "weak=LETTERS:ACC", or none
  int difficulty = 1;     // the level chosen (shared/difficulty.h), as --difficulty sets it
};

// Who plays: the autoplayer's even beat, its human typist, or its masher.
constexpr int BALANCE_EVEN = 0;
constexpr int BALANCE_HUMAN = 1;
constexpr int BALANCE_MASH = 2;

struct BalanceResult {
  bool started = false;  // the game started and the stage began
  bool ended = false;    // back on the title before the frame limit
  bool won = false;
  int wave = 0;          // wave the run ended in, 1..5 (5 when won)
  long frames = 0;       // from the stage's first frame to the title's return
  double hp_left = 0;    // fighter HP when the run ended
  int misses = 0;        // letter presses that struck nothing, over the run
  int fight_sp[5] = {0};     // SP as each wave's fight began
  double fight_hp[5] = {0};  // HP as each wave's fight began
  // The training's plan: the base stage, the typist's recent speed and the enemies' scales.
  int lost_fights = 0;   // waves lost and fought again
  int retry_wins = 0;    // of those fights again, the ones won
  int first_lost = 0;    // the wave first lost, 1..5; 0 none
  int training_stage = 0;
  double training_speed = 0, training_hp_scale = 0, training_interval_scale = 0, training_letters_cost = 0;
};

// A run longer than an hour of game time counts as not won.
constexpr long BALANCE_FRAME_LIMIT = 60L * 60 * 60;

// Plays one run in this process, from a fresh game to the end of the stage (or the frame limit).
BalanceResult play_balance_run(const BalanceRun& r);
