#include "tools/BuildDictionary.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "tools/DictionaryFiles.h"

namespace sarovin::tools {
namespace {

// The writer, until it fails or bad input makes it pointless; it takes its files away when it ends
// before it has finished them.
class WriterWhileGood {
 public:
  explicit WriterWhileGood(const QString& folder) {
    Try([&] { writer_.emplace(folder); });
  }

  void Add(const GlossaryEntry& entry) {
    if (writer_) Try([&] { writer_->Add(entry); });
  }

  void Abandon() { writer_.reset(); }

  void Finish(BuildOutcome& outcome) {
    if (writer_) Try([&] { outcome.entries = writer_->Finish(); });
    outcome.write_failure = failure_;
  }

 private:
  template <typename Step>
  void Try(const Step& step) {
    try {
      step();
    } catch (const std::exception& failure) {
      failure_ = failure.what();
      writer_.reset();
    }
  }

  std::optional<DictionaryWriter> writer_;
  std::optional<std::string> failure_;
};

// Hands the device's lines, each with its line end (a last one may have none), to the reader one by
// one. Read a block at a time, which costs less than a line at a time.
class Lines {
 public:
  explicit Lines(QIODevice& device) : device_(device) {}

  // False at the end of the device, or when it cannot be read.
  bool Next(std::string_view& line) {
    for (;;) {
      const size_t end = pending_.find('\n', at_);
      if (end != std::string::npos) {
        line = std::string_view(pending_).substr(at_, end + 1 - at_);
        at_ = end + 1;
        return true;
      }
      pending_.erase(0, at_);
      at_ = 0;
      if (!ReadBlock()) break;
    }
    if (pending_.empty()) return false;
    line = pending_;
    at_ = pending_.size();
    return true;
  }

  bool Failed() const { return failed_; }

 private:
  static constexpr qint64 kBlock = 1 << 20;

  bool ReadBlock() {
    const size_t kept = pending_.size();
    pending_.resize(kept + kBlock);
    const qint64 read = device_.read(pending_.data() + kept, kBlock);
    pending_.resize(kept + static_cast<size_t>(std::max<qint64>(read, 0)));
    failed_ = read < 0;
    return read > 0;
  }

  QIODevice& device_;
  std::string pending_;
  size_t at_ = 0;
  bool failed_ = false;
};

}  // namespace

BuildOutcome BuildDictionary(QIODevice& glossary, const QString& folder) {
  BuildOutcome outcome;
  GlossaryReader reader;
  WriterWhileGood writer(folder);
  Lines lines(glossary);
  std::string_view line;
  while (lines.Next(line)) {
    const std::optional<GlossaryEntry> entry = reader.ReadLine(line);
    if (!reader.Errors().empty()) {
      writer.Abandon();
    } else if (entry) {
      writer.Add(*entry);
    }
  }
  if (lines.Failed()) {
    outcome.read_failure = glossary.errorString().toStdString();
    return outcome;
  }
  outcome.errors = reader.Errors();
  if (outcome.errors.empty()) writer.Finish(outcome);
  return outcome;
}

}  // namespace sarovin::tools
