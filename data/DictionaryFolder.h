#pragma once
// Where the dictionary's two files stand: a folder the user named, or the working directory. The
// index and the database are one pair, made together (lexova-build writes both aside and renames
// them into place), so whoever reads one reads the other from the same folder; a sight of both
// tells which are there and whether either was replaced since it was read.

#include <QString>
#include <functional>
#include <string>

#include "data/FileKind.h"
#include "data/ThaiText.h"

namespace sarovin {

// What stands under the two names.
struct PairSight {
  FileSight index;
  FileSight database;
  bool operator==(const PairSight&) const = default;
};

class DictionaryFolder {
 public:
  // The working directory: the files go by their bare names, and a failure keeps its message.
  DictionaryFolder() = default;
  // A folder named by its path in the file system's encoding; a failure's message names it.
  explicit DictionaryFolder(std::string path) : path_(std::move(path)), named_(true) {}

  // The file's path in the file system's encoding, and as Qt takes it.
  std::string PathOf(const char* file_name) const;
  QString QtPathOf(const char* file_name) const;
  PairSight LookAtPair() const;

  // Runs a step that reads the folder's files; a Failure it throws is thrown on with the folder
  // named: "File not found in the dictionary folder /home/me/words".
  void Reading(const std::function<void()>& step) const;

 private:
  std::string path_;
  bool named_ = false;
};

}  // namespace sarovin
