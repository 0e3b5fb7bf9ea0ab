#pragma once
// A fresh temporary folder for one test, with helpers to make small fixture files in it.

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

 private:
  QTemporaryDir dir_;
  std::string path_;
};

// Each file's name, size and checksum, to show that nothing was written, created or removed.
std::string FolderFingerprint(const std::string& path);

}  // namespace sarovin::fixture
