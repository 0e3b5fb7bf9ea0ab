/*
 * Builds SQL scripts as text and runs none of them. Each script makes a tlex table or view with a
 * few rows, and differs from a plain dictionary in one trait of its storage, order or columns.
 * Arguments are pasted in unquoted or between plain quotes, so they must be valid SQL names.
 */
#include "tests/support/OtherToolDatabases.h"

namespace sarovin::fixture {

std::string Utf16DatabaseScript(const char* encoding) {
  return std::string("PRAGMA encoding = '") + encoding +
         "';\n"
         "CREATE TABLE tlex(keltext TEXT, meaning TEXT);\n"
         "CREATE INDEX tlex_keltext ON tlex(keltext);\n"
         "INSERT INTO tlex VALUES (NULL, 'none'), ('กĂ', 'other'), ('กกุธานที', 'river'), ('กา', 'crow');\n";
}

std::string CollatedDatabaseScript(const char* collation) {
  // The index names no collation and so takes the column's. Byte order would give ก09, ก10, ก9,
  // whereas uint puts ก9 before ก10.
  return std::string("CREATE TABLE tlex(keltext TEXT COLLATE ") + collation +
         ", meaning TEXT);\n"
         "CREATE INDEX tlex_keltext ON tlex(keltext);\n"
         "INSERT INTO tlex VALUES ('Apple', 'capital'), ('apple', 'small'), ('ก09', 'zero nine'), ('ก9', 'nine'),\n"
         "  ('ก10', 'ten'), ('กกุธานที', 'river'), ('กา', 'crow');\n";
}

std::string NullHeadwordsDatabaseScript() {
  return "CREATE TABLE tlex(keltext TEXT, meaning TEXT);\n"
         "CREATE INDEX tlex_keltext ON tlex(keltext);\n"
         "INSERT INTO tlex VALUES (NULL, 'none'), ('กา', 'crow'), (NULL, 'none again');\n";
}

std::string WithoutRowidDatabaseScript() {
  // Rows are stored by primary key: ids inserted as 2, 3, 1 are read back as 1, 2, 3.
  return "CREATE TABLE tlex(keltext TEXT, meaning TEXT, id INTEGER PRIMARY KEY) WITHOUT ROWID;\n"
         "CREATE INDEX tlex_keltext ON tlex(keltext);\n"
         "INSERT INTO tlex VALUES ('กา', 'crow', 2), ('กกุธานที', 'river', 3), (NULL, 'none', 1);\n";
}

std::string ViewDatabaseScript() {
  // A view can have no index, and its second column is called sense, not meaning.
  return "CREATE TABLE words(word TEXT, sense TEXT, note TEXT);\n"
         "INSERT INTO words VALUES (NULL, 'none', ''), ('กา', 'crow', 'a bird'), ('กกุธานที', 'river', '');\n"
         "CREATE VIEW tlex AS SELECT word AS keltext, sense, note FROM words;\n";
}

std::string ShadowedRowidDatabaseScript(const std::vector<std::string>& names) {
  std::string columns;
  std::string values[4] = {"'ข้าว', 'rice'", "'กา', 'crow'", "'กกุธานที', 'river'", "'กา', 'second crow'"};
  // The repeated 'a' and the NULL keep these columns from telling rows apart. For the name rowid,
  // the first row becomes 'ข้าว', 'rice', 'a'.
  const char* own[4] = {"'a'", "'a'", "NULL", "'z'"};
  for (const std::string& name : names) {
    columns += ", " + name + " TEXT";
    for (int row = 0; row < 4; ++row) values[row] += std::string(", ") + own[row];
  }
  std::string script = "CREATE TABLE tlex(keltext TEXT, meaning TEXT" + columns + ");\n"
                       "CREATE INDEX tlex_keltext ON tlex(keltext);\n";
  for (const std::string& row : values) script += "INSERT INTO tlex VALUES (" + row + ");\n";
  return script;
}

}  // namespace sarovin::fixture
