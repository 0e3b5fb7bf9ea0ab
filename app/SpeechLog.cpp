/*
 * Defines the single lcSpeech category object, with warnings and above enabled.
 */
#include "app/SpeechLog.h"

namespace sarovin {

Q_LOGGING_CATEGORY(lcSpeech, "sarovin.speech", QtWarningMsg)

}  // namespace sarovin
