/*
 * Plays a line-based speech service on a Unix socket for tests. The Serve thread polls the
 * sockets, appends what it receives to a client's input, lets TakeLines cut that into lines, and
 * sends the answers that Reply queued once the socket is writable. The test's thread changes the
 * answer, takes the service down or reads the records meanwhile, so both sides hold the mutex
 * around the shared state, but not during the poll.
 */
#include "tests/support/FakeSpeechService.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace sarovin::fixture {
namespace {

// An endless answer stops here, so that the stand-in ends even with a client that reads for ever.
constexpr std::size_t kMostEndlessBytes = 64 << 20;

// Only whole lines are added, 1928 of 34 bytes (65552 in all), so chunks sent one after another
// never break a line.
std::string EndlessChunk() {
  std::string chunk;
  while (chunk.size() < 65536) chunk += "200-and more, and more, and more\r\n";
  return chunk;
}

}  // namespace

// One connection, owned by clients_. Input stays in `in` until its CR LF arrives, and `out` holds
// what the kernel has not yet accepted. An fd of -1 means Write has closed it and Serve must still
// delete the client.
struct FakeSpeechService::Client {
  int fd = -1;
  std::string in;
  std::string out;
  bool receiving_text = false;
  std::string text;
  bool endless = false;
  std::size_t sent = 0;
};

FakeSpeechService::FakeSpeechService(Answer answer) : answer_(answer) {
  if (!folder_.isValid()) throw std::runtime_error("cannot make the speech stand-in's folder");
  socket_path_ = folder_.filePath(QStringLiteral("speechd.sock")).toStdString();
  address_ = "unix_socket:" + socket_path_;
  wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  {
    const std::lock_guard lock(mutex_);
    Listen();
  }
  // Started last, because Serve uses the wake descriptor and the listener at once.
  thread_ = std::thread([this] { Serve(); });
}

FakeSpeechService::~FakeSpeechService() {
  // Set before the write, so that the woken thread finds it at the loop test. The join comes
  // before GoDown and before the wake descriptor is closed, since Serve uses both the clients and
  // that descriptor.
  quit_ = true;
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof(one));
  thread_.join();
  GoDown();
  ::close(wake_);
}

std::string FakeSpeechService::ConfigWithoutAutoSpawn() const {
  const QString folder = folder_.filePath(QStringLiteral("no-spawn"));
  QDir().mkpath(folder + QStringLiteral("/speech-dispatcher"));
  QFile conf(folder + QStringLiteral("/speech-dispatcher/speechd.conf"));
  if (!conf.open(QIODevice::WriteOnly) || conf.write("DisableAutoSpawn\n") < 0) throw std::runtime_error("cannot write the configuration");
  return folder.toStdString();
}

// The caller holds the mutex. The path must not exist yet, or bind fails.
void FakeSpeechService::Listen() {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Leaves room for the closing zero: with a 108-byte sun_path, 107 characters fit and 108 throw.
  if (socket_path_.size() >= sizeof(address.sun_path)) throw std::runtime_error("socket path too long: " + socket_path_);
  std::memcpy(address.sun_path, socket_path_.data(), socket_path_.size());
  listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || ::listen(listener_, 8) != 0) {
    throw std::runtime_error("the speech stand-in cannot listen at " + socket_path_ + ": " + std::strerror(errno));
  }
}

// Applies to commands taken from now on. A connection already answering endlessly goes on, as its
// flag is not reset.
void FakeSpeechService::AnswerFromNowOn(Answer answer) {
  const std::lock_guard lock(mutex_);
  answer_ = answer;
}

// Can be called again when already down: no clients are left and the listener is -1. The socket's
// path is removed too, so that Listen can bind to it again.
void FakeSpeechService::GoDown() {
  const std::lock_guard lock(mutex_);
  for (Client* client : clients_) {
    ::close(client->fd);
    delete client;
  }
  clients_.clear();
  if (listener_ >= 0) ::close(listener_);
  listener_ = -1;
  ::unlink(socket_path_.c_str());
  up_ = false;
}

void FakeSpeechService::ComeBack() {
  {
    const std::lock_guard lock(mutex_);
    // A second Listen while up would fail on the existing path. The wake below makes Serve poll
    // the new listener without waiting for its timeout.
    if (!up_) Listen();
    up_ = true;
  }
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof(one));
}

std::vector<std::string> FakeSpeechService::Commands() const {
  const std::lock_guard lock(mutex_);
  return commands_;
}

std::vector<std::string> FakeSpeechService::Heard() const {
  const std::lock_guard lock(mutex_);
  return heard_;
}

int FakeSpeechService::OpenConnections() const {
  const std::lock_guard lock(mutex_);
  return static_cast<int>(clients_.size());
}

std::size_t FakeSpeechService::MostBytesSent() const {
  const std::lock_guard lock(mutex_);
  return most_sent_;
}

// The descriptors polled are those of one moment; a change from the test's thread (down, back)
// wakes the poll, and what it found is then not taken.
void FakeSpeechService::Serve() {
  while (!quit_) {
    std::vector<pollfd> fds = {{wake_, POLLIN, 0}};
    std::vector<Client*> polled;
    {
      const std::lock_guard lock(mutex_);
      if (listener_ >= 0) fds.push_back({listener_, POLLIN, 0});
      for (Client* client : clients_) {
        // POLLOUT is asked for only when there is something to send; an idle socket is nearly
        // always writable, and the poll would return at once each time.
        fds.push_back({client->fd, static_cast<short>(POLLIN | (client->out.empty() && !client->endless ? 0 : POLLOUT)), 0});
        polled.push_back(client);
      }
    }
    if (::poll(fds.data(), fds.size(), 100) <= 0) continue;
    if (fds[0].revents != 0) {
      std::uint64_t count = 0;
      // Reading sets the eventfd's counter back to zero; otherwise each later poll would return
      // immediately.
      [[maybe_unused]] const ssize_t got = ::read(wake_, &count, sizeof(count));
      continue;
    }
    const std::lock_guard lock(mutex_);
    // The wake descriptor comes first, then the listener if there is one, then the clients: this
    // is 2 with a listener and 1 without.
    const std::size_t first_client = fds.size() - polled.size();
    if (first_client == 2 && fds[1].fd == listener_ && fds[1].revents != 0) {
      const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd >= 0) {
        auto* client = new Client;
        client->fd = fd;
        clients_.push_back(client);
      }
    }
    for (std::size_t i = 0; i < polled.size(); ++i) {
      Client* client = polled[i];
      // GoDown may have deleted this client during the poll, so the pointer is looked up before it
      // is followed.
      if (std::find(clients_.begin(), clients_.end(), client) == clients_.end()) continue;
      bool gone = false;
      const short events = fds[first_client + i].revents;
      // Input goes before a hang-up, so that lines sent just before the client closed are still
      // taken.
      if ((events & POLLIN) != 0) {
        char buffer[4096];
        const ssize_t got = ::recv(client->fd, buffer, sizeof(buffer), 0);
        gone = got <= 0;
        if (!gone) client->in.append(buffer, static_cast<std::size_t>(got));
        TakeLines(*client);
      } else if ((events & (POLLHUP | POLLERR)) != 0) {
        gone = true;
      }
      if (!gone && (events & POLLOUT) != 0) Write(*client);
      if (gone || client->sent > kMostEndlessBytes || client->fd < 0) {
        if (client->fd >= 0) ::close(client->fd);
        clients_.erase(std::find(clients_.begin(), clients_.end(), client));
        delete client;
      }
    }
  }
}

void FakeSpeechService::TakeLines(Client& client) {
  std::size_t end = 0;
  while ((end = client.in.find("\r\n")) != std::string::npos) {
    const std::string line = client.in.substr(0, end);
    client.in.erase(0, end + 2);
    // Text lines are not commands and are answered whatever the current Answer is. The lone dot is
    // tested before the extra dot is taken off, so ".." is kept as the text "." and does not end
    // the message.
    if (client.receiving_text) {
      if (line == ".") {
        client.receiving_text = false;
        heard_.push_back(client.text);
        client.text.clear();
        client.out += "225-1\r\n225 OK MESSAGE QUEUED\r\n";
      } else {
        if (!client.text.empty()) client.text += "\r\n";
        client.text += line.substr(line.rfind("..", 0) == 0 ? 1 : 0);
      }
      continue;
    }
    commands_.push_back(line);
    Reply(client, line);
  }
}

void FakeSpeechService::Reply(Client& client, const std::string& line) {
  switch (answer_) {
    case Answer::Properly:
      break;
    case Answer::Malformed:
      client.out += "ERR unknown command\r\n";
      return;
    case Answer::Endlessly:
      client.endless = true;
      return;
    case Answer::Never:
      return;
  }
  if (line.rfind("SET ", 0) == 0) {
    client.out += "200 OK SET\r\n";
  } else if (line == "LIST SYNTHESIS_VOICES") {
    client.out += "249-English\ten\tnone\r\n249-Thai\tth\tnone\r\n249 OK VOICE LIST SENT\r\n";
  } else if (line == "LIST OUTPUT_MODULES") {
    client.out += "250-stand-in\r\n250 OK MODULE LIST SENT\r\n";
  } else if (line == "CANCEL SELF") {
    client.out += "213 OK CANCELED\r\n";
  } else if (line == "SPEAK") {
    // Takes effect for the very next line, even one that came in the same recv.
    client.receiving_text = true;
    client.out += "230 OK RECEIVING DATA\r\n";
  } else if (line == "QUIT") {
    client.out += "231 HAPPY HACKING\r\n";
  } else {
    client.out += "500 ERR INVALID COMMAND\r\n";
  }
}

void FakeSpeechService::Write(Client& client) {
  // Refilled only when empty, so an endless answer takes up one chunk at a time. MSG_NOSIGNAL
  // turns a closed peer into an error instead of a SIGPIPE that could end the test program.
  if (client.out.empty() && client.endless) client.out = EndlessChunk();
  const ssize_t sent = ::send(client.fd, client.out.data(), client.out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  if (sent < 0) {
    // A full socket buffer just leaves `out` for a later pass. On other errors the fd becomes -1,
    // so that Serve deletes the client without closing the descriptor twice.
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      ::close(client.fd);
      client.fd = -1;
    }
    return;
  }
  client.out.erase(0, static_cast<std::size_t>(sent));
  client.sent += static_cast<std::size_t>(sent);
  most_sent_ = std::max(most_sent_, client.sent);
}

}  // namespace sarovin::fixture
