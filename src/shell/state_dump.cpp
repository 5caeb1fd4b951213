// The end-of-run state dump: the summary's fields, the five slots, the guide and the sword.
#include "shell/state_dump.h"

#include <cmath>
#include <cstdio>

#include "assets/data_files.h"
#include "combatants/fighter.h"
#include "combatants/hit_reaction.h"
#include "combatants/wave.h"
#include "platform/platform.h"
#include "progress/daily.h"
#include "progress/ghost.h"
#include "progress/run_record.h"
#include "shared/run_state.h"
#include "shell/shell.h"
#include "typing/enemy_words.h"
#include "typing/key_guide_view.h"
#include "typing/rings.h"
#include "typing/typing_stats.h"

// Builds the run's state as one JSON object by joining strings, with small helpers for numbers,
// letters, enemy slots and typing tallies. The values come straight from the game's globals at the
// moment of the call, so the object describes the state as it is then. The writer builds the
// complete text first and then hands it to the file routine in one piece. Numbers that are not
// finite, infinities and NaN alike, come out as null, and others carry up to ten significant
// digits.
static std::string number(double v) {
  if (!std::isfinite(v)) return "null";  // JSON has no infinities
  char text[40];
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

// Letters are numbered from 0, so 0 gives "A" and 25 gives "Z", quotes included; any other number,
// such as a negative one, gives null.
static std::string letter_or_null(int letter) {
  if (letter < 0 || letter > 25) return "null";
  return std::string("\"") + static_cast<char>('A' + letter) + "\"";
}

// A text of ours (kana, romaji) as a JSON string; its only specials are quotes and backslashes.
static std::string quoted(const std::string& text) {
  std::string s = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') s += '\\';
    if ((unsigned char)c >= 0x20) s += c;
  }
  return s + "\"";
}

static std::string slot_json(int i) {
  const EnemyRecord& e = enemy_slots[i];
  int wobbles = 0;
  for (const HitWobble& w : hit_wobbles[i]) wobbles += w.active == 1;
  std::string ring;
  for (const RingLetter& r : ring_letters[i])
    ring += (r.letter >= 0 && r.letter <= 25) ? static_cast<char>('A' + r.letter) : '?';
  std::string s = "{";
  s += "\"state\":" + std::to_string(e.state);
  s += ",\"row\":" + std::to_string(e.row);
  s += ",\"x\":" + number(e.x);
  s += ",\"y\":" + number(e.y);
  s += ",\"slide_x\":" + number(e.slide_x);
  s += ",\"hp\":" + number(e.hp);
  s += ",\"attack_phase\":" + number(e.attack_phase);
  s += ",\"wobbles_active\":" + std::to_string(wobbles);
  s += ",\"ring\":\"" + ring + "\"";
  s += ",\"ring_step\":" + std::to_string(ring_step[i]);
  s += ",\"ring_state\":" + std::to_string(ring_state[i]);
  s += ",\"target\":" + (ring_state[i] > RING_NONE ? letter_or_null(ring_target_letter(i)) : "null");
  if (word_stage_on()) {
    // The word on the enemy, the romaji typed of it, and the spelling followed (typed, then as shown).
    const bool on = !enemy_words[i].text.empty();
    s += ",\"word\":" + (on ? quoted(enemy_words[i].text) : "null");
    s += ",\"typed\":" + (on ? quoted(enemy_words[i].typed) : "null");
    s += ",\"spelling\":" + (on ? quoted(enemy_word_spelling(i)) : "null");
  }
  return s + "}";
}

// A tally's figures; letters appear once pressed, asked or struck (misses by the letter asked),
// median_ms null when never struck.
static std::string tally_json(const TypingTally& t) {
  std::string s = "{\"presses\":" + std::to_string(t.presses);
  s += ",\"strikes\":" + std::to_string(t.enemies_struck);  // enemies struck, as in the summary line
  s += ",\"presses_struck\":" + std::to_string(t.presses - t.misses);
  s += ",\"misses\":" + std::to_string(t.misses);
  s += ",\"fight_seconds\":" + number(t.fight_frames / 60.0);
  s += ",\"keys_per_second\":" + number(tally_keys_per_second(t));
  s += ",\"speed\":" + number(tally_speed(t));
  s += ",\"accuracy\":" + number(tally_accuracy(t));
  s += ",\"letters\":{";
  bool first = true;
  for (int l = 0; l < 26; l++) {
    if (t.letter_presses[l] == 0 && t.letter_misses[l] == 0 && t.letter_times[l].empty()) continue;
    const double median = tally_median_frames(t, l);
    s += std::string(first ? "" : ",") + "\"" + static_cast<char>('A' + l) + "\":{";
    s += "\"presses\":" + std::to_string(t.letter_presses[l]);
    s += ",\"misses\":" + std::to_string(t.letter_misses[l]);
    s += ",\"strikes\":" + std::to_string(t.letter_times[l].size());
    s += ",\"median_ms\":" + (median < 0 ? std::string("null") : number(median * 1000 / 60)) + "}";
    first = false;
  }
  return s + "}}";
}

std::string state_json(long frames) {
  // The summary line's fields first, under its names and with its values.
  std::string s = "{";
  for (const SummaryField& f : summary_fields(frames))
    s += (s.size() > 1 ? ",\"" : "\"") + f.name + "\":" + (f.text ? "\"" + f.value + "\"" : f.value);
  s += ",\"slots\":[";
  for (int i = 0; i < MAX_MEMBERS; i++) {
    if (i > 0) s += ",";
    s += slot_json(i);
  }
  s += "]";
  if (word_stage_on()) s += ",\"word_lock\":" + (word_lock >= 0 ? std::to_string(word_lock) : std::string("null"));
  // The guide is drawn only in a fight in practice mode.
  const bool guide_drawn = scene == SCENE_BATTLE && battle_phase == PHASE_FIGHT;
  s += ",\"guide_letter\":" + (guide_drawn ? letter_or_null(guide_letter()) : std::string("null"));
  s += ",\"fighter_motion\":" + std::to_string(motion);
  s += ",\"special_active\":" + std::string(special_active ? "true" : "false");
  s += ",\"special_timer\":" + number(special_timer);
  s += ",\"sp_flash_state\":" + std::to_string(sp_flash_state);
  // The daily test's day, null outside it; the ghost of a best, null without one.
  s += ",\"daily_date\":" + (daily_on ? quoted(date_text(daily_test.day)) : std::string("null"));
  s += ",\"daily_counts\":" + std::string(daily_on && daily_test.counts ? "true" : "false");
  if (daily_result.ready) s += ",\"daily_share\":" + quoted(daily_result.share);
  s += ",\"run_beaten\":" + std::to_string(run_enemies_beaten());
  if (ghost.on) {
    s += ",\"ghost\":{\"run_id\":" + std::to_string(ghost.run_id) + ",\"beaten\":" + std::to_string(ghost.beaten) +
         ",\"wave\":" + std::to_string(ghost.wave) +
         ",\"lead_ms\":" + (ghost.lead_known ? std::to_string(ghost.lead_ms) : std::string("null")) + "}";
  } else {
    s += ",\"ghost\":null";
  }
  s += ",\"typing\":{\"run\":" + tally_json(run_tally) + ",\"wave\":" + tally_json(wave_tally) + "}";
  return s + "}\n";
}

// The error text is touched only on failure; finish_run prints it and then ends with exit code 1.
bool write_state_dump(const std::string& path, long frames, std::string& error) {
  std::string why;
  if (write_whole_file(path, state_json(frames), why)) return true;
  error = "cannot write the state dump " + printable_excerpt(path) + ": " + why;
  return false;
}
