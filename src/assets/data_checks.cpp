// The data files held to their format and to sense: every line's value of the right form, and waves
// that can be fought and fit the screen.
#include "assets/data_checks.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/data_files.h"
#include "platform/platform.h"

namespace {

// The file (and line or member) first; noted once, however many checks find it (the loader and the
// format check both find a short file).
void problem(const char* path, const std::string& where, const std::string& what) {
  note_load_problem(PROBLEM_DATA_VALUE, path, where + ": " + what);
}
// For problems of the file as a whole: the path itself takes the place of the line or member.
void problem(const char* path, const std::string& what) { problem(path, path, what); }

// What a line of a data file is meant to hold.
enum LineKind { INTEGER, REAL, ATTACK_KIND_WORD, SOUND_WORD, ROW_WORD, PATH };

// True when the whole value is one number of the readers' grammar, with nothing after it.
bool whole_number(const std::string& value, bool real) {
  // number_end gives back the start when there is no number, so an empty value fails the first
  // test. Leading blanks pass but trailing ones do not: " 12" fits and "12 " does not. As an
  // integer "1.5" fails, because the number ends at the point.
  const char* end = number_end(value.c_str(), real);
  return end != value.c_str() && end == value.c_str() + value.size();
}

// The match is exact, including case. The readers turn an unknown keyword into a default without a
// word, so this is where a misspelt one gets noticed.
bool one_of(const std::string& value, const char* const* words, int count) {
  for (int i = 0; i < count; i++)
    if (value == words[i]) return true;
  return false;
}

// "A, B or C".
std::string listed(const char* const* words, int count) {
  std::string out;
  // The separator goes before each word but the first, and the last one gets " or " instead of a
  // comma, so two words read "AVANT or BACK".
  for (int i = 0; i < count; i++) out += std::string(i == 0 ? "" : i == count - 1 ? " or " : ", ") + words[i];
  return out;
}

bool value_fits(LineKind kind, const std::string& value) {
  switch (kind) {
    case INTEGER: return whole_number(value, false);
    case REAL: return whole_number(value, true);
    case ATTACK_KIND_WORD: return one_of(value, ATTACK_KIND_WORDS, 2);
    // An empty value is allowed here because attack_sound_of then selects the default enemy sound.
    case SOUND_WORD: return value.empty() || one_of(value, SOUND_WORDS, 5);
    case ROW_WORD: return one_of(value, ROW_WORDS, 2);
    // Only emptiness is tested; a path that leads to no usable picture is noted by load_picture.
    case PATH: return !value.empty();
  }
  return false;
}

// Each phrase has to complete the sentence "... is not ..." that check_format builds.
std::string kind_name(LineKind kind) {
  switch (kind) {
    case INTEGER: return "a whole number";
    case REAL: return "a number";
    case ATTACK_KIND_WORD: return listed(ATTACK_KIND_WORDS, 2);
    case SOUND_WORD: return "nothing, " + listed(SOUND_WORDS, 5);
    case ROW_WORD: return listed(ROW_WORDS, 2);
    case PATH: return "a picture path";
  }
  return "";
}

// Checks the lines of one file against their kinds: label width, line length, value form, line count.
void check_format(const char* path, int label_width, const std::vector<LineKind>& kinds) {
  // Splits the raw bytes itself instead of calling read_data_line, which cuts long lines and would
  // hide their true length.
  std::string bytes, why;
  if (!read_regular_file(path, DATA_FILE_LIMIT, bytes, why)) return;  // already reported by the loader
  bytes = without_utf8_bom(bytes);
  std::vector<std::string> lines;
  std::string line;
  // Tells whether a last line without a line feed is pending: "A\nB" and "A\nB\n" both count as
  // two lines.
  bool open_line = false;
  for (char c : bytes) {
    open_line = true;
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
      open_line = false;
    } else {
      line += (char)c;
    }
  }
  if (open_line) lines.push_back(line);

  // This wording must stay identical to that of ValueLines::note_if_short, since note_load_problem
  // drops only equal texts; otherwise a short file would be listed twice.
  if (lines.size() < kinds.size())
    problem(path, "ends after " + std::to_string(lines.size()) + " lines where the format has " +
                      std::to_string(kinds.size()));
  for (size_t i = 0; i < kinds.size() && i < lines.size(); i++) {
    std::string where = std::string(path) + " line " + std::to_string(i + 1);
    const std::string& text = lines[i];
    // The reader takes 254 bytes with the line feed. A longer line would leave its rest to be read
    // as the next line and shift every value after it, so its own value is not judged. The 253 in
    // the message has to follow DATA_LINE_BYTES.
    if (text.size() > (size_t)DATA_LINE_BYTES - 1) {
      problem(path, where, "longer than 253 characters");
      continue;
    }
    // Only the width of the label counts, not its text. A line no longer than the label has an
    // empty value, just as in read_data_line.
    std::string value = (int)text.size() > label_width ? text.substr(label_width) : std::string();
    if (!value_fits(kinds[i], value))
      problem(path, where, std::string(1, '"').append(printable_excerpt(value)) + "\" after the " +
                         std::to_string(label_width) + "-character label is not " + kind_name(kinds[i]));
  }
  if (lines.size() > kinds.size())
    problem(path, std::string(path) + " line " + std::to_string(kinds.size() + 1),
            "the format ends at line " + std::to_string(kinds.size()) + " (the file has " +
                std::to_string(lines.size()) + " lines)");
}

// The box of a ring of letters around (x, y): letters 14x20 centred 48 pixels out.
struct Box {
  double x1, y1, x2, y2;
};
// Half a letter is added to the 48 pixels: 48 + 7 = 55 across and 48 + 10 = 58 down. A member at
// (100, 100) gets the box from (45, 42) to (155, 158).
Box ring_box(double x, double y) { return Box{x - 55, y - 58, x + 55, y + 58}; }
// The comparisons are strict, so boxes that merely share an edge do not overlap.
bool overlaps(const Box& a, const Box& b) { return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2; }

// A ring sweeps a circle while it turns: letter centres at 48, letter corners up to 60.2 further out.
constexpr double RING_REACH = 48 + 12.21;

const Box FIGHTER_AND_HUD = {300, 192, 520, 289};  // sprite, HP bar and SP readout
const Box FRAME_RATE_TEXT = {0, 0, 72, 18};
// Must follow the layout made in load_letter_assets: P starts at x 416 and ends at 440, and the
// bottom row starts at y 348 and ends at 372.
const Box KEY_GUIDE = {200, 300, 440, 372};

// Unreadable files leave default records in the tables, and checking those would add misleading
// messages. Value problems do not count here, so a file with a clamped value is still checked.
bool unreadable(const char* path) {
  for (const LoadProblem& p : load_problems)
    if (p.kind == PROBLEM_DATA_FILE && p.path == path) return true;
  return false;
}

void check_group(int g, const char* path) {
  if (unreadable(path)) return;
  const GroupRecord& group = group_templates[g];
  // Returns at once, since an empty wave would otherwise also be reported for having no front row.
  if (group.count < 1) {
    problem(path, "a wave without enemies can never be fought");
    return;
  }
  int front = 0;
  for (int i = 0; i < group.count; i++) {
    std::string who = std::string(path) + " member " + std::to_string(i + 1);
    // The index needs no test because load_group_record has already clamped it to an existing
    // kind.
    const EnemyRecord& kind = enemy_templates[group.template_index[i]];
    if (group.row[i] == ROW_FRONT) front++;
    double x = group.x[i], y = group.y[i];
    Box ring = ring_box(x, y);
    if (ring.x1 < 0 || ring.y1 < 0 || ring.x2 > SCREEN_W || ring.y2 > SCREEN_H)
      problem(path, who, "its ring of letters reaches off the screen");
    if (x > SCREEN_W / 2) problem(path, who, "stands right of the screen's middle");
    // A width of 0 means the picture did not load, which is already noted, so there is no size to
    // test.
    if (kind.width > 0 && (x - kind.width / 2 < 0 || y - kind.height / 2 < 0 || y + kind.height / 2 > SCREEN_H))
      problem(path, who, "its picture reaches off the screen");
    if (overlaps(ring, FIGHTER_AND_HUD)) problem(path, who, "its ring covers the fighter or the HP bar");
    if (overlaps(ring, FRAME_RATE_TEXT)) problem(path, who, "its ring covers the frame rate readout");
    if (overlaps(ring, KEY_GUIDE)) problem(path, who, "its ring covers the keyboard guide");
    // Looking only at earlier members tests each pair once and reports it under the later one.
    for (int j = 0; j < i; j++) {
      double dx = group.x[j] - x, dy = group.y[j] - y;
      // 12.21 is half the diagonal of a 14x20 letter, so two centres must be at least 120.42
      // pixels apart: 120 is reported, 121 is not.
      if (std::sqrt(dx * dx + dy * dy) < 2 * RING_REACH)
        problem(path, who, "its ring overlaps the ring of member " + std::to_string(j + 1));
    }
  }
  if (front == 0) problem(path, "no member stands in the front row, so none can ever be struck");
}

void check_enemy(int e, const char* path) {
  if (unreadable(path)) return;
  const EnemyRecord& kind = enemy_templates[e];
  if (!(kind.hp > 0)) problem(path, "hit points are not above 0");
  if (kind.attack < 0) problem(path, "attack is below 0");
  if (kind.defence < 0) problem(path, "defence is below 0");
  // The loader has already raised negative intervals to 0, so a value of -5 is noted there as
  // clamped and here as too short.
  if (kind.attack_interval < 1) problem(path, "attack interval is below 1 frame");
  // Equality counts too: a defence of 50 against an attack of 50 is reported. player_attack must
  // be loaded before this runs.
  if (kind.defence >= player_attack) problem(path, "defence is not below the fighter's attack: normal strikes cannot hurt it");
  if (kind.image >= 0 && (kind.width <= 0 || kind.height <= 0)) problem(path, "its picture has no size");
}

void check_player() {
  if (!(player_max_hp > 0)) problem(PLAYER_DATA_PATH, "maximum HP is not above 0");
  if (player_max_sp < 1) problem(PLAYER_DATA_PATH, "maximum SP is below 1");
  if (!(player_attack > 0)) problem(PLAYER_DATA_PATH, "attack is not above 0");
  if (player_defence < 0) problem(PLAYER_DATA_PATH, "defence is below 0");
}

}  // namespace

// Needs the tables filled by load_data_files. Each file is first read again for the form of its
// lines, then its loaded record is tested for sense, so one file can be reported by both.
void check_data_files() {
  // The kinds stand in the order in which load_player_stats reads its lines; a change to one needs
  // the same change to the other.
  check_format(PLAYER_DATA_PATH, PLAYER_LABEL_WIDTH, {REAL, INTEGER, REAL, REAL});
  if (!unreadable(PLAYER_DATA_PATH)) check_player();
  char path[64];
  for (int e = 0; e < ENEMY_KINDS; e++) {
    std::snprintf(path, sizeof path, ENEMY_DATA_PATTERN, e);
    // The first line is held to its form although load_enemy_record discards its value.
    check_format(path, ENEMY_LABEL_WIDTH, {INTEGER, REAL, REAL, ATTACK_KIND_WORD, SOUND_WORD, REAL, INTEGER, PATH});
    check_enemy(e, path);
  }
  for (int g = 0; g < GROUP_COUNT; g++) {
    std::snprintf(path, sizeof path, GROUP_DATA_PATTERN, g);
    std::vector<LineKind> kinds = {INTEGER, INTEGER};
    // Two lines come first and each member adds four, so three members make 14 lines. The count is
    // the clamped one: a file that asks for 7 members is held to the 22 lines of 5.
    for (int i = 0; i < group_templates[g].count; i++) kinds.insert(kinds.end(), {INTEGER, REAL, REAL, ROW_WORD});
    check_format(path, GROUP_LABEL_WIDTH, kinds);
    check_group(g, path);
  }
}
