/*
 * Judges QT_SCALE_FACTOR by Qt's own number parsing and words the refusal when the value cannot be
 * used.
 */
#include "app/ScaleFactor.h"

#include <QByteArray>
#include <cmath>
#include <cstdlib>

#include "app/PlatformLog.h"

namespace sarovin {

bool UsableScaleFactor(std::string_view value) {
  const QByteArray text(value.data(), static_cast<qsizetype>(value.size()));
  if (text.trimmed().isEmpty()) return true;
  bool is_number = false;
  // Qt parses "inf" and "nan" as numbers too, hence the separate finiteness check: "1.5" passes,
  // while "0", "-1", "nan" and "1,5" fail.
  const double scale = text.toDouble(&is_number);
  return is_number && std::isfinite(scale) && scale > 0;
}

std::optional<std::string> UnusableScaleFactorMessage() {
  const char* value = std::getenv("QT_SCALE_FACTOR");
  if (value == nullptr) return std::nullopt;
  // UsableScaleFactor accepts blanks as well; testing them here first gives them their own log
  // line.
  if (QByteArray(value).trimmed().isEmpty()) {
    qCInfo(lcPlatform, "scale: QT_SCALE_FACTOR is blank: taken as unset");
    return std::nullopt;
  }
  if (UsableScaleFactor(value)) return std::nullopt;
  qCInfo(lcPlatform, "scale: QT_SCALE_FACTOR is \"%s\", not a scale Qt can draw at: the program ends", value);
  return std::string("sarovin: QT_SCALE_FACTOR is \"") + value +
         "\", not a scale Qt can draw at; unset it, or give it a number above 0, such as 1.5\n";
}

}  // namespace sarovin
