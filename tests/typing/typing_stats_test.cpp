// Counting for typists: presses, strikes and misses, fight time, per-letter times, the letters to
// practise; and that counting leaves the battle alone.
#include <utility>

#include "typing_fixture.h"

namespace {


class TypingStatsTest : public TypingTest {
 protected:
  // Two front enemies: slot 0 with every ring letter A, slot 1 with every ring letter F.
  void two_enemies() {
    place_enemy(0, 100, 100, ROW_FRONT, 1000);
    place_enemy(1, 100, 200, ROW_FRONT, 1000);
    for (int s = 2; s < 5; s++) enemy_slots[s].state = SLOT_GONE;
    setup_rings();
    fill_ring(0, 0);
    fill_ring(1, 5);
    start_run_tally();
  }
  // A fight frame with the counting around the strikes, as check_strikes runs it.
  void fight_frame(std::initializer_list<int> down) { frame_with(down); }
  // Waits out a ring's turn with no key down.
  void idle(int n) {
    for (int i = 0; i < n; i++) fight_frame({});
  }
};

TEST_F(TypingStatsTest, PressesStrikesAndMissesPerWaveAndRun) {
  two_enemies();
  fight_frame({KEY_A});          // strikes slot 0
  idle(4);
  fight_frame({KEY_D});          // strikes nothing
  idle(1);
  fight_frame({KEY_A, KEY_J});   // A strikes, J misses: two presses in one frame
  fight_frame({KEY_A});          // held from the frame before: not a press
  idle(4);
  fight_frame({KEY_F});          // strikes slot 1
  // D and J struck nothing; F (slot 1) was the ready target nearest to each of them.
  for (const TypingTally* t : {&wave_tally, &run_tally}) {
    EXPECT_EQ(t->presses, 5);
    EXPECT_EQ(t->enemies_struck, 3);
    EXPECT_EQ(t->misses, 2);
    EXPECT_EQ(t->fight_frames, 14);
    EXPECT_EQ(t->letter_presses[0], 2);
    EXPECT_EQ(t->letter_presses[3], 1);
    EXPECT_EQ(t->letter_presses[5], 1);
    EXPECT_EQ(t->letter_misses[5], 2) << "misses count against the letter asked";
    EXPECT_EQ(t->letter_misses[3] + t->letter_misses[9], 0) << "not against the key pressed";
    EXPECT_EQ(t->confusions[5][3], 1);
    EXPECT_EQ(t->confusions[5][9], 1);
  }
  EXPECT_DOUBLE_EQ(tally_keys_per_second(run_tally), 5 * 60.0 / 14);
  EXPECT_DOUBLE_EQ(tally_speed(run_tally), 3 * 60.0 / 14) << "only presses that struck make speed";
  EXPECT_DOUBLE_EQ(tally_accuracy(run_tally), 3.0 / 5);
  ASSERT_EQ(wave_presses.size(), 5u);
  EXPECT_EQ(wave_presses[1].frame, 5);
  EXPECT_EQ(wave_presses[1].pressed, 3);
  EXPECT_EQ(wave_presses[1].asked, 5);
  EXPECT_FALSE(wave_presses[1].struck);

  // A new wave starts its own count; the run keeps adding.
  start_wave_tally();
  idle(4);
  fight_frame({KEY_S});
  EXPECT_EQ(wave_tally.presses, 1);
  EXPECT_EQ(wave_tally.misses, 1);
  EXPECT_EQ(wave_tally.fight_frames, 5);
  ASSERT_EQ(wave_presses.size(), 1u) << "the record holds this wave's presses only";
  EXPECT_EQ(wave_presses[0].frame, 4);
  EXPECT_EQ(run_tally.presses, 6);
  EXPECT_EQ(run_tally.fight_frames, 19);
  start_run_tally();
  EXPECT_EQ(run_tally.presses, 0);
  EXPECT_EQ(wave_tally.presses, 0);
}

TEST_F(TypingStatsTest, OnePressThatStrikesTwoEnemiesIsOnePressAndTwoStrikes) {
  two_enemies();
  fill_ring(1, 0);
  fight_frame({KEY_A});
  EXPECT_EQ(run_tally.presses, 1);
  EXPECT_EQ(run_tally.enemies_struck, 2);
  EXPECT_EQ(run_tally.misses, 0);
  EXPECT_DOUBLE_EQ(tally_accuracy(run_tally), 1.0);
}

TEST_F(TypingStatsTest, TimeToStrikeRunsFromTheTargetOrTheLastPressWhicheverIsLater) {
  two_enemies();
  idle(10);
  fight_frame({KEY_A});  // A shown at frame 0, struck at frame 10
  idle(19);
  fight_frame({KEY_A});  // the next A was shown at the strike (10), struck at 30: 20 frames
  idle(3);
  fight_frame({KEY_D});  // a miss at 34
  idle(5);
  fight_frame({KEY_F});  // F shown since 0, but the typist was busy until 34: 6 frames
  ASSERT_EQ(run_tally.letter_times[0].size(), 2u);
  EXPECT_EQ(run_tally.letter_times[0][0], 10);
  EXPECT_EQ(run_tally.letter_times[0][1], 20);
  ASSERT_EQ(run_tally.letter_times[5].size(), 1u);
  EXPECT_EQ(run_tally.letter_times[5][0], 6);
  EXPECT_DOUBLE_EQ(tally_median_frames(run_tally, 0), 15);
  EXPECT_DOUBLE_EQ(tally_median_frames(run_tally, 5), 6);
  EXPECT_DOUBLE_EQ(tally_median_frames(run_tally, 3), -1) << "never struck";
}

// A miss is charged to the letter the typist meant: of the targets ready to be struck, the one whose
// key is nearest the key pressed (rows staggered as on a keyboard); ties to the lower slot.
TEST_F(TypingStatsTest, AMissIsChargedToTheNearestReadyTarget) {
  auto L = [](char c) { return c - 'A'; };
  struct Target {
    char letter;
    int row = ROW_FRONT, state = 1, ring = RING_READY;
  };
  struct Case {
    const char* what;
    std::vector<Target> targets;  // slots 0, 1, ...
    char pressed;
    int asked;  // letter, -1 none
  };
  const Case cases[] = {
      {"the nearer of two", {{'A'}, {'F'}}, 'D', L('F')},
      {"a tie goes to the lower slot", {{'F'}, {'S'}}, 'D', L('F')},
      {"rows are staggered: E beside R beats F below it", {{'F'}, {'E'}}, 'R', L('E')},
      {"a turning ring is not ready", {{'S', ROW_FRONT, 1, RING_TURNING}, {'L'}}, 'A', L('L')},
      {"a back-row enemy is not ready", {{'S', ROW_BACK}, {'P'}}, 'A', L('P')},
      {"an exploding enemy is not ready", {{'S', ROW_FRONT, SLOT_EXPLODING}, {'P'}}, 'A', L('P')},
      {"no target ready: nothing asked", {{'S', ROW_BACK}}, 'A', -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_typing_state();
    for (int s = 0; s < 5; s++) enemy_slots[s].state = SLOT_GONE;
    for (size_t s = 0; s < c.targets.size(); s++) place_enemy((int)s, 100, 100 + 60 * (int)s, c.targets[s].row);
    setup_rings();
    for (size_t s = 0; s < c.targets.size(); s++) {
      fill_ring((int)s, L(c.targets[s].letter));
      enemy_slots[s].state = c.targets[s].state;
      ring_state[s] = c.targets[s].ring;
    }
    start_run_tally();
    fight_frame({letter_key_code[L(c.pressed)]});
    ASSERT_EQ(wave_presses.size(), 1u);
    EXPECT_FALSE(wave_presses[0].struck);
    EXPECT_EQ(wave_presses[0].asked, c.asked);
    EXPECT_EQ(run_tally.misses, 1);
    if (c.asked >= 0) EXPECT_EQ(run_tally.confusions[c.asked][L(c.pressed)], 1);
    else EXPECT_EQ(wave_presses[0].frames_taken, -1) << "no target shown, no press before";
  }
}

// The strict rule can hold back the right key: a miss of the asked letter itself, which the panel's
// confusions leave out; and a press's time runs like a strike's.
TEST_F(TypingStatsTest, StrictMissOfTheRightLetterAndPressTimes) {
  two_enemies();
  idle(6);
  fight_frame({KEY_A});          // strikes at 6
  idle(7);
  strict_rule = true;
  fight_frame({KEY_A, KEY_J});   // J blocks A under the strict rule, at 14
  ASSERT_EQ(wave_presses.size(), 3u);
  EXPECT_EQ(wave_presses[0].frames_taken, 6);
  EXPECT_TRUE(wave_presses[0].struck);
  EXPECT_EQ(wave_presses[1].asked, 0);
  EXPECT_FALSE(wave_presses[1].struck);
  EXPECT_EQ(wave_presses[1].frames_taken, 8) << "from the last press, later than A's appearance at 6";
  EXPECT_EQ(wave_presses[2].asked, 5);
  EXPECT_EQ(run_tally.confusions[0][0], 1);
  int pairs[3][2];
  ASSERT_EQ(tally_top_confusions(run_tally, pairs, 3), 1);
  EXPECT_EQ(pairs[0][0], 5);
  EXPECT_EQ(pairs[0][1], 9);
}

TEST_F(TypingStatsTest, BackRowTargetAppearsWhenTheEnemyStepsForward) {
  two_enemies();
  enemy_slots[1].row = ROW_BACK;
  idle(30);
  enemy_slots[1].row = ROW_FRONT;
  idle(8);
  fight_frame({KEY_F});
  ASSERT_EQ(run_tally.letter_times[5].size(), 1u);
  EXPECT_EQ(run_tally.letter_times[5][0], 8);
}

TEST_F(TypingStatsTest, LettersToPractise) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> misses;  // letter, misses
    std::vector<std::pair<int, int>> times;   // letter, frames of one strike
    std::vector<int> expected;
    bool by_misses;
  };
  const Case cases[] = {
      {"most misses first, ties by letter", {{3, 2}, {0, 5}, {9, 2}, {5, 1}}, {{11, 90}}, {0, 3, 9}, true},
      {"fewer than three missed", {{7, 1}}, {{11, 90}}, {7}, true},
      {"no misses: the slowest", {}, {{0, 20}, {5, 45}, {9, 30}, {11, 10}}, {5, 9, 0}, false},
      {"nothing typed", {}, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TypingTally t;
    for (auto [letter, n] : c.misses) {
      t.letter_misses[letter] = n;
      t.misses += n;
    }
    for (auto [letter, frames] : c.times) t.letter_times[letter].push_back(frames);
    int out[3] = {-1, -1, -1};
    bool by_misses = !c.by_misses;
    const int n = tally_weak_letters(t, out, by_misses);
    EXPECT_EQ(std::vector<int>(out, out + n), c.expected);
    EXPECT_EQ(by_misses, c.by_misses);
  }
}

// The strike decides as it always did: the same presses leave the same battle whatever the tally
// held before, and the tally's figures are the only difference.
TEST_F(TypingStatsTest, CountingChangesNothingInTheBattle) {
  auto play = [&](bool busy_tally) {
    reset_typing_state();
    reseed();
    player_sp = 50;
    player_max_sp = 300;
    player_attack = 10;
    two_enemies();
    if (busy_tally) {
      run_tally.presses = 999;
      run_tally.letter_times[0].assign(50, 7);
      wave_tally.misses = 40;
    }
    for (int round = 0; round < 3; round++) {
      fight_frame({KEY_A});
      fight_frame({KEY_D});
      idle(3);
      fight_frame({KEY_F});
      idle(4);
    }
    return std::vector<double>{(double)player_sp, enemy_slots[0].hp, enemy_slots[1].hp,
                               (double)ring_step[0], (double)ring_step[1], (double)random_upto(1000000)};
  };
  EXPECT_EQ(play(false), play(true));
}

}  // namespace
