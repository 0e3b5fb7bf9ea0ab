#pragma once
// UTF-8 read as the builder reads every source's text: each character as it stands, a byte order
// mark at the start too (which Qt's decoding drops unless told not to).

#include <QString>
#include <QStringDecoder>
#include <string_view>

namespace sarovin::tools {

// A sequence that is not UTF-8 becomes U+FFFD, and `valid`, if given, false.
inline QString Utf8Text(std::string_view bytes, bool* valid = nullptr) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (valid) *valid = !decoder.hasError();
  return text;
}

}  // namespace sarovin::tools
