#pragma once
// The program's own client of speech-dispatcher's protocol (SSIP), for the speech thread alone.
// Every wait on the service has a time limit and watches a descriptor that becomes readable when
// the program ends, and every reply has a size limit, so no answer of the service (nor of anything
// else listening at its address) can crash the program, hang it or fill its memory: the request
// fails, the connection is closed, and the next request connects afresh.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "input/Listening.h"
#include "input/SpeechProtocol.h"

namespace sarovin {

class SpeechClient {
 public:
  // `stop`: a descriptor that becomes readable when the program ends; it stays the caller's.
  explicit SpeechClient(int stop);
  SpeechClient(const SpeechClient&) = delete;
  SpeechClient& operator=(const SpeechClient&) = delete;
  ~SpeechClient() { Close(); }

  // Connects to the service at SPEECHD_ADDRESS (or the default socket), starting it where it is
  // not running, as the desktop lets programs start it; sets it to speak Thai at "text" priority,
  // and chooses an output module that has a Thai voice. Ready leaves the connection open.
  SpeechReadiness Open();
  // Stops what the program is still saying, then says the text (UTF-8); false when the service
  // did not take it (the connection is closed then).
  bool Say(const std::string& utf8);
  // Stops what the program is still saying; false when the service did not answer (the
  // connection is closed then).
  bool Stop() { return Set("CANCEL SELF"); }
  // Stops the program's speech without waiting for the answer, and leaves.
  void Close();

 private:
  enum class Wait { Ready, TimedOut, Stopped };
  using Clock = std::chrono::steady_clock;

  Wait Await(int fd, short events, Clock::time_point deadline) const;
  SpeechReadiness Connect(const std::string& path);
  bool ConnectTo(const std::string& path);
  SpeechReadiness StartService(const std::string& path);
  bool Send(std::string_view bytes, std::string_view what, Clock::time_point deadline);
  std::optional<SpeechReply> Receive(std::string_view what, Clock::time_point deadline);
  std::optional<SpeechReply> Ask(std::string_view command, std::chrono::milliseconds patience);
  bool Set(std::string_view command);
  SpeechReadiness ChooseThaiVoice();
  std::optional<bool> HasThaiVoice();
  void Drop();

  const int stop_;
  int socket_ = -1;
  std::string unread_;  // bytes the service sent past the last reply
};

}  // namespace sarovin
