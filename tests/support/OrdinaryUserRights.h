#pragma once
// Root reads anything: tests of files that may not be read take an ordinary user's rights.

#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>

namespace sarovin::fixture {

// Where the test runs as root, it takes an ordinary user's rights while this lives. A failure to
// take or give them back ends the test run, which could not go on sound.
class OrdinaryUserRights {
 public:
  OrdinaryUserRights() {
    if (root_ && ::seteuid(kNobody) != 0) std::abort();
  }
  ~OrdinaryUserRights() {
    if (root_ && ::seteuid(0) != 0) std::abort();
  }
  OrdinaryUserRights(const OrdinaryUserRights&) = delete;
  OrdinaryUserRights& operator=(const OrdinaryUserRights&) = delete;

 private:
  static constexpr uid_t kNobody = 65534;
  const bool root_ = ::geteuid() == 0;
};

}  // namespace sarovin::fixture
