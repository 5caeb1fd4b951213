// Striking keys per minute times accuracy cubed, so that speed bought with misses scores less than
// steady typing; the rank is the score's band.
#include "progress/daily_score.h"

namespace {

struct RankBand {
  int from;  // the lowest score of the band
  const char* rank;
};
// Highest first.
constexpr RankBand rank_bands[] = {{400, "SSS"}, {330, "SS"}, {260, "S"}, {200, "A"},
                                   {150, "B"},   {100, "C"},  {60, "D"},  {0, "E"}};

}  // namespace

RunScore daily_score(int presses, int presses_struck, double fight_seconds) {
  RunScore s;
  if (presses <= 0 || fight_seconds <= 0) return s;
  s.keys_per_minute = presses_struck * 60.0 / fight_seconds;
  s.accuracy = (double)presses_struck / presses;
  s.score = (int)(s.keys_per_minute * s.accuracy * s.accuracy * s.accuracy + 0.5);
  for (const RankBand& b : rank_bands)
    if (s.score >= b.from) {
      s.rank = b.rank;
      break;
    }
  return s;
}
