/*
 * Turns text into the data of a SPEAK, and the service's bytes back into replies. The reader
 * gathers bytes up to a line feed, then checks that line and adds it to the reply, until a last
 * line or an error stops it. A stopped reader uses no more bytes, so each reply needs a new
 * reader.
 */
#include "input/SpeechProtocol.h"

#include <algorithm>

#include "input/Listening.h"

namespace sarovin {

std::optional<std::string> SpeechSocketPath(std::string_view address, std::string_view runtime_dir) {
  constexpr std::string_view kUnix = "unix_socket";
  if (address.empty() || address == kUnix) return std::string(runtime_dir) + "/speech-dispatcher/speechd.sock";
  if (address.substr(0, kUnix.size() + 1) == "unix_socket:" && address.size() > kUnix.size() + 1) {
    return std::string(address.substr(kUnix.size() + 1));
  }
  return std::nullopt;
}

std::string SpeakData(std::string_view utf8) {
  std::string data;
  data.reserve(utf8.size() + 8);
  bool line_start = true;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
      data += "\r\n";
      line_start = true;
      continue;
    }
    // Without the doubled dot, a text line holding only a dot would end the data early and the
    // rest would be read as commands.
    if (line_start && c == '.') data += '.';
    data += c;
    line_start = false;
  }
  // Empty text still sends one blank line; text that already ends in a line break gets no second
  // one.
  if (!line_start || data.empty()) data += "\r\n";
  return data + ".\r\n";
}

std::size_t SpeechReplyReader::Feed(std::string_view bytes) {
  std::size_t used = 0;
  while (used < bytes.size() && state_ == State::Reading) {
    const std::size_t end = bytes.find('\n', used);
    const std::size_t stop = end == std::string_view::npos ? bytes.size() : end + 1;
    // Counted across calls and before the append, so a line that never ends cannot grow the buffer
    // past the bound.
    taken_ += stop - used;
    if (taken_ > kMaxReplyBytes) {
      state_ = State::TooLong;
      return stop;
    }
    line_.append(bytes.substr(used, stop - used));
    used = stop;
    if (end == std::string_view::npos) break;
    TakeLine(line_);
    line_.clear();
  }
  return used;
}

void SpeechReplyReader::TakeLine(std::string_view line) {
  line.remove_suffix(1);  // the LF
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const bool coded = line.size() >= 4 && std::all_of(line.begin(), line.begin() + 3, [](char c) { return c >= '0' && c <= '9'; }) &&
                     (line[3] == '-' || line[3] == ' ');
  const int code = coded ? (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0') : 0;
  // The first line sets the code for the rest: "250-a" followed by "251 b" is malformed.
  if (!coded || (!reply_.lines.empty() && code != reply_.code)) {
    state_ = State::Malformed;
    return;
  }
  reply_.code = code;
  reply_.lines.emplace_back(line.substr(4));
  if (line[3] == ' ') state_ = State::Complete;
}

bool ListsThaiVoice(const SpeechReply& voices) {
  return std::any_of(voices.lines.begin(), voices.lines.end(), [](std::string_view line) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return false;
    const std::string_view rest = line.substr(tab + 1);
    return IsThaiLanguage(rest.substr(0, rest.find('\t')));
  });
}

}  // namespace sarovin
