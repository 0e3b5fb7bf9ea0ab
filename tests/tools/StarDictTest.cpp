/*
 * Tests ReadStarDict against small dictionaries built in memory, written to a fixture folder and
 * read back through its entry callback. Most tests start from ThreeEntries, which MakeStarDict
 * turns into file contents; WriteStarDict then stores them plain or compressed. Good input is
 * checked by the words, meanings and counts that come back, bad input by the text of the
 * SourceFailure thrown. The expected sizes, offsets and entry numbers in the failure cases depend
 * on the exact words in ThreeEntries, so a change there means working them out again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/FixtureDir.h"
#include "tests/support/SourceFiles.h"
#include "tools/sources/StarDict.h"

namespace sarovin::tools {
namespace {

using fixture::FixtureDir;
using fixture::StarDictFiles;
using fixture::StarDictSource;

// How the files are stored beside the .ifo.
enum class Storage { Plain, Dictzip, Gzip, IdxGzip };

// What one read gave: the returned summary, and the entries in the order the callback received
// them.
struct Read {
  SourceInfo info;
  std::vector<SourceEntry> entries;
};

// Writes one .idx and one .dict, each in the form the storage asks for, and returns the path of
// the .ifo, which is what ReadStarDict takes. A .syn is written only when there is content for it,
// so a dictionary without synonyms has no such file.
std::string WriteStarDict(const FixtureDir& dir, const StarDictFiles& files, Storage storage = Storage::Plain) {
  if (storage == Storage::IdxGzip) {
    dir.WriteFile("thai.idx.gz", fixture::Gzipped(files.idx));
  } else {
    dir.WriteFile("thai.idx", files.idx);
  }
  if (storage == Storage::Dictzip) {
    dir.WriteFile("thai.dict.dz", fixture::Dictzipped(files.dict, 16));  // entries across chunks
  } else if (storage == Storage::Gzip) {
    dir.WriteFile("thai.dict.dz", fixture::Gzipped(files.dict));
  } else {
    dir.WriteFile("thai.dict", files.dict);
  }
  if (!files.syn.empty()) dir.WriteFile("thai.syn", files.syn);
  return dir.WriteFile("thai.ifo", files.ifo);
}

// The folder has to exist for the whole read, so it is declared before anything else. The callback
// moves each entry into the result, which therefore outlives the folder.
Read ReadFiles(const StarDictFiles& files, Storage storage = Storage::Plain) {
  const FixtureDir dir;
  Read read;
  read.info = ReadStarDict(WriteStarDict(dir, files, storage),
                           [&](SourceEntry&& entry) { read.entries.push_back(std::move(entry)); });
  return read;
}

// Keeps just the word lists, headword first, so that reads from different storage can be compared
// without the place of each entry.
std::vector<std::vector<std::string>> Words(const Read& read) {
  std::vector<std::vector<std::string>> words;
  for (const SourceEntry& entry : read.entries) words.push_back(entry.words);
  return words;
}

std::vector<std::string> Meanings(const Read& read) {
  std::vector<std::string> meanings;
  for (const SourceEntry& entry : read.entries) meanings.push_back(entry.meaning);
  return meanings;
}

// Synonyms point to entries by a number counted from 0: ข้าวสาร and ข้าวสวย belong to entry 1,
// ข้าว, and crow to entry 0, กา. They are listed out of entry order, so a reader has to group
// them. The first meaning has a CRLF and trailing space for the reader to tidy.
StarDictSource ThreeEntries() {
  StarDictSource source;
  source.entries = {
      {"กา", "crow\r\na bird  \n"}, {"ข้าว", "rice"}, {"น้ำ", "water, in a long meaning of the third entry"}};
  source.synonyms = {{"ข้าวสาร", 1}, {"crow", 0}, {"ข้าวสวย", 1}};
  source.bookname = "พจนานุกรม Thai–English";
  return source;
}

TEST(ReadStarDict, HandsOnTheEntriesInIdxOrderEachWithItsSynonyms) {
  const Read read = ReadFiles(fixture::MakeStarDict(ThreeEntries()));
  EXPECT_EQ(read.info.name, "พจนานุกรม Thai–English");
  EXPECT_EQ(read.info.entries, 3u);
  EXPECT_EQ(read.info.skipped, 0u);
  const std::vector<std::vector<std::string>> words{{"กา", "crow"}, {"ข้าว", "ข้าวสาร", "ข้าวสวย"}, {"น้ำ"}};
  EXPECT_EQ(Words(read), words);
  const std::vector<std::string> meanings{"crow\na bird", "rice", "water, in a long meaning of the third entry"};
  EXPECT_EQ(Meanings(read), meanings);
  // Stops the test here if the count is wrong, since the next line indexes the third entry.
  ASSERT_EQ(read.entries.size(), 3u);
  EXPECT_EQ(read.entries[2].place, "thai.idx: entry 3");
}

TEST(ReadStarDict, ReadsEveryStorageAndBothVersionsAlike) {
  // The uncompressed 2.4.2 read is the yardstick: every other case must give the same words,
  // meanings and name.
  const Read plain = ReadFiles(fixture::MakeStarDict(ThreeEntries()));
  StarDictSource wide = ThreeEntries();
  wide.version = "3.0.0";
  const struct {
    const char* name;
    StarDictFiles files;
    Storage storage;
  } cases[] = {
      {"dictzip", fixture::MakeStarDict(ThreeEntries()), Storage::Dictzip},
      {"gzip", fixture::MakeStarDict(ThreeEntries()), Storage::Gzip},
      {".idx.gz", fixture::MakeStarDict(ThreeEntries()), Storage::IdxGzip},
      {"3.0.0, 64-bit offsets", fixture::MakeStarDict(wide), Storage::Dictzip},
  };
  for (const auto& c : cases) {
    const Read read = ReadFiles(c.files, c.storage);
    EXPECT_EQ(Words(read), Words(plain)) << c.name;
    EXPECT_EQ(Meanings(read), Meanings(plain)) << c.name;
    EXPECT_EQ(read.info.name, plain.info.name) << c.name;
  }
}

// Puts the length before the data as four bytes, highest first: "RIFF" becomes 0, 0, 0, 4 and then
// its four letters. Binary parts need this because they may contain NUL bytes, which could not
// mark their end.
std::string Sized(std::string_view data) {
  const auto size = static_cast<uint32_t>(data.size());
  return std::string{static_cast<char>(size >> 24), static_cast<char>(size >> 16 & 0xFF),
                     static_cast<char>(size >> 8 & 0xFF), static_cast<char>(size & 0xFF)} +
         std::string(data);
}

// When types is given, the data holds no type letters; otherwise each part starts with its own. A
// text part ends at a NUL and a binary part carries its size, but the last part of a typed
// sequence needs neither and runs to the end of the data, as "rice" does in the "tm" case.
struct TypeCase {
  std::string types;  // sametypesequence
  std::string data;
  std::string meaning;  // empty: skipped
};

TEST(ReadStarDict, TurnsEachTextTypeIntoPlainTextAndSkipsBinaryOnlyEntries) {
  // The explicit length keeps the two NULs, at which a plain literal would end.
  const std::string image = Sized(std::string("\x89PNG\0\0", 6));
  const TypeCase cases[] = {
      {"m", "plain\ttext\r\n", "plain\ttext"},
      {"tm", std::string("kʰâːw") + '\0' + "rice", "[kʰâːw]\nrice"},
      {"h", "<p>rice</p><ul><li>cooked</li><li>raw</li></ul>", "rice\n• cooked\n• raw"},
      {"x", "<k>ข้าว</k>\n<tr>kʰâːw</tr> rice", "[kʰâːw] rice"},
      {"g", "<span foreground='red'>rice</span> &amp; more", "rice & more"},
      {"l", "locale text", "locale text"},
      {"mm", std::string("one\0two\0\0", 9), "one\ntwo"},
      {"mW", std::string("said\0", 5) + "RIFF....", "said"},
      {"Pm", image + "with a picture", "with a picture"},
      {"P", "\x89PNG", ""},
      {"r", "img:rice.png", ""},
      {"", std::string("mplain\0", 7) + "W" + Sized("RIFF") + std::string("hsecond <b>part</b>\0", 20),
       "plain\nsecond part"},
      {"", std::string("tphonetic", 9), "[phonetic]"},  // the last part's NUL left out
      {"", "P" + image, ""},
      {"", "", ""},
  };
  for (const TypeCase& c : cases) {
    StarDictSource source;
    source.entries = {{"ข้าว", c.data}};
    source.types = c.types;
    const Read read = ReadFiles(fixture::MakeStarDict(source));
    // Empty data is not a skip: the last case expects the entry to be handed on with an empty
    // meaning and a skipped count of 0. A skip needs data that yields no text, such as a picture
    // alone.
    const bool skipped = c.meaning.empty() && !c.data.empty();
    EXPECT_EQ(read.info.skipped, skipped ? 1u : 0u) << c.types << ": " << c.data;
    if (!skipped) {
      EXPECT_EQ(Meanings(read), std::vector<std::string>{c.meaning}) << c.types << ": " << c.data;
    }
  }
}

// The big-endian 32-bit number at the byte of the .idx.
void SetBig32(std::string& bytes, size_t at, uint32_t value) {
  // Shifts by 24, 16, 8 and 0, so 5000 is stored as 00 00 13 88. The bytes are overwritten in
  // place, which leaves the file size as the .ifo states it.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i) & 0xFF);
}

// Changes the first match only. The assertion reports a text that is not there; without it a case
// could go on with unchanged, valid files and fail for a misleading reason.
void Replace(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// One way to spoil good files: change edits the contents before they are written, and message is a
// part that the failure's text must contain.
struct HostileCase {
  std::string name;
  std::function<void(StarDictFiles&)> change;
  std::string message;
  Storage storage = Storage::Plain;
};

TEST(ReadStarDict, HostileFilesFailNamingTheFileAndTheEntry) {
  // Entry 1 "กา": idx bytes 0-6 the word and its NUL, 7-10 its offset, 11-14 its size.
  const size_t first_offset_at = 7, first_size_at = 11;
  // Messages count entries from 1 while the .syn counts from 0, so writing 3 as a synonym's target
  // is reported as entry 4. Each case aims at one check, so some also adjust the .ifo to get past
  // an earlier one.
  const HostileCase cases[] = {
      {"no magic line", [](StarDictFiles& f) { Replace(f.ifo, "StarDict's dict ifo file", "Some other file"); },
       "thai.ifo: not a StarDict .ifo file"},
      {"version", [](StarDictFiles& f) { Replace(f.ifo, "2.4.2", "2.4.8"); },
       "thai.ifo: version 2.4.8, which is not read"},
      {"no wordcount", [](StarDictFiles& f) { Replace(f.ifo, "wordcount=3\n", ""); }, "thai.ifo: no wordcount"},
      {"wordcount not a number", [](StarDictFiles& f) { Replace(f.ifo, "wordcount=3", "wordcount=3x"); },
       "thai.ifo: wordcount '3x' is not a count"},
      {"64 bits in 2.4.2", [](StarDictFiles& f) { f.ifo += "idxoffsetbits=64\n"; },
       "thai.ifo: idxoffsetbits 64 in version 2.4.2"},
      {"unknown type", [](StarDictFiles& f) { Replace(f.ifo, "sametypesequence=m", "sametypesequence=mq"); },
       "sametypesequence holds 'q'"},
      {"bookname not UTF-8", [](StarDictFiles& f) { Replace(f.ifo, "bookname=", "bookname=\xff"); },
       "thai.ifo: the bookname is not UTF-8"},
      {"NUL in the bookname", [](StarDictFiles& f) { Replace(f.ifo, "bookname=", std::string("bookname=\0", 10)); },
       "thai.ifo: the bookname is not UTF-8 text"},
      {"line without =", [](StarDictFiles& f) { f.ifo += "just words\n"; }, "thai.ifo: line 8 is not key=value"},
      {"wordcount too high", [](StarDictFiles& f) { Replace(f.ifo, "wordcount=3", "wordcount=4"); },
       "thai.idx: 3 entries, but thai.ifo's wordcount says 4"},
      {"wordcount too low", [](StarDictFiles& f) { Replace(f.ifo, "wordcount=3", "wordcount=2"); },
       "thai.idx: entry 3: past the 2 entries"},
      {".idx shorter than idxfilesize", [](StarDictFiles& f) { f.idx.resize(f.idx.size() - 3); },
       "thai.idx: 51 bytes, but thai.ifo's idxfilesize says 54"},
      {".idx.gz shorter than idxfilesize", [](StarDictFiles& f) { f.idx.resize(f.idx.size() - 3); },
       "thai.idx.gz: inflates to 51 bytes, but thai.ifo's idxfilesize says 54", Storage::IdxGzip},
      {".idx.gz longer than idxfilesize", [](StarDictFiles& f) { f.idx += "xx"; },
       "thai.idx.gz: inflates to more, but thai.ifo's idxfilesize says 54", Storage::IdxGzip},
      {".idx not ending on an entry",
       [](StarDictFiles& f) {
         // The entries take 15, 21 and 18 bytes, 54 in all. Cutting 3 leaves one byte of the last
         // size field, and idxfilesize must follow to 51 or the size mismatch would be reported
         // instead.
         f.idx.resize(f.idx.size() - 3);
         Replace(f.ifo, "idxfilesize=54", "idxfilesize=51");
       },
       "thai.idx: entry 3: the file ends inside the entry"},
      {"empty word",
       [](StarDictFiles& f) {
         // Removes the six bytes of กา but not its NUL, so the first word is empty and 48 bytes
         // remain.
         f.idx.erase(0, 6);
         Replace(f.ifo, "idxfilesize=54", "idxfilesize=48");
       },
       "thai.idx: entry 1: an empty word"},
      {"word not UTF-8", [](StarDictFiles& f) { f.idx[1] = '\xff'; }, "thai.idx: entry 1: the word is not UTF-8"},
      {"offset past the end", [&](StarDictFiles& f) { SetBig32(f.idx, first_offset_at, 5000); },
       "thai.idx: entry 1: offset past the end of thai.dict"},
      {"size past the end", [&](StarDictFiles& f) { SetBig32(f.idx, first_size_at, 5000); },
       "thai.idx: entry 1: its data runs past the end of thai.dict"},
      {"truncated .dict", [](StarDictFiles& f) { f.dict.resize(f.dict.size() - 1); },
       "thai.idx: entry 3: its data runs past the end of thai.dict"},
      {"truncated .dict.dz", [](StarDictFiles& f) { f.dict.resize(f.dict.size() - 1); },
       "thai.idx: entry 3: its data runs past the end of thai.dict.dz", Storage::Dictzip},
      {"meaning past the bound",
       [&](StarDictFiles& f) {
         // The .dict grows to 17 MiB so that the 16777217 bytes claimed lie inside it, and only
         // the limit for an entry is broken.
         f.dict.resize(17 * 1024 * 1024, 'x');
         SetBig32(f.idx, first_size_at, 16 * 1024 * 1024 + 1);
       },
       "thai.idx: entry 1: data of 16777217 bytes, more than the 16777216 an entry may hold"},
      {"meaning not UTF-8", [](StarDictFiles& f) { f.dict[0] = '\xc3'; },
       "thai.idx: entry 1: the meaning is not UTF-8"},
      {"NUL inside a meaning", [](StarDictFiles& f) { f.dict[1] = '\0'; },
       "thai.idx: entry 1: a NUL byte inside the meaning"},
      {"synonym past the wordcount", [](StarDictFiles& f) { SetBig32(f.syn, f.syn.size() - 4, 3); },
       "thai.syn: entry 3: points to entry 4, past the 3 of thai.ifo's wordcount"},
      {"synwordcount wrong", [](StarDictFiles& f) { Replace(f.ifo, "synwordcount=3", "synwordcount=2"); },
       "thai.syn: 3 entries, but thai.ifo's synwordcount says 2"},
      {"no synwordcount", [](StarDictFiles& f) { Replace(f.ifo, "synwordcount=3\n", ""); },
       "thai.syn: beside thai.ifo, which has no synwordcount"},
      {".syn cut", [](StarDictFiles& f) { f.syn.pop_back(); }, "thai.syn: entry 3: the file ends inside the entry"},
      {"synonym empty", [](StarDictFiles& f) { f.syn.insert(0, std::string("\0\0\0\0\0", 5)); },
       "thai.syn: entry 1: an empty word"},
      {"no .dict", [](StarDictFiles& f) { f.dict = "unwritten"; },
       "thai.ifo: neither thai.dict nor thai.dict.dz beside it"},
      {"broken .dict.dz", [](StarDictFiles& f) { f.dict = "plain text, not compressed at all"; },
       "thai.dict.dz: not a gzip file"},
  };
  for (const HostileCase& c : cases) {
    // Built anew for each case, so no change carries over to the next.
    StarDictFiles files = fixture::MakeStarDict(ThreeEntries());
    c.change(files);
    const FixtureDir dir;
    std::string ifo = WriteStarDict(dir, files, c.storage);
    // WriteStarDict always writes a dictionary file, so these two cases rearrange the folder
    // afterwards. They are found by name: renaming one in the table means renaming it here too.
    if (c.name == "no .dict") std::filesystem::remove(dir.Path("thai.dict"));
    if (c.name == "broken .dict.dz") {
      std::filesystem::remove(dir.Path("thai.dict"));
      dir.WriteFile("thai.dict.dz", files.dict);
    }
    size_t handed_on = 0;
    try {
      ReadStarDict(ifo, [&](SourceEntry&&) { ++handed_on; });
      // Reached only when the read returns normally, which no case here may do.
      ADD_FAILURE() << c.name << ": no failure";
    } catch (const SourceFailure& failure) {
      // Looks for the message as a part of the text, so a case may give only the words that matter
      // to it.
      EXPECT_NE(std::string(failure.what()).find(c.message), std::string::npos) << c.name << ": " << failure.what();
    }
  }
}

}  // namespace
}  // namespace sarovin::tools
