// The locale variables (LC_ALL, LC_MESSAGES, LANG) set for a test and put back after it.
#pragma once
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace kt {

class LocaleFixture : public ::testing::Test {
 protected:
  static constexpr const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  void SetUp() override {
    for (const char* n : names)
      if (const char* v = std::getenv(n)) saved.emplace_back(n, v);
  }
  void TearDown() override {
    for (const char* n : names) unsetenv(n);
    for (const auto& [n, v] : saved) setenv(n.c_str(), v.c_str(), 1);
  }
  // nullptr unsets a variable.
  static void set_locale(const char* lc_all, const char* lc_messages, const char* lang) {
    const char* values[3] = {lc_all, lc_messages, lang};
    for (int i = 0; i < 3; i++) values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
  }
  std::vector<std::pair<std::string, std::string>> saved;
};

}  // namespace kt
