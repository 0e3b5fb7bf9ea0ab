#pragma once
// The keyboard's diagnostics, off by default: QT_LOGGING_RULES="sarovin.keyboard.info=true" shows
// them. Each way in which the program falls back from switching the system keyboard, or from its
// own Thai layer, says so there.

#include <QLoggingCategory>

namespace sarovin {

Q_DECLARE_LOGGING_CATEGORY(lcKeyboard)

}  // namespace sarovin
