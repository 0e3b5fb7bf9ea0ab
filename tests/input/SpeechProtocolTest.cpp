/*
 * Checks the text side of talking to speech-dispatcher: finding its socket, framing the text to
 * speak, reading replies and looking for a Thai voice in them. Everything works on strings in
 * memory, with no socket opened. The reader is fed pieces until it leaves its Reading state, and
 * the reply it gathers has the form that the voice search takes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/SpeechProtocol.h"

namespace sarovin {
namespace {

TEST(SpeechSocketPath, IsTheAddressesUnixSocketOrTheDefaultOne) {
  struct Case {
    std::string address;
    std::optional<std::string> path;
  };
  // An empty address and a bare "unix_socket" both give the default path under the runtime folder.
  // A colon with no path after it gives no path at all, not the default.
  const std::vector<Case> cases = {
      {"", "/run/user/1000/speech-dispatcher/speechd.sock"},
      {"unix_socket", "/run/user/1000/speech-dispatcher/speechd.sock"},
      {"unix_socket:/tmp/a b/s.sock", "/tmp/a b/s.sock"},
      {"unix_socket:", std::nullopt},
      {"inet_socket:127.0.0.1:6560", std::nullopt},
      {"unix_socketx:/tmp/s", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SpeechSocketPath(c.address, "/run/user/1000"), c.path) << c.address;
}

TEST(SpeakData, EndsEachLineWithCrLfDoublesALeadingDotAndEndsWithALoneDot) {
  // A line holding only a dot ends the data, so a leading dot in the text is doubled to keep it
  // from cutting the message short. CRLF, LF and a lone CR each break a line. One final break adds
  // no empty line, so "a\n" gives the same data as "a" would, while "a\n\n" keeps one empty line.
  const std::vector<std::pair<std::string, std::string>> text_and_data = {
      {"กา", "กา\r\n.\r\n"},
      {"", "\r\n.\r\n"},
      {".", "..\r\n.\r\n"},
      {"a\n.\nb", "a\r\n..\r\nb\r\n.\r\n"},
      {"a\r\n..b\rc.", "a\r\n...b\r\nc.\r\n.\r\n"},
      {"a\n", "a\r\n.\r\n"},
      {"a\n\n", "a\r\n\r\n.\r\n"},
  };
  for (const auto& [text, data] : text_and_data) EXPECT_EQ(SpeakData(text), data) << text;
}

TEST(SpeechReplyReader, TakesOneReplyAndEndsAtTheFirstFault) {
  using State = SpeechReplyReader::State;
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    State state;
    int code;
    std::vector<std::string> lines;
    std::size_t unused;  // of the last piece
  };
  // A line counts only once its end has arrived, so "200-b" is missing from the unfinished reply.
  // A fault keeps the code and lines read before it, as when 249 changes to 250.
  const std::vector<Case> cases = {
      {"one line", {"208 OK CLIENT NAME SET\r\n"}, State::Complete, 208, {"OK CLIENT NAME SET"}, 0},
      {"continued lines", {"249-Thai\tth\tnone\r\n249-x\r\n249 OK VOICE LIST SENT\r\n"}, State::Complete, 249,
       {"Thai\tth\tnone", "x", "OK VOICE LIST SENT"}, 0},
      {"split anywhere", {"22", "5-1\r", "\n225 OK MESS", "AGE QUEUED\r\n"}, State::Complete, 225, {"1", "OK MESSAGE QUEUED"}, 0},
      {"bytes past the reply", {"213 OK CANCELED\r\n231 HAPPY"}, State::Complete, 213, {"OK CANCELED"}, 9},
      {"a bare LF", {"200 OK\n"}, State::Complete, 200, {"OK"}, 0},
      {"not yet ended", {"200-a\r\n200-b"}, State::Reading, 200, {"a"}, 0},
      {"no code", {"ERR unknown command\r\n"}, State::Malformed, 0, {}, 0},
      {"a short line", {"200\r\n"}, State::Malformed, 0, {}, 0},
      {"no separator", {"200xOK\r\n"}, State::Malformed, 0, {}, 0},
      {"the code changes", {"249-a\r\n250 OK\r\n"}, State::Malformed, 249, {"a"}, 0},
  };
  for (const Case& c : cases) {
    SpeechReplyReader reader;
    std::size_t unused = 0;
    // Feed returns how many bytes it took. For "bytes past the reply" it takes 17 of 26, leaving
    // the 9 of "231 HAPPY" to the caller.
    for (const std::string& piece : c.pieces) unused = piece.size() - reader.Feed(piece);
    EXPECT_EQ(reader.state(), c.state) << c.name;
    EXPECT_EQ(reader.reply().code, c.code) << c.name;
    EXPECT_EQ(reader.reply().lines, c.lines) << c.name;
    EXPECT_EQ(unused, c.unused) << c.name;
  }
}

TEST(SpeechReplyReader, StopsAReplyThatNeverEndsAtItsBound) {
  SpeechReplyReader reader;
  const std::string line = "200-" + std::string(1000, 'x') + "\r\n";
  std::size_t fed = 0;
  // The second condition ends the loop even if the reader never reports TooLong, so a failure
  // shows up as a failed check and not as a hang.
  while (reader.state() == SpeechReplyReader::State::Reading && fed < 2 * SpeechReplyReader::kMaxReplyBytes) {
    reader.Feed(line);
    fed += line.size();
  }
  EXPECT_EQ(reader.state(), SpeechReplyReader::State::TooLong);
  // The bound may be crossed partway through a line, and fed counts whole lines, hence the
  // allowance of one more.
  EXPECT_LE(fed, SpeechReplyReader::kMaxReplyBytes + line.size());

  SpeechReplyReader one_line;
  // With no line end, nothing is ever added to the reply's lines, so the bound must also count the
  // unfinished line.
  one_line.Feed("200-" + std::string(SpeechReplyReader::kMaxReplyBytes, 'x'));
  EXPECT_EQ(one_line.state(), SpeechReplyReader::State::TooLong) << "a line that never ends";
}

TEST(ListsThaiVoice, FindsAVoiceWhoseLanguageIsThai) {
  // Lines are given as the reader leaves them, without code and separator. The closing status line
  // is always there, so even an empty list has one line that must not match.
  const auto voices = [](std::vector<std::string> lines) {
    lines.push_back("OK VOICE LIST SENT");
    return SpeechReply{249, lines};
  };
  EXPECT_TRUE(ListsThaiVoice(voices({"English\ten\tnone", "Thai\tth\tnone"})));
  EXPECT_TRUE(ListsThaiVoice(voices({"kanya\tth-TH\tnone"})));
  // Only the second tab-separated field is the language: "th" as the name or the last field does
  // not count, nor does the longer code "tha".
  EXPECT_FALSE(ListsThaiVoice(voices({"English\ten\tnone", "thai-looking\ttha\tnone", "th\ten\tth"})));
  EXPECT_FALSE(ListsThaiVoice(voices({})));
  EXPECT_FALSE(ListsThaiVoice(voices({"Thai"})));
}

}  // namespace
}  // namespace sarovin
