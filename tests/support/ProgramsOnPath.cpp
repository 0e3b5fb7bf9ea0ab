/*
 * Finds each named program on the PATH, links it into a temporary folder and makes that folder the
 * whole PATH until destruction puts the earlier one back.
 */
#include "tests/support/ProgramsOnPath.h"

#include <QFile>
#include <QStandardPaths>

namespace sarovin::fixture {

ProgramsOnPath::ProgramsOnPath(const QStringList& programs) : earlier_(qgetenv("PATH")) {
  for (const QString& program : programs) {
    // This searches the PATH as it still stands, so all lookups come before the qputenv below; a
    // program that is not found gets no link.
    const QString found = QStandardPaths::findExecutable(program);
    if (!found.isEmpty()) QFile::link(found, folder_.filePath(program));
  }
  qputenv("PATH", folder_.path().toLocal8Bit());
}

ProgramsOnPath::~ProgramsOnPath() { qputenv("PATH", earlier_); }

}  // namespace sarovin::fixture
