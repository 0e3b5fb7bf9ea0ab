#pragma once
// What the start-up chose where the first choice was not there to take (a display that cannot be
// reached, a platform without a plugin, a scale Qt cannot draw at) and which dictionary folder it
// opens and why. Off by default: QT_LOGGING_RULES="sarovin.platform.info=true" shows it. It is
// written before Qt's application exists, so it goes to standard error, as Qt's own messages do.

#include <QLoggingCategory>

namespace sarovin {

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

}  // namespace sarovin
