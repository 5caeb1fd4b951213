// The records' page of the player's own word lists: per list and mode the clears, best speeds, fastest
// clear and last day played; and the export of the whole history, the screen's E key.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "assets/assets.h"
#include "platform/platform.h"
#include "progress/export.h"
#include "title/records_pages.h"
#include "title/screen_frame.h"

namespace {

constexpr int ROW_TOP = RECORDS_TOP + 4;
constexpr int ROW_H = 18;
constexpr int COLUMNS = 7;
constexpr int TABLE_X1 = RECORDS_X1 + 20, TABLE_X2 = RECORDS_X2 - 16;
constexpr int MIN_GAP = 6;


}  // namespace

void draw_own_lists_page() {
  const int washi = washi_colour();
  const std::vector<OwnListBests>& lists = records_view.own_lists;
  if (lists.empty()) {
    draw_text(TABLE_X1, ROW_TOP + 8, tr("自分の言葉の記録はまだありません"), washi, font_main, 0);
    return;
  }
  const int rows = 2 * (int)lists.size();
  std::vector<std::array<std::string, COLUMNS>> cells(rows);
  for (int r = 0; r < rows; r++) {
    const OwnListBests& list = lists[r / 2];
    const int mode = 1 - r % 2;
    const StoreBest& b = list.best[mode];
    char text[COLUMNS][48];
    text[0][0] = 0;  // the name, cut to the room the other columns leave (below)
    std::snprintf(text[1], sizeof text[1], "%s", mode ? "NORMAL" : "PRACTICE");
    std::snprintf(text[2], sizeof text[2], "%d", b.clears);
    if (b.best_speed < 0) std::snprintf(text[3], sizeof text[3], "-");
    else std::snprintf(text[3], sizeof text[3], tr("%.0f打鍵/分"), 60 * b.best_speed);
    if (b.best_words_per_minute < 0) std::snprintf(text[4], sizeof text[4], "-");
    else std::snprintf(text[4], sizeof text[4], tr("%.1f語/分"), b.best_words_per_minute);
    if (b.fastest_clear < 0) std::snprintf(text[5], sizeof text[5], "-");
    else std::snprintf(text[5], sizeof text[5], tr("%.1f秒"), b.fastest_clear);
    format_record_day(text[6], sizeof text[6], b.last_played_day);
    for (int c = 0; c < COLUMNS; c++) cells[r][c] = text[c];
  }
  // The page's tab names the lists: the first column's head is short, to leave their names room.
  const char* heads[COLUMNS] = {tr("リスト"), tr("モード"),     tr("クリア"),      tr("最高の速さ"),
                                tr("言葉の速さ"), tr("最速クリア"), tr("最後のプレイ")};
  int widths[COLUMNS], total = 0;
  for (int c = 1; c < COLUMNS; c++) {
    widths[c] = records_text_width(heads[c]);
    for (int r = 0; r < rows; r++) widths[c] = std::max(widths[c], records_text_width(cells[r][c].c_str()));
    total += widths[c];
  }
  // A list's name takes what room is left, at most 14 characters, so that no column runs off the panel.
  const int name_room = std::max(records_text_width(heads[0]), TABLE_X2 - TABLE_X1 - total - MIN_GAP * (COLUMNS - 1));
  widths[0] = records_text_width(heads[0]);
  for (int r = 0; r < rows; r += 2) {
    std::string name;
    for (size_t chars = 14; chars >= 1; chars--) {
      name = printable_excerpt(lists[r / 2].name, chars);
      if (records_text_width(name.c_str()) <= name_room) break;
    }
    cells[r][0] = name;
    widths[0] = std::max(widths[0], records_text_width(name.c_str()));
  }
  total += widths[0];
  const int gap = std::max(MIN_GAP, (TABLE_X2 - TABLE_X1 - total) / (COLUMNS - 1));
  int x[COLUMNS];
  for (int c = 0; c < COLUMNS; c++) x[c] = c ? x[c - 1] + widths[c - 1] + gap : TABLE_X1;
  for (int c = 0; c < COLUMNS; c++) draw_text(x[c], ROW_TOP, heads[c], gold_colour(), font_main, 0);
  for (int r = 0; r < rows; r++)
    for (int c = 0; c < COLUMNS; c++)
      draw_text(x[c], ROW_TOP + ROW_H * (1 + r), cells[r][c].c_str(), washi, font_main, 0);
}

void export_records(RecordsView& v) {
  std::string why, where;
  bool done = false;
  if (platform_offers_download()) {
    const std::vector<ExportFile> files = export_files(why);
    where = "kentouki-" + export_stamp() + ".zip";
    done = !files.empty() && offer_download(where, export_zip(files), why);
  } else {
    const std::string folder = player_folder("exports", true, why);
    where = folder + "/" + export_stamp();
    done = !folder.empty() && write_export(where, why);
  }
  char line[256];
  // TRANSLATORS: %s is the folder (or the download) the history was written to.
  if (done) std::snprintf(line, sizeof line, tr("書き出しました：%s"), printable_excerpt(where, 60).c_str());
  // TRANSLATORS: %s says why, in English.
  else std::snprintf(line, sizeof line, tr("書き出せませんでした（%s）"), printable_excerpt(why, 50).c_str());
  v.export_message = line;
  v.export_frames = 240;
}
