#include "tools/sources/Dictzip.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "tools/sources/SourceEntry.h"
#include "tools/sources/SourceFile.h"

namespace sarovin::tools {
namespace {

// How much of the compressed file a stream reads at a time, and the most a gzip header may hold
// (its extra field is at most 64 KiB; a file name or comment past the rest is not a data file's).
constexpr size_t kPiece = 64 * 1024;
constexpr size_t kMostHeader = 1024 * 1024;

class InputFile {
 public:
  explicit InputFile(const std::filesystem::path& file) : name_(FileName(file)), stream_(file, std::ios::binary) {
    std::error_code error;
    size_ = std::filesystem::file_size(file, error);
    if (!stream_ || error) throw SourceFailure(name_ + ": cannot be read");
  }
  uint64_t size() const { return size_; }
  [[noreturn]] void Fail(const std::string& what) const { throw SourceFailure(name_ + ": " + what); }

  // Fewer bytes than asked for only at the file's end. Small pieces come from a buffer read ahead,
  // since the pieces of a dictionary mostly follow each other and a seek costs a system call.
  size_t ReadAt(uint64_t offset, char* out, size_t count) {
    if (offset >= size_) return 0;
    count = static_cast<size_t>(std::min<uint64_t>(count, size_ - offset));
    if (count > kReadAhead / 4) return ReadFromFile(offset, out, count);
    if (offset < buffer_start_ || offset + count > buffer_start_ + buffer_length_) {
      // Left uninitialised: it is read into at once, and zeroing it would cost as much as the read.
      if (!buffer_) buffer_.reset(new char[BufferSize()]);
      buffer_length_ = ReadFromFile(offset, buffer_.get(), BufferSize());
      buffer_start_ = offset;
    }
    const size_t available = std::min<size_t>(count, buffer_length_ - static_cast<size_t>(offset - buffer_start_));
    std::copy_n(buffer_.get() + (offset - buffer_start_), available, out);
    return available;
  }
  std::string ReadUpTo(uint64_t offset, size_t count) {
    std::string bytes(static_cast<size_t>(std::min<uint64_t>(count, offset < size_ ? size_ - offset : 0)), '\0');
    if (ReadAt(offset, bytes.data(), bytes.size()) != bytes.size()) Fail("changed while it was read");
    return bytes;
  }

 private:
  size_t ReadFromFile(uint64_t offset, char* out, size_t count) {
    stream_.clear();
    stream_.seekg(static_cast<std::streamoff>(offset));
    stream_.read(out, static_cast<std::streamsize>(count));
    return static_cast<size_t>(stream_.gcount());
  }

  size_t BufferSize() const { return static_cast<size_t>(std::min<uint64_t>(kReadAhead, size_)); }

  static constexpr size_t kReadAhead = 256 * 1024;
  std::string name_;
  std::ifstream stream_;
  uint64_t size_ = 0;
  std::unique_ptr<char[]> buffer_;  // buffer_length_ bytes of the file from buffer_start_
  size_t buffer_length_ = 0;
  uint64_t buffer_start_ = 0;
};

class Inflater {
 public:
  // window_bits as inflateInit2 takes them: negative for raw deflate data, +16 for a gzip stream.
  explicit Inflater(int window_bits) : z_(new z_stream{}) {
    if (inflateInit2(z_.get(), window_bits) != Z_OK) throw std::bad_alloc();
  }
  z_stream& z() { return *z_; }
  void Reset() { inflateReset(z_.get()); }
  std::string Message() const { return z_->msg ? z_->msg : "no detail"; }

 private:
  struct End {
    void operator()(z_stream* z) const {
      inflateEnd(z);
      delete z;
    }
  };
  std::unique_ptr<z_stream, End> z_;
};

uint32_t Little16(std::string_view bytes, size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}
uint32_t Little32(std::string_view bytes, size_t at) { return Little16(bytes, at) | Little16(bytes, at + 2) << 16; }

struct ChunkTable {
  uint32_t length = 0;          // uncompressed bytes in every chunk but the last
  std::vector<uint32_t> sizes;  // compressed bytes of each chunk
};

struct GzipLayout {
  uint64_t data_start = 0;  // the first byte of the compressed data
  std::optional<ChunkTable> chunks;
  uint32_t crc = 0;     // the trailer's
  uint32_t length = 0;  // the trailer's, the uncompressed length modulo 2^32
};

ChunkTable ReadChunkTable(const InputFile& file, std::string_view field) {
  if (field.size() < 6) file.Fail("a broken dictzip chunk table");
  if (const uint32_t version = Little16(field, 0); version != 1) {
    file.Fail("dictzip version " + std::to_string(version) + ", which is not read");
  }
  ChunkTable table{Little16(field, 2), {}};
  const uint32_t count = Little16(field, 4);
  if (field.size() != 6 + 2 * size_t{count} || (count > 0 && table.length == 0))
    file.Fail("a broken dictzip chunk table");
  for (uint32_t i = 0; i < count; ++i) table.sizes.push_back(Little16(field, 6 + 2 * size_t{i}));
  return table;
}

// The dictzip chunk table, if the extra field holds one among its subfields.
std::optional<ChunkTable> FindChunkTable(const InputFile& file, std::string_view extra) {
  std::optional<ChunkTable> table;
  while (!extra.empty()) {
    if (extra.size() < 4 || extra.size() - 4 < Little16(extra, 2)) file.Fail("a broken extra field in its gzip header");
    const std::string_view field = extra.substr(4, Little16(extra, 2));
    if (extra.starts_with("RA")) table = ReadChunkTable(file, field);
    extra.remove_prefix(4 + field.size());
  }
  return table;
}

GzipLayout ReadLayout(InputFile& file) {
  const std::string head = file.ReadUpTo(0, kMostHeader);
  size_t at = 0;
  const char* const cut_short = head.size() == kMostHeader ? "a gzip header too long" : "ends inside its gzip header";
  const auto need = [&](size_t count) {
    if (head.size() - at < count) file.Fail(cut_short);
  };
  need(10);
  if (!head.starts_with("\x1f\x8b")) file.Fail("not a gzip file");
  if (head[2] != 8) file.Fail("compressed by a method other than deflate");
  const auto flags = static_cast<unsigned char>(head[3]);
  if (flags & 0xE0) file.Fail("a gzip header with reserved flags set");
  at = 10;
  GzipLayout layout;
  if (flags & 0x04) {
    need(2);
    const size_t extra_length = Little16(head, at);
    at += 2;
    need(extra_length);
    layout.chunks = FindChunkTable(file, std::string_view(head).substr(at, extra_length));
    at += extra_length;
  }
  for (const unsigned char text_flag : {0x08, 0x10}) {  // the file name, the comment
    if (!(flags & text_flag)) continue;
    const size_t end = head.find('\0', at);
    if (end == std::string::npos) file.Fail(cut_short);
    at = end + 1;
  }
  if (flags & 0x02) {  // the header's CRC
    need(2);
    at += 2;
  }
  if (file.size() - at < 8) file.Fail("ends inside its compressed data");
  layout.data_start = at;
  const std::string trailer = file.ReadUpTo(file.size() - 8, 8);
  layout.crc = Little32(trailer, 0);
  layout.length = Little32(trailer, 4);
  return layout;
}

class PlainData final : public DictData {
 public:
  explicit PlainData(InputFile file) : DictData(file.size()), file_(std::move(file)) {}
  std::string Read(uint64_t offset, size_t length) override {
    std::string bytes = file_.ReadUpTo(offset, length);
    if (bytes.size() != length) file_.Fail("changed while it was read");
    return bytes;
  }

 private:
  InputFile file_;
};

// A dictzip file: each chunk inflates on its own (the compressor flushed its whole state at each
// chunk's end), so a piece costs the chunks it lies in. The stream's final empty block may follow
// the last chunk outside the table.
class ChunkedData final : public DictData {
 public:
  ChunkedData(InputFile file, const GzipLayout& layout)
      : DictData(layout.length), file_(std::move(file)), chunk_length_(layout.chunks->length) {
    const std::vector<uint32_t>& sizes = layout.chunks->sizes;
    starts_.push_back(layout.data_start);
    for (const uint32_t size : sizes) starts_.push_back(starts_.back() + size);
    if (starts_.back() > file_.size() - 8) file_.Fail("its chunk table runs past the end of its compressed data");
    const uint64_t count = sizes.size();
    if (count == 0 ? layout.length != 0
                   : layout.length <= (count - 1) * chunk_length_ || layout.length > count * chunk_length_) {
      file_.Fail("its chunk table does not match its length");
    }
    CheckWhole(layout);
  }

  std::string Read(uint64_t offset, size_t length) override {
    std::string piece;
    piece.reserve(length);
    while (piece.size() < length) {
      const uint64_t at = offset + piece.size();
      const std::string& chunk = Chunk(static_cast<size_t>(at / chunk_length_));
      const size_t from = static_cast<size_t>(at % chunk_length_);
      piece.append(chunk, from, std::min(chunk.size() - from, length - piece.size()));
    }
    return piece;
  }

 private:
  size_t ChunkCount() const { return starts_.size() - 1; }
  size_t ChunkLength(size_t index) const {
    return index + 1 < ChunkCount() ? chunk_length_ : static_cast<size_t>(size() - uint64_t{index} * chunk_length_);
  }

  struct Inflated {
    std::string text;
    bool ends_stream;
  };

  // Raw deflate data from a fresh state, which must give exactly expected bytes.
  Inflated Inflate(uint64_t from, uint64_t to, size_t expected, const std::string& what) {
    std::string input = file_.ReadUpTo(from, static_cast<size_t>(to - from));
    inflater_.Reset();
    z_stream& z = inflater_.z();
    Inflated out{std::string(expected + 1, '\0'), false};  // the byte past shows a chunk that inflates to more
    z.next_in = reinterpret_cast<Bytef*>(input.data());
    z.avail_in = static_cast<uInt>(input.size());
    z.next_out = reinterpret_cast<Bytef*>(out.text.data());
    z.avail_out = static_cast<uInt>(out.text.size());
    const int status = inflate(&z, Z_NO_FLUSH);
    out.ends_stream = status == Z_STREAM_END;
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
      file_.Fail(what + ": broken compressed data (" + inflater_.Message() + ")");
    }
    const size_t produced = out.text.size() - z.avail_out;
    if (produced > expected) file_.Fail(what + " inflates to more than its " + std::to_string(expected) + " bytes");
    if (z.avail_in > 0) {
      file_.Fail(out.ends_stream ? what + ": data after the end of its compressed stream"
                                 : what + ": broken compressed data");
    }
    if (produced != expected) {
      file_.Fail(what + " inflates to " + std::to_string(produced) + " bytes, not " + std::to_string(expected));
    }
    out.text.resize(expected);
    return out;
  }

  std::string ChunkName(size_t index) const {
    return "chunk " + std::to_string(index + 1) + " of " + std::to_string(ChunkCount());
  }

  // Every chunk inflates on its own to its length, the stream ends after the last and nowhere
  // before, and the whole has the trailer's CRC.
  void CheckWhole(const GzipLayout& layout) {
    uLong crc = crc32(0, nullptr, 0);
    bool ended = false;
    for (size_t index = 0; index < ChunkCount(); ++index) {
      if (ended) file_.Fail("its compressed stream ends before its last chunk");
      const Inflated chunk = Inflate(starts_[index], starts_[index + 1], ChunkLength(index), ChunkName(index));
      crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.text.data()), static_cast<uInt>(chunk.text.size()));
      ended = chunk.ends_stream;
    }
    const uint64_t tail = starts_.back(), trailer = file_.size() - 8;
    if (ended && tail != trailer) file_.Fail("data after the end of its compressed stream");
    if (!ended && !Inflate(tail, trailer, 0, "the end after its last chunk").ends_stream) {
      file_.Fail("ends inside its compressed data");
    }
    if (crc != layout.crc) file_.Fail("a CRC that does not match its content");
  }

  const std::string& Chunk(size_t index) {
    if (index != cached_) {
      cached_ = ChunkCount();  // nothing cached should the inflation fail
      cache_ = Inflate(starts_[index], starts_[index + 1], ChunkLength(index), ChunkName(index)).text;
      cached_ = index;
    }
    return cache_;
  }

  InputFile file_;
  uint32_t chunk_length_;
  std::vector<uint64_t> starts_;  // chunk i's compressed bytes lie in [starts_[i], starts_[i + 1])
  Inflater inflater_{-MAX_WBITS};
  size_t cached_ = SIZE_MAX;
  std::string cache_;
};

// A gzip stream, inflated from its start; zlib checks its header, CRC and length.
class GzipStream {
 public:
  explicit GzipStream(InputFile file) : file_(std::move(file)), input_(kPiece, '\0') {}

  // Up to count bytes, fewer only at the stream's end.
  size_t Read(char* out, size_t count) {
    z_stream& z = inflater_.z();
    z.next_out = reinterpret_cast<Bytef*>(out);
    z.avail_out = static_cast<uInt>(count);
    while (z.avail_out > 0 && !ended_) {
      if (z.avail_in == 0) {
        const size_t got = file_.ReadAt(read_to_, input_.data(), input_.size());
        if (got == 0) file_.Fail("ends inside its compressed data");
        read_to_ += got;
        z.next_in = reinterpret_cast<Bytef*>(input_.data());
        z.avail_in = static_cast<uInt>(got);
      }
      const int status = inflate(&z, Z_NO_FLUSH);
      if (status == Z_STREAM_END) {
        ended_ = true;
        if (z.avail_in > 0 || read_to_ < file_.size()) file_.Fail("data after the end of its compressed stream");
      } else if ((status != Z_OK && status != Z_BUF_ERROR) || (status == Z_BUF_ERROR && z.avail_in > 0)) {
        file_.Fail("broken compressed data (" + inflater_.Message() + ")");
      }
    }
    return count - z.avail_out;
  }

  void Restart() {
    inflater_.Reset();
    inflater_.z().avail_in = 0;
    read_to_ = 0;
    ended_ = false;
  }

 private:
  InputFile file_;
  Inflater inflater_{MAX_WBITS + 16};
  std::string input_;
  uint64_t read_to_ = 0;
  bool ended_ = false;
};

uint64_t InflatedLength(GzipStream& stream) {
  std::string piece(kPiece, '\0');
  uint64_t length = 0;
  for (size_t got = piece.size(); got == piece.size();) {
    got = stream.Read(piece.data(), piece.size());
    length += got;
  }
  return length;
}

// A plain gzip file has no chunks to start from: a piece is reached by inflating on from where the
// last one ended, or from the start again when it lies before that. A window of what was inflated
// last serves pieces that overlap.
class StreamedData final : public DictData {
 public:
  StreamedData(std::unique_ptr<GzipStream> stream, uint64_t size) : DictData(size), stream_(std::move(stream)) {}

  std::string Read(uint64_t offset, size_t length) override {
    if (offset < window_start_) {
      stream_->Restart();
      window_.clear();
      window_start_ = 0;
    }
    for (;;) {
      const size_t drop = static_cast<size_t>(std::min<uint64_t>(offset - window_start_, window_.size()));
      window_.erase(0, drop);
      window_start_ += drop;
      if (window_start_ + window_.size() >= offset + length) break;
      const size_t got = stream_->Read(piece_.data(), piece_.size());
      if (got == 0) throw SourceFailure("a piece past the end of the data");  // the caller checks the bounds
      window_.append(piece_, 0, got);
    }
    return window_.substr(0, length);
  }

 private:
  std::unique_ptr<GzipStream> stream_;
  std::string piece_ = std::string(kPiece, '\0');
  std::string window_;  // the uncompressed bytes from window_start_ to where the stream is
  uint64_t window_start_ = 0;
};

}  // namespace

std::unique_ptr<DictData> OpenDictData(const std::filesystem::path& file) {
  InputFile input(file);
  if (file.extension() != ".dz") return std::make_unique<PlainData>(std::move(input));
  const GzipLayout layout = ReadLayout(input);
  if (layout.chunks) return std::make_unique<ChunkedData>(std::move(input), layout);
  auto stream = std::make_unique<GzipStream>(std::move(input));
  const uint64_t size = InflatedLength(*stream);
  stream->Restart();
  return std::make_unique<StreamedData>(std::move(stream), size);
}

std::string InflateGzipFile(const std::filesystem::path& file, size_t most_bytes) {
  GzipStream stream{InputFile(file)};
  std::string content;
  std::string piece(kPiece, '\0');
  while (content.size() <= most_bytes) {
    const size_t room = most_bytes - content.size();  // and one byte more, which shows there is more
    const size_t got = stream.Read(piece.data(), room < piece.size() ? room + 1 : piece.size());
    content.append(piece, 0, got);
    if (got == 0) break;
  }
  return content;
}

}  // namespace sarovin::tools
