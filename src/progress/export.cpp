// The export's files, read from the profile with every column named; what they hold is described in
// README.txt and docs/profile.md.
#include "progress/export.h"

#include <cstdio>

#include "platform/platform.h"
#include "progress/profile.h"

namespace {

// A column of a table, and how its value is written.
enum ColumnKind { COL_TEXT, COL_INT, COL_REAL, COL_TIME };
struct ExportColumn {
  const char* name;  // in the CSV's header
  // Goes into the SELECT as raw SQL text, so it may be a column or an expression; for a COL_TIME
  // it is repeated three times, inside date functions.
  const char* sql;   // what the query reads
  ColumnKind kind;
  const char* meaning;  // README.txt's line
};

// The order here is the order of the CSV's columns. The header row, the query and README.txt each
// walk this same array, so a column added or moved here changes all three together.
const ExportColumn run_columns[] = {
    {"run_id", "id", COL_INT, "the run's number, which waves.csv and presses.csv name"},
    {"started_at", "started_at", COL_TIME, "when its first wave's fight began, local time with its offset"},
    {"stage", "stage", COL_INT, "1-4 the letter stages, 5 the daily training, 6-8 the word stages, 10 an own word list"},
    {"word_list", "word_list", COL_TEXT, "the own word list played (stage 10), else empty"},
    {"normal_mode", "normal_mode", COL_INT, "1 normal, 0 practice"},
    {"difficulty", "difficulty", COL_INT, "the level: 0 easy, 1 normal, 2 hard, 3 master"},
    {"ring_mode", "ring_mode", COL_INT, "1 RING ON, 0 RING OFF"},
    {"strict", "strict", COL_INT, "1 when a key that struck nothing cost SP"},
    {"layout", "layout", COL_TEXT, "auto (the keyboard's own letters) or qwerty"},
    {"game_version", "game_version", COL_TEXT, "the game that wrote the run"},
    {"first_wave", "first_wave", COL_INT, "the wave it began at (a run taken up again after a defeat)"},
    {"result", "result", COL_TEXT, "cleared, finished, defeated or left"},
    {"waves_won", "waves_won", COL_INT, "waves won"},
    {"fight_seconds", "fight_seconds", COL_REAL, "seconds of fighting"},
    {"presses", "presses", COL_INT, "letter keys pressed"},
    {"strikes", "strikes", COL_INT, "presses that struck an enemy"},
    {"misses", "misses", COL_INT, "presses that struck nothing"},
    {"hits", "hits", COL_INT, "enemies struck (one press may strike several)"},
    {"words", "words", COL_INT, "words finished (word stages)"},
};
const ExportColumn wave_columns[] = {
    {"run_id", "run_id", COL_INT, "the run (runs.csv)"},
    {"wave", "wave", COL_INT, "1-5"},
    {"result", "result", COL_TEXT, "won, defeated or left"},
    {"fight_seconds", "fight_seconds", COL_REAL, "seconds of fighting"},
    {"presses", "presses", COL_INT, "letter keys pressed"},
    {"strikes", "strikes", COL_INT, "presses that struck an enemy"},
    {"misses", "misses", COL_INT, "presses that struck nothing"},
    {"hits", "hits", COL_INT, "enemies struck"},
    {"words", "words", COL_INT, "words finished"},
};
const ExportColumn press_columns[] = {
    {"run_id", "run_id", COL_INT, "the run (runs.csv)"},
    {"wave", "wave", COL_INT, "the wave (waves.csv)"},
    {"t_ms", "t_ms", COL_INT, "milliseconds from the start of the wave's fight"},
    {"pressed", "pressed", COL_TEXT, "the letter pressed, A-Z"},
    {"asked", "asked", COL_TEXT, "the letter a ring asked for, empty when none was ready"},
    {"struck", "struck", COL_INT, "1 when it struck an enemy"},
    {"ms", "ms", COL_INT, "milliseconds the typist took for it, empty when unknown"},
    {"kana", "kana", COL_TEXT, "in a word stage, the kana the press was meant for"},
};

struct ExportTable {
  const char* file;
  const char* table;
  // The text after ORDER BY. For the presses rowid comes last, so two presses in the same
  // millisecond still have a fixed order.
  const char* order;
  const ExportColumn* columns;
  int count;
  const char* about;
};
const ExportTable tables[] = {
    {"runs.csv", "runs", "id", run_columns, sizeof run_columns / sizeof *run_columns, "one row a stage run"},
    {"waves.csv", "waves", "run_id, wave", wave_columns, sizeof wave_columns / sizeof *wave_columns,
     "one row a wave fought"},
    {"presses.csv", "presses", "run_id, wave, t_ms, rowid", press_columns, sizeof press_columns / sizeof *press_columns,
     "one row a letter key pressed in a fight"},
};

// "+01:00" from seconds east of UTC.
std::string offset_text(long seconds) {
  // Six characters and the terminator fit: the hours are cut to two digits by % 100 and the
  // minutes stay below 60.
  char text[8];
  // The sign is taken off before dividing and written on its own, so -12600 gives 210 minutes and
  // then "-03:30".
  const long m = (seconds < 0 ? -seconds : seconds) / 60;
  std::snprintf(text, sizeof text, "%c%02ld:%02ld", seconds < 0 ? '-' : '+', m / 60 % 100, m % 60);
  return text;
}

// The table's columns as the query reads them: a time as local text and its offset in seconds.
std::string select_of(const ExportTable& t) {
  std::string sql = "SELECT ";
  for (int i = 0; i < t.count; i++) {
    const ExportColumn& c = t.columns[i];
    if (i) sql += ", ";
    // A time gives two result columns where the table has one, so whoever reads the rows must step
    // past both. The offset is local minus UTC in days, times 86400: an hour ahead is 1/24 of a
    // day, or 3600. It is rounded before the cast because the difference of two julian days is
    // seldom exact, and a cast alone would turn 3599.99 into 3599.
    if (c.kind == COL_TIME)
      sql += std::string("strftime('%Y-%m-%dT%H:%M:%S', ") + c.sql + ", 'localtime'), CAST(round((julianday(" + c.sql +
             ", 'localtime') - julianday(" + c.sql + ")) * 86400) AS INTEGER)";
    else sql += c.sql;
  }
  return sql + " FROM " + t.table + " ORDER BY " + t.order;
}

// Appends the header and one line a row to `out`. On false, `out` may already hold the header and
// some rows, so the caller must throw it away.
bool table_csv(const ExportTable& t, std::string& out) {
  for (int i = 0; i < t.count; i++) out += std::string(i ? "," : "") + t.columns[i].name;
  out += "\r\n";
  DbStatement q(select_of(t).c_str());
  if (!q.ok()) return false;
  DbStep step;
  while ((step = q.step()) == DB_ROW) {
    // `at` counts the query's columns and `i` the table's. They part after a time: in runs.csv
    // started_at takes result columns 1 and 2, so stage is i = 2 but at = 3.
    int at = 0;
    for (int i = 0; i < t.count; i++, at++) {
      if (i) out += ',';
      // The comma is already written, so skipping the value leaves an empty field and the row
      // keeps its width. A null time also has its offset column passed over.
      if (q.is_null(at)) {
        if (t.columns[i].kind == COL_TIME) at++;
        continue;
      }
      const char* text = q.column_text(at);
      if (t.columns[i].kind == COL_TIME) {
        out += text ? text : "";
        // Moves on to the offset column that select_of put after the local time; the loop's own
        // at++ then leaves it.
        out += offset_text((long)q.column_int64(++at));
      } else if (t.columns[i].kind == COL_REAL) {
        char number[32];
        std::snprintf(number, sizeof number, "%.3f", q.column_double(at));
        out += number;
      } else {
        // Whole numbers come this way too, as the text the database gives for them; csv_field
        // leaves plain digits unchanged.
        out += csv_field(text ? text : "");
      }
    }
    out += "\r\n";
  }
  // The loop ends on any step that is not a row, so only DB_DONE tells a complete table from a
  // read that broke off.
  return step == DB_DONE;
}

std::string readme() {
  std::string text =
      "Kentouki: the runs, waves and key presses of a profile.\r\n"
      "Each .csv file is RFC 4180 in UTF-8: one header row naming the columns, lines ending in CR LF, a field\r\n"
      "quoted when it holds a comma, a quote or a line end. Times are ISO 8601 in local time with the offset\r\n"
      "from UTC. An empty field has no value.\r\n";
  for (const ExportTable& t : tables) {
    text += std::string("\r\n") + t.file + ": " + t.about + ".\r\n";
    for (int i = 0; i < t.count; i++) text += std::string("  ") + t.columns[i].name + ": " + t.columns[i].meaning + "\r\n";
  }
  return text;
}

}  // namespace

// Text with none of the special characters comes back as it is, empty text included, which makes
// an empty string and a null look the same in the file. For example a,"b" becomes "a,""b""".
std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + '"';
}

std::vector<ExportFile> export_files(std::string& why) {
  std::vector<ExportFile> files;
  if (!db_ready()) {
    why = "no profile is open";
    return files;
  }
  // Runs are written only between fights, and nothing fights while the files are made.
  for (const ExportTable& t : tables) {
    ExportFile f{t.file, ""};
    if (!table_csv(t, f.bytes)) {
      why = std::string("reading ") + t.table + " failed";
      // Files already read are dropped too: callers take an empty list as the failure, so a
      // partial set must not get out.
      return {};
    }
    files.push_back(std::move(f));
  }
  files.push_back({"README.txt", readme()});
  return files;
}

bool write_export(const std::string& folder, std::string& why) {
  // Everything is read into memory before the folder is made, so a failed read leaves nothing on
  // the disk.
  std::vector<ExportFile> files = export_files(why);
  if (files.empty()) return false;
  if (!make_folder(folder, why)) return false;
  for (const ExportFile& f : files)
    if (!write_whole_file(folder + "/" + f.name, f.bytes, why)) return false;
  return true;
}

std::string export_stamp() {
  DbStatement q("SELECT strftime('%Y%m%d-%H%M%S', ?1, 'localtime')");
  q.bind(1, db_now());
  const char* text = q.step() == DB_ROW ? q.column_text(0) : nullptr;
  // The text is copied into the returned string while the statement that gave it still exists.
  // Without a row or a value the name is plain "export".
  return text ? text : "export";
}

// The ZIP format's little-endian fields and its checksum.
static void put16(std::string& out, unsigned v) {
  out += (char)(v & 0xff);
  out += (char)(v >> 8 & 0xff);
}
// Low half first, so 0x04034b50 is written as the bytes 50 4b 03 04, the "PK" that begins a ZIP
// entry.
static void put32(std::string& out, unsigned long v) {
  put16(out, (unsigned)(v & 0xffff));
  put16(out, (unsigned)(v >> 16 & 0xffff));
}
static unsigned long crc32_of(const std::string& bytes) {
  unsigned long crc = 0xffffffffUL;
  // The bytes must be read as unsigned: a negative char would be widened with ones above the low
  // eight bits and spoil the sum.
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; k++) crc = crc & 1 ? (crc >> 1) ^ 0xedb88320UL : crc >> 1;
  }
  return crc ^ 0xffffffffUL;
}

// Each file's header and bytes go straight to `out`, while its directory entry is gathered in
// `directory` and appended after the last file, followed by the end record. Sizes and offsets are
// written in 32 bits and the file count in 16, so the archive must stay within those.
std::string export_zip(const std::vector<ExportFile>& files) {
  std::string out, directory;
  for (const ExportFile& f : files) {
    const unsigned long crc = crc32_of(f.bytes);
    // Taken before the local header is written, as the directory must point at that header and not
    // at the file's bytes; for the first file it is 0.
    const unsigned long offset = out.size();
    // Version 1.0, no flags, stored, no time (1980-01-01), then sizes and the name.
    auto header = [&](std::string& to, bool central) {
      put32(to, central ? 0x02014b50UL : 0x04034b50UL);
      if (central) put16(to, 10);
      put16(to, 10);
      put16(to, 0);
      put16(to, 0);
      put16(to, 0);
      // The date packs the years since 1980, the month and the day as year << 9 | month << 5 |
      // day: 0 | 32 | 1 is 0x21. A plain 0 would mean month 0 and day 0, which is no date.
      put16(to, 0x21);
      put32(to, crc);
      // The compressed size and then the full size, equal because the bytes are stored as they
      // are.
      put32(to, f.bytes.size());
      put32(to, f.bytes.size());
      put16(to, (unsigned)f.name.size());
      put16(to, 0);
      if (central) {
        put16(to, 0);
        put16(to, 0);
        put16(to, 0);
        put32(to, 0);
        put32(to, offset);
      }
      to += f.name;
    };
    header(out, false);
    out += f.bytes;
    header(directory, true);
  }
  // Measured before the directory is appended, since the end record must say where it starts.
  const unsigned long directory_at = out.size();
  out += directory;
  put32(out, 0x06054b50UL);
  put16(out, 0);
  put16(out, 0);
  // The count is written twice: the entries on this disk and the entries in all, the same for an
  // archive in one piece.
  put16(out, (unsigned)files.size());
  put16(out, (unsigned)files.size());
  put32(out, directory.size());
  put32(out, directory_at);
  put16(out, 0);
  return out;
}
