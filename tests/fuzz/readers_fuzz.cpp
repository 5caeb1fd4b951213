// libFuzzer target for the data readers: any bytes as a player, enemy, group or word file, or a message
// catalogue.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "assets/data_files.h"
#include "platform/catalogue.h"
#include "typing/romaji.h"
#include "typing/word_list.h"

static bool within(double v, double limit) { return v >= -limit && v <= limit; }

// The readers run against the real platform, never started: every picture is an invalid handle.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string path = [] {
    // tmpfs when there is one: every input goes through a real file, as the game reads them.
    char name[] = "/dev/shm/kentouki-fuzz-XXXXXX";
    if (access("/dev/shm", W_OK) != 0) std::memcpy(name, "/tmp/kentouki-fuzz-XXXXXX", sizeof "/tmp/kentouki-fuzz-XXXXXX");
    int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    static std::string made = name;
    std::atexit([] { unlink(made.c_str()); });
    return made;
  }();
  if (size == 0) return 0;
  if (data[0] % 5 == 4) {
    // A catalogue read whole: every text it gives formats the same arguments as the text it replaces.
    Catalogue c;
    std::string why, dropped;
    const bool read = parse_catalogue(std::string_view((const char*)data + 1, size - 1), c, why, dropped);
    if (!read && (!c.texts.empty() || why.empty() || why.size() > 200)) __builtin_trap();
    for (const auto& [id, text] : c.texts)
      if (id.empty() || text.empty() || printf_conversions(id) != printf_conversions(text)) __builtin_trap();
    return 0;
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data + 1, 1, size - 1, f);
  std::fclose(f);
  reset_data_state();
  switch (data[0] % 5) {
    case 0:
      load_player_stats(path.c_str());
      if (!within(player_max_hp, DATA_STAT_LIMIT) || !within(player_attack, DATA_STAT_LIMIT) ||
          !within(player_defence, DATA_STAT_LIMIT) || player_max_sp < 0 || player_max_sp > DATA_STAT_LIMIT)
        __builtin_trap();
      break;
    case 1: {
      EnemyRecord e = load_enemy_record(path.c_str());
      if (e.attack_kind != ATTACK_DIRECT && e.attack_kind != ATTACK_INDIRECT) __builtin_trap();
      // Whatever the file says, the values the battle gets are bounded.
      if (!within(e.hp, DATA_STAT_LIMIT) || !within(e.attack, DATA_STAT_LIMIT) || !within(e.defence, DATA_STAT_LIMIT) ||
          e.attack_interval < 0 || e.attack_interval > ATTACK_INTERVAL_LIMIT || e.attack_countdown != e.attack_interval)
        __builtin_trap();
      break;
    }
    case 2: {
      GroupRecord g = load_group_record(path.c_str());
      if (g.count < 0 || g.count > MAX_MEMBERS) __builtin_trap();
      for (int i = 0; i < MAX_MEMBERS; i++)
        if (g.template_index[i] < 0 || g.template_index[i] >= ENEMY_KINDS || (g.row[i] != 0 && g.row[i] != 1) ||
            g.x[i] < -640 || g.x[i] > 1280 || g.y[i] < -480 || g.y[i] > 960)
          __builtin_trap();
      break;
    }
    case 3:
      load_word_list(path.c_str());
      // Every word kept can be typed to its end by following the spelling shown.
      for (const WordRecord& w : word_list) {
        RomajiWord typing;
        if (w.level < 1 || w.level > WORD_LEVELS || !romaji_begin(typing, w.kana)) __builtin_trap();
        if (typing.kana.size() > (size_t)WORD_KANA_LIMIT) __builtin_trap();
        while (!typing.shown.empty())
          if (!romaji_type(typing, typing.shown[0])) __builtin_trap();
        if (!romaji_done(typing)) __builtin_trap();
      }
      if (word_list.size() > (size_t)WORD_LIST_LIMIT) __builtin_trap();
      break;
  }
  // Messages echo an excerpt of what the file holds, never a whole line of it.
  for (const LoadProblem& p : load_problems)
    if (p.text.size() > path.size() + 500) __builtin_trap();
  // The line reader on its own, at every label width the game uses and a few it does not.
  f = std::fopen(path.c_str(), "rb");
  if (f) {
    for (int width : {0, 9, 14, 11, 300})
      for (int n = 0; n < 8; n++) {
        std::string v = read_data_line(f, width);
        parse_int(v.c_str());
        parse_real(v.c_str());
        if (v.size() > DATA_LINE_BYTES) __builtin_trap();
      }
    std::fclose(f);
  }
  return 0;
}
