// What each difficulty level changes: the one table, which docs/balance.md puts in words and measures.
#include "shared/difficulty_rules.h"

#include "shared/stages.h"

// Easy is for a beginner at about 1.5 keys/s and 85 %; master for a trained typist at 4 keys/s and 95 %.
// A masher (every key of the row at once) wins nothing on hard or master: there a key that strikes
// nothing costs a point of SP and spoils the keys pressed with it (on a word stage those typed after it),
// whatever the strict setting says. The word stages' enemies take factors of their own: their fights do
// not steepen as stage 4's serpent does. The number of enemies is the data's at every level.
// Normal's stage 4 lead-in: a typist at 2.5 keys/s who misses one key in ten reached the serpent
// short of HP and fell there; the waves before it attack more slowly, the serpent keeps its rhythm,
// so that its wave is still won only with the special sword.
//
//            letter stages          word stages and own lists                          stage 4's waves
//            HP ×   interval ×      HP ×   interval ×   words by length    strict rule  before the boss
//   easy     0.6    1.6             0.6    1.6          shortest 60 %      as set       interval × 1
//   normal   1      1               1      1            all                as set       interval × 1.2
//   hard     1.05   0.96            1.15   0.88         longest 75 %       always       interval × 1
//   master   1.15   0.92            1.3    0.75         longest 50 %       always       interval × 1
const DifficultyRules difficulty_rules[DIFFICULTY_COUNT] = {
    {0.6, 1.6, 0.6, 1.6, 0, 0.6, false, {1, 1, 1, 1}},
    {1, 1, 1, 1, 0, 1, false, {1, 1, 1, 1.2}},
    {1.05, 0.96, 1.15, 0.88, 0.25, 1, true, {1, 1, 1, 1}},
    {1.15, 0.92, 1.3, 0.75, 0.5, 1, true, {1, 1, 1, 1}},
};

int run_level = -1;

void begin_run_level(int stage) { run_level = run_difficulty(stage); }

const DifficultyRules& run_rules() {
  return difficulty_rules[run_level >= 0 && run_level < DIFFICULTY_COUNT ? run_level : DIFFICULTY_NORMAL];
}

int summary_level() { return run_level >= 0 ? run_level : run_difficulty(STAGE_LETTERS_FIRST); }

void reset_difficulty_rules_state() { run_level = -1; }
