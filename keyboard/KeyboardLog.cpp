#include "keyboard/KeyboardLog.h"

namespace sarovin {

// The warning threshold keeps info messages silent until a rule enables them.
Q_LOGGING_CATEGORY(lcKeyboard, "sarovin.keyboard", QtWarningMsg)

}  // namespace sarovin
