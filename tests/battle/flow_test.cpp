// Battle phases driven by whole frames: intro slide-in, pre-battle menu, victory, defeat and a five-wave run.
#include <algorithm>
#include <cstring>

#include "battle_fixture.h"
#include "progress/bests.h"
#include "progress/profile.h"
#include "progress/run_record.h"
#include "progress/settings_store.h"
#include "progress/training.h"
#include "shared/difficulty_rules.h"
#include "shared/play_options.h"
#include "typing/typing_stats.h"

using kt::frame;

static int fighter_sprite_x(const std::vector<PlatformCall>& draws) {
  for (const auto& d : draws)
    if (d.v[1] == 192 && d.v[3] == 1) return d.v[0];
  return -99999;
}

static int enemy_picture_x(const std::vector<PlatformCall>& draws, int slot) {
  for (const auto& d : draws)
    if (d.v[2] == fake_enemy_image(slot)) return d.v[0];
  return -99999;
}

// The classic intro under --classic (the countdown bars stand at home from its first frame); beside it the
// bars come with their enemies.
static void expect_intro_ends_in_its_tenth_frame() {
  BattleTest::make_wave({Member{.interval = 600}, Member{.x = 300, .y = 100}});
  scene = 1;
  title_cursor = 0;
  kt::tap(KEY_SPACE);
  frame();  // the title starts the run with group 0
  ASSERT_EQ(scene, 2);
  ASSERT_EQ(battle_phase, 1);
  hit_wobbles[1][4] = HitWobble{3, 1, 12};  // left over from an earlier fight

  for (int f = 1; f <= 10; f++) {
    kt::clear_calls();
    frame();
    const auto draws = kt::calls_of("draw_image");
    EXPECT_EQ(fighter_sprite_x(draws), 640 - 34 * (f - 1)) << "frame " << f;
    EXPECT_EQ(enemy_picture_x(draws, 0), 150 - 640 + 64 * (f - 1) - 20) << "frame " << f;
    // The HUD already stands at home; beside --classic the countdown bars come with their enemies.
    int hud = 0, bar = 0;
    for (const auto& r : kt::calls_of("draw_rect")) {
      hud += r.v[0] == 301 && r.v[1] == 284 && r.v[2] == 399 && r.v[3] == 287 && r.v[4] == colour_red;
      bar += r.v[0] == 150 && r.v[1] == 200 && r.v[2] == 250;
    }
    EXPECT_EQ(hud, 1) << "frame " << f;
    EXPECT_EQ(bar, classic_screens ? 1 : 0) << "frame " << f;
    ASSERT_EQ(battle_phase, f < 10 ? 1 : 2) << "frame " << f;
  }
  EXPECT_EQ(hit_wobbles[1][4].active, 0);
  EXPECT_EQ(hit_wobbles[1][4].phase, 0);

  const auto rects = BattleTest::frame_calls("draw_rect");
  EXPECT_EQ(std::count_if(rects.begin(), rects.end(),
                          [](const PlatformCall& r) { return r.v[0] == 150 && r.v[1] == 200 && r.v[2] == 250; }),
            1) << "the enemy home, its countdown bar with it";
  const auto draws = BattleTest::frame_calls("draw_image");
  EXPECT_EQ(fighter_sprite_x(draws), 300);
  EXPECT_EQ(enemy_picture_x(draws, 0), 130);
  EXPECT_EQ(enemy_picture_x(draws, 1), 280);
}

TEST_F(BattleTest, IntroEndsInItsTenthFrameWithEverybodyHomeNext) { expect_intro_ends_in_its_tenth_frame(); }

TEST_F(BattleTest, BesideClassicTheGaugesArriveWithTheirEnemies) {
  classic_screens = false;
  expect_intro_ends_in_its_tenth_frame();
}

TEST_F(BattleTest, WaveWithoutMembersEndsItsIntroWithTheFighterAndIsWonAtOnce) {
  make_wave({});
  kt::frames(9);
  EXPECT_EQ(battle_phase, 1);
  frame();
  EXPECT_EQ(battle_phase, 2);
  battle_phase = 3;
  frame();
  EXPECT_EQ(battle_phase, 4);
  EXPECT_EQ(waves_won, 1);
}

static std::vector<std::string> texts_at_y(const std::vector<PlatformCall>& texts, int y) {
  std::vector<std::string> out;
  for (const auto& t : texts)
    if (t.v[1] == y) out.push_back(t.text);
  return out;
}

TEST_F(BattleTest, PreBattleMenuStartsTheFightOrSwitchesTheRings) {
  make_wave({Member{}});
  skip_intro(2);
  player_sp = 250;
  auto texts = frame_calls("draw_text");
  const int w = text_width("戦闘開始", (int)std::strlen("戦闘開始"), font_main);
  int menu = 0;
  for (const auto& t : texts) {
    if (t.v[1] != 220 && t.v[1] != 240) continue;
    menu++;
    EXPECT_EQ(t.v[0], (640 - w) / 2);
    EXPECT_EQ(t.v[2], t.v[1] == 220 ? colour_blue : colour_white);
  }
  EXPECT_EQ(menu, 2);
  EXPECT_EQ(texts_at_y(texts, 240), std::vector<std::string>{"RING ON"});
  EXPECT_EQ(texts_at_y(texts, 400), std::vector<std::string>{"【↑↓】W, S【決定】SPACE"});
  EXPECT_EQ(texts_at_y(texts, 420), std::vector<std::string>{"攻撃発動ゲージ"});

  kt::tap(KEY_S);
  frame();
  kt::tap(KEY_ENTER);
  frame();
  EXPECT_EQ(ring_mode, 0);
  EXPECT_EQ(prebattle_cursor, 1);
  texts = frame_calls("draw_text");
  EXPECT_EQ(texts_at_y(texts, 240), std::vector<std::string>{"RING OFF"});

  normal_mode = 0;
  texts = frame_calls("draw_text");
  EXPECT_TRUE(texts_at_y(texts, 400).empty());
  EXPECT_EQ(texts_at_y(texts, 420), std::vector<std::string>{"【↑↓】W, S【決定】SPACE"});

  kt::tap(KEY_W);
  frame();
  kt::tap(KEY_SPACE);
  kt::clear_calls();
  frame();
  EXPECT_EQ(battle_phase, 3);
  ASSERT_EQ(kt::count_calls("play_sound"), 1);
  EXPECT_EQ(kt::calls_of("play_sound")[0].v[0], snd_lightning);
  frame();
  EXPECT_EQ(player_sp, 250) << "the SPACE that starts the fight is no sword";
  EXPECT_FALSE(special_active);
}

// Beside --classic a stage with levels has the level as the menu's third row: the arrows (or SPACE) change
// it before the run's first fight, the wave met again at it and the setting kept; later waves only show it.
TEST_F(BattleTest, ThePreBattleMenuChoosesTheLevelBeforeTheRunsFirstFight) {
  classic_screens = false;
  ASSERT_TRUE(store_open(kt::make_temp_dir() + "/profile.sqlite3"));
  stage = 1;
  make_wave({Member{}});
  skip_intro(PHASE_PREBATTLE);
  constexpr int LEVEL_Y = 356;  // the panel's third row
  auto press = [](int key) {
    kt::tap(key);
    kt::frames(2);
  };
  auto texts = frame_calls("draw_text");
  EXPECT_EQ(texts_at_y(texts, LEVEL_Y), std::vector<std::string>{"難易度 ◀ 普通 ▶"});
  EXPECT_EQ(texts_at_y(texts, 400), std::vector<std::string>{"【↑↓】W, S【決定】SPACE【難易度】←→"});
  press(KEY_S);
  press(KEY_S);
  ASSERT_EQ(prebattle_cursor, 2);
  enemy_slots[0].hp = 5;
  const struct {
    int key, level;
  } steps[] = {{KEY_RIGHT, DIFFICULTY_HARD}, {KEY_LEFT, DIFFICULTY_NORMAL}, {KEY_LEFT, DIFFICULTY_EASY},
               {KEY_LEFT, DIFFICULTY_MASTER}, {KEY_SPACE, DIFFICULTY_EASY}};
  for (const auto& step : steps) {
    press(step.key);
    EXPECT_EQ(difficulty_setting, step.level);
    EXPECT_EQ(store_setting("difficulty", ""), difficulty_code(step.level));
    EXPECT_EQ(battle_phase, PHASE_PREBATTLE) << "no fight begins on the level's row";
    EXPECT_EQ(run_level, step.level) << "the run plays at the level chosen";
    EXPECT_DOUBLE_EQ(wave_hp_scale, difficulty_rules[step.level].hp);
    EXPECT_DOUBLE_EQ(wave_interval_scale, difficulty_rules[step.level].interval);
  }
  EXPECT_EQ(enemy_slots[0].hp, 30) << "the wave met again at the level";
  EXPECT_EQ(enemy_slots[0].slide_x, 0) << "at home, as its intro left it";
  EXPECT_EQ(texts_at_y(frame_calls("draw_text"), LEVEL_Y), std::vector<std::string>{"難易度 ◀ 易しい ▶"});

  // A later wave of the run: the level only shown, out of the cursor's reach.
  waves_won = 1;
  texts = frame_calls("draw_text");
  EXPECT_EQ(texts_at_y(texts, LEVEL_Y), std::vector<std::string>{"難易度 易しい"});
  EXPECT_EQ(texts_at_y(texts, 400), std::vector<std::string>{"【↑↓】W, S【決定】SPACE"});
  EXPECT_EQ(prebattle_cursor, 0);
  press(KEY_S);
  press(KEY_S);
  EXPECT_EQ(prebattle_cursor, 0);
  press(KEY_RIGHT);
  EXPECT_EQ(difficulty_setting, DIFFICULTY_EASY);

  // The training fits itself, and the classic game has no levels.
  for (bool* off : {&training_on, &classic_screens}) {
    *off = true;
    waves_won = 0;
    texts = frame_calls("draw_text");
    for (const PlatformCall& t : texts) EXPECT_EQ(t.text.find("難易度"), std::string::npos) << t.text;
    *off = false;
  }
  store_close();
}

TEST_F(BattleTest, DefeatScreenShowsOnlyTheFighterAndTheMessageOnBlack) {
  classic_screens = true;  // no retry menu, no typist's panel
  make_wave({Member{}});
  skip_intro(5);
  request_motion(MOTION_DOWN);
  kt::clear_calls();
  frame();
  EXPECT_EQ(kt::count_calls("draw_image"), 1);
  const auto texts = kt::calls_of("draw_text_default");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "戦いに敗れた…");
  EXPECT_EQ(texts[0].v[0], (640 - text_width_default("戦いに敗れた…", (int)std::strlen("戦いに敗れた…"))) / 2);
  EXPECT_EQ(texts[0].v[1], 220);
  EXPECT_EQ(platform_presented_pixel(5, 300), 0u);

}

// A lost wave: "もう一度" fights the same wave again from full HP with the SP its fight began with;
// the other item, and SPACE under --classic, return to the title.
TEST_F(BattleTest, DefeatOffersTheSameWaveAgainOrTheTitle) {
  struct Case {
    bool classic;
    bool down;  // the cursor moved to the second item first
    bool retried;
  };
  for (const Case c : {Case{false, false, true}, Case{false, true, false}, Case{true, false, false}}) {
    SCOPED_TRACE(testing::Message() << "classic " << c.classic << ", down " << c.down);
    kt::frames(2);  // the last case's SPACE goes up
    classic_screens = c.classic;
    defeat_cursor = 0;
    make_wave({Member{.hp = 77, .attack = 1000, .interval = 30}});
    for (int g = 1; g < 3; g++) group_templates[g] = group_templates[0];
    group_index = 2;
    waves_won = 2;
    player_hp = 40;
    spawn_wave(group_index);
    skip_intro(2);
    player_sp = 37;
    kt::tap(KEY_SPACE);
    for (int f = 0; f < 200 && battle_phase != PHASE_DEFEAT; f++) frame();
    ASSERT_EQ(battle_phase, PHASE_DEFEAT);
    player_sp = 90;  // whatever the lost fight left
    kt::frames(3);   // the SPACE of the fight's start goes up

    std::vector<std::string> items;
    for (const auto& t : frame_calls("draw_text"))
      if (t.v[1] == 430 || t.v[1] == 450) items.push_back(t.text);
    const std::vector<std::string> menu = {"もう一度", "タイトルへ"};
    EXPECT_EQ(items, c.classic ? std::vector<std::string>() : menu);
    if (c.down) {
      kt::tap(KEY_S);
      frame();
      kt::frames(2);
    }
    kt::tap(KEY_SPACE);
    kt::clear_calls();
    frame();
    ASSERT_EQ(kt::count_calls("play_sound"), 1);
    EXPECT_EQ(kt::calls_of("play_sound")[0].v[0], c.retried ? snd_lightning : snd_bom003);
    if (!c.retried) {
      EXPECT_EQ(scene, 1);
      continue;
    }
    EXPECT_EQ(scene, 2);
    EXPECT_EQ(battle_phase, PHASE_INTRO);
    EXPECT_EQ(group_index, 2);
    EXPECT_EQ(waves_won, 2);
    EXPECT_EQ(player_hp, player_max_hp);
    EXPECT_EQ(player_sp, 37);
    EXPECT_EQ(enemies_alive, 1);
    EXPECT_EQ(enemy_slots[0].hp, 77);
  }
}

// In the profile a retry is a run of its own from the wave lost: the last wave won after a retry
// finishes the stage but is no clear, so the bests count only five waves won in one go.
TEST_F(BattleTest, ARetriedRunIsStoredFromTheWaveLostAndIsNoClear) {
  classic_screens = false;  // the retry is no part of the classic game
  const std::string profile = kt::make_temp_dir() + "/profile.sqlite3";
  ASSERT_TRUE(store_open(profile));
  make_wave({Member{.hp = 77, .attack = 1000, .interval = 30}});
  for (int g = 1; g < 5; g++) group_templates[g] = group_templates[0];
  group_index = 4;
  waves_won = 4;
  spawn_wave(group_index);
  skip_intro(2);
  kt::tap(KEY_SPACE);
  for (int f = 0; f < 200 && battle_phase != PHASE_DEFEAT; f++) frame();
  ASSERT_EQ(battle_phase, PHASE_DEFEAT);
  kt::frames(3);
  kt::tap(KEY_SPACE);  // もう一度
  frame();
  ASSERT_EQ(battle_phase, PHASE_INTRO);
  skip_intro(2);
  kt::frames(3);
  kt::tap(KEY_SPACE);
  frame();
  ASSERT_EQ(battle_phase, PHASE_FIGHT);
  enemy_slots[0].hp = 0;  // struck down
  queue_hit_wobble(0);
  for (int f = 0; f < 200 && battle_phase == PHASE_FIGHT; f++) frame();
  ASSERT_EQ(battle_phase, PHASE_VICTORY);
  EXPECT_EQ(waves_won, 5);
  EXPECT_EQ(store_run_count(), 2);
  EXPECT_EQ(store_best(stage, normal_mode).clears, 0) << "finished after a retry: no clear";
  const StorePace pace = store_recent_pace(STORE_RECENT_DAYS);
  EXPECT_EQ(pace.waves, 2) << "the lost wave and the one won, each in its own run";
  store_close();
}

// A whole run: each wave slides in, is started, its one enemy is struck dead, and the victory confirmed.
TEST_F(BattleTest, FiveVictoriesEndTheRunAtTheTitle) {
  make_wave({Member{}});
  for (int g = 1; g < 5; g++) group_templates[g] = group_templates[0];
  player_hp = 50;
  for (int wave = 0; wave < 5; wave++) {
    ASSERT_EQ(group_index, wave);
    kt::frames(10);
    ASSERT_EQ(battle_phase, 2);
    kt::tap(KEY_SPACE);
    kt::frames(2);
    ASSERT_EQ(battle_phase, 3);
    enemy_slots[0].hp = 0;
    queue_hit_wobble(0);
    kt::frames(19 + 1 + 16);
    ASSERT_EQ(battle_phase, 3);
    frame();
    ASSERT_EQ(battle_phase, 4);
    ASSERT_EQ(waves_won, wave + 1);
    const auto texts = frame_calls("draw_text");
    if (wave < 4 || classic_screens) {
      ASSERT_FALSE(texts_at_y(texts, 220).empty());
      EXPECT_EQ(texts_at_y(texts, 220)[0], "戦いに勝利した！");
    } else {
      EXPECT_FALSE(texts_at_y(texts, 53).empty()) << "the results' banner";
    }
    // What the next wave inherits: SP and the menu choices, but not the sword.
    player_sp = 130 + wave;
    special_timer = 250;
    special_active = true;
    ring_mode = wave % 2;
    prebattle_cursor = 1;
    kt::tap(KEY_SPACE);
    frame();
    if (wave < 4) {
      ASSERT_EQ(battle_phase, 1);
      EXPECT_EQ(player_hp, std::min(100, 50 + 20 * (wave + 1))) << "a fifth of the maximum, capped";
      EXPECT_EQ(fighter_slide, 340);
      EXPECT_EQ(player_sp, 130 + wave) << "SP carries over";
      EXPECT_EQ(special_timer, 0);
      EXPECT_FALSE(special_active);
      EXPECT_EQ(ring_mode, wave % 2);
      EXPECT_EQ(prebattle_cursor, 1);
      prebattle_cursor = 0;  // so the next menu's SPACE starts the fight
    }
  }
  EXPECT_EQ(scene, 1);
  EXPECT_EQ(group_index, 4) << "no sixth group";
  EXPECT_EQ(enemies_alive, 0);
}

// The daily training goes on to its plan's next wave, which need not be the group after (its fifth wave
// is its fourth again), and ends after its fifth.
TEST_F(BattleTest, TheTrainingFightsThePlansWavesInTurn) {
  make_wave({Member{}});
  for (int g = 1; g < 5; g++) group_templates[g] = group_templates[0];
  TrainingPlan plan;
  plan.from_history = true;
  const int groups[5] = {0, 2, 1, 3, 3};
  std::copy(groups, groups + 5, plan.group);
  begin_training(plan);
  ASSERT_EQ(group_index, 0);
  for (int wave = 0; wave < 5; wave++) {
    battle_phase = 4;
    waves_won = wave + 1;
    kt::tap(KEY_SPACE);
    frame();
    if (wave < 4) {
      EXPECT_EQ(group_index, groups[wave + 1]) << wave;
      EXPECT_EQ(battle_phase, 1) << wave;
    }
    frame();  // the key's release
  }
  EXPECT_EQ(scene, 1);
  end_training();
}

// The typist's panel under the victory and defeat texts: the wave's figures, nothing with --classic.
TEST_F(BattleTest, VictoryAndDefeatShowTheTypistsFiguresUnlessClassic) {
  make_wave({Member{}});
  kt::frames(10);
  kt::tap(KEY_SPACE);
  kt::frames(2);
  ASSERT_EQ(battle_phase, 3);
  wave_tally.presses = 30;
  wave_tally.misses = 3;
  wave_tally.fight_frames = 600;
  wave_tally.letter_misses[5] = 2;
  wave_tally.letter_misses[9] = 1;
  wave_tally.confusions[5][3] = 2;
  wave_tally.confusions[9][10] = 1;
  run_tally.presses = 100;
  run_tally.misses = 0;
  run_tally.fight_frames = 2400;
  run_tally.letter_times[0] = {30, 40, 50};
  run_tally.letter_times[11] = {66};

  const TypingTally typed = wave_tally;
  struct Case {
    int phase, waves;
    bool classic;
    std::vector<std::string> lines;  // at y 304, 324, ... 404
    bool untyped = false;            // a wave lost without a letter pressed: no accuracy to show
  };
  const Case cases[] = {
      {4, 1, false, {"この戦いの打鍵", "速さ 162打鍵/分（2.7打/秒）", "正確さ 90%   ミス数 3", "ミスの多い字  F×2  J×1",
                     "押し間違い  F→D ×2  J→K ×1"}},
      {5, 1, false, {"この戦いの打鍵", "速さ 0打鍵/分（0.0打/秒）"}, true},
      {5, 1, false, {"この戦いの打鍵", "速さ 162打鍵/分（2.7打/秒）", "正確さ 90%   ミス数 3", "ミスの多い字  F×2  J×1",
                     "押し間違い  F→D ×2  J→K ×1"}},
      {4, 1, true, {}},
      {5, 1, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.phase << " " << c.waves << " " << c.classic);
    battle_phase = c.phase;
    waves_won = c.waves;
    classic_screens = c.classic;
    wave_tally = typed;
    if (c.untyped) {
      wave_tally = TypingTally{};
      wave_tally.fight_frames = 600;
    }
    const auto texts = frame_calls("draw_text");
    std::vector<std::string> lines;
    for (int y : {304, 324, 344, 364, 384, 404})
      for (const std::string& t : texts_at_y(texts, y)) lines.push_back(t);
    EXPECT_EQ(lines, c.lines);
    for (const PlatformCall& t : texts) {
      if (t.v[1] < 300) continue;
      EXPECT_EQ(t.v[0], (640 - text_width(t.text.c_str(), (int)t.text.size(), font_main)) / 2);
    }
    bool box = false;  // below the fighter's HP bar, which ends at y 288
    for (const PlatformCall& r : game_calls("draw_rect")) box |= r.v[1] == 300;
    EXPECT_EQ(box, !c.classic);
  }
}

// After the fifth victory the results: the run's keys per minute against the best before it, each wave's,
// and what the run beat sliding in from the right edge; a wave's victory has none of it.
TEST_F(BattleTest, TheResultsShowTheRunAgainstTheBestAndEachWave) {
  classic_screens = false;  // the results are none of the classic game's
  make_wave({Member{}});
  kt::frames(10);
  kt::tap(KEY_SPACE);
  kt::frames(2);
  run_tally.presses = 100;
  run_tally.fight_frames = 2400;
  battle_phase = 4;
  for (int w = 1; w <= 5; w++) {  // each won wave's speed kept as its screen is shown
    waves_won = w;
    wave_tally = TypingTally{};
    wave_tally.presses = wave_tally.enemies_struck = 10 * w;
    wave_tally.fight_frames = 600;
    if (w < 5) frame();
  }
  struct Case {
    BestNews news;
    int waves;
    std::string slide, best;  // what slides in; the line under the speed
  };
  const Case cases[] = {
      {{true, true, true, 2.5, 40, -1}, 5, "初クリア！", "自己ベストはまだありません"},
      {{false, true, false, 2.5, 40, 2.1}, 5, "自己ベスト更新", "これまでの自己ベスト 126打鍵/分"},
      {{false, false, false, 2.5, 40, 3.0}, 5, "", "これまでの自己ベスト 180打鍵/分"},
      {{false, false, false, 2.5, 40, 3.0, true, 150}, 5, "自己ベスト更新", "これまでの自己ベスト 180打鍵/分"},
      {{false, true, true, 2.5, 40, 2.1}, 4, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slide + " " + std::to_string(c.waves));
    battle_phase = PHASE_PREBATTLE;  // a frame away from the victory, so its screen starts again
    frame();
    battle_phase = PHASE_VICTORY;
    waves_won = c.waves;
    best_news = c.news;
    std::vector<std::string> shown;
    std::vector<int> slide_x;
    for (int f = 0; f < 30; f++)
      for (const PlatformCall& t : frame_calls("draw_text")) {
        if (f == 0) shown.push_back(t.text);
        if (t.text == c.slide) slide_x.push_back(t.v[0]);
      }
    auto has = [&](const std::string& text) { return std::find(shown.begin(), shown.end(), text) != shown.end(); };
    EXPECT_EQ(has("速さ 150打鍵/分（2.5打/秒）"), c.waves == 5);
    if (!c.best.empty()) {
      EXPECT_TRUE(has(c.best));
    }
    if (c.waves == 5) {
      for (const char* wave : {"60", "120", "180", "240", "300"}) EXPECT_TRUE(has(wave)) << wave;
      // 100 presses, none missed, in 40 s: 150 keys per minute, rank A.
      EXPECT_TRUE(has("スコア 150"));
      EXPECT_TRUE(has("A"));
      EXPECT_FALSE(has("難易度 普通")) << "normal goes without saying";
    }
    if (c.slide.empty()) {
      EXPECT_TRUE(slide_x.empty());
      continue;
    }
    ASSERT_EQ(slide_x.size(), 30u);
    EXPECT_GE(slide_x.front(), 600) << "starts at the right edge";
    for (size_t i = 1; i < slide_x.size(); i++) EXPECT_LE(slide_x[i], slide_x[i - 1]) << "moves only leftwards";
    EXPECT_EQ(slide_x[24], slide_x.back()) << "and comes to rest";
  }
  // Another level is named beside the score it was reached at.
  stage = 1;
  difficulty_setting = DIFFICULTY_MASTER;
  waves_won = 5;
  std::vector<std::string> shown;
  for (const PlatformCall& t : frame_calls("draw_text")) shown.push_back(t.text);
  EXPECT_NE(std::find(shown.begin(), shown.end(), "難易度 達人"), shown.end());
}
