// The keyboard: scripted keys plus the device's, what each key types, and random numbers.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/key_codes.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

int random_upto(int n) {
  if (n <= 0) return 0;
  // Rejection keeps every value equally likely and the sequence the same on every machine.
  const uint32_t range = static_cast<uint32_t>(n) + 1;
  const uint32_t limit = 0xFFFFFFFFu - (0xFFFFFFFFu % range);
  uint32_t r;
  do {
    r = static_cast<uint32_t>(plat.rng());
  } while (r >= limit);
  return static_cast<int>(r % range);
}

void platform_key_event(int frame, int code, bool down) {
  if (code < 0 || code > 255) return;
  if (plat.key_events.size() > plat.next_key_event && frame < plat.key_events.back().frame)
    plat.key_events_sorted = false;
  plat.key_events.push_back({frame, code, down});
}

void platform_clear_key_events() {
  plat.presses.clear();
  plat.presses_coming.clear();
  plat.key_events.clear();
  plat.next_key_event = 0;
  plat.key_events_sorted = true;
  std::memset(plat.script_keys, 0, sizeof plat.script_keys);
}

// Applies the events due by this frame. A cursor over events in frame order keeps each frame's cost
// to the events it applies, however long the script.
static void apply_key_events() {
  auto& events = plat.key_events;
  if (!plat.key_events_sorted) {
    // Stable: events of one frame keep the order they were given in.
    std::stable_sort(events.begin() + plat.next_key_event, events.end(),
                     [](const KeyEvent& a, const KeyEvent& b) { return a.frame < b.frame; });
    plat.key_events_sorted = true;
  }
  while (plat.next_key_event < events.size() && events[plat.next_key_event].frame <= plat.frame) {
    const auto& e = events[plat.next_key_event++];
    if (e.down && !plat.script_keys[e.code])
      plat.presses.push_back({e.code, now_ms(), plat.script_keys[KEY_LEFT_SHIFT] || plat.script_keys[KEY_RIGHT_SHIFT]});
    plat.script_keys[e.code] = e.down ? 1 : 0;
  }
  if (plat.next_key_event == events.size()) {
    events.clear();
    plat.next_key_event = 0;
  } else if (plat.next_key_event > 4096 && plat.next_key_event * 2 > events.size()) {
    events.erase(events.begin(), events.begin() + plat.next_key_event);
    plat.next_key_event = 0;
  }
}

int platform_frame() { return plat.frame; }

void plat_key_went_down(int code, int ms, bool shift) {
  if (code <= 0 || code > 255) return;
  // A cat on the keyboard: a frame keeps a bounded number of presses.
  if (plat.presses_coming.size() < 256) plat.presses_coming.push_back({code, ms, shift});
}

const std::vector<KeyPress>& key_presses() { return plat.presses; }

void key_snapshot(char keys[256]) {
  plat.presses.clear();
  apply_key_events();
  // The device's presses in their order; scripted ones of the same frame come first.
  plat.presses.insert(plat.presses.end(), plat.presses_coming.begin(), plat.presses_coming.end());
  plat.presses_coming.clear();
  std::memcpy(keys, plat.script_keys, 256);
  if (plat.started) plat_device().add_held_keys(keys);
  plat.frame++;
}

// Keys of each letter row that may type a letter, from its first letter key.
static const int layout_row_keys[3] = {12, 11, 10};

static const char* const qwerty_rows[3] = {"QWERTYUIOP[]", "ASDFGHJKL;'", "ZXCVBNM,./"};

static int row_character(const char* const rows[3], int code) {
  for (int r = 0; r < 3; r++) {
    const int column = code - LETTER_ROW_FIRST_KEY[r];
    if (column >= 0 && column < layout_row_keys[r] && column < (int)std::strlen(rows[r]))
      return rows[r][column];
  }
  return 0;
}

static char label_of(char c) {
  if (c >= 'a' && c <= 'z') return (char)(c - 'a' + 'A');
  return c > ' ' && c < 127 ? c : 0;
}

void platform_inject_layout(const char* top, const char* middle, const char* bottom) {
  std::memset(plat.injected_characters, 0, sizeof plat.injected_characters);
  const char* const rows[3] = {top, middle, bottom};
  for (int r = 0; r < 3; r++)
    for (int i = 0; rows[r][i] && i < layout_row_keys[r]; i++)
      plat.injected_characters[LETTER_ROW_FIRST_KEY[r] + i] = label_of(rows[r][i]);
  plat.layout_injected = true;
}

int key_character(int key_code) {
  if (key_code < 0 || key_code > 255) return 0;
  if (plat.layout_injected) return plat.injected_characters[key_code];
  const PlatformDevice& device = plat_device();
  const int c = plat.started && device.key_character ? device.key_character(key_code) : -1;
  return c != -1 ? label_of((char)c) : row_character(qwerty_rows, key_code);
}

int key_letter(int key_code) {
  const int c = key_character(key_code);
  return c >= 'A' && c <= 'Z' ? c - 'A' : -1;
}

// A device that reads the layout's letters (SDL) has nothing to do; one that may not (the page) reads it.
void follow_layout_letters(bool follow) { plat.follow_letters = follow; }
