#include "ThaiText.h"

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
  return ThaiText(bytes.constData(), static_cast<size_t>(bytes.size()));
}

ThaiText ThaiFromUtf8(std::string_view utf8) {
  return ToThai(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string Utf8FromThai(std::string_view text) { return ToUnicode(text).toStdString(); }

std::optional<char32_t> FirstCharOutsideThaiCodePage(const QString& text) {
  // Each character, a surrogate pair included, encodes to exactly one byte, so the bytes line up
  // with the characters: the culprit is the first '?' that stands for something else.
  const ThaiText bytes = ToThai(text);
  const QList<uint> characters = text.toUcs4();
  for (qsizetype i = 0; i < characters.size(); ++i) {
    if (bytes[static_cast<size_t>(i)] == '?' && characters[i] != '?') return static_cast<char32_t>(characters[i]);
  }
  return std::nullopt;
}

}  // namespace sarovin
