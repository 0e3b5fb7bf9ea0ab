/*
 * Builds the bytes of gzip, dictzip, StarDict and dictd files in memory. Both kinds of compression
 * pass through one function, which feeds the text piece by piece to a single deflate stream and
 * then puts header, data and trailer together by hand. The StarDict and dictd makers walk their
 * entries in order and take the length of the .dict so far as the offset of the next text. Number
 * order differs by format: gzip fields are little-endian, StarDict's are big-endian.
 */
#include "tests/support/SourceFiles.h"

#include <zlib.h>

#include <stdexcept>

namespace sarovin::fixture {
namespace {

void Little(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

void Big(std::string& out, uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

// Raw deflate of the text; after Z_FULL_FLUSH what follows inflates on its own from a fresh state.
std::string Deflated(z_stream& z, std::string_view text, int flush) {
  std::string out;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  char buffer[16384];
  do {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    // A call that finds nothing left to do returns Z_BUF_ERROR, which is harmless here; it can
    // follow output that filled the buffer exactly.
    if (deflate(&z, flush) == Z_STREAM_ERROR) throw std::runtime_error("deflate failed");
    // A full buffer may mean that more output waits inside zlib, so the loop goes on until a call
    // leaves room.
    out.append(buffer, sizeof buffer - z.avail_out);
  } while (z.avail_out == 0);
  return out;
}

std::string Compressed(std::string_view text, size_t chunk_length, bool with_table) {
  z_stream z{};
  // Negative window bits give raw deflate without zlib's own header and trailer, since the gzip
  // ones are written below.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  std::string data;
  std::vector<size_t> sizes;
  // With the default chunk length, 120 000 bytes make chunks of 58 315, 58 315 and 3 370; an empty
  // text makes none.
  for (size_t at = 0; at < text.size(); at += chunk_length) {
    const std::string chunk = Deflated(z, text.substr(at, chunk_length), with_table ? Z_FULL_FLUSH : Z_NO_FLUSH);
    if (with_table && chunk.size() > 0xFFFF) throw std::runtime_error("a chunk too large for the chunk table");
    sizes.push_back(chunk.size());
    data += chunk;
  }
  if (with_table && 10 + 2 * sizes.size() > 0xFFFF) throw std::runtime_error("more chunks than the extra field holds");
  // The closing block follows the last chunk and is not counted in the table of sizes.
  data += Deflated(z, {}, Z_FINISH);
  deflateEnd(&z);
  std::string file("\x1f\x8b\x08", 3);
  file += static_cast<char>(with_table ? 0x04 : 0x00);  // FEXTRA
  file += std::string(4, '\0');                         // no time
  file += "\x02\x03";                                   // best compression, Unix
  if (with_table) {
    // The whole extra field: two letters, a two-byte length, three two-byte numbers and two bytes
    // a chunk. Three chunks give 16 here and 12 for the inner length, which leaves out the letters
    // and itself.
    Little(file, 10 + 2 * sizes.size(), 2);
    file += "RA";
    Little(file, 6 + 2 * sizes.size(), 2);
    Little(file, 1, 2);
    Little(file, chunk_length, 2);
    Little(file, sizes.size(), 2);
    for (const size_t size : sizes) Little(file, size, 2);
  }
  file += data;
  // Checksum and length are those of the text before compression.
  Little(file, crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())), 4);
  Little(file, text.size(), 4);
  return file;
}

}  // namespace

std::string Dictzipped(std::string_view text, size_t chunk_length) { return Compressed(text, chunk_length, true); }

std::string Gzipped(std::string_view text) { return Compressed(text, 65536, false); }

StarDictFiles MakeStarDict(const StarDictSource& source) {
  StarDictFiles files;
  const int offset_bytes = source.version == "3.0.0" ? 8 : 4;
  for (const auto& [word, data] : source.entries) {
    files.idx += word + '\0';
    // The offset must be taken before the data is appended: entries of 5 and 7 bytes get the
    // offsets 0 and 5.
    Big(files.idx, files.dict.size(), offset_bytes);
    Big(files.idx, data.size(), 4);
    files.dict += data;
  }
  for (const auto& [word, entry] : source.synonyms) {
    files.syn += word + '\0';
    Big(files.syn, entry, 4);
  }
  // Written last, because idxfilesize needs the finished .idx.
  files.ifo = "StarDict's dict ifo file\nversion=" + source.version + "\nbookname=" + source.bookname +
              "\nwordcount=" + std::to_string(source.entries.size()) +
              "\nidxfilesize=" + std::to_string(files.idx.size()) + "\n";
  if (offset_bytes == 8) files.ifo += "idxoffsetbits=64\n";
  if (!source.synonyms.empty()) files.ifo += "synwordcount=" + std::to_string(source.synonyms.size()) + "\n";
  if (!source.types.empty()) files.ifo += "sametypesequence=" + source.types + "\n";
  return files;
}

// Six bits a digit, the highest first: 100 is 1 * 64 + 36 and gives "Bk". The loop runs at least
// once, so that 0 gives "A" and not an empty field.
std::string DictdNumber(uint64_t value) {
  static constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string digits;
  do {
    digits.insert(digits.begin(), kDigits[value & 63]);
    value >>= 6;
  } while (value > 0);
  return digits;
}

DictdFiles MakeDictd(const std::vector<std::pair<std::string, std::string>>& entries) {
  DictdFiles files;
  for (const auto& [word, text] : entries) {
    files.index += word + "\t" + DictdNumber(files.dict.size()) + "\t" + DictdNumber(text.size()) + "\n";
    files.dict += text;
  }
  return files;
}

}  // namespace sarovin::fixture
