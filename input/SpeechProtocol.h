#pragma once
// The parts of speech-dispatcher's protocol (SSIP) that need no socket, as plain values: where the
// service listens, the text of a SPEAK as it goes on the wire, a reply read line by line with
// bounds on its size, and whether a voice list has a Thai voice. The speech thread
// (app/SpeechClient) does the talking.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sarovin {

// The socket path of the address in SPEECHD_ADDRESS ("unix_socket:/path"; empty or plain
// "unix_socket" for the default one in the runtime folder), or nothing for an address of another
// kind (inet_socket), which the program does not reach.
std::optional<std::string> SpeechSocketPath(std::string_view address, std::string_view runtime_dir);

// The data lines of a SPEAK: the text's lines ended by CR LF, a line that begins with a dot given
// one more, and the line with a lone dot that ends the data.
std::string SpeakData(std::string_view utf8);

// A reply: one or more lines "NNN-text" and a last line "NNN text", the same three-digit code on
// every line.
struct SpeechReply {
  int code = 0;
  std::vector<std::string> lines;  // the text of each line after its code and separator
  bool Succeeded() const { return code >= 200 && code < 300; }
};

// Reads one reply from the bytes as they come. A line without a code, a code that changes in the
// middle, or a reply longer than the bound ends it as malformed, whatever follows.
class SpeechReplyReader {
 public:
  enum class State { Reading, Complete, Malformed, TooLong };

  // The longest reply taken: espeak-ng's voice list, the longest there is, is half a megabyte.
  static constexpr std::size_t kMaxReplyBytes = 4 << 20;

  // Takes the next bytes; returns how many it used (the rest belongs after this reply).
  std::size_t Feed(std::string_view bytes);
  State state() const { return state_; }
  const SpeechReply& reply() const { return reply_; }

 private:
  void TakeLine(std::string_view line);

  State state_ = State::Reading;
  std::string line_;
  std::size_t taken_ = 0;
  SpeechReply reply_;
};

// True when a reply to LIST SYNTHESIS_VOICES ("name TAB language TAB variant" lines) has a Thai
// voice.
bool ListsThaiVoice(const SpeechReply& voices);

}  // namespace sarovin
