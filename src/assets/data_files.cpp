// Readers of the fighter, enemy and group files, and the tables they fill.
#include "assets/data_files.h"

#include <fast_float/fast_float.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "assets/assets.h"
#include "platform/platform.h"

double player_max_hp = 0;
int player_max_sp = 0;
double player_attack = 0;
double player_defence = 0;

EnemyRecord enemy_templates[ENEMY_KINDS];
GroupRecord group_templates[GROUP_COUNT];

std::vector<LoadProblem> load_problems;

void reset_data_state() {
  player_max_hp = player_attack = player_defence = 0;
  player_max_sp = 0;
  for (EnemyRecord& e : enemy_templates) e = EnemyRecord();
  for (GroupRecord& g : group_templates) g = GroupRecord();
  load_problems.clear();
}

void note_load_problem(LoadProblemKind kind, const std::string& path, const std::string& text) {
  for (const LoadProblem& seen : load_problems)
    if (seen.text == text) return;
  load_problems.push_back({kind, path, text});
  std::fprintf(stderr, "kentouki: %s\n", text.c_str());
}

int load_picture(const char* path, PictureLimit limit, const std::string& named_by) {
  int image = load_image_within(path, limit.w, limit.h);
  if (image < 0) {
    std::string shown = *path ? printable_excerpt(path) : "\"\"";
    if (!named_by.empty()) shown += " (named by " + named_by + ")";
    note_load_problem(PROBLEM_PICTURE, path, "cannot load picture " + shown + ": " + last_load_error());
  }
  return image;
}

static bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
static bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string read_data_line(FILE* file, int label_width) {
  std::string line;
  // The files were written for a text-mode reader: a CR LF pair counts as one line feed.
  while ((int)line.size() < DATA_LINE_BYTES) {
    int c = std::getc(file);
    if (c == EOF) break;
    if (c == '\r') {
      int next = std::getc(file);
      if (next == '\n')
        c = '\n';
      else if (next != EOF)
        std::ungetc(next, file);
    }
    line += (char)c;
    if (c == '\n') break;
  }
  line.resize(std::strlen(line.c_str()));  // a stray NUL ends the line, as for any C string
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (label_width < 0) label_width = 0;
  if ((int)line.size() <= label_width) return std::string();
  return line.substr(label_width);
}

const char* number_end(const char* text, bool real) {
  const char* p = text;
  while (is_blank(*p)) p++;
  if (*p == '+' || *p == '-') p++;
  int digits = 0;
  for (; is_digit(*p); p++) digits++;
  if (real && *p == '.') {
    p++;
    for (; is_digit(*p); p++) digits++;
  }
  if (digits == 0) return text;
  if (real && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (*q == '+' || *q == '-') q++;
    if (is_digit(*q)) {
      while (is_digit(*q)) q++;
      p = q;
    }
  }
  return p;
}

int parse_int(const char* text) {
  const char* end = number_end(text, false);
  if (end == text) return 0;
  const char* p = text;
  while (is_blank(*p)) p++;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long value = 0;
  for (; p < end; p++) {
    value = value * 10 + (*p - '0');
    if (value > (long long)INT_MAX + 1) value = (long long)INT_MAX + 1;  // saturate, never overflow
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  return (int)value;
}

double parse_real(const char* text) {
  const char* end = number_end(text, true);
  if (end == text) return 0;
  // Only the decimal form is taken: words like "inf" or "nan" and hex numbers read as 0 or stop early.
  const char* p = text;
  while (is_blank(*p)) p++;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  // strtod's correctly rounded value, without the long-double arithmetic strtod does (emulated, and slow,
  // in the page's WebAssembly). Out of range, fast_float gives infinity or zero, as strtod does.
  double value = 0;
  fast_float::from_chars(p, end, value);
  if (std::isinf(value)) value = DBL_MAX;
  return negative ? -value : value;
}

int attack_kind_of(const std::string& word) {
  if (word == ATTACK_KIND_WORDS[0]) return ATTACK_DIRECT;
  return ATTACK_INDIRECT;  // "INDIRECT_ATTACK" and anything unknown alike
}

int attack_sound_of(const std::string& word) {
  // In the order of SOUND_WORDS.
  const int sounds[5] = {snd_gun01, snd_bom004, snd_fire02, snd_freeze08, snd_bom002};
  for (int i = 0; i < 5; i++)
    if (word == SOUND_WORDS[i]) return sounds[i];
  return snd_enemy_default;  // no word, or one not in the list
}

int row_of(const std::string& word) { return word == ROW_WORDS[1] ? ROW_BACK : ROW_FRONT; }

// Opens a data file; a missing or unreadable one (a folder, a FIFO, a huge file) is noted and gives nullptr.
static FILE* open_data_file(const char* path) {
  std::string why;
  FILE* file = open_regular_file(path, DATA_FILE_LIMIT, why);
  if (!file) note_load_problem(PROBLEM_DATA_FILE, path, std::string("cannot read data file ") + path + " (" + why + ")");
  else skip_utf8_bom(file);
  return file;
}

// Closes the file; false (and noted) when reading it failed.
static bool close_data_file(FILE* file, const char* path) {
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) note_load_problem(PROBLEM_DATA_FILE, path, std::string("cannot read data file ") + path + " (read error)");
  return !failed;
}

static std::string line_note(const char* path, int line) {
  return std::string(path) + " line " + std::to_string(line) + ": ";
}

// The value lines of one file, counting those the file lacks: a short file reads empty values, with a
// warning, so an empty player.txt does not pass unnoticed.
struct ValueLines {
  FILE* file;
  int label_width;
  int read = 0;
  int missing = 0;
  std::string next() {
    int c = std::getc(file);
    if (c == EOF) missing++;
    else std::ungetc(c, file);
    read++;
    return read_data_line(file, label_width);
  }
  void note_if_short(const char* path) const {
    if (missing > 0)
      note_load_problem(PROBLEM_DATA_VALUE, path, std::string(path) + ": ends after " + std::to_string(read - missing) +
                        " lines where the format has " + std::to_string(read));
  }
};

static std::string number_text(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", v);
  return text;
}

// Values past these bounds would only overflow the drawing and the timers; they are clamped, with a warning.
static double bounded(double v, double low, double high, const char* path, int line, const char* what) {
  if (v >= low && v <= high) return v;
  double clamped = v < low ? low : high;
  note_load_problem(PROBLEM_DATA_VALUE, path, line_note(path, line) + what + " " + number_text(v) + " is outside " + number_text(low) +
                    ".." + number_text(high) + ", read as " + number_text(clamped));
  return clamped;
}
static double bounded_stat(double v, const char* path, int line, const char* what) {
  return bounded(v, -DATA_STAT_LIMIT, DATA_STAT_LIMIT, path, line, what);
}

bool load_player_stats(const char* path) {
  FILE* file = open_data_file(path);
  if (!file) return false;
  ValueLines lines{file, PLAYER_LABEL_WIDTH};
  player_max_hp = bounded_stat(parse_real(lines.next().c_str()), path, 1, "maximum HP");
  player_max_sp = (int)bounded(parse_int(lines.next().c_str()), 0, DATA_STAT_LIMIT, path, 2, "maximum SP");
  player_attack = bounded_stat(parse_real(lines.next().c_str()), path, 3, "attack");
  player_defence = bounded_stat(parse_real(lines.next().c_str()), path, 4, "defence");
  lines.note_if_short(path);
  return close_data_file(file, path);
}

EnemyRecord load_enemy_record(const char* path, bool* opened) {
  EnemyRecord record;
  FILE* file = open_data_file(path);
  if (opened) *opened = file != nullptr;
  if (!file) return record;
  ValueLines lines{file, ENEMY_LABEL_WIDTH};
  parse_int(lines.next().c_str());  // line 1 is not used
  record.hp = bounded_stat(parse_real(lines.next().c_str()), path, 2, "hit points");
  record.attack = bounded_stat(parse_real(lines.next().c_str()), path, 3, "attack");
  record.attack_kind = attack_kind_of(lines.next());
  record.attack_sound = attack_sound_of(lines.next());
  record.defence = bounded_stat(parse_real(lines.next().c_str()), path, 6, "defence");
  record.attack_interval =
      (int)bounded(parse_int(lines.next().c_str()), 0, ATTACK_INTERVAL_LIMIT, path, 7, "attack interval");
  record.attack_countdown = record.attack_interval;
  std::string picture = lines.next();
  lines.note_if_short(path);
  bool read_ok = close_data_file(file, path);
  if (opened) *opened = read_ok;
  if (!read_ok) return record;
  record.image = load_picture(picture.c_str(), LIMIT_SCREEN, std::string(path) + " line 8");
  // Its lit twin, where the art tools painted one; none is no fault.
  const size_t folder = picture.find("/enemy/");
  if (record.image >= 0 && folder != std::string::npos) {
    std::string lit = picture;
    lit.replace(folder, 7, "/enemy_flash/");
    record.flash_image = load_image_within(lit.c_str(), SCREEN_W, SCREEN_H);
  }
  int w = 0, h = 0;  // a picture that did not load has no size
  image_size(record.image, &w, &h);
  record.width = w;
  record.height = h;
  return record;
}

GroupRecord load_group_record(const char* path, bool* opened) {
  GroupRecord group;
  FILE* file = open_data_file(path);
  if (opened) *opened = file != nullptr;
  if (!file) return group;
  ValueLines lines{file, GROUP_LABEL_WIDTH};
  parse_int(lines.next().c_str());  // line 1 is not used
  int count = parse_int(lines.next().c_str());
  // Out-of-range counts and kinds are clamped, never dropped, so member i always stays member i.
  if (count < 0 || count > MAX_MEMBERS) {
    int clamped = count < 0 ? 0 : MAX_MEMBERS;
    note_load_problem(PROBLEM_DATA_VALUE, path,
                      line_note(path, 2) + "count " + std::to_string(count) + " is outside 0..5, read as " +
                          std::to_string(clamped));
    count = clamped;
  }
  group.count = count;
  for (int i = 0; i < count; i++) {
    int kind = parse_int(lines.next().c_str());
    if (kind < 0 || kind >= ENEMY_KINDS) {
      int clamped = kind < 0 ? 0 : ENEMY_KINDS - 1;
      note_load_problem(PROBLEM_DATA_VALUE, path,
                        line_note(path, 3 + 4 * i) + "enemy kind " + std::to_string(kind) +
                            " is outside 0..30, read as " + std::to_string(clamped));
      kind = clamped;
    }
    group.template_index[i] = kind;
    // No further off than one screen: a position is cast to pixels and walked along when drawn.
    group.x[i] = bounded(parse_real(lines.next().c_str()), -SCREEN_W, 2 * SCREEN_W, path, 4 + 4 * i, "x");
    group.y[i] = bounded(parse_real(lines.next().c_str()), -SCREEN_H, 2 * SCREEN_H, path, 5 + 4 * i, "y");
    group.row[i] = row_of(lines.next());
  }
  lines.note_if_short(path);
  bool read_ok = close_data_file(file, path);
  if (opened) *opened = read_ok;
  return group;
}

bool load_data_files() {
  bool all_read = load_player_stats(PLAYER_DATA_PATH);
  char path[64];
  for (int i = 0; i < ENEMY_KINDS; i++) {
    std::snprintf(path, sizeof path, ENEMY_DATA_PATTERN, i);
    bool opened = false;
    enemy_templates[i] = load_enemy_record(path, &opened);
    all_read = all_read && opened;
  }
  for (int i = 0; i < GROUP_COUNT; i++) {
    std::snprintf(path, sizeof path, GROUP_DATA_PATTERN, i);
    bool opened = false;
    group_templates[i] = load_group_record(path, &opened);
    all_read = all_read && opened;
  }
  return all_read;
}
