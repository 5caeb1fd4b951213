// Settings kept in the profile, as text a player can read: mode normal/practice, ring on/off, ...
#include "progress/settings_store.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/platform.h"
#include "shared/difficulty.h"
#include "shared/keyboard_layout.h"
#include "shared/play_options.h"
#include "shared/run_state.h"
#include "shared/settings.h"

// Writes whose transaction failed (another program's lock, a full disk): kept, read back from here, and
// tried again with the waves owed.
static std::map<std::string, std::string> settings_owed;
static bool settings_failing = false;  // said once until a write goes through

// Their names in the profile.
static const char* const setting_names[SETTING_COUNT] = {"mode",   "ring",   "strict", "layout",  "sound",
                                                          "volume", "screen", "fps",    "language", "ghost", "difficulty",
                                                          "daily_goal"};

// Indexed by screen_setting in value_of and searched in take, so the order must follow that
// setting's numbers.
static const char* const screen_values[3] = {"ask", "fullscreen", "window"};

// The setting's value as stored.
static std::string value_of(Setting s) {
  switch (s) {
    case SET_MODE: return normal_mode ? "normal" : "practice";
    case SET_RING: return ring_mode ? "on" : "off";
    case SET_STRICT: return strict_rule ? "on" : "off";
    case SET_LAYOUT: return layout_setting == LAYOUT_QWERTY ? "qwerty" : "auto";
    case SET_SOUND: return sound_on ? "on" : "off";
    case SET_VOLUME: return std::to_string(sound_volume);
    case SET_SCREEN: return screen_values[screen_setting];
    case SET_FPS: return fps_shown ? "on" : "off";
    case SET_LANGUAGE: return language_setting.empty() ? "auto" : language_setting;
    case SET_GHOST: return ghost_shown ? "on" : "off";
    case SET_DIFFICULTY: return difficulty_code(difficulty_setting);
    case SET_DAILY_GOAL: return daily_goal_minutes > 0 ? std::to_string(daily_goal_minutes) : "off";
    default: return "";
  }
}

// Takes a stored value when it is one the setting can have; anything else changes nothing.
static void take(Setting s, const std::string& v) {
  // A text that is neither of the two words calls nothing, so the setting keeps its value.
  auto pick = [&](const char* a, const char* b, auto set) {
    if (v == a) set(true);
    else if (v == b) set(false);
  };
  switch (s) {
    case SET_MODE: pick("normal", "practice", [](bool on) { normal_mode = on; }); break;
    case SET_RING: pick("on", "off", [](bool on) { ring_mode = on; }); break;
    case SET_STRICT: pick("on", "off", [](bool on) { strict_rule = on; }); break;
    case SET_LAYOUT: pick("qwerty", "auto", [](bool q) { layout_setting = q ? LAYOUT_QWERTY : LAYOUT_AUTO; }); break;
    case SET_SOUND: pick("on", "off", [](bool on) { sound_on = on; }); break;
    case SET_FPS: pick("on", "off", [](bool on) { fps_shown = on; }); break;
    case SET_GHOST: pick("on", "off", [](bool on) { ghost_shown = on; }); break;
    case SET_VOLUME:
      // Digits only and at most three of them, so atoi cannot overflow and no sign gets through:
      // 100 is taken, while 101, -5 and an empty text leave the volume alone.
      if (!v.empty() && v.size() <= 3 && v.find_first_not_of("0123456789") == std::string::npos) {
        const int n = std::atoi(v.c_str());
        if (n <= 100) sound_volume = n;
      }
      break;
    case SET_DIFFICULTY:
      if (const int level = parse_difficulty(v.c_str()); level >= 0) difficulty_setting = level;
      break;
    case SET_DAILY_GOAL:
      // Only a goal among the choices is taken, compared in the form value_of writes.
      for (int minutes : DAILY_GOAL_CHOICES)
        if (v == (minutes ? std::to_string(minutes) : "off")) daily_goal_minutes = minutes;
      break;
    case SET_SCREEN:
      for (int i = 0; i < 3; i++)
        if (v == screen_values[i]) screen_setting = i;
      break;
    case SET_LANGUAGE:
      if (v == "auto") language_setting.clear();
      for (const std::string& code : game_languages())
        if (v == code) language_setting = code;
      break;
    default: break;
  }
}

// Each setting's value before the profile's were taken: what one the profile lacks stands at.
static std::string start_values[SETTING_COUNT];
static bool start_values_kept = false;

// The start values are captured once, before the first take; captured on a later load, they would
// hold the previous profile's values and reload_settings could not undo them.
void load_settings() {
  if (!start_values_kept)
    for (int s = 0; s < SETTING_COUNT; s++) start_values[s] = value_of((Setting)s);
  start_values_kept = true;
  for (int s = 0; s < SETTING_COUNT; s++) {
    if (setting_from_command_line[s]) continue;
    // The empty fallback makes a missing row and an empty value the same: neither reaches take.
    const std::string v = store_setting(setting_names[s], "");
    if (!v.empty()) take((Setting)s, v);
  }
}

// Start values go back first, then the profile's rows over them. With a start volume of 80 and 30
// from the old profile, a new profile without a volume row gives 80. Before the first load there
// is nothing to go back to, and this is a plain load.
void reload_settings() {
  for (int s = 0; s < SETTING_COUNT && start_values_kept; s++)
    if (!setting_from_command_line[s]) take((Setting)s, start_values[s]);
  load_settings();
}

void remember_setting(Setting which) {
  if (which < 0 || which >= SETTING_COUNT) return;
  // Cleared so that later loads and remember_all_settings no longer pass this setting over.
  setting_from_command_line[which] = false;
  store_put_setting(setting_names[which], value_of(which));
}

void remember_all_settings() {
  for (int s = 0; s < SETTING_COUNT; s++)
    if (!setting_from_command_line[s]) store_put_setting(setting_names[s], value_of((Setting)s));
}

std::string store_setting(const char* name, const std::string& fallback) {
  if (db_from_copy()) {
    const std::string* kept = db_copy_row(name);
    return kept ? *kept : fallback;
  }
  if (!db_active()) return fallback;
  // Looked up before the table, which still holds the old value while a write is owed.
  if (const auto owed = settings_owed.find(name); owed != settings_owed.end()) return owed->second;
  DbStatement q("SELECT value FROM settings WHERE name = ?1");
  q.bind(1, std::string(name));
  const DbStep rc = q.step();
  if (rc == DB_ROW) {
    const char* v = q.column_text(0);
    return v ? std::string(v) : fallback;
  }
  // DB_DONE only means there is no such row; any other result is a failed read, which gives up the
  // database.
  if (rc != DB_DONE) db_give_up("reading a setting");
  return fallback;
}


// One transaction for each setting, so a failure leaves the settings written before it in place.
// The upsert replaces the value when the name already has a row.
static bool write_setting(const std::string& name, const std::string& value) {
  if (!db_try_begin()) return false;
  DbStatement q("INSERT INTO settings(name, value) VALUES(?1, ?2) ON CONFLICT(name) DO UPDATE SET value = excluded.value");
  q.bind(1, name);
  q.bind(2, value);
  if (!q.run()) {
    db_try_rollback();
    return false;
  }
  return db_try_commit();
}

bool write_owed_settings(int wait_ms) {
  if (settings_owed.empty() || !db_ready()) return settings_owed.empty();
  db_wait_for_locks(wait_ms);
  bool written = false;
  // No step in the loop header, as erase returns the next entry. The first failure ends the pass,
  // and that entry and those after it stay owed in name order.
  for (auto at = settings_owed.begin(); at != settings_owed.end() && db_ready();) {
    if (!write_setting(at->first, at->second)) break;
    at = settings_owed.erase(at);
    written = true;
  }
  // Puts back the usual lock wait, which the caller's wait_ms replaced for this pass.
  db_wait_for_locks(DB_LOCK_WAIT_MS);
  // Done once for the whole pass, even when a later entry failed.
  if (written) {
    db_written();
    db_keep_copy();
  }
  // With nothing owed the flag is lowered, so a new failure is announced again.
  if (settings_owed.empty()) {
    settings_failing = false;
    return true;
  }
  if (db_fault() == DB_FAULT_DAMAGED) db_give_up("writing a setting");
  else if (!settings_failing) {
    settings_failing = true;
    std::fprintf(stderr, "kentouki: a setting could not be stored (%s); it is kept and written once that clears\n",
                 db_error().c_str());
    db_set_notice(tr_later("記録を書けませんでした。あとでもう一度試します"));
  }
  return false;
}

bool settings_are_owed() { return !settings_owed.empty(); }

void say_owed_settings() {
  if (!settings_owed.empty())
    std::fprintf(stderr, "kentouki: %zu setting%s could not be stored in the profile (%s)\n", settings_owed.size(),
                 settings_owed.size() == 1 ? "" : "s", db_error().c_str());
  settings_owed.clear();
  settings_failing = false;
}

// The value goes through the owed map even when the write succeeds at once, so a failure needs no
// extra step to keep it. A second change before the write replaces the first, and only the latest
// is stored. The attempt does not wait for a lock, and it also retries the other owed settings.
// With the database not ready the value is dropped, not owed.
void store_put_setting(const char* name, const std::string& value) {
  if (!db_ready()) return;
  settings_owed[name] = value;
  write_owed_settings(0);
}

void reset_settings_store_state() {
  // Makes the next load_settings capture the start values anew.
  start_values_kept = false;
  for (std::string& v : start_values) v.clear();
  settings_owed.clear();
  settings_failing = false;
}
