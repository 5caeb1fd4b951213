// The words on the enemies: drawing them, following the player's spelling on the ring, the bonus strike.
#include "typing/enemy_words.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "assets/assets.h"
#include "combatants/wave.h"
#include "platform/platform.h"
#include "shared/difficulty_rules.h"
#include "shared/run_state.h"
#include "shared/settings.h"
#include "typing/rings.h"
#include "typing/own_words.h"
#include "typing/word_label_place.h"
#include "typing/word_list.h"

const double word_stage_hp_scale[3] = {0.47, 0.82, 0.53};

EnemyWord enemy_words[5];
int words_finished = 0;
int word_lock = -1;
static int last_serial = 0;

// The words the stage draws from: the game's list, or in the own-words stage the player's list played.
static const std::vector<WordRecord>& stage_records() {
  const OwnWordList* own = stage == STAGE_OWN_WORDS ? own_list_playing() : nullptr;
  return own ? own->words : word_list;
}

// The stage's words (a level's, or an own list's whole), the longest spellings last, built again when
// the list or the level changes.
struct SortedWords {
  std::vector<int> words;  // indices into stage_records()
  const std::vector<WordRecord>* from = nullptr;
  size_t size = 0;
  int level = -1;
  int lists_read = -1;  // own_lists_read when they were built
};
static SortedWords sorted;

static const std::vector<int>& stage_words(int level) {
  const std::vector<WordRecord>& list = stage_records();
  const int want = stage == STAGE_OWN_WORDS ? 0 : level;  // 0: every word of the list
  if (sorted.from != &list || sorted.size != list.size() || sorted.level != want || sorted.lists_read != own_lists_read) {
    std::vector<std::pair<size_t, int>> by_length;
    for (int i = 0; i < (int)list.size(); i++) {
      const WordRecord& w = list[i];
      if (want != 0 && w.level != want) continue;
      RomajiWord r;
      if (romaji_begin(r, w.kana)) by_length.push_back({r.shown.size(), i});
    }
    std::stable_sort(by_length.begin(), by_length.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    sorted.words.clear();
    for (const auto& p : by_length) sorted.words.push_back(p.second);
    sorted.from = &list;
    sorted.size = list.size();
    sorted.level = want;
    sorted.lists_read = own_lists_read;
  }
  return sorted.words;
}

int word_level() {
  if (!is_word_stage(stage)) return 0;
  const int level = word_stage_level(stage);
  return stage_words(level).empty() ? 0 : level;
}

bool word_stage_on() { return word_level() > 0; }

int draw_stage_word() {
  const std::vector<int>& words = stage_words(word_level());
  const int n = (int)words.size();
  // The level's share of the words by length, never empty.
  const DifficultyRules& level = run_rules();
  const int to = std::clamp((int)std::ceil(n * level.words_to), 1, n);
  const int at = std::clamp((int)(n * level.words_from), 0, to - 1);
  // The fifth wave, the boss's, draws from the longest third of it.
  const int from = waves_won >= 4 ? to - std::max(1, (to - at) / 3) : at;
  return words[from + random_upto(to - from - 1)];
}

static void begin_word(EnemyWord& w, int index) {
  w.text = stage_records()[index].kana;
  w.kanji = stage_records()[index].kanji;
  romaji_begin(w.typing, w.text);
  w.typed.clear();
  w.kana_done = 0;
  w.serial = ++last_serial;
}

static void next_word(EnemyWord& w) {
  if (w.upcoming.empty()) w.upcoming.push_back(draw_stage_word());
  begin_word(w, w.upcoming.front());
  w.upcoming.erase(w.upcoming.begin());
}

void fill_word_ring(int slot) {
  EnemyWord& w = enemy_words[slot];
  std::string letters = w.typing.shown;
  for (size_t k = 0; letters.size() < 8; k++) {
    if (k == w.upcoming.size()) w.upcoming.push_back(draw_stage_word());
    RomajiWord r;
    romaji_begin(r, stage_records()[w.upcoming[k]].kana);
    letters += r.shown;
  }
  for (int k = 0; k < 8; k++) {
    const char c = letters[k];
    ring_letters[slot][ring_target_position[(ring_step[slot] + k) % 8]].letter = c >= 'a' && c <= 'z' ? c - 'a' : 0;
  }
}

void setup_enemy_words() {
  for (int i = 0; i < 5; i++) {
    EnemyWord& w = enemy_words[i];
    w = EnemyWord{};
    if (ring_state[i] == RING_NONE) continue;
    next_word(w);
    fill_word_ring(i);
  }
}

bool enemy_word_accepts(int slot, int letter) {
  if (letter < 0 || letter >= 26) return false;
  return enemy_word_takes(slot, (char)('a' + letter));
}

bool enemy_word_takes(int slot, char c) {
  return c != 0 && romaji_next_letters(enemy_words[slot].typing).find(c) != std::string::npos;
}

std::string enemy_word_spelling(int slot) { return enemy_words[slot].typed + enemy_words[slot].typing.shown; }

void restart_enemy_word(int slot) {
  EnemyWord& w = enemy_words[slot];
  romaji_begin(w.typing, w.text);
  w.typed.clear();
  w.kana_done = 0;
  w.serial = ++last_serial;
  fill_word_ring(slot);
}

bool ring_takes_letter(int slot, int letter) {
  if (ring_target_letter(slot) == letter) return true;
  return word_stage_on() && enemy_word_accepts(slot, letter);
}

bool type_enemy_word(int slot, int letter) { return type_enemy_word_char(slot, (char)('a' + letter)); }

bool type_enemy_word_char(int slot, char c) {
  EnemyWord& w = enemy_words[slot];
  if (!romaji_type(w.typing, c)) return false;
  w.typed += c;
  w.serial = ++last_serial;
  // The kana typed in full: the least any spelling still being followed has finished.
  int done = -1;
  for (const RomajiPath& p : w.typing.paths)
    if (p.rest.empty() && (done < 0 || p.next < done)) done = p.next;
  if (done >= 0) w.kana_done = done;
  if (!romaji_done(w.typing)) return false;
  w.flash_text = w.kanji.empty() ? w.text : w.kanji;
  w.flash = WORD_FLASH_FRAMES;
  words_finished++;
  next_word(w);
  return true;
}

std::string enemy_word_kana_now(int slot) {
  if (!word_stage_on() || slot < 0 || slot >= 5) return "";
  const std::vector<std::string>& kana = enemy_words[slot].typing.kana;
  const int at = enemy_words[slot].kana_done;
  if (at >= (int)kana.size()) return "";
  std::string k = kana[at];
  static const char* const small[] = {"ゃ", "ゅ", "ょ", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ"};
  if (at + 1 < (int)kana.size())
    for (const char* s : small)
      if (kana[at + 1] == s) k += s;
  return k;
}

static std::string joined(const std::vector<std::string>& kana, int from, int to) {
  std::string s;
  for (int i = from; i < to; i++) s += kana[i];
  return s;
}

constexpr int WORD_LABEL_H = 20;  // font_main's line
constexpr int LABEL_GAP = 14;     // between two labels side by side, so that they do not read as one
constexpr int RING_RADIUS = 48;   // from an enemy's centre to its ring letters' centres
constexpr int LETTER_REACH = 13;  // from a ring letter's centre to its picture's corner
constexpr int RING_GAP = 4;       // kept between the letters of two neighbouring rings
constexpr int LABEL_AWAY_MAX = 110;  // a label farther from its enemy's centre no longer reads as its
constexpr int LABEL_GAP_Y = 4;       // between two labels one over the other

double word_ring_scale(int slot) {
  // Neighbours closer than two whole rings draw theirs smaller, so that each letter is told to its enemy.
  const EnemyRecord& e = enemy_slots[slot];
  double scale = 1;
  for (int j = 0; j < 5; j++) {
    const EnemyRecord& o = enemy_slots[j];
    if (j == slot || o.row != ROW_FRONT || ring_state[j] <= RING_NONE) continue;
    const double d = std::hypot(o.x - e.x, o.y - e.y);
    scale = std::min(scale, (d - 2 * LETTER_REACH - RING_GAP) / (2.0 * RING_RADIUS));
  }
  return std::clamp(scale, 0.4, 1.0);
}

int word_ring_reach(int slot) { return (int)std::ceil(RING_RADIUS * word_ring_scale(slot)) + LETTER_REACH; }

std::vector<LabelBox> word_label_obstacles() {
  std::vector<LabelBox> boxes;
  for (int i = 0; i < 5; i++) {
    const EnemyRecord& e = enemy_slots[i];
    if (e.state <= SLOT_EXPLODING) continue;
    const int x = (int)e.x, y = (int)e.y;
    if (e.row == ROW_FRONT && ring_state[i] > RING_NONE) {
      const int r = word_ring_reach(i);
      boxes.push_back({x - r, y - r, x + r, y + r});
    }
    // Every countdown bar at its full length, so that a label does not hop as a bar shrinks.
    if (normal_mode && e.attack_interval > 0)
      boxes.push_back({x, y, std::min(SCREEN_W + 2, x + e.attack_interval / 6 + 1), y + 6});
  }
  if (fps_shown) boxes.push_back({0, 0, text_width("FPS:000.0", 9, font_main), WORD_LABEL_H});
  return boxes;
}

std::vector<LabelBox> word_labels_drawn;

// One piece of a label's line: its text, colour and width.
struct LabelPiece {
  std::string text;
  int colour;
  int width;
};

static int pieces_width(const std::vector<LabelPiece>& line) {
  int w = 0;
  for (const LabelPiece& p : line) w += p.width;
  return w;
}

static LabelPiece piece(const std::string& text, int colour) {
  return {text, colour, text_width(text.c_str(), (int)text.size(), font_main)};
}

static void draw_line(int x, int y, const std::vector<LabelPiece>& line) {
  for (const LabelPiece& p : line) {
    draw_text(x, y, p.text.c_str(), p.colour, font_main, 0);
    x += p.width;
  }
}

void draw_enemy_words() {
  std::vector<LabelBox> avoid = word_label_obstacles();
  word_labels_drawn.clear();
  const int grey = make_colour(150, 150, 150), romaji_colour = make_colour(170, 215, 255);
  for (int i = 0; i < 5; i++) {
    const EnemyRecord& e = enemy_slots[i];
    EnemyWord& w = enemy_words[i];
    if (e.row != ROW_FRONT || e.state < SLOT_EXPLODING || w.text.empty()) continue;
    const int reach = word_ring_reach(i);
    if (w.flash > 0) {
      // The finished word rises and fades, over the enemy's fall if it fell to it.
      const int wf = text_width(w.flash_text.c_str(), (int)w.flash_text.size(), font_menu);
      const int rise = WORD_FLASH_FRAMES - w.flash;
      set_blend(DX_BLENDMODE_ALPHA, 255 * w.flash / WORD_FLASH_FRAMES);
      draw_text((int)e.x - wf / 2, (int)e.y - reach - 2 * WORD_LABEL_H - 24 - rise, w.flash_text.c_str(),
                make_colour(255, 230, 120), font_menu, 0);
      set_blend(DX_BLENDMODE_NOBLEND, 0);
      w.flash--;
    }
    if (e.state == SLOT_EXPLODING || e.hp <= 0) continue;  // a beaten enemy's follower is never typed
    // The kana typed in grey, the rest in white, the kanji form after it in green; under them the
    // romaji of the spelling followed, its typed part in grey.
    const std::vector<std::string>& kana = w.typing.kana;
    const std::vector<LabelPiece> kana_line = {piece(joined(kana, 0, w.kana_done), grey),
                                               piece(joined(kana, w.kana_done, (int)kana.size()), colour_white)};
    std::vector<LabelPiece> full_line = kana_line;
    if (!w.kanji.empty()) full_line.push_back(piece(" " + w.kanji, colour_green));
    const std::vector<LabelPiece> romaji_line = {piece(w.typed, grey), piece(w.typing.shown, romaji_colour)};
    // Where it is crowded the label sheds its kanji, then its kana: what is to be typed stays.
    const std::vector<LabelPiece>* tops[3] = {&full_line, &kana_line, nullptr};
    const LabelNear near = {(int)e.x, (int)e.y, LABEL_AWAY_MAX};
    LabelBox at;
    const std::vector<LabelPiece>* top = nullptr;
    int top_w = 0;
    bool clear = false;
    for (int pass = 0; pass < 2 && !clear; pass++)  // by the enemy, else anywhere clear
      for (const std::vector<LabelPiece>* t : tops) {
        top = t;
        top_w = t ? pieces_width(*t) : 0;
        const int width = std::max(top_w, pieces_width(romaji_line));
        const int height = (t ? 2 : 1) * WORD_LABEL_H;
        at = place_word_label(width, height, (int)e.x, (int)e.y - reach - height - 2, avoid, &clear,
                              pass == 0 ? &near : nullptr);
        if (clear) break;
      }
    avoid.push_back({at.x1 - LABEL_GAP, at.y1 - LABEL_GAP_Y, at.x2 + LABEL_GAP, at.y2 + LABEL_GAP_Y});
    word_labels_drawn.push_back(at);
    const int romaji_w = pieces_width(romaji_line);
    // A dark plate under the label, so that its letters read on a bright sky and on the serpents alike.
    set_blend(DX_BLENDMODE_ALPHA, 200);
    draw_rect(at.x1 - 6, at.y1 - 3, at.x2 + 6, at.y2 + 4, colour_near_black, 1);
    set_blend(DX_BLENDMODE_NOBLEND, 0);
    if (top) draw_line(at.x1 + (at.x2 - at.x1 - top_w) / 2, at.y1, *top);
    draw_line(at.x1 + (at.x2 - at.x1 - romaji_w) / 2, at.y2 - WORD_LABEL_H, romaji_line);
  }
}

void reset_enemy_words_state() {
  for (EnemyWord& w : enemy_words) w = EnemyWord{};
  words_finished = 0;
  word_lock = -1;
  word_labels_drawn.clear();
  last_serial = 0;
  sorted = SortedWords{};
}
