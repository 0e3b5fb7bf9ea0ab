#pragma once
// The speech service's diagnostics, off by default: QT_LOGGING_RULES="sarovin.speech.info=true"
// shows a line for every time the program gave up on the service's answer, or on the service.

#include <QLoggingCategory>

namespace sarovin {

Q_DECLARE_LOGGING_CATEGORY(lcSpeech)

}  // namespace sarovin
