#include "tools/BuildDictionary.h"

#include <exception>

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

}  // namespace

BuildOutcome BuildDictionary(QIODevice& glossary, const QString& folder) {
  BuildOutcome outcome;
  GlossaryReader reader;
  WriterWhileGood writer(folder);
  while (!glossary.atEnd()) {
    const QByteArray line = glossary.readLine();
    if (line.isEmpty()) {
      outcome.read_failure = glossary.errorString().toStdString();
      return outcome;
    }
    const std::optional<GlossaryEntry> entry =
        reader.ReadLine(std::string_view(line.constData(), static_cast<size_t>(line.size())));
    if (!reader.Errors().empty()) {
      writer.Abandon();
    } else if (entry) {
      writer.Add(*entry);
    }
  }
  outcome.errors = reader.Errors();
  if (outcome.errors.empty()) writer.Finish(outcome);
  return outcome;
}

}  // namespace sarovin::tools
