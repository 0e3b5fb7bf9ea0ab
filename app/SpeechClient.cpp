/*
 * Talks to speech-dispatcher over its Unix socket in command lines and replies. Open connects,
 * starting the service if need be, sends the client's settings and looks for a module with a Thai
 * voice; after that Say can queue texts. A command normally goes through Ask, which sends it and
 * waits for its reply before another is sent, so the two stay in step. Await lets the stop
 * descriptor cut the waits short. A failed exchange drops the socket, and Ask then fails at once
 * until Open connects again.
 */
#include "app/SpeechClient.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QString>
#include <array>
#include <cerrno>
#include <cstring>
#include <thread>

#include "app/SpeechLog.h"

extern char** environ;

namespace sarovin {
namespace {

using std::chrono::milliseconds;

// A setting or a stop comes back at once from a service that is well.
constexpr milliseconds kQuickReply{3000};
// The voice list of espeak-ng (13 000 voices) takes the service a second on an idle machine; on a
// busy one, several.
constexpr milliseconds kVoiceList{20000};
// Starting the service takes it half a second, and up to five before it refuses.
constexpr milliseconds kServiceStart{15000};
// After the start, its socket may take a moment to take connections.
constexpr milliseconds kSocketAfterStart{2000};

QString Described(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// An empty result means that SPEECHD_ADDRESS gives no Unix socket path; Open then gives up without
// trying to connect.
std::string SocketPathFromEnvironment() {
  QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (runtime.isEmpty()) runtime = QDir::homePath() + QStringLiteral("/.cache");
  const std::optional<std::string> path =
      SpeechSocketPath(qEnvironmentVariable("SPEECHD_ADDRESS").toStdString(), runtime.toStdString());
  if (!path) qCInfo(lcSpeech) << "SPEECHD_ADDRESS names no Unix socket:" << qEnvironmentVariable("SPEECHD_ADDRESS");
  return path.value_or(std::string());
}

}  // namespace

// The descriptor ends a wait once it has something to read. Await only polls it and reads nothing
// from it, so later waits end as well while the data is there.
SpeechClient::SpeechClient(int stop) : stop_(stop) {}

// Waits until fd has one of the events, the stop descriptor fires or the deadline passes. The time
// left is worked out anew in each round, so interrupted polls do not lengthen the wait. Stop is
// looked at before fd and wins when both are ready; a poll that fails for another reason than
// EINTR counts as a stop too.
SpeechClient::Wait SpeechClient::Await(int fd, short events, Clock::time_point deadline) const {
  std::array<pollfd, 2> fds = {pollfd{fd, events, 0}, pollfd{stop_, POLLIN, 0}};
  for (;;) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return Wait::TimedOut;
    const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || fds[1].revents != 0) return Wait::Stopped;
    if (fds[0].revents != 0) return Wait::Ready;
  }
}

SpeechReadiness SpeechClient::Open() {
  Close();
  const std::string path = SocketPathFromEnvironment();
  if (path.empty()) return SpeechReadiness::NotAnswering;
  const SpeechReadiness connected = Connect(path);
  if (connected != SpeechReadiness::Ready) return connected;
  // The chain ends at the first setting that fails, and Set or Ask has dropped the socket by then.
  if (!Set("SET SELF CLIENT_NAME user:sarovin:main") || !Set("SET SELF PRIORITY text") || !Set("SET SELF LANGUAGE th")) {
    return SpeechReadiness::NotAnswering;
  }
  return ChooseThaiVoice();
}

// As speech-dispatcher's own client library does: a socket that takes no connection is the sign
// of a service not running yet.
SpeechReadiness SpeechClient::Connect(const std::string& path) {
  if (ConnectTo(path)) return SpeechReadiness::Ready;
  const SpeechReadiness started = StartService(path);
  if (started != SpeechReadiness::Ready) return started;
  const Clock::time_point deadline = Clock::now() + kSocketAfterStart;
  while (!ConnectTo(path)) {
    // poll ignores a negative descriptor, so this is a pause of up to 50 ms that a stop can cut
    // short. TimedOut is the normal outcome here and leads to the next attempt, until the deadline
    // itself has passed.
    if (Await(-1, 0, std::min(deadline, Clock::now() + milliseconds(50))) == Wait::Stopped || Clock::now() >= deadline) {
      qCInfo(lcSpeech) << "the speech service was started but takes no connection at" << Described(path);
      return SpeechReadiness::NotAnswering;
    }
  }
  return SpeechReadiness::Ready;
}

bool SpeechClient::ConnectTo(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The comparison keeps one byte for the closing zero, which the zeroed address already holds:
  // with the 108 bytes Linux has here, a path may be 107 long.
  if (path.size() >= sizeof(address.sun_path)) {
    qCInfo(lcSpeech) << "the speech service's socket path is too long for a socket:" << Described(path);
    return false;
  }
  std::memcpy(address.sun_path, path.data(), path.size());
  socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (socket_ >= 0 && ::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) return true;
  qCInfo(lcSpeech) << "no connection to the speech service at" << Described(path) << ":" << std::strerror(errno);
  Drop();
  return false;
}

// `speech-dispatcher --spawn` starts the service unless its configuration forbids it, and ends
// once the service is there or has refused.
SpeechReadiness SpeechClient::StartService(const std::string& path) {
  const char* argv[] = {"speech-dispatcher", "--spawn", "--communication-method", "unix_socket", "--socket-path", path.c_str(), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&quiet, fd, "/dev/null", O_RDWR, 0);
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so the checks below read that and not errno.
  const int failed = posix_spawnp(&pid, argv[0], &quiet, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (failed != 0) {
    qCInfo(lcSpeech) << "the speech service could not be started:" << std::strerror(failed);
    return failed == ENOENT ? SpeechReadiness::NotInstalled : SpeechReadiness::NotAnswering;
  }
  // A process descriptor becomes readable when the process ends, so Await can watch for that
  // together with the stop and the deadline. Where the kernel gives none, waitpid below does the
  // waiting.
  const int process = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  const Wait wait = process < 0 ? Wait::Ready : Await(process, POLLIN, Clock::now() + kServiceStart);
  if (process >= 0) ::close(process);
  if (wait != Wait::Ready) {
    if (wait == Wait::TimedOut) qCInfo(lcSpeech) << "starting the speech service took longer than" << kServiceStart.count() << "ms";
    ::kill(pid, SIGKILL);
  }
  int status = 0;
  // The child is collected after a kill too, or it would stay behind as a zombie.
  const bool ended = ::waitpid(pid, &status, 0) == pid;
  if (wait != Wait::Ready) return SpeechReadiness::NotAnswering;
  if (ended && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
    qCInfo(lcSpeech) << "the speech service was not started (its configuration may forbid it); status" << status;
    return SpeechReadiness::NotAnswering;
  }
  return SpeechReadiness::Ready;
}

// The socket does not block and may take only part of the bytes, so the loop sends the rest as
// room appears. A failure drops the connection, since half a command would put what follows out of
// step. MSG_NOSIGNAL turns a hung-up service into an error instead of a SIGPIPE that would end the
// program.
bool SpeechClient::Send(std::string_view bytes, std::string_view what, Clock::time_point deadline) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const Wait wait = Await(socket_, POLLOUT, deadline);
      if (wait == Wait::Ready) continue;
      if (wait == Wait::TimedOut) qCInfo(lcSpeech) << "the speech service took nothing of" << Described(what) << "for too long";
    } else {
      qCInfo(lcSpeech) << "the speech service hung up before" << Described(what) << ":" << std::strerror(errno);
    }
    Drop();
    return false;
  }
  return true;
}

std::optional<SpeechReply> SpeechClient::Receive(std::string_view what, Clock::time_point deadline) {
  SpeechReplyReader reader;
  std::array<char, 65536> buffer{};
  for (;;) {
    // Bytes left from an earlier read are tried before waiting for more. Feed tells how many it
    // used, and the rest stays in unread_ for the next reply.
    const std::size_t used = reader.Feed(unread_);
    unread_.erase(0, used);
    switch (reader.state()) {
      case SpeechReplyReader::State::Complete:
        return reader.reply();
      case SpeechReplyReader::State::Malformed:
        qCInfo(lcSpeech) << "the speech service's answer to" << Described(what) << "is not an answer of its protocol";
        Drop();
        return std::nullopt;
      case SpeechReplyReader::State::TooLong:
        qCInfo(lcSpeech) << "the speech service's answer to" << Described(what) << "is longer than" << SpeechReplyReader::kMaxReplyBytes
                         << "bytes";
        Drop();
        return std::nullopt;
      case SpeechReplyReader::State::Reading:
        break;
    }
    const Wait wait = Await(socket_, POLLIN, deadline);
    if (wait != Wait::Ready) {
      if (wait == Wait::TimedOut) qCInfo(lcSpeech) << "the speech service did not answer" << Described(what) << "in time";
      Drop();
      return std::nullopt;
    }
    const ssize_t got = ::recv(socket_, buffer.data(), buffer.size(), 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (got <= 0) {
      qCInfo(lcSpeech) << "the speech service hung up while answering" << Described(what);
      Drop();
      return std::nullopt;
    }
    // This replaces the contents of unread_, so it relies on Feed having used them up while the
    // reply is still incomplete.
    unread_.assign(buffer.data(), static_cast<std::size_t>(got));
  }
}

// One deadline covers both the sending and the answer. An empty result means that no reply came; a
// refusal is still a reply, and the caller has to check its code.
std::optional<SpeechReply> SpeechClient::Ask(std::string_view command, milliseconds patience) {
  const Clock::time_point deadline = Clock::now() + patience;
  if (socket_ < 0 || !Send(std::string(command) + "\r\n", command, deadline)) return std::nullopt;
  return Receive(command, deadline);
}

bool SpeechClient::Set(std::string_view command) {
  const std::optional<SpeechReply> reply = Ask(command, kQuickReply);
  if (reply && !reply->Succeeded()) {
    qCInfo(lcSpeech) << "the speech service refused" << Described(command) << "with" << reply->code;
    Drop();
  }
  return reply && reply->Succeeded();
}

// The default output module when it has a Thai voice, or else the first other module that has one.
SpeechReadiness SpeechClient::ChooseThaiVoice() {
  std::optional<bool> found = HasThaiVoice();
  // An empty found means the exchange failed, which is not equal to false, so neither the module
  // search nor its loop goes on then.
  if (found == false) {
    const std::optional<SpeechReply> modules = Ask("LIST OUTPUT_MODULES", kQuickReply);
    if (!modules) return SpeechReadiness::NotAnswering;
    // The last line of the reply is its closing status, not a module: of three lines, 0 and 1 are
    // tried. Adding to i instead of subtracting from the size keeps an empty list from wrapping
    // around.
    for (std::size_t i = 0; found == false && i + 1 < modules->lines.size(); ++i) {
      qCInfo(lcSpeech) << "no Thai voice in the speech service's output module; trying" << Described(modules->lines[i]);
      found = Set("SET SELF OUTPUT_MODULE " + modules->lines[i]) ? HasThaiVoice() : std::nullopt;
    }
  }
  if (!found) return SpeechReadiness::NotAnswering;
  if (*found) return SpeechReadiness::Ready;
  qCInfo(lcSpeech) << "the speech service has no Thai voice";
  Close();
  return SpeechReadiness::NoThaiVoice;
}

std::optional<bool> SpeechClient::HasThaiVoice() {
  const std::optional<SpeechReply> voices = Ask("LIST SYNTHESIS_VOICES", kVoiceList);
  if (!voices) return std::nullopt;
  // A refused list counts as no Thai voice, so the search goes on to other modules.
  return voices->Succeeded() && ListsThaiVoice(*voices);
}

// Speaking takes two exchanges: SPEAK announces the text, and the text follows once the service is
// ready for it. True means that the service accepted the text, not that it has been spoken.
bool SpeechClient::Say(const std::string& utf8) {
  if (!Stop()) return false;
  const std::optional<SpeechReply> receiving = Ask("SPEAK", kQuickReply);
  if (!receiving) return false;
  // 230 is the go-ahead for the text. After another code the service would read the text's lines
  // as commands, so nothing more is sent.
  if (receiving->code != 230) {
    qCInfo(lcSpeech) << "the speech service refused SPEAK with" << receiving->code;
    Drop();
    return false;
  }
  const Clock::time_point deadline = Clock::now() + kQuickReply;
  if (!Send(SpeakData(utf8), "the text", deadline)) return false;
  const std::optional<SpeechReply> queued = Receive("the text", deadline);
  if (queued && !queued->Succeeded()) {
    qCInfo(lcSpeech) << "the speech service refused the text with" << queued->code;
    Drop();
  }
  return queued && queued->Succeeded();
}

// Whatever the service answers is not read: the program is leaving.
void SpeechClient::Close() {
  if (socket_ < 0) return;
  constexpr std::string_view kLeave = "CANCEL SELF\r\nQUIT\r\n";
  // This is tried once and without waiting, so a service that has stopped reading cannot hold up
  // the closing.
  [[maybe_unused]] const ssize_t sent = ::send(socket_, kLeave.data(), kLeave.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  Drop();
}

void SpeechClient::Drop() {
  if (socket_ >= 0) ::close(socket_);
  socket_ = -1;
  // Leftover bytes belong to the old connection and would otherwise be read as the first answer on
  // the next one.
  unread_.clear();
}

}  // namespace sarovin
