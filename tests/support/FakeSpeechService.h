#pragma once
// A stand-in for speech-dispatcher that answers the way a test tells it: as the service does, with
// lines that are no answer of its protocol, with an answer that never ends, or never; it can go
// down and come back on the same socket. It listens on a socket in a folder of its own and serves
// on a thread of its own, so the test's window and the program's speech thread run meanwhile.

#include <QTemporaryDir>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sarovin::fixture {

class FakeSpeechService {
 public:
  enum class Answer {
    Properly,   // as speech-dispatcher does, with one Thai voice
    Malformed,  // "ERR unknown command" to every line
    Endlessly,  // "200-" lines for ever, to the first line
    Never,      // reads every line and answers none
  };

  explicit FakeSpeechService(Answer answer);
  ~FakeSpeechService();
  FakeSpeechService(const FakeSpeechService&) = delete;
  FakeSpeechService& operator=(const FakeSpeechService&) = delete;

  // How a client reaches it, as the environment variable SPEECHD_ADDRESS gives it.
  const std::string& Address() const { return address_; }
  // A configuration folder (for XDG_CONFIG_HOME) that forbids clients to start a real service.
  std::string ConfigWithoutAutoSpawn() const;

  void AnswerFromNowOn(Answer answer);
  // Closes every connection and the socket, which is gone until the service comes back.
  void GoDown();
  void ComeBack();

  // Every command line a client sent, and every text it asked to be said (UTF-8, its lines joined
  // by CR LF, the protocol's extra dots taken off).
  std::vector<std::string> Commands() const;
  std::vector<std::string> Heard() const;
  // Connections open now, and the most bytes one connection was sent.
  int OpenConnections() const;
  std::size_t MostBytesSent() const;

 private:
  struct Client;

  void Serve();
  void Listen();
  void TakeLines(Client& client);
  void Reply(Client& client, const std::string& line);
  void Write(Client& client);

  QTemporaryDir folder_;
  std::string socket_path_;
  std::string address_;
  int wake_ = -1;
  std::thread thread_;
  std::atomic<bool> quit_{false};

  mutable std::mutex mutex_;  // everything below
  Answer answer_;
  bool up_ = true;
  int listener_ = -1;
  std::vector<Client*> clients_;
  std::vector<std::string> commands_;
  std::vector<std::string> heard_;
  std::size_t most_sent_ = 0;
};

}  // namespace sarovin::fixture
