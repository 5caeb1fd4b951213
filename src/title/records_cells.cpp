// What more than one records page writes in its cells: a text's width, a day, a stage's name.
#include <cstdio>
#include <cstring>

#include "assets/assets.h"
#include "platform/platform.h"
#include "shared/stages.h"
#include "title/records_pages.h"

static const char* const word_stage_names[3] = {tr_later("言葉・一"), tr_later("言葉・二"), tr_later("言葉・三")};

int records_text_width(const char* text) { return text_width(text, (int)std::strlen(text), font_main); }

void format_record_day(char* out, size_t size, long day) {
  if (day < 0) {
    std::snprintf(out, size, "-");
    return;
  }
  int y = 0, m = 0, d = 0;
  day_to_date(day, y, m, d);
  std::snprintf(out, size, "%04d/%02d/%02d", y, m, d);
}

std::string records_stage_name(int stage) {
  if (is_word_stage(stage)) return tr(word_stage_names[word_stage_level(stage) - 1]);
  return "STAGE" + std::to_string(stage);
}
