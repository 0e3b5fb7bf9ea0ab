/*
 * Checks that pieces read at any offset from a dictzip file, a plain gzip file or an uncompressed
 * file are the bytes of the whole text. The expected bytes come from zlib's own inflation, from
 * the text before compression, or from a text packed by the dictzip program. A second group
 * damages one good file byte by byte and expects OpenDictData to refuse it with a message naming
 * the file and the fault. The random tests use fixed seeds, so a failure comes back on the next
 * run.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <random>
#include <string>

#include "tests/support/FixtureDir.h"
#include "tests/support/SourceFiles.h"
#include "tools/sources/Dictzip.h"
#include "tools/sources/SourceEntry.h"

namespace sarovin::tools {
namespace {

using fixture::Dictzipped;
using fixture::FixtureDir;
using fixture::Gzipped;

// Text that compresses well in places and not at all in others.
std::string RandomText(size_t length, std::mt19937& random) {
  std::string text;
  while (text.size() < length) {
    const bool words = random() % 2;
    // A run is at most 2999 bytes and may be 0, in which case the outer loop just draws again.
    // Both loops watch the length, so the text comes out at exactly the length asked for.
    for (size_t run = random() % 3000; run > 0 && text.size() < length; --run) {
      text += words ? "กขคabc \n"[random() % 10] : static_cast<char>(random());
    }
  }
  return text;
}

// zlib's own inflation of the whole gzip file, in one call.
std::string WholeInflate(const std::string& gzip, size_t length) {
  // One byte more than expected, so that a stream that is too long shows up as a wrong size
  // instead of being cut to the right one, and an empty text still has an output buffer.
  std::string text(length + 1, '\0');
  z_stream z{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer, so it also checks
  // the CRC and the length.
  inflateInit2(&z, MAX_WBITS + 16);
  // zlib declares its input pointer without const but does not write through it.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.data()));
  z.avail_in = static_cast<uInt>(gzip.size());
  z.next_out = reinterpret_cast<Bytef*>(text.data());
  z.avail_out = static_cast<uInt>(text.size());
  // With Z_FINISH the whole stream must be done in this one call; anything but Z_STREAM_END means
  // damaged input or too little room.
  EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
  // What is left of the buffer was not written: for 1000 bytes, 1001 less the 1 left over.
  text.resize(text.size() - z.avail_out);
  inflateEnd(&z);
  return text;
}

// Pieces at random places, forwards and backwards, of random lengths, against the text.
void ExpectPiecesOf(const std::string& text, DictData& data, std::mt19937& random, const std::string& what) {
  // Must hold before the loop, whose offsets are drawn from the text's size. ASSERT leaves only
  // this function, so the caller goes on to its next file.
  ASSERT_EQ(data.size(), text.size()) << what;
  for (int i = 0; i < 200; ++i) {
    // The offset may equal the size: reading nothing at the very end is allowed and must give an
    // empty piece.
    const size_t offset = text.empty() ? 0 : random() % (text.size() + 1);
    // Bounded by what is left after the offset and by 200,000, both included. In a text of 300,000
    // bytes, offset 250,000 gives lengths from 0 to 50,000.
    const size_t length = random() % (std::min<size_t>(text.size() - offset, 200'000) + 1);
    ASSERT_EQ(data.Read(offset, length), text.substr(offset, length)) << what << ": " << offset << "+" << length;
  }
  EXPECT_EQ(data.Read(0, text.size()), text) << what;
}

TEST(DictData, DictzipPiecesEqualZlibsWholeInflateOnRandomData) {
  std::mt19937 random(874);
  const FixtureDir dir;
  // From one byte a chunk up to 65535, the most the header's 16-bit chunk length can state. The
  // lengths below then put the text's end just before, at and just after a chunk's end.
  for (const size_t chunk_length : {1, 7, 1000, 58315, 65535}) {
    for (const size_t length :
         {size_t{0}, size_t{1}, chunk_length - 1, chunk_length, chunk_length + 1, size_t{300'000}}) {
      const std::string what = std::to_string(length) + " bytes in chunks of " + std::to_string(chunk_length);
      // The extra field's length is a 16-bit number covering 10 fixed bytes and 2 for each chunk,
      // which leaves room for 32,762 chunks. 300,000 bytes in chunks of 7 would need 42,858 and
      // are passed over; in chunks of 1000 they need 300.
      if (length / chunk_length > 32'000) continue;  // more chunks than the header holds
      const std::string file = Dictzipped(RandomText(length, random), chunk_length);
      const std::string text = WholeInflate(file, length);
      ASSERT_EQ(text.size(), length) << what;
      const std::unique_ptr<DictData> data = OpenDictData(dir.WriteFile("random.dict.dz", file));
      ExpectPiecesOf(text, *data, random, what);
    }
  }
}

TEST(DictData, PlainGzipAndPlainFilePiecesEqualTheText) {
  std::mt19937 random(42);
  const FixtureDir dir;
  for (const size_t length : {0, 1, 65536, 500'000}) {
    const std::string text = RandomText(length, random);
    // The name ends as a dictzip file's does, but the content has no chunk table, so the reader
    // must go by the header and not by the name.
    const std::unique_ptr<DictData> gzip = OpenDictData(dir.WriteFile("stream.dict.dz", Gzipped(text)));
    ExpectPiecesOf(text, *gzip, random, "gzip of " + std::to_string(length));
    const std::unique_ptr<DictData> plain = OpenDictData(dir.WriteFile("plain.dict", text));
    ExpectPiecesOf(text, *plain, random, "plain " + std::to_string(length));
  }
}

TEST(DictData, ReadsWhatDebiansDictzipWrites) {
  const QString dictzip = QStandardPaths::findExecutable(QStringLiteral("dictzip"));
  // A missing program fails the test rather than skipping it, so the machine that runs the tests
  // must have it.
  ASSERT_FALSE(dictzip.isEmpty()) << "Debian's dictzip (package dictzip) is not installed";
  std::mt19937 random(7);
  const FixtureDir dir;
  for (const size_t length : {0, 58315, 200'000}) {
    const std::string text = RandomText(length, random);
    const std::string file = dir.WriteFile("tool.dict", text);
    // dictzip puts tool.dict.dz in the place of tool.dict, which is why the text is written again
    // on each round. A program that crashes or cannot be started gives a negative result, so 0
    // covers those cases too.
    ASSERT_EQ(QProcess::execute(dictzip, {QString::fromStdString(file)}), 0);
    const std::unique_ptr<DictData> data = OpenDictData(file + ".dz");
    ExpectPiecesOf(text, *data, random, "dictzip's " + std::to_string(length));
  }
}

// Bytes of a little-endian 16-bit number at the byte of the dictzip header that holds it:
// the chunk table starts after the 10 header bytes, XLEN (2), "RA" and LEN (4).
constexpr size_t kVersionAt = 16, kChunkLengthAt = 18, kChunkCountAt = 20, kFirstSizeAt = 22;

unsigned Get16(const std::string& file, size_t at) {
  // Without the casts a byte of 0x80 or more would be sign-extended where char is signed and spoil
  // the other half.
  return static_cast<unsigned char>(file[at]) | static_cast<unsigned char>(file[at + 1]) << 8;
}

// The value must fit 16 bits; higher bits are dropped.
void Set16(std::string& file, size_t at, unsigned value) {
  file[at] = static_cast<char>(value & 0xFF);
  file[at + 1] = static_cast<char>(value >> 8);
}

struct HostileCase {
  std::string name;
  std::function<std::string()> file;
  std::string message;
};

TEST(DictData, BrokenCompressedFilesFailNamingTheFile) {
  // 4017 bytes, as the Thai word takes 12 and " rice" 5: four full chunks of 1000 and a last one
  // of 17.
  const std::string text = std::string(2000, 'a') + "ข้าว rice" + std::string(2000, 'b');
  const std::string good = Dictzipped(text, 1000);  // five chunks
  // The five sizes end the header, so the first chunk's compressed bytes start at 22 + 10 = 32.
  const size_t data_start = kFirstSizeAt + 2 * 5;
  const auto changed = [&](const std::function<void(std::string&)>& change) {
    // Copies the good file and the change, because this closure is called long after the argument
    // it was made from is gone.
    return [=] {
      std::string file = good;
      change(file);
      return file;
    };
  };
  // The last 8 bytes of the file are the CRC and then the length, low byte first. Flipping 0x10 in
  // the length's second byte turns 4017 into 8113, and five chunks of 500 could hold only 2500. A
  // count of 6 chunks needs 12 bytes of sizes where the field has 10.
  const HostileCase cases[] = {
      {"empty", [] { return std::string(); }, "ends inside its gzip header"},
      {"not gzip", [] { return std::string("plain text, not compressed at all"); }, "not a gzip file"},
      {"another method", changed([](std::string& f) { f[2] = 7; }), "a method other than deflate"},
      {"reserved flags", changed([](std::string& f) { f[3] |= 0x20; }), "reserved flags"},
      {"header cut", [&] { return good.substr(0, 15); }, "ends inside its gzip header"},
      {"extra field longer than the header", changed([](std::string& f) { Set16(f, 10, 60000); }),
       "ends inside its gzip header"},
      {"subfield past the extra field", changed([](std::string& f) { Set16(f, 14, 200); }), "broken extra field"},
      {"chunk count past the field", changed([](std::string& f) { Set16(f, kChunkCountAt, 6); }),
       "broken dictzip chunk table"},
      {"chunk length 0", changed([](std::string& f) { Set16(f, kChunkLengthAt, 0); }), "broken dictzip chunk table"},
      {"version 2", changed([](std::string& f) { Set16(f, kVersionAt, 2); }), "dictzip version 2"},
      {"chunk sizes past the data", changed([](std::string& f) { Set16(f, kFirstSizeAt, 60000); }),
       "chunk table runs past the end"},
      {"chunk sizes shifted", changed([](std::string& f) {
         // One byte is moved from the second size to the first, so the sum still fits the data and
         // only inflating the chunks can show the fault. Which chunk fails first is left open,
         // hence the message without its number.
         Set16(f, kFirstSizeAt, Get16(f, kFirstSizeAt) + 1);
         Set16(f, kFirstSizeAt + 2, Get16(f, kFirstSizeAt + 2) - 1);
       }),
       " of 5"},
      {"chunk length halved", changed([](std::string& f) { Set16(f, kChunkLengthAt, 500); }),
       "its chunk table does not match its length"},
      {"length in the trailer", changed([](std::string& f) { f[f.size() - 3] ^= 0x10; }),
       "its chunk table does not match its length"},
      {"CRC", changed([](std::string& f) { f[f.size() - 8] ^= 1; }), "a CRC that does not match its content"},
      {"a chunk's bytes", changed([&](std::string& f) { f[data_start + 3] ^= 0x55; }), "chunk 1 of 5"},
      {"cut in the data", [&] { return good.substr(0, good.size() - 20); }, "chunk table runs past the end"},
      {"final block cut", [&] { return good.substr(0, good.size() - 10) + good.substr(good.size() - 8); },
       "ends inside its compressed data"},
      {"data after the end",
       [&] {
         std::string file = good;
         // Placed between the end of the compressed stream and the 8-byte trailer. The length 6 is
         // given because the second byte is a NUL.
         file.insert(file.size() - 8, "\x03\x00junk", 6);
         return file;
       },
       "data after the end of its compressed stream"},
      {"plain gzip CRC",
       [&] {
         std::string file = Gzipped(text);
         // The third byte of the stored CRC; the text expected is zlib's own message.
         file[file.size() - 6] ^= 1;
         return file;
       },
       "incorrect data check"},
      {"plain gzip cut", [&] { return Gzipped(text).substr(0, 40); }, "ends inside its compressed data"},
      {"plain gzip bytes",
       [&] {
         std::string file = Gzipped(text);
         file[12] ^= 0xFF;
         return file;
       },
       "broken compressed data"},
      {"two gzip streams", [&] { return Gzipped(text) + Gzipped(text); },
       "data after the end of its compressed stream"},
  };
  const FixtureDir dir;
  for (const HostileCase& c : cases) {
    const std::string path = dir.WriteFile("thai.dict.dz", c.file());
    try {
      // No piece is read here: each fault, even a wrong CRC or a damaged chunk, must already be
      // found on opening.
      OpenDictData(path);
      ADD_FAILURE() << c.name << ": no failure";
    } catch (const SourceFailure& failure) {
      EXPECT_NE(std::string(failure.what()).find("thai.dict.dz: "), std::string::npos)
          << c.name << ": " << failure.what();
      EXPECT_NE(std::string(failure.what()).find(c.message), std::string::npos) << c.name << ": " << failure.what();
    }
  }
}

TEST(InflateGzipFile, GivesTheContentOrOneByteMoreThanTheMost) {
  const FixtureDir dir;
  const std::string path = dir.WriteFile("thai.idx.gz", Gzipped(std::string(100'000, 'x')));
  EXPECT_EQ(InflateGzipFile(path, 100'000).size(), 100'000u);
  // The limit does not cut the content silently: the one byte beyond it tells the caller that
  // there was more. Content of exactly the limit comes back without it, so a size above the limit
  // is the sign to test for.
  EXPECT_EQ(InflateGzipFile(path, 1000).size(), 1001u);
  EXPECT_EQ(InflateGzipFile(path, 0).size(), 1u);
}

}  // namespace
}  // namespace sarovin::tools
