// kentouki --check-data: loads everything as the game does and lists every problem, one line each.
#include "assets/check_data.h"

#include <cstdio>

#include "assets/assets.h"
#include "assets/data_files.h"

int check_data_report(void (*load_more)()) {
  load_assets();  // notes every problem: data files, their checks, pictures and sounds
  if (load_more) load_more();
  for (const LoadProblem& p : load_problems) std::printf("%s\n", p.text.c_str());
  if (load_problems.empty()) std::printf("data: no problems found\n");
  return load_problems.empty() ? 0 : 1;
}
