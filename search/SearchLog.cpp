/*
 * Defines the search's logging category, which by default passes warnings and worse.
 */
#include "search/SearchLog.h"

namespace sarovin {

Q_LOGGING_CATEGORY(lcSearch, "sarovin.search", QtWarningMsg)

}  // namespace sarovin
