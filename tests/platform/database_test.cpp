// The profile's database as a service that knows none of the game's tables: a schema handed in at open,
// statements with bound values, a rolled-back transaction, the write owed before close, a file from
// a schema past the one handed in left alone, and the whole file read for damage only when it may be.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "support/harness.h"
#include "support/sql_text.h"

namespace {

const char* const note_steps[] = {
    "CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT NOT NULL, weight REAL);",
    "ALTER TABLE notes ADD COLUMN kept INTEGER NOT NULL DEFAULT 0;",
};

int closings = 0;
void note_closing() {
  closings++;
  DbStatement q("INSERT INTO notes(text) VALUES('last')");
  q.run();
}

DbHooks note_hooks(int steps) {
  DbHooks hooks;
  hooks.schema = {note_steps, steps};
  hooks.before_close = note_closing;
  return hooks;
}

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = kt::make_temp_dir() + "/notes.sqlite3";
    closings = 0;
  }
  void TearDown() override { db_close(); }
  std::string path;
};

TEST_F(DatabaseTest, TheSchemaHandedInIsStepsAndTheCallersWritesAreBoundAndRolledBack) {
  ASSERT_TRUE(db_open(path, note_hooks(1)));
  db_close();
  EXPECT_EQ(sql_text(path, "PRAGMA user_version; SELECT text FROM notes"), "1\nlast\n");
  ASSERT_TRUE(db_open(path, note_hooks(2))) << "one step more: the file is brought up to it";
  EXPECT_EQ(closings, 1);
  {
    DbStatement q("INSERT INTO notes(text, weight) VALUES(?1, ?2)");
    q.bind(1, std::string("it's'); DROP TABLE notes; --"));
    q.bind(2, 0.5);
    ASSERT_TRUE(q.run());
  }
  const long long id = db_last_insert_id();
  ASSERT_TRUE(db_begin("a test"));
  {
    DbStatement q("DELETE FROM notes");
    ASSERT_TRUE(q.run());
  }
  db_rollback("a test");
  EXPECT_FALSE(db_active()) << "a rolled-back transaction gives the database up";
  EXPECT_NE(db_notice(), "");
  EXPECT_EQ(closings, 1) << "nothing is owed once it is given up";

  ASSERT_TRUE(db_open(path, note_hooks(2)));
  DbStatement q("SELECT text, weight, kept, weight IS NULL FROM notes WHERE id = ?1");
  q.bind(1, id);
  ASSERT_EQ(q.step(), DB_ROW);
  EXPECT_STREQ(q.column_text(0), "it's'); DROP TABLE notes; --");
  EXPECT_DOUBLE_EQ(q.column_double(1), 0.5);
  EXPECT_EQ(q.column_int(2), 0);
  EXPECT_FALSE(q.is_null(1));
  EXPECT_EQ(q.step(), DB_DONE);
  EXPECT_EQ(db_notice(), "");
}

TEST_F(DatabaseTest, AFilePastTheSchemaIsLeftAsItIs) {
  ASSERT_TRUE(db_open(path, note_hooks(2)));
  db_close();
  const std::string before = sql_text(path, "PRAGMA user_version; SELECT id, text, kept FROM notes");
  EXPECT_FALSE(db_open(path, note_hooks(1)));
  EXPECT_FALSE(db_active());
  EXPECT_FALSE(db_ready());
  EXPECT_NE(db_notice(), "");
  db_close();
  EXPECT_EQ(closings, 1);
  EXPECT_EQ(sql_text(path, "PRAGMA user_version; SELECT id, text, kept FROM notes"), before);
}

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Reading every page of a large profile at each start is what the start would cost: a file this game
// closed cleanly and nothing touched since is trusted; any other is read whole.
TEST_F(DatabaseTest, OnlyAFileThatMayBeDamagedIsReadWholeAtOpening) {
  namespace fs = std::filesystem;
  auto checks_at_opening = [&](const std::string& at) {
    const int before = store_whole_checks();
    EXPECT_TRUE(db_open(at, note_hooks(2)));
    return store_whole_checks() - before;
  };
  EXPECT_EQ(checks_at_opening(path), 1) << "a new file";
  db_close();
  EXPECT_EQ(checks_at_opening(path), 0) << "closed cleanly, untouched since";
  EXPECT_FALSE(fs::exists(path + "-closed")) << "an open file is no longer vouched for: a kill leaves no note";
  {
    DbStatement q("INSERT INTO notes(text) VALUES('a wave')");
    ASSERT_TRUE(q.run());
  }
  // What a game killed now leaves: the file and its journal, no note.
  const std::string killed = path + ".killed";
  fs::copy_file(path, killed);
  fs::copy_file(path + "-wal", killed + "-wal");
  db_close();
  EXPECT_EQ(checks_at_opening(killed), 1) << "left by a game that was killed";
  EXPECT_EQ(sql_text(killed, "SELECT COUNT(*) FROM notes WHERE text = 'a wave'"), "1\n") << "the journal's wave kept";
  db_close();
  EXPECT_EQ(checks_at_opening(path), 0);
  db_close();
  // The same bytes written by something else, past the file system's clock tick (a few milliseconds)
  // so that its times can tell.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  kt::write_file(path, read_all(path));
  EXPECT_EQ(checks_at_opening(path), 1) << "written since the game closed it";
  db_close();
  kt::write_file(path + "-wal", std::string(4096, 'x'));
  EXPECT_EQ(checks_at_opening(path), 1) << "a journal left beside it";
  db_close();
  fs::copy_file(path, path + ".copy");
  fs::copy_file(path + "-closed", path + ".copy-closed");
  EXPECT_EQ(checks_at_opening(path + ".copy"), 1) << "a copy, even with the note beside it";
}

}  // namespace
