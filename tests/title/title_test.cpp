// The title screen driven by whole frames: labels and highlight, help lines, mode switches, stage starts, EXIT.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "assets/data_files.h"
#include "battle/battle_flow.h"
#include "combatants/fighter.h"
#include "combatants/wave.h"
#include "game_support/game_harness.h"
#include "progress/daily.h"
#include "progress/profile.h"
#include "progress/training.h"
#include "shared/difficulty_rules.h"
#include "shared/keyboard.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "shared/settings.h"
#include "title/title.h"
#include "typing/enemy_words.h"
#include "typing/own_words.h"
#include "typing/strict_rule.h"

using kt::frame;

class TitleTest : public kt::GameTest {
 protected:
  // The menu as drawn in the next frame: label and colour per item, the help line, and the items with
  // the cleared mark. Under --classic seven items 20 pixels apart from y 280 at the x that centres
  // "PRACTICE"; else eleven in two columns, items 0..5 on the left and the rest on the right, rows 20
  // apart from TITLE_MENU_TOP.
  struct Shown {
    std::vector<std::string> labels;
    int highlighted = -1;
    std::string help;
    std::vector<int> marked;
  };
  static void expected_place(int item, int& x, int& y) {
    if (classic_screens) {
      x = (640 - text_width("PRACTICE", 8, font_menu)) >> 1;
      y = 280 + 20 * item;
      return;
    }
    const TitleColumns c = title_columns();
    const bool left = item < TITLE_LEFT_ITEMS;
    x = left ? c.left_x : c.right_x;
    y = TITLE_MENU_TOP + 20 * (left ? item : item - TITLE_LEFT_ITEMS);
  }
  static Shown run_frame_and_read() {
    kt::clear_calls();
    frame();
    Shown s;
    for (const auto& t : kt::calls_of("draw_text")) {
      if (t.v[1] == 440) s.help = t.text;
      if (t.v[3] != font_menu) continue;
      if (t.text == "★") {
        const int row = (t.v[1] - TITLE_MENU_TOP) / 20;
        // The word stages' star follows its label, the stages' stand in one column.
        if (row == TITLE_WORDS_ITEM) EXPECT_GT(t.v[0], title_columns().left_x + 100);
        else EXPECT_EQ(t.v[0], title_columns().star_x);
        s.marked.push_back(row);
        continue;
      }
      int x = 0, y = 0;
      expected_place((int)s.labels.size(), x, y);
      EXPECT_EQ(t.v[0], x) << t.text;
      EXPECT_EQ(t.v[1], y) << t.text;
      if (t.v[2] == (classic_screens ? colour_blue : colour_ink_selected)) s.highlighted = (int)s.labels.size();
      s.labels.push_back(t.text);
    }
    return s;
  }
};

// The classic seven items, and unless --classic 特訓 and the word stages right after STAGE4, 腕試し at the
// head of the right column, RECORDS and SETTINGS before EXIT; the footer names ←→ where they cross between the columns.
TEST_F(TitleTest, FirstFrameShowsNormalRingOnWithStage1Highlighted) {
  for (bool classic : {true, false}) {
    SCOPED_TRACE(classic ? "classic" : "with records and settings");
    classic_screens = classic;
    const Shown s = run_frame_and_read();
    EXPECT_EQ(title_variant, 3);
    const std::vector<std::string> items =
        classic ? std::vector<std::string>{"STAGE1", "STAGE2", "STAGE3", "STAGE4", "NORMAL", "RING ON", "EXIT"}
                : std::vector<std::string>{"STAGE1", "STAGE2", "STAGE3", "STAGE4", "特訓", "言葉・一 ←→",
                                           "腕試し", "NORMAL", "RING ON", "RECORDS", "SETTINGS", "EXIT"};
    EXPECT_EQ(s.labels, items);
    EXPECT_EQ(s.highlighted, 0);
    EXPECT_EQ(s.help, "【入力範囲・中段】[A][S][D][F][G][H][J][K][L]");
    const std::string hint = classic ? "【↑↓】W, S【決定】SPACE" : "【↑↓】W, S【←→】となりの列【決定】SPACE";
    bool footer = false;
    for (const auto& t : kt::calls_of("draw_text"))
      if (t.v[0] == 0 && t.v[1] == 460) {
        footer = true;
        EXPECT_EQ(t.v[2], classic ? colour_green : colour_help);
        EXPECT_EQ(t.text.rfind(hint + std::string(classic ? 16 : 2, ' '), 0), 0u) << t.text;
      }
    EXPECT_TRUE(footer);
    int drawn = -1;
    for (const auto& d : kt::calls_of("draw_image"))
      if (d.v[0] == 0 && d.v[1] == 0) drawn = d.v[2];
    EXPECT_EQ(drawn, classic ? img_title_bg : img_title_bg_wide) << "the scroll the menu was laid out for";
  }
  // On the word stages' item LEFT and RIGHT change the level, and the footer says so.
  classic_screens = false;
  title_cursor = TITLE_WORDS_ITEM;
  run_frame_and_read();
  bool level_hint = false;
  for (const auto& t : kt::calls_of("draw_text"))
    level_hint = level_hint || (t.v[1] == 460 && t.text.rfind("【↑↓】W, S【←→】言葉の段【決定】SPACE", 0) == 0);
  EXPECT_TRUE(level_hint);
}

TEST_F(TitleTest, ModeSwitchesShowFromTheNextFrame) {
  for (bool classic : {true, false}) {
    SCOPED_TRACE(classic ? "classic" : "two columns");
    classic_screens = classic;
    normal_mode = ring_mode = 1;
    const int mode = classic ? 4 : TITLE_MODE_ITEM, ring = mode + 1;
    EXPECT_EQ(title_position_of(TITLE_MODE_ITEM), mode);
    title_cursor = mode;
    kt::tap(KEY_SPACE);
    Shown s = run_frame_and_read();
    EXPECT_EQ(normal_mode, 0);
    EXPECT_EQ(s.labels[mode], "NORMAL") << "this frame's labels were drawn before the switch";
    EXPECT_EQ(kt::calls_of("play_sound").at(0).v[0], snd_lightning);
    s = run_frame_and_read();
    EXPECT_EQ(s.labels[mode], "PRACTICE");
    EXPECT_EQ(s.help, "『ノーマルモード』⇔『練習モード』切り替え");
    EXPECT_EQ(title_variant, 2);

    kt::tap(KEY_S);
    frame();
    kt::tap(KEY_ENTER);
    frame();
    EXPECT_EQ(ring_mode, 0);
    s = run_frame_and_read();
    EXPECT_EQ(title_variant, 0);
    EXPECT_EQ(s.labels[mode], "PRACTICE");
    EXPECT_EQ(s.labels[ring], "RING OFF");
    EXPECT_EQ(s.highlighted, ring);

    title_cursor = mode;
    kt::tap(KEY_SPACE);
    frame();
    s = run_frame_and_read();
    EXPECT_EQ(title_variant, 1);
    EXPECT_EQ(s.labels[mode], "NORMAL");
    kt::frames(2);
  }
}

struct StageCase {
  int item;
  int normal;
  int group;
};
class StageStart : public TitleTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(StageStart, EachItemAndModeStartsItsGroups) {
  const StageCase c = GetParam();
  normal_mode = c.normal;
  title_cursor = c.item;
  waves_won = 3;
  player_hp = 1;
  kt::tap(KEY_SPACE);
  frame();
  EXPECT_EQ(scene, 2);
  EXPECT_EQ(battle_phase, 1);
  EXPECT_EQ(stage, c.item + 1);
  EXPECT_EQ(group_index, c.group);
  EXPECT_EQ(waves_won, 0);
  EXPECT_EQ(player_hp, player_max_hp) << "a first-wave reset";
  EXPECT_EQ(enemies_alive, group_templates[c.group].count);
  EXPECT_EQ(enemy_slots[0].slide_x, -640);
  EXPECT_EQ(title_cursor, c.item) << "kept for the return to the title";
}

INSTANTIATE_TEST_SUITE_P(Cases, StageStart,
                         ::testing::Values(StageCase{0, 1, 0}, StageCase{1, 1, 5}, StageCase{2, 1, 10},
                                           StageCase{3, 1, 15}, StageCase{0, 0, 20}, StageCase{1, 0, 25},
                                           StageCase{2, 0, 30}, StageCase{3, 0, 35}));

// The word stages' item: LEFT and RIGHT go round the three levels, its label and help following;
// SPACE starts the level shown on the whole alphabet's waves with the level's HP scale.
TEST_F(TitleTest, WordsItemChangesLevelWithLeftAndRightAndStartsIt) {
  struct Case {
    int key;
    int level;
    const char* label;
  } cases[] = {{KEY_RIGHT, 2, "言葉・二 ←→"}, {KEY_RIGHT, 3, "言葉・三 ←→"}, {KEY_RIGHT, 1, "言葉・一 ←→"},
               {KEY_LEFT, 3, "言葉・三 ←→"}};
  title_cursor = TITLE_WORDS_ITEM;
  for (const Case& c : cases) {
    kt::tap(c.key);
    frame();
    EXPECT_EQ(title_words_level, c.level);
    const Shown s = run_frame_and_read();
    EXPECT_EQ(s.labels.at(TITLE_WORDS_ITEM), c.label);
    EXPECT_NE(s.help.find(std::string(c.label, 12)), std::string::npos) << s.help;
  }
  title_cursor = 0;
  kt::tap(KEY_RIGHT);
  frame();
  EXPECT_EQ(title_words_level, 3) << "only on its own item";
  EXPECT_EQ(title_cursor, TITLE_DAILY_ITEM) << "elsewhere RIGHT crosses to the other column";

  for (int normal : {1, 0}) {
    scene = SCENE_TITLE;
    kt::frames(2);
    normal_mode = normal;
    title_cursor = TITLE_WORDS_ITEM;
    kt::tap(KEY_SPACE);
    frame();
    EXPECT_EQ(scene, SCENE_BATTLE);
    EXPECT_EQ(stage, STAGE_WORDS_FIRST + 2);
    EXPECT_EQ(group_index, normal ? 15 : 35);
    EXPECT_EQ(wave_hp_scale, word_stage_hp_scale[2]);
  }
  scene = SCENE_TITLE;
  kt::frames(2);
  title_cursor = 0;
  kt::tap(KEY_SPACE);
  frame();
  EXPECT_EQ(stage, 1);
  EXPECT_EQ(wave_hp_scale, 1) << "a letter stage's enemies as the data has them";
}

// The player's own lists come after the three levels, each under its name cut to the item's width; SPACE
// plays the one shown.
TEST_F(TitleTest, OwnWordListsFollowTheLevelsAndStartTheOwnStage) {
  own_word_lists.push_back({"animals", "animals.txt", {{"いぬ", "犬", 1, 1}}});
  own_word_lists.push_back({"a-very-long-list-name-indeed", "long.txt", {{"ねこ", "", 1, 1}}});
  title_cursor = TITLE_WORDS_ITEM;
  title_words_level = 3;
  kt::tap(KEY_RIGHT);
  frame();
  Shown s = run_frame_and_read();
  EXPECT_EQ(s.labels.at(TITLE_WORDS_ITEM), "animals ←→");
  EXPECT_NE(s.help.find("animals"), std::string::npos) << s.help;
  kt::tap(KEY_RIGHT);
  frame();
  s = run_frame_and_read();
  const std::string& cut = s.labels.at(TITLE_WORDS_ITEM);
  EXPECT_EQ(cut.rfind("a-", 0), 0u) << cut;
  EXPECT_NE(cut.find("..."), std::string::npos) << cut;
  EXPECT_LE(text_width(cut.c_str(), (int)cut.size(), font_menu),
            text_width(tr("言葉・一 ←→"), (int)std::strlen(tr("言葉・一 ←→")), font_menu));
  kt::tap(KEY_RIGHT);
  frame();
  EXPECT_EQ(title_words_level, 1) << "round to the first level";
  kt::tap(KEY_LEFT);
  frame();
  kt::tap(KEY_SPACE);
  frame();
  EXPECT_EQ(scene, SCENE_BATTLE);
  EXPECT_EQ(stage, STAGE_OWN_WORDS);
  EXPECT_EQ(own_list_chosen, 1);
  EXPECT_EQ(wave_hp_scale, word_stage_hp_scale[OWN_WORDS_LEVEL - 1]) << "the waves of the second level";
}

// Under --classic the menu is drawn before the keys move the cursor, as it first was; else after, so that
// a press shows in its own frame.
TEST_F(TitleTest, ConfirmInTheFrameOfACursorMoveActsOnTheNewItem) {
  for (bool classic : {true, false}) {
    scene = SCENE_TITLE;
    classic_screens = classic;
    kt::frame();  // the keys of the round before let go
    title_cursor = 0;
    kt::tap(KEY_S);
    kt::tap(KEY_SPACE);
    const Shown s = run_frame_and_read();
    EXPECT_EQ(s.highlighted, classic ? 0 : 1) << "classic " << classic;
    EXPECT_EQ(scene, 2);
    EXPECT_EQ(stage, 2);
    EXPECT_EQ(group_index, 5);
    std::vector<int> sounds;
    for (const auto& p : kt::calls_of("play_sound")) sounds.push_back(p.v[0]);
    EXPECT_EQ(sounds, (std::vector<int>{snd_bom003, snd_lightning}));
  }
}

TEST_F(TitleTest, HeldOrDoubledConfirmActsOnce) {
  title_cursor = TITLE_MODE_ITEM;
  kt::key_down(KEY_SPACE);
  kt::key_down(KEY_ENTER);
  kt::clear_calls();
  kt::frames(20);
  EXPECT_EQ(normal_mode, 0);
  EXPECT_EQ(kt::count_calls("play_sound"), 1);
}

TEST_F(TitleTest, ExitEndsTheProgramOnTheNextFrame) {
  for (bool classic : {true, false}) {
    SCOPED_TRACE(classic ? "classic" : "with records and settings");
    scene = 1;
    kt::frames(2);  // the SPACE of the round before goes up
    classic_screens = classic;
    title_cursor = title_item_count() - 1;
    EXPECT_EQ(std::string(title_item_label(title_cursor)), "EXIT");
    kt::tap(KEY_SPACE);
    kt::clear_calls();
    EXPECT_TRUE(frame());
    EXPECT_EQ(scene, 0);
    ASSERT_EQ(kt::count_calls("play_sound"), 1);
    EXPECT_EQ(kt::calls_of("play_sound")[0].v[0], snd_lightning);
    EXPECT_FALSE(frame());
  }
}

// A stage cleared in the mode shown carries a gold star; the classic menu carries none.
TEST_F(TitleTest, ClearedStagesAreMarkedForTheModeShown) {
  stage_cleared[1][2] = true;  // STAGE2 in normal mode
  stage_cleared[0][4] = true;  // STAGE4 in practice
  stage_cleared[1][STAGE_WORDS_FIRST + 1] = true;  // 言葉・二 in normal mode
  EXPECT_EQ(run_frame_and_read().marked, std::vector<int>{1});
  title_words_level = 2;
  EXPECT_EQ(run_frame_and_read().marked, (std::vector<int>{1, TITLE_WORDS_ITEM}));
  normal_mode = 0;
  EXPECT_EQ(run_frame_and_read().marked, std::vector<int>{3});
  classic_screens = true;
  EXPECT_TRUE(run_frame_and_read().marked.empty());
}

// With a daily goal, today's practice against it right of the scroll, following each run stored and
// saying when the goal is met; nothing without a goal, without a profile or under --classic.
TEST_F(TitleTest, TheDailyGoalShowsTodaysPracticeAsRunsAreStored) {
  auto badge = [] {
    kt::clear_calls();
    frame();
    std::vector<std::string> texts;
    for (const auto& t : kt::calls_of("draw_text"))
      if (t.v[0] >= 480 && t.v[1] >= TITLE_MENU_TOP - 10 && t.v[1] < 440) texts.push_back(t.text);
    return texts;
  };
  auto fight = [](double seconds) {
    StoreRun run;
    run.layout = "auto";
    store_run_begin(run);
    StoreTally t;
    t.result = "defeated";
    t.fight_seconds = seconds;
    store_run_wave(t, {}, t);
  };
  daily_goal_minutes = 5;
  EXPECT_TRUE(badge().empty()) << "no profile";
  ASSERT_TRUE(store_open(kt::make_temp_dir() + "/profile.sqlite3"));
  EXPECT_EQ(badge(), (std::vector<std::string>{"今日の練習", "0/5分"}));
  fight(200);
  EXPECT_EQ(badge(), (std::vector<std::string>{"今日の練習", "3/5分"}));
  fight(99);
  EXPECT_EQ(badge(), (std::vector<std::string>{"今日の練習", "4/5分"})) << "a second short";
  fight(1);
  EXPECT_EQ(badge(), (std::vector<std::string>{"今日の練習", "5/5分", "目標達成"}));
  daily_goal_minutes = 10;
  EXPECT_EQ(badge(), (std::vector<std::string>{"今日の練習", "5/10分"}));
  classic_screens = true;
  EXPECT_TRUE(badge().empty());
  classic_screens = false;
  daily_goal_minutes = 0;
  EXPECT_TRUE(badge().empty());
  store_close();
}

// RECORDS and SETTINGS open their screens; ESC brings the title back with the item still highlighted.
TEST_F(TitleTest, RecordsAndSettingsOpenTheirScreensAndEscReturns) {
  for (int item : {TITLE_RECORDS_ITEM, TITLE_SETTINGS_ITEM}) {
    title_cursor = item;
    kt::tap(KEY_SPACE);
    frame();
    EXPECT_EQ(scene, item == TITLE_RECORDS_ITEM ? SCENE_RECORDS : SCENE_SETTINGS);
    kt::frames(3);
    kt::tap(KEY_ESC);
    frame();
    EXPECT_EQ(scene, SCENE_TITLE);
    EXPECT_EQ(run_frame_and_read().highlighted, item);
  }
}

// 腕試し starts the day's test in normal mode without the strict rule, whatever the player's choices,
// which the title gives back.
TEST_F(TitleTest, TheDailyItemStartsTheTestInItsOwnModeAndGivesTheChoicesBack) {
  normal_mode = 0;
  strict_rule = true;
  title_cursor = TITLE_DAILY_ITEM;
  kt::tap(KEY_SPACE);
  frame();
  EXPECT_EQ(scene, SCENE_BATTLE);
  EXPECT_TRUE(daily_on);
  EXPECT_EQ(normal_mode, 1);
  EXPECT_FALSE(strict_rule);
  EXPECT_EQ(stage, 4) << "the whole alphabet";
  EXPECT_EQ(group_index, daily_test.group[0]);
  EXPECT_FALSE(daily_test.counts) << "without a profile there is no day's result to take";
  kt::tap(KEY_ESC);
  frame();
  frame();
  EXPECT_FALSE(daily_on);
  EXPECT_EQ(normal_mode, 0);
  EXPECT_TRUE(strict_rule);
}

// A run takes the level chosen as it begins: a letter stage's enemies and a word stage's scaled by the
// level's rules; the training, the daily test and the classic game play normal whatever is chosen.
TEST_F(TitleTest, ARunTakesItsLevelAsItBegins) {
  for (int level = 0; level < DIFFICULTY_COUNT; level++) {
    SCOPED_TRACE(difficulty_code(level));
    const DifficultyRules& r = difficulty_rules[level];
    difficulty_setting = level;
    start_stage(2);
    EXPECT_EQ(run_level, level);
    for (int i = 0; i < 2; i++) {  // the cat and the fox: within the range of the kinds at every level
      const EnemyRecord& kind = enemy_templates[group_templates[5].template_index[i]];
      EXPECT_DOUBLE_EQ(enemy_slots[i].hp, kind.hp * r.hp);
      EXPECT_EQ(enemy_slots[i].attack_interval, std::lround(kind.attack_interval * r.interval));
    }
    start_stage(STAGE_WORDS_FIRST + 1);
    EXPECT_EQ(wave_hp_scale, word_stage_hp_scale[1] * r.word_hp);
    EXPECT_EQ(wave_interval_scale, r.word_interval);
    EXPECT_EQ(strict_rule_holds(), r.strict);

    start_training();
    EXPECT_EQ(run_level, DIFFICULTY_NORMAL);
    EXPECT_FALSE(strict_rule_holds());
    end_training();
    start_daily(-1);
    EXPECT_EQ(run_level, DIFFICULTY_NORMAL);
    EXPECT_EQ(wave_hp_scale, 1);
    EXPECT_EQ(wave_interval_scale, 1);
    end_daily();
  }
  classic_screens = true;
  start_stage(1);
  EXPECT_EQ(run_level, DIFFICULTY_NORMAL);
  EXPECT_EQ(wave_hp_scale, 1);
  EXPECT_FALSE(strict_rule_holds());
}

// Stage 4 on normal: its four waves before the serpent's attack 1.2 times as slowly, the serpent at the
// data's rhythm; another level keeps its own rhythm on every wave, and --classic the data's.
TEST_F(TitleTest, StageFourOnNormalSlowsOnlyTheWavesBeforeTheSerpent) {
  const struct {
    bool classic;
    int level;
    double before_boss, boss;  // the attack interval × of waves 1-4 and of wave 5
  } cases[] = {{false, DIFFICULTY_NORMAL, 1.2, 1}, {false, DIFFICULTY_EASY, 1.6, 1.6}, {true, DIFFICULTY_NORMAL, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(difficulty_code(c.level)) + (c.classic ? " classic" : ""));
    classic_screens = c.classic;
    difficulty_setting = c.level;
    start_stage(4);
    for (int wave = 0; wave < 5; wave++) {
      if (wave > 0) {  // the wave before won, its victory left with SPACE
        battle_phase = PHASE_VICTORY;
        waves_won = wave;
        kt::tap(KEY_SPACE);
        kt::frames(2);  // down, and up again for the next
      }
      SCOPED_TRACE("wave " + std::to_string(wave + 1));
      ASSERT_EQ(group_index, 15 + wave);
      const GroupRecord& g = group_templates[group_index];
      for (int i = 0; i < g.count; i++) {
        const EnemyRecord& kind = enemy_templates[g.template_index[i]];
        EXPECT_EQ(enemy_slots[i].attack_interval, std::lround(kind.attack_interval * (wave < 4 ? c.before_boss : c.boss)));
        EXPECT_DOUBLE_EQ(enemy_slots[i].hp, kind.hp * (c.level == DIFFICULTY_EASY ? 0.6 : 1));
      }
    }
  }
}

// UP and DOWN walk the items in one order, down the left column and on down the right; LEFT and RIGHT
// cross to the item beside on the same row (round the ends, like UP and DOWN), change the word stages'
// level on its own item, and do nothing under --classic.
TEST_F(TitleTest, CursorWalksBothColumnsInOneOrderAndCrossesBetweenThem) {
  struct Case {
    bool classic;
    int from, key, to;
  } cases[] = {
      {false, 3, KEY_DOWN, TITLE_TRAINING_ITEM}, {false, TITLE_TRAINING_ITEM, KEY_S, TITLE_WORDS_ITEM},
      {false, TITLE_WORDS_ITEM, KEY_DOWN, TITLE_DAILY_ITEM}, {false, TITLE_DAILY_ITEM, KEY_W, TITLE_WORDS_ITEM},
      {false, TITLE_DAILY_ITEM, KEY_S, TITLE_MODE_ITEM},
      {false, TITLE_EXIT_ITEM, KEY_DOWN, 0},  {false, 0, KEY_UP, TITLE_EXIT_ITEM},
      {false, 0, KEY_RIGHT, TITLE_DAILY_ITEM}, {false, TITLE_DAILY_ITEM, KEY_LEFT, 0},
      {false, 1, KEY_RIGHT, TITLE_MODE_ITEM}, {false, TITLE_MODE_ITEM, KEY_LEFT, 1},
      {false, 3, KEY_LEFT, TITLE_RECORDS_ITEM}, {false, TITLE_EXIT_ITEM, KEY_RIGHT, TITLE_WORDS_ITEM},
      {false, TITLE_WORDS_ITEM, KEY_RIGHT, TITLE_WORDS_ITEM}, {true, 0, KEY_RIGHT, 0},
      {true, 4, KEY_LEFT, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.classic ? "classic " : "") << c.from << " key " << c.key);
    classic_screens = c.classic;
    title_cursor = c.from;
    title_words_level = 1;
    kt::tap(c.key);
    kt::clear_calls();
    frame();
    EXPECT_EQ(title_cursor, c.to);
    EXPECT_EQ(title_words_level, c.from == TITLE_WORDS_ITEM && c.key == KEY_RIGHT && !c.classic ? 2 : 1);
    const bool moved = c.to != c.from || title_words_level != 1;
    EXPECT_EQ(kt::count_calls("play_sound"), moved ? 1 : 0);
    kt::frames(2);
  }
}

// In each language every label each item can show stays in its column, both columns inside the wide
// scroll's gold edge, and the footer on the screen.
TEST_F(TitleTest, EveryLabelFitsItsColumnOnTheScrollInBothLanguages) {
  for (const char* language : {"ja", "en"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(set_language(language)) << "run from the run folder, whose locale/ the build fills";
    const TitleColumns c = title_columns();
    EXPECT_GE(c.left_x, TITLE_SCROLL_INNER_X0 + 8);
    EXPECT_LE(c.right_end, TITLE_SCROLL_INNER_X1 - 8);
    stage_cleared[1][4] = true;
    for (int variant = 0; variant < 4; variant++)
      for (int level = 1; level <= 3; level++) {
        normal_mode = variant & 1;
        ring_mode = variant >> 1;
        title_words_level = level;
        stage_cleared[normal_mode][4] = true;
        kt::clear_calls();
        frame();
        for (const auto& t : kt::calls_of("draw_text")) {
          if (t.v[3] == font_main && t.v[1] == 460) {
            EXPECT_LE(text_width(t.text.c_str(), (int)t.text.size(), font_main), 640) << t.text;
          }
          if (t.v[3] != font_menu) continue;
          const int end = t.v[0] + text_width(t.text.c_str(), (int)t.text.size(), font_menu);
          if (t.v[0] < c.right_x) EXPECT_LE(end, c.right_x - TITLE_COLUMN_GAP) << t.text;
          else EXPECT_LE(end, c.right_end) << t.text;
        }
      }
  }
  set_language("ja");
}
