// A game folder holding data/ and an empty folder, with the working directory and KENTOUKI_DATA_DIR
// put back after each test: the data-folder search changes both.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/harness.h"

namespace kt {

class DataFolderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    start_dir = std::filesystem::current_path();
    if (const char* v = std::getenv("KENTOUKI_DATA_DIR")) saved_env = v, had_env = true;
    unsetenv("KENTOUKI_DATA_DIR");
    game = make_temp_dir();
    write_file(game + "/data/player_data/player.txt", "");
    empty = make_temp_dir();
  }
  void TearDown() override {
    std::filesystem::current_path(start_dir);
    if (had_env) setenv("KENTOUKI_DATA_DIR", saved_env.c_str(), 1);
    else unsetenv("KENTOUKI_DATA_DIR");
    std::filesystem::remove_all(game);
    std::filesystem::remove_all(empty);
  }
  std::filesystem::path start_dir;
  std::string saved_env, game, empty;
  bool had_env = false;
};

}  // namespace kt
