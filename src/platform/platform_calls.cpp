// The call log: what the game asked of the platform, in order, for tests and the browser alike.
#include <utility>

#include "platform/platform_internal.h"

void plat_log(const char* op, std::initializer_list<int> values, const char* text) {
  if (!plat.options.log_calls) return;
  PlatformCall call;
  call.op = op;
  int i = 0;
  for (int v : values) {
    if (i < 6) call.v[i++] = v;
  }
  if (text) call.text = text;
  plat.calls.push_back(std::move(call));
}

const std::vector<PlatformCall>& platform_calls() { return plat.calls; }
void platform_clear_calls() { plat.calls.clear(); }
int platform_count_calls(const char* op) {
  int n = 0;
  for (const auto& c : plat.calls) n += c.op == op;
  return n;
}
