/*
 * Holds the single definition of the store's log category.
 */
#include "data/StoreLog.h"

namespace sarovin {

// Messages below warning stay off until a rule enables them.
Q_LOGGING_CATEGORY(lcStore, "sarovin.store", QtWarningMsg)

}  // namespace sarovin
