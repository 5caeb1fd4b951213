// The fighter's stats, the enemy kinds and the enemy groups, and the readers of their text files.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"

constexpr int ENEMY_KINDS = 31;
constexpr int GROUP_COUNT = 40;
constexpr int MAX_MEMBERS = 5;

constexpr int ATTACK_DIRECT = 1;
constexpr int ATTACK_INDIRECT = 2;
constexpr int ROW_FRONT = 0;
constexpr int ROW_BACK = 1;

// States of a live enemy slot.
constexpr int SLOT_GONE = -1;
constexpr int SLOT_EXPLODING = 0;
constexpr int SLOT_ALIVE = 1;   // not struck yet
constexpr int SLOT_STRUCK = 2;

// One enemy: a template from its file, or a live battle slot (the fields after attack_interval).
struct EnemyRecord {
  double hp = 0;
  double attack = 0;
  int attack_kind = ATTACK_INDIRECT;
  int attack_sound = -1;
  double defence = 0;
  int attack_countdown = 0;
  int attack_interval = 0;
  double x = 0;
  double y = 0;
  double slide_x = 0;
  int image = -1;
  int flash_image = -1;  // the same shape lit pale, shown a moment as a strike lands; -1 if none
  int width = 0;
  int height = 0;
  int state = SLOT_GONE;
  int row = ROW_FRONT;
  double attack_phase = 0;
};

// One wave.
struct GroupRecord {
  int count = 0;
  int template_index[MAX_MEMBERS] = {0, 0, 0, 0, 0};
  double x[MAX_MEMBERS] = {0, 0, 0, 0, 0};
  double y[MAX_MEMBERS] = {0, 0, 0, 0, 0};
  int row[MAX_MEMBERS] = {0, 0, 0, 0, 0};
};

// The fighter's stats as player.txt gives them; its current HP and SP are combatants/fighter.h's.
extern double player_max_hp;    // from player.txt line 1
extern int player_max_sp;       // from player.txt line 2
extern double player_attack;    // from player.txt line 3
extern double player_defence;   // from player.txt line 4

extern EnemyRecord enemy_templates[ENEMY_KINDS];  // enemy00.txt .. enemy30.txt
extern GroupRecord group_templates[GROUP_COUNT];  // group00.txt .. group39.txt

// Where the game finds its data, relative to the run folder.
constexpr const char* PLAYER_DATA_PATH = "./data/player_data/player.txt";
constexpr const char* ENEMY_DATA_PATTERN = "./data/enemy_data/enemy%02d.txt";
constexpr const char* GROUP_DATA_PATTERN = "./data/enemy_group_data/group%02d.txt";
constexpr int PLAYER_LABEL_WIDTH = 9;
constexpr int ENEMY_LABEL_WIDTH = 14;
constexpr int GROUP_LABEL_WIDTH = 11;
constexpr int DATA_LINE_BYTES = 254;  // a line read takes at most this many bytes, its line feed included
constexpr long DATA_FILE_LIMIT = 1L << 20;  // a data file larger than this is refused (ours are < 1 KB)
// Bounds of what the files may set; past them a value is clamped with a warning.
constexpr double DATA_STAT_LIMIT = 1e6;       // |hit points|, |attack|, |defence|, maximum HP and SP
constexpr int ATTACK_INTERVAL_LIMIT = 216000;  // frames: one hour

// The keywords the data files use; the readers and --check-data both go by these lists.
constexpr const char* ATTACK_KIND_WORDS[2] = {"DIRECT_ATTACK", "INDIRECT_ATTACK"};
constexpr const char* ROW_WORDS[2] = {"AVANT", "BACK"};
constexpr const char* SOUND_WORDS[5] = {"PHYSICAL_M", "NOTHING", "FIRE", "ICE", "LIGHTNING"};  // or none

// The text after the label of the next line of `file` (empty at the end of the file or on a short line).
std::string read_data_line(FILE* file, int label_width);
// The one number grammar of the data files: leading blanks, then a sign, digits and, for a real, a
// fraction and an exponent. Returns the end of the number, or `text` itself when it holds none.
const char* number_end(const char* text, bool real);
// The number at the start of the text (up to number_end); no number gives 0.
int parse_int(const char* text);
double parse_real(const char* text);
int attack_kind_of(const std::string& word);   // DIRECT_ATTACK 1, anything else 2
int attack_sound_of(const std::string& word);  // the sound handle the keyword selects
int row_of(const std::string& word);           // BACK 1, anything else 0 (front)

// Each returns/fills what its file holds; *opened (if given) tells whether the file could be read.
bool load_player_stats(const char* path = PLAYER_DATA_PATH);
EnemyRecord load_enemy_record(const char* path, bool* opened = nullptr);
GroupRecord load_group_record(const char* path, bool* opened = nullptr);
// All data files in the game's order. False when any of them could not be read.
bool load_data_files();

// What went wrong while loading; callers pick problems out by kind, never by their wording.
enum LoadProblemKind {
  PROBLEM_DATA_FILE,   // a data file could not be read
  PROBLEM_DATA_VALUE,  // a value out of range was clamped, or a file ended early
  PROBLEM_PICTURE,     // a picture could not be loaded
  PROBLEM_SOUND,       // a sound could not be loaded
};
struct LoadProblem {
  LoadProblemKind kind;
  std::string path;  // the file concerned
  std::string text;  // the whole message, as printed
};
// Every problem met while loading, in order; each also went to stderr.
extern std::vector<LoadProblem> load_problems;
// Adds a problem and prints its text on stderr, once per distinct text.
void note_load_problem(LoadProblemKind kind, const std::string& path, const std::string& text);
// The largest picture each place can use: one drawn at its own size (a background, a logo, an enemy, the
// stretched timer bar) twice the screen a side; a small part four times the size it is drawn at, as a
// sheet may be four times its cells. Anything larger only costs memory.
struct PictureLimit {
  int w, h;
};
constexpr PictureLimit LIMIT_SCREEN = {2 * SCREEN_W, 2 * SCREEN_H};
constexpr PictureLimit LIMIT_KEY_CAP = {4 * 24, 4 * 24};
constexpr PictureLimit LIMIT_LETTER = {4 * 14, 4 * 20};
constexpr PictureLimit LIMIT_MARK = {4 * 8, 4 * 8};
// Loads a picture of at most `limit`; one that cannot be loaded is noted once (naming the data line that
// named it, if any) and gives the invalid handle.
int load_picture(const char* path, PictureLimit limit, const std::string& named_by = "");
void reset_data_state();
