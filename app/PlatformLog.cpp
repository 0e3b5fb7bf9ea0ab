/*
 * Defines the start-up's logging category; info lines stay hidden until enabled.
 */
#include "app/PlatformLog.h"

namespace sarovin {

Q_LOGGING_CATEGORY(lcPlatform, "sarovin.platform", QtWarningMsg)

}  // namespace sarovin
