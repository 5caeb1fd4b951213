// The profile's database as a service that knows none of the game's tables: a schema handed in at open,
// statements with bound values, a rolled-back transaction, the write owed before close, and a file from
// a schema past the one handed in left alone.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
