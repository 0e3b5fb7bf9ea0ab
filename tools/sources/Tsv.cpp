#include "tools/sources/Tsv.h"

#include <optional>
#include <string>
#include <string_view>

#include "tools/Glossary.h"
#include "tools/sources/SourceFile.h"

namespace sarovin::tools {
namespace {

// Cuts the blocks into lines, each with its line end (a last one may have none); a line cut by a
// block's end waits for the rest.
class LineCutter {
 public:
  explicit LineCutter(GlossaryReader& reader, const EntrySink& sink) : reader_(reader), sink_(sink) {}

  void Block(std::string_view bytes) {
    for (size_t end = bytes.find('\n'); end != std::string_view::npos; end = bytes.find('\n')) {
      if (pending_.empty()) {
        Line(bytes.substr(0, end + 1));
      } else {
        pending_ += bytes.substr(0, end + 1);
        Line(pending_);
        pending_.clear();
      }
      bytes.remove_prefix(end + 1);
    }
    pending_ += bytes;
  }

  void End() {
    if (!pending_.empty()) Line(pending_);
  }

  size_t Entries() const { return entries_; }

 private:
  void Line(std::string_view line) {
    std::optional<SourceEntry> entry = reader_.ReadLine(line);
    // After a bad line the rest is read only to find the other bad ones.
    if (entry && reader_.Errors().empty()) {
      sink_(std::move(*entry));
      ++entries_;
    }
  }

  GlossaryReader& reader_;
  const EntrySink& sink_;
  std::string pending_;
  size_t entries_ = 0;
};

}  // namespace

SourceInfo ReadTsv(const std::filesystem::path& file, const EntrySink& sink) {
  GlossaryReader reader(file);
  LineCutter lines(reader, sink);
  ReadInBlocks(file, [&](std::string_view block) { lines.Block(block); });
  lines.End();
  if (!reader.Errors().empty()) {
    std::string message;
    for (const GlossaryError& error : reader.Errors()) {
      message += (message.empty() ? "" : "\n") + FormatGlossaryError(file.string(), error);
    }
    throw SourceFailure(message);
  }
  SourceInfo info;
  info.entries = lines.Entries();
  return info;
}

}  // namespace sarovin::tools
