// The records' third page: the keyboard coloured by the typist's recent strength on each key, with
// the scale's legend, the five weakest keys and the five commonest confusions.
#include <cstdio>

#include "assets/assets.h"
#include "platform/platform.h"
#include "title/records_pages.h"
#include "title/screen_frame.h"

void draw_keys_page() {
  const RecordsView& v = records_view;
  const int x = RECORDS_X1 + 330;
  int y = RECORDS_TOP + 170;
  draw_text(x, y, tr("打ち間違い（求められた→押した）"), gold_colour(), font_main, 0);
  if (v.confusions.empty()) draw_text(x, y + 26, tr("まだ記録がありません"), washi_colour(), font_main, 0);
  for (const StoreConfusion& c : v.confusions) {
    y += 24;
    char line[48];
    std::snprintf(line, sizeof line, tr("%c→%c  %d回"), c.asked, c.pressed, c.count);
    draw_text(x + 8, y, line, washi_colour(), font_main, 0);
  }
}
