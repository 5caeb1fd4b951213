// The settings' copy that lets the page draw its title before the profile opens: what it writes it reads
// back, and any text out of its form (the page's COPY_FORM takes the same) gives nothing at all.
#include <gtest/gtest.h>

#include <string>

#include "platform/store_copy.h"

namespace {

const std::string HEAD = "kentouki-settings 1\n";

TEST(SettingsCopy, WhatItWritesItReadsBackLeavingOutWhatTheFormCannotHold) {
  const SettingsCopy rows = {{"language", "en"}, {"volume", "70"}, {"cleared.2.1", "1"}, {"odd", "a=b"}, {"empty", ""}};
  SettingsCopy more = rows;
  more.emplace("Upper", "x");
  more.emplace("line", "a\nb");
  more.emplace("long", std::string(65, 'v'));
  more.emplace(std::string(33, 'n'), "x");
  SettingsCopy read;
  ASSERT_TRUE(parse_settings_copy(format_settings_copy(more), read));
  EXPECT_EQ(read, rows);

  SettingsCopy many;
  for (int i = 0; i < 100; i++) many[std::to_string(i)] = std::string(60, 'x');
  const std::string text = format_settings_copy(many);
  EXPECT_LE(text.size(), SETTINGS_COPY_MAX);
  ASSERT_TRUE(parse_settings_copy(text, read));
  EXPECT_FALSE(read.empty());
  EXPECT_LE(read.size(), static_cast<size_t>(SETTINGS_COPY_ROWS));
}

TEST(SettingsCopy, ATextOutOfItsFormGivesNothing) {
  std::string rows_65 = HEAD;
  for (int i = 0; i < 65; i++) rows_65 += std::to_string(i) + "=x\n";
  const struct {
    std::string text;
    bool taken;
  } cases[] = {
      {HEAD, true},
      {HEAD + "language=en\nfps=off\n", true},
      {"", false},
      {"kentouki-settings 2\nlanguage=en\n", false},
      {"language=en\n", false},
      {HEAD + "language=en", false},                  // cut short
      {HEAD + "language\n", false},                   // no value
      {HEAD + "=en\n", false},                        // no name
      {HEAD + "Language=en\n", false},
      {HEAD + "language=\xc3\xa9\n", false},          // not ASCII
      {HEAD + "language=a\tb\n", false},
      {HEAD + "language=" + std::string(65, 'x') + "\n", false},
      {HEAD + std::string(33, 'n') + "=x\n", false},
      {rows_65, false},
      {HEAD + "a=" + std::string(5000, 'x') + "\n", false},
      {std::string("kentouki-settings 1\n\0=x\n", 24), false},
  };
  for (const auto& c : cases) {
    SettingsCopy read = {{"left", "over"}};
    EXPECT_EQ(parse_settings_copy(c.text, read), c.taken) << c.text;
    if (!c.taken) {
      EXPECT_TRUE(read.empty()) << c.text;
    }
  }
}

}  // namespace
