#include "data/ThaiText.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <stdexcept>

namespace sarovin {
namespace {

constexpr const char* kCodePageName = "windows-874";

QStringDecoder MakeDecoder() {
  QStringDecoder decoder(kCodePageName);
  if (!decoder.isValid()) throw std::logic_error("The code page 874 converter is not available");
  return decoder;
}

QStringEncoder MakeEncoder() {
  QStringEncoder encoder(kCodePageName);
  if (!encoder.isValid()) throw std::logic_error("The code page 874 converter is not available");
  return encoder;
}

// Single-byte conversions keep no state between calls, so one converter of each kind serves all.
QStringDecoder& Decoder() {
  static QStringDecoder decoder = MakeDecoder();
  return decoder;
}

QStringEncoder& Encoder() {
  static QStringEncoder encoder = MakeEncoder();
  return encoder;
}

}  // namespace

QString ToUnicode(std::string_view text) {
  return Decoder().decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

ThaiText ToThai(const QString& text) {
  const QByteArray bytes = Encoder().encode(text);
  const QList<uint> characters = text.toUcs4();
  if (bytes.size() == characters.size()) return ThaiText(bytes.constData(), static_cast<size_t>(bytes.size()));
  // The converter drops some invisible characters (U+200B, U+FEFF ...) instead of writing '?':
  // convert one character at a time so that each still gives one byte.
  ThaiText thai;
  thai.reserve(static_cast<size_t>(characters.size()));
  for (const uint character : characters) {
    const QByteArray one = Encoder().encode(QStringView(QChar::fromUcs4(static_cast<char32_t>(character))));
    thai += one.size() == 1 ? one.front() : '?';
  }
  return thai;
}

ThaiText ThaiFromUtf8(std::string_view utf8) {
  return ToThai(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string Utf8FromThai(std::string_view text) { return ToUnicode(text).toStdString(); }

std::optional<char32_t> FirstCharOutsideThaiCodePage(const QString& text) {
  if (ToUnicode(ToThai(text)) == text) return std::nullopt;
  // A character is held only when it comes back unchanged: the converter also maps some
  // characters one way onto look-alikes.
  for (const uint character : text.toUcs4()) {
    const QString alone = QStringView(QChar::fromUcs4(static_cast<char32_t>(character))).toString();
    if (ToUnicode(ToThai(alone)) != alone) return static_cast<char32_t>(character);
  }
  return std::nullopt;
}

}  // namespace sarovin
