#pragma once
// PATH narrowed to the named programs (linked from where the PATH found them) in a folder of its own,
// while it lives: a test that hears the headword through the speech service hides the sound
// server's players, which would make the program say a headword itself.

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

namespace sarovin::fixture {

class ProgramsOnPath {
 public:
  explicit ProgramsOnPath(const QStringList& programs);
  ~ProgramsOnPath();
  ProgramsOnPath(const ProgramsOnPath&) = delete;
  ProgramsOnPath& operator=(const ProgramsOnPath&) = delete;

  // Where a test may put a program of its own.
  QString Folder() const { return folder_.path(); }

 private:
  QTemporaryDir folder_;
  QByteArray earlier_;
};

}  // namespace sarovin::fixture
