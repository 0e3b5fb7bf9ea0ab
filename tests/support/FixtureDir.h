#pragma once
// A fresh temporary folder for one test, with helpers to make small fixture files in it.

#include <QProcess>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sarovin::fixture {

struct DictionaryRow {
  std::string headword;               // UTF-8
  std::optional<std::string> meaning; // UTF-8; nullopt stores NULL
};

class FixtureDir {
 public:
  FixtureDir();
  const std::string& path() const { return path_; }
  std::string Path(std::string_view name) const;
  // Writes the bytes as they stand to the named file and returns its path.
  std::string WriteFile(std::string_view name, std::string_view bytes) const;
  // Makes a dictionary database: table tlex(keltext TEXT, meaning TEXT) holding the rows in their
  // order, with an index on keltext. Returns its path.
  std::string WriteDictionary(std::string_view name, const std::vector<DictionaryRow>& rows) const;
  // Runs SQL statements on a database file, creating it if needed.
  void ExecSql(std::string_view name, const std::vector<std::string>& statements) const;
  // Runs a script in the sqlite3 tool on a database file, creating it if needed: a database made
  // the way another program makes it. Throws with the tool's message when a statement fails.
  std::string RunSqliteTool(std::string_view name, const std::string& script) const;

 private:
  QTemporaryDir dir_;
  std::string path_;
};

// Another program that has the database open: the sqlite3 tool, which has run the statements and
// keeps running until it ends. By default it is in the middle of a write, holding an exclusive
// transaction open, so that no reader may start until it ends.
class WriterInAnotherProcess {
 public:
  explicit WriterInAnotherProcess(
      const std::string& file,
      const std::string& statements = "BEGIN EXCLUSIVE; UPDATE tlex SET meaning = 'being rewritten';");
  ~WriterInAnotherProcess() { End(); }
  WriterInAnotherProcess(const WriterInAnotherProcess&) = delete;
  WriterInAnotherProcess& operator=(const WriterInAnotherProcess&) = delete;

  // Takes back a write it has not committed, and ends.
  void End();

 private:
  QProcess tool_;
};

// Each file's name, size, owner, group, mode and checksum, to show that nothing was written, created,
// removed or given to another owner or mode.
std::string FolderFingerprint(const std::string& path);

}  // namespace sarovin::fixture
