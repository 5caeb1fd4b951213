// The game's picture, sound, colour and font handles, the keyboard guide table, and load_assets.
#include "assets/assets.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "assets/data_checks.h"
#include "assets/data_files.h"
#include "platform/control.h"  // platform_show_error for the fatal data message
#include "platform/platform.h"

// Holds the handles the rest of the game draws, plays and writes with, and fills them in one pass
// at start-up. load_assets takes pictures first, then sounds and music, then the data files, then
// colours and fonts; the data files must follow the sounds because attack_sound_of copies sound
// handles into the enemy records. A picture or sound that fails leaves a negative handle and an
// entry in load_problems, and loading goes on. An unreadable data file alone makes load_assets
// return false.
int img_title_logo = -1;
int img_title_logo0 = -1;
int img_title_bg = -1;
int img_title_bg_wide = -1;
int img_battle_bg = -1;
int img_field_morning = -1;
int img_field_autumn = -1;
int img_field_winter = -1;
int img_timer = -1;
int img_gauge = -1;
int img_gauge2 = -1;

// Cell c of sheet k is at 16 * k + c, so row 1, column 3 of sheet 2 is 32 + 4 + 3 = 39. With no
// initialiser these arrays start at 0, not -1; a load or reset_asset_handles sets them.
int fighter_frames[128];
int img_letter_target[26];
int img_letter[26];
int img_blank_letter = -1;
KeyGuideEntry key_guide[26];

int voices[4];
int snd_bgm = -1;
int snd_bom003 = -1;
int snd_lightning = -1;
int snd_powerup = -1;
int snd_bom004 = -1;
int snd_enemy_default = -1;
int snd_gun01 = -1;
int snd_fire02 = -1;
int snd_freeze08 = -1;
int snd_bom002 = -1;
int snd_miss = -1;
int snd_word = -1;
int snd_strike[STRIKE_STEPS];
int snd_strike_sword = -1;
// Private to this file: other code gets these two sounds only through attack_sound_heard, so enemy
// records keep the handle their keyword selected.
static int snd_attack_rush = -1;
static int snd_attack_slam = -1;
int snd_ink_burst = -1;
int voices_heard[3];
int bgm_title = -1;
int bgm_battle_early = -1;
int bgm_battle_late = -1;
int bgm_boss = -1;
int bgm_words = -1;
int snd_victory_sting = -1;
int snd_defeat_sting = -1;

// Colours are values rather than handles, so their unset state is 0, here and in
// reset_asset_handles.
int colour_white = 0;
int colour_green = 0;
int colour_blue = 0;
int colour_red = 0;
int colour_near_black = 0;
int colour_ink = 0;
int colour_ink_selected = 0;
int colour_vermilion = 0;
int colour_help = 0;

int font_main = -1;
int font_menu = -1;
int font_small = -1;
int font_label = -1;

// Only forgets the handles and releases nothing itself. A handle added above needs its line here
// too, or it keeps its old number after a reset.
void reset_asset_handles() {
  img_title_logo = img_title_logo0 = img_title_bg = img_title_bg_wide = img_battle_bg = -1;
  img_field_morning = img_field_autumn = img_field_winter = -1;
  img_timer = img_gauge = img_gauge2 = -1;
  for (int& h : fighter_frames) h = -1;
  for (int& h : img_letter_target) h = -1;
  for (int& h : img_letter) h = -1;
  img_blank_letter = -1;
  // The -1 is the image; the letter is 0 in each entry until load_letter_assets numbers them.
  for (KeyGuideEntry& k : key_guide) k = KeyGuideEntry{0, -1, 0, 0, 0, 0};
  for (int& h : voices) h = -1;
  snd_bgm = snd_bom003 = snd_lightning = snd_powerup = snd_bom004 = -1;
  snd_enemy_default = snd_gun01 = snd_fire02 = snd_freeze08 = snd_bom002 = snd_miss = snd_word = -1;
  for (int& h : snd_strike) h = -1;
  for (int& h : voices_heard) h = -1;
  snd_strike_sword = snd_attack_rush = snd_attack_slam = snd_ink_burst = -1;
  bgm_title = bgm_battle_early = bgm_battle_late = bgm_boss = bgm_words = snd_victory_sting = snd_defeat_sting = -1;
  colour_white = colour_green = colour_blue = colour_red = colour_near_black = 0;
  colour_ink = colour_ink_selected = colour_vermilion = colour_help = 0;
  font_main = font_menu = font_small = font_label = -1;
}

static int load_sound_noted(const char* path) {
  int sound = load_sound(path, 3);
  // The reason is read straight after the failed load, while it still belongs to this path.
  // note_load_problem drops a repeated text, so a file loaded twice that fails twice for the same
  // reason is listed once.
  if (sound < 0) note_load_problem(PROBLEM_SOUND, path, std::string("cannot load sound ") + path + ": " + last_load_error());
  return sound;
}

static int load_music_noted(const char* path) {
  int music = load_music(path);
  // Music shares the kind of the sounds; the wording alone tells them apart.
  if (music < 0) note_load_problem(PROBLEM_SOUND, path, std::string("cannot load music ") + path + ": " + last_load_error());
  return music;
}

// Cuts a sheet into `total` cells; a sheet that cannot be cut leaves every one of them invalid.
static void load_cells_noted(const char* path, int total, int across, int down, int w, int h, int* cells) {
  // Filled beforehand so that the test of cells[0] below reads a known value even if the loader
  // wrote nothing.
  for (int i = 0; i < total; i++) cells[i] = -1;
  if (load_image_cells(path, total, across, down, w, h, cells) < 0 || cells[0] < 0) {
    // Cleared again because a failed cut may already have written some cells.
    for (int i = 0; i < total; i++) cells[i] = -1;
    note_load_problem(PROBLEM_PICTURE, path, std::string("cannot load picture ") + path + ": " + last_load_error());
  }
}

static void load_fighter_assets() {
  static const char* const sheets[8] = {
      "./material/graphic/player/$Fighter_1.png",  "./material/graphic/player/$Fighter_2.png",
      "./material/graphic/player/$Fighter_3.png",  "./material/graphic/player/$Fighter_4.png",
      "./material/graphic/player/$Fighter_10.png", "./material/graphic/player/$Fighter_11.png",
      "./material/graphic/player/$Fighter_20.png", "./material/graphic/player/$Fighter_40.png",
  };
  // Each sheet is 4 * 144 = 576 by 4 * 96 = 384 pixels. The last one, k = 7, fills 112 to 127, the
  // end of the array.
  for (int k = 0; k < 8; k++) load_cells_noted(sheets[k], 16, 4, 4, 144, 96, &fighter_frames[16 * k]);
  voices[0] = load_sound_noted("./material/cv/「ぐああっ！」.ogg");
  voices[1] = load_sound_noted("./material/cv/「ぐっ！」.ogg");
  voices[2] = load_sound_noted("./material/cv/「ぐああーーっ！」.ogg");
  voices[3] = load_sound_noted("./material/cv/ooooo.wav");
}

// Column and row offsets of a key on the guide: three QWERTY rows, 24 pixels apart, each shifted right.
static void key_guide_offset(int letter, int* dx, int* dy) {
  // The rows hold 10 + 9 + 7 = 26 letters, each once, so letters 0 to 25 are all found. S is
  // letter 18, second in row 1: dx = 8 + 24 = 32 and dy = 24.
  static const char* const rows[3] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  for (int r = 0; r < 3; r++) {
    const char* at = std::strchr(rows[r], 'A' + letter);
    if (at) {
      *dx = 8 * r + 24 * (int)(at - rows[r]);
      *dy = 24 * r;
      return;
    }
  }
}

static void load_letter_assets() {
  int cells[52];
  // The top row of the sheet is the letter to type and the bottom row the other ring letters: C
  // takes cells 2 and 28. If the sheet fails, all 52 are -1 and both arrays inherit that.
  load_cells_noted("./material/graphic/c/c.png", 52, 26, 2, 14, 20, cells);
  for (int i = 0; i < 26; i++) {
    img_letter_target[i] = cells[i];
    img_letter[i] = cells[26 + i];
  }
  img_blank_letter = load_picture("./material/graphic/c/c0.png", LIMIT_LETTER);
  for (int i = 0; i < 26; i++) {
    char path[64];
    // The icons are numbered in alphabet order, from icon110.png for A to icon135.png for Z.
    std::snprintf(path, sizeof path, "./material/graphic/key/icon%d.png", 110 + i);
    int dx = 0, dy = 0;
    key_guide_offset(i, &dx, &dy);
    // Q sits at the guide's corner, 200, 300, and S at 232, 324. A key whose picture failed keeps
    // its place and size, with a negative image.
    key_guide[i] = KeyGuideEntry{i, load_picture(path, LIMIT_KEY_CAP), 24, 24, 200 + dx, 300 + dy};
  }
}

// Matches by handle, not by file: the keyword NOTHING gives snd_bom004 and so the slam, while an
// unknown or empty word gives snd_enemy_default and so the rush. Other handles pass through
// unchanged.
int attack_sound_heard(int attack_sound) {
  if (attack_sound == snd_enemy_default) return snd_attack_rush;
  if (attack_sound == snd_bom004) return snd_attack_slam;
  return attack_sound;
}

bool load_assets() {
  img_title_logo = load_picture("./material/graphic/title/title_logo.png", LIMIT_SCREEN);
  img_title_logo0 = load_picture("./material/graphic/title/title_logo0.png", LIMIT_SCREEN);
  img_title_bg = load_picture("./material/graphic/title/rava-pic003.jpg", LIMIT_SCREEN);
  img_title_bg_wide = load_picture("./material/graphic/title/title_bg_wide.jpg", LIMIT_SCREEN);
  img_battle_bg = load_picture("./material/graphic/bg/rava-battlebg009.jpg", LIMIT_SCREEN);
  img_field_morning = load_picture("./material/graphic/bg/field_morning.jpg", LIMIT_SCREEN);
  img_field_autumn = load_picture("./material/graphic/bg/field_autumn.jpg", LIMIT_SCREEN);
  img_field_winter = load_picture("./material/graphic/bg/field_winter.jpg", LIMIT_SCREEN);
  img_timer = load_picture("./material/graphic/bg/timer.png", LIMIT_SCREEN);
  img_gauge = load_picture("./material/graphic/enemy/gauge.png", LIMIT_MARK);
  img_gauge2 = load_picture("./material/graphic/enemy/gauge2.png", LIMIT_MARK);

  load_fighter_assets();
  load_letter_assets();

  // Loaded whole as a sound, unlike the bgm_ tracks below, which go through load_music_noted.
  snd_bgm = load_sound_noted("./material/bgm/v-orm_Thread.ogg");
  snd_bom003 = load_sound_noted("./material/se/vq4_bom003.wav");
  snd_lightning = load_sound_noted("./material/se/vq4_lightning000.wav");
  snd_powerup = load_sound_noted("./material/se/もふぺん効果音素材集013回復・パワーアップ_パワーアップ熱血.wav");
  snd_bom004 = load_sound_noted("./material/se/vq4_bom004.wav");
  // A second handle of the same file, so an enemy's attack never cuts off the interface click.
  snd_enemy_default = load_sound_noted("./material/se/vq4_bom003.wav");
  snd_gun01 = load_sound_noted("./material/se/gun01.wav");
  snd_fire02 = load_sound_noted("./material/se/fire02.wav");
  snd_freeze08 = load_sound_noted("./material/se/freeze08.wav");
  snd_bom002 = load_sound_noted("./material/se/vq4_bom002.wav");
  snd_miss = load_sound_noted("./material/se/miss.wav");
  snd_word = load_sound_noted("./material/se/word.wav");
  // Reads strike0.wav to strike7.wav; raising STRIKE_STEPS needs a file for each new step.
  for (int k = 0; k < STRIKE_STEPS; k++) {
    char path[48];
    std::snprintf(path, sizeof path, "./material/se/strike%d.wav", k);
    snd_strike[k] = load_sound_noted(path);
  }
  snd_strike_sword = load_sound_noted("./material/se/strike_sword.wav");
  snd_attack_rush = load_sound_noted("./material/se/attack_rush.wav");
  snd_attack_slam = load_sound_noted("./material/se/attack_slam.wav");
  snd_ink_burst = load_sound_noted("./material/se/ink_burst.wav");
  voices_heard[0] = load_sound_noted("./material/cv/hurt_long.ogg");
  voices_heard[1] = load_sound_noted("./material/cv/hurt_short.ogg");
  voices_heard[2] = load_sound_noted("./material/cv/defeat.ogg");
  bgm_title = load_music_noted("./material/bgm/title.ogg");
  bgm_battle_early = load_music_noted("./material/bgm/battle_early.ogg");
  bgm_battle_late = load_music_noted("./material/bgm/battle_late.ogg");
  bgm_boss = load_music_noted("./material/bgm/boss.ogg");
  bgm_words = load_music_noted("./material/bgm/words.ogg");
  // The two stings lie in the music folder but are loaded as sounds.
  snd_victory_sting = load_sound_noted("./material/bgm/victory.ogg");
  snd_defeat_sting = load_sound_noted("./material/bgm/defeat.ogg");

  // After the sounds: each enemy record keeps the handle of its attack sound.
  bool data_read = load_data_files();
  // Runs even when a data file was unreadable, so the problems of the others are still listed.
  // What it finds does not change the return value.
  check_data_files();

  colour_white = make_colour(255, 255, 255);
  colour_green = make_colour(55, 255, 55);
  colour_blue = make_colour(55, 55, 255);
  colour_red = make_colour(255, 55, 55);
  colour_near_black = make_colour(10, 10, 10);
  colour_ink = make_colour(62, 52, 44);
  colour_ink_selected = make_colour(14, 10, 8);
  colour_vermilion = make_colour(206, 52, 30);
  colour_help = make_colour(240, 232, 212);

  font_main = create_font(-1, DX_FONTTYPE_EDGE);
  font_menu = create_font(20, DX_FONTTYPE_ANTIALIASING_EDGE);
  font_small = create_font(10, DX_FONTTYPE_EDGE);
  font_label = create_font(12, DX_FONTTYPE_EDGE);

  // Reported only now, after everything has loaded, so one message can name every unreadable file
  // and --check-data gets the complete list.
  if (!data_read) {
    std::string message = tr("ゲームデータを読み込めませんでした (cannot read the game data):");
    // load_problems also holds pictures, sounds and clamped values; the kind picks out the
    // unreadable data files, one path to a line.
    for (const LoadProblem& problem : load_problems)
      if (problem.kind == PROBLEM_DATA_FILE) message += '\n' + problem.path;
    platform_show_error("kentouki", message.c_str());
  }
  return data_read;
}
