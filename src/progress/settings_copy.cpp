// The copy's rows, read from the profile.
#include "progress/settings_copy.h"

#include <cstdio>

#include "progress/bests.h"
#include "shared/stages.h"

// Each int takes at most 11 characters, so the longest name fits the buffer; stage 3 in mode 1
// gives cleared.3.1.
std::string settings_copy_cleared(int stage, int normal_mode) {
  char key[48];
  std::snprintf(key, sizeof key, "cleared.%d.%d", stage, normal_mode);
  return key;
}

DbCopy settings_copy_rows() {
  DbCopy rows;
  DbStatement q("SELECT name, value FROM settings");
  while (q.step() == DB_ROW) {
    const char* name = q.column_text(0);
    const char* value = q.column_text(1);
    if (name && value) rows[name] = value;
  }
  // Worked out from the bests at any level, replacing a settings row of the same name; a stage
  // without a clear adds none.
  for (int stage = STAGE_LETTERS_FIRST; stage < STAGE_AFTER_LAST; stage++)
    for (int mode = 0; mode < 2; mode++)
      if ((is_letter_stage(stage) || is_word_stage(stage)) && stage != STAGE_OWN_WORDS && store_best(stage, mode, "", LEVEL_ANY).clears > 0) rows.insert_or_assign(settings_copy_cleared(stage, mode), std::string("1"));
  return rows;
}
