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

namespace sarovin {
namespace {

// The store's calls on the driver's handle go to the program's libsqlite3: the driver's connection
// must report the same library.
TEST(SqliteLibraryCheck, TheDriverRunsOnTheProgramsLibraryAndAnotherOneIsNamedInTheMessage) {
  const QString name = QStringLiteral("library");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    const SqliteLibrary drivers = DriversSqliteLibrary(db);
    EXPECT_EQ(drivers, ProgramsSqliteLibrary());
    EXPECT_FALSE(SqliteLibraryMismatch(drivers, ProgramsSqliteLibrary()));
    EXPECT_TRUE(drivers.version.startsWith(QStringLiteral("3."))) << drivers.version.toStdString();
    db.close();
  }
  QSqlDatabase::removeDatabase(name);

  const SqliteLibrary programs{QStringLiteral("3.40.1"), QStringLiteral("2022-12-28 14:03:47 df5c253c0b3dd24916e4ec")};
  const std::vector<SqliteLibrary> others = {
      {QStringLiteral("3.44.0"), QStringLiteral("2023-11-01 11:23:50 17129ba1ff7f0daf37100ee")},
      // The same version built from other sources: another copy of the library.
      {QStringLiteral("3.40.1"), QStringLiteral("2022-12-28 14:03:47 df5c253c0b3dd24916e4ecalt1")},
  };
  for (const SqliteLibrary& drivers : others) {
    const std::optional<ThaiText> message = SqliteLibraryMismatch(drivers, programs);
    ASSERT_TRUE(message) << drivers.source_id.toStdString();
    EXPECT_EQ(*message, "Qt's SQLite driver runs on SQLite " + drivers.version.toStdString() + " (" +
                            drivers.source_id.toStdString() +
                            ") but the program on SQLite 3.40.1 (2022-12-28 14:03:47 df5c253c0b3dd24916e4ec); both must "
                            "use the same libsqlite3");
  }
}

}  // namespace
}  // namespace sarovin
