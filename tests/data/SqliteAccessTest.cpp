#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>
#include <string>

#include "data/SqliteAccess.h"
#include "tests/support/FixtureDir.h"

namespace sarovin {
namespace {

using fixture::FixtureDir;
using fixture::FolderFingerprint;

// Opens the file on a connection of its own, writable unless told otherwise, runs the statement and
// says whether it ran.
bool RunOn(const std::string& file, const char* statement, const char* options = "") {
  const QString name = QStringLiteral("access");
  bool ran = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(QString::fromStdString(file));
    db.setConnectOptions(QString::fromLatin1(options));
    ran = db.open() && QSqlQuery(db).exec(QString::fromLatin1(statement));
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  return ran;
}

// While the store reads, SQLite creates no file and opens none that would keep it waiting, even
// where a connection asks for it; afterwards its calls are its own again.
TEST(OnlyReadingFiles, SqliteCreatesNothingAndWaitsOnNothingWhileItLives) {
  struct Case {
    const char* name;
    std::function<void(const FixtureDir&)> make;
    const char* statement;
    const char* options;
  };
  const std::vector<Case> cases = {
      {"a missing file opened for writing", [](const FixtureDir&) {}, "CREATE TABLE tlex(keltext, meaning)", ""},
      {"a named pipe", [](const FixtureDir& dir) { ASSERT_EQ(::mkfifo(dir.Path("lexova.dtb").c_str(), 0644), 0); },
       "SELECT * FROM tlex", "QSQLITE_OPEN_READONLY"},
  };
  for (const Case& c : cases) {
    FixtureDir dir;
    c.make(dir);
    const std::string before = FolderFingerprint(dir.path());
    {
      const OnlyReadingFiles only_reading;
      EXPECT_FALSE(RunOn(dir.Path("lexova.dtb"), c.statement, c.options)) << c.name;
    }
    EXPECT_EQ(FolderFingerprint(dir.path()), before) << c.name;
  }
  FixtureDir dir;
  EXPECT_TRUE(RunOn(dir.Path("lexova.dtb"), "CREATE TABLE tlex(keltext, meaning)")) << "afterwards";
  EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.Path("lexova.dtb"))));
}

}  // namespace
}  // namespace sarovin
