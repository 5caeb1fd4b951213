// The title screen driven by whole frames: labels and highlight, help lines, mode switches, stage starts, EXIT.
#include <cstring>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "assets/data_files.h"
#include "battle/battle_flow.h"
#include "combatants/fighter.h"
#include "combatants/wave.h"
#include "game_support/game_harness.h"
#include "shared/keyboard.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "shared/settings.h"
#include "title/title.h"
#include "typing/enemy_words.h"

using kt::frame;

class TitleTest : public kt::GameTest {
 protected:
  // The menu as drawn in the next frame: label and colour per item, the help line, and the items with
  // the cleared mark. Seven items 20 pixels apart from y 280 under --classic, else eleven 15 apart from 264.
  struct Shown {
    std::vector<std::string> labels;
    int highlighted = -1;
    std::string help;
    int menu_x = -1;
    std::vector<int> marked;
  };
  static Shown run_frame_and_read() {
    kt::clear_calls();
    frame();
    const int top = classic_screens ? 280 : 264, step = classic_screens ? 20 : 15;
    const int count = classic_screens ? 7 : 11;
    Shown s;
    for (const auto& t : kt::calls_of("draw_text")) {
      if (t.v[1] == 440) s.help = t.text;
      if (t.v[1] < top || t.v[1] > top + step * (count - 1) || t.v[3] != font_menu) continue;
      if (t.text == "★") {
        s.marked.push_back((t.v[1] - top) / step);
        continue;
      }
      EXPECT_EQ(t.v[1], top + step * (int)s.labels.size());
      if (t.v[2] == colour_blue) s.highlighted = (int)s.labels.size();
      s.labels.push_back(t.text);
      s.menu_x = t.v[0];
    }
    return s;
  }
};

// The classic seven items, and beside them RECORDS, SETTINGS, 特訓 and the word stages before EXIT
// unless --classic.
TEST_F(TitleTest, FirstFrameShowsNormalRingOnWithStage1Highlighted) {
  for (bool classic : {true, false}) {
    SCOPED_TRACE(classic ? "classic" : "with records and settings");
    classic_screens = classic;
    const Shown s = run_frame_and_read();
    EXPECT_EQ(title_variant, 3);
    std::vector<std::string> items = {"STAGE1", "STAGE2", "STAGE3", "STAGE4", "NORMAL", "RING ON", "EXIT"};
    if (!classic) items.insert(items.begin() + 6, {"RECORDS", "SETTINGS", "特訓", "言葉・一 ←→"});
    EXPECT_EQ(s.labels, items);
    EXPECT_EQ(s.highlighted, 0);
    EXPECT_EQ(s.help, "【入力範囲・中段】[A][S][D][F][G][H][J][K][L]");
    EXPECT_EQ(s.menu_x, (640 - text_width("PRACTICE", 8, font_menu)) >> 1);
    bool footer = false;
    for (const auto& t : kt::calls_of("draw_text"))
      if (t.v[0] == 0 && t.v[1] == 460) {
        footer = true;
        EXPECT_EQ(t.v[2], colour_green);
        EXPECT_EQ(t.text.rfind("【↑↓】W, S【決定】SPACE" + std::string(16, ' '), 0), 0u) << t.text;
      }
    EXPECT_TRUE(footer);
  }
}

TEST_F(TitleTest, ModeSwitchesShowFromTheNextFrame) {
  title_cursor = 4;
  kt::tap(KEY_SPACE);
  Shown s = run_frame_and_read();
  EXPECT_EQ(normal_mode, 0);
  EXPECT_EQ(s.labels[4], "NORMAL") << "this frame's labels were drawn before the switch";
  EXPECT_EQ(kt::calls_of("play_sound").at(0).v[0], snd_lightning);
  s = run_frame_and_read();
  EXPECT_EQ(s.labels[4], "PRACTICE");
  EXPECT_EQ(s.help, "『ノーマルモード』⇔『練習モード』切り替え");
  EXPECT_EQ(title_variant, 2);

  kt::tap(KEY_S);
  frame();
  kt::tap(KEY_ENTER);
  frame();
  EXPECT_EQ(ring_mode, 0);
  s = run_frame_and_read();
  EXPECT_EQ(title_variant, 0);
  EXPECT_EQ(s.labels[4], "PRACTICE");
  EXPECT_EQ(s.labels[5], "RING OFF");
  EXPECT_EQ(s.highlighted, 5);

  title_cursor = 4;
  kt::tap(KEY_SPACE);
  frame();
  s = run_frame_and_read();
  EXPECT_EQ(title_variant, 1);
  EXPECT_EQ(s.labels[4], "NORMAL");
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

TEST_F(TitleTest, ConfirmInTheFrameOfACursorMoveActsOnTheNewItem) {
  kt::tap(KEY_S);
  kt::tap(KEY_SPACE);
  const Shown s = run_frame_and_read();
  EXPECT_EQ(s.highlighted, 0) << "the highlight shows the cursor from before the move";
  EXPECT_EQ(scene, 2);
  EXPECT_EQ(stage, 2);
  EXPECT_EQ(group_index, 5);
  std::vector<int> sounds;
  for (const auto& p : kt::calls_of("play_sound")) sounds.push_back(p.v[0]);
  EXPECT_EQ(sounds, (std::vector<int>{snd_bom003, snd_lightning}));
}

TEST_F(TitleTest, HeldOrDoubledConfirmActsOnce) {
  title_cursor = 4;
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
  EXPECT_EQ(run_frame_and_read().marked, std::vector<int>{1});
  normal_mode = 0;
  EXPECT_EQ(run_frame_and_read().marked, std::vector<int>{3});
  classic_screens = true;
  EXPECT_TRUE(run_frame_and_read().marked.empty());
}

// RECORDS and SETTINGS open their screens; ESC brings the title back with the item still highlighted.
TEST_F(TitleTest, RecordsAndSettingsOpenTheirScreensAndEscReturns) {
  for (int item : {6, 7}) {
    title_cursor = item;
    kt::tap(KEY_SPACE);
    frame();
    EXPECT_EQ(scene, item == 6 ? SCENE_RECORDS : SCENE_SETTINGS);
    kt::frames(3);
    kt::tap(KEY_ESC);
    frame();
    EXPECT_EQ(scene, SCENE_TITLE);
    EXPECT_EQ(run_frame_and_read().highlighted, item);
  }
}
