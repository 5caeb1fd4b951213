// Asset handles and data tables (stub until the loader lands).
#include "assets/assets.h"
#include "assets/data_files.h"
#include "platform/platform.h"

// Defines the asset handles and data tables with empty values, and a load_assets that fills just
// one sound, one colour and one font. The full loader defines the same names, so a program can
// link only one of the two.
int img_title_logo = -1, img_title_logo0 = -1, img_title_bg = -1, img_battle_bg = -1, img_timer = -1,
    img_gauge = -1, img_gauge2 = -1;
int fighter_frames[128];
int img_letter_target[26], img_letter[26], img_blank_letter = -1;
KeyGuideEntry key_guide[26];
int voices[4];
int snd_bgm = -1, snd_bom003 = -1, snd_lightning = -1, snd_powerup = -1, snd_bom004 = -1,
    snd_enemy_default = -1, snd_gun01 = -1, snd_fire02 = -1, snd_freeze08 = -1, snd_bom002 = -1;
int colour_white, colour_green, colour_blue, colour_red, colour_near_black;
int font_main = -1, font_menu = -1, font_small = -1;

double player_hp = 0, player_max_hp = 0;
int player_sp = 0, player_max_sp = 0;
double player_attack = 0, player_defence = 0;
// The records keep their defaults here: no hit points, no picture, and groups of 0 members.
EnemyRecord enemy_templates[ENEMY_KINDS];
GroupRecord group_templates[GROUP_COUNT];

// Reads no data file and returns true even if the sound or font fails to load.
bool load_assets() {
  snd_bom003 = load_sound("./material/se/vq4_bom003.wav", 3);
  colour_white = make_colour(255, 255, 255);
  font_main = create_font(-1, DX_FONTTYPE_EDGE);
  return true;
}
void reset_asset_handles() {}
#include "assets/check_data.h"
int check_data_report() { return 0; }
