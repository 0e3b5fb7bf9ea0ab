/*
 * Turns a StarDict dictionary into entries of plain text handed to a sink one at a time. The .ifo
 * is read first, because the index and the synonym file are held to its counts and sizes. The
 * index is then walked in order, with the synonyms, sorted by entry, merged in, and each entry's
 * data is cut into parts, converted and joined. Words stay views into the bytes of Idx and
 * Synonyms until they are copied for the sink. The first fault found throws a SourceFailure, by
 * which time earlier entries may have reached the sink.
 */
#include "tools/sources/StarDict.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "tools/sources/Dictzip.h"
#include "tools/sources/MarkupText.h"
#include "tools/sources/SourceFile.h"

namespace sarovin::tools {
namespace {

constexpr size_t kMostIfo = 1024 * 1024;
constexpr std::string_view kIfoMagic = "StarDict's dict ifo file";

struct Ifo {
  std::string name;  // for messages: "thai.ifo"
  std::string bookname;
  uint64_t word_count = 0;
  // No value differs from 0: a .syn file beside an .ifo without this key is refused, while a 0 is
  // compared with the file's entries.
  std::optional<uint64_t> synonym_count;
  uint64_t idx_size = 0;
  bool wide_offsets = false;  // 64-bit offsets in the .idx
  std::string types;          // sametypesequence; empty when each part names its type
};

// from_chars stops at the first character that is no digit, so the end must be reached as well:
// "12a" parses as 12 but is refused. A sign, a leading space and a number past 64 bits are refused
// too.
uint64_t Count(std::string_view value, std::string_view key, const std::string& ifo) {
  uint64_t count = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
  if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
    FailSource(ifo + ": " + std::string(key) + " '" + std::string(value) + "' is not a count");
  }
  return count;
}

enum class PartKind { Text, Binary, Unknown };

// Lower-case types are text ending in NUL, upper-case ones data with a length; 'r' is a text list
// of resource files, which a text dictionary cannot show.
PartKind KindOf(char type) {
  if (type >= 'A' && type <= 'Z') return PartKind::Binary;
  if (type == 'r') return PartKind::Binary;
  return std::string_view("mltgxykwhn").find(type) != std::string_view::npos ? PartKind::Text : PartKind::Unknown;
}

std::string TypeName(char type) {
  if (type > ' ' && type < 0x7F) return std::string("'") + type + "'";
  static constexpr char kHex[] = "0123456789abcdef";
  // Unsigned, so that a byte from 0x80 up does not become a negative index into kHex.
  const auto byte = static_cast<unsigned char>(type);
  return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 15];
}

// Values are gathered in the loop and mostly judged after it, since keys may come in any order and
// idxoffsetbits can only be judged once the version is known. Keys not named here are passed over,
// and the last of a repeated key counts.
Ifo ReadIfo(const std::filesystem::path& file) {
  Ifo ifo;
  ifo.name = FileName(file);
  std::string_view text;
  const std::string bytes = ReadWholeFile(file, kMostIfo);
  text = bytes;
  // A byte order mark would otherwise make the first line differ from kIfoMagic.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::optional<std::string> version, word_count, idx_size, offset_bits;
  for (int line_number = 1; !text.empty(); ++line_number) {
    const size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    // The last line may lack its '\n': for "a=b", end is 3 and only 3 bytes are removed, not 4.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line_number == 1) {
      if (line != kIfoMagic)
        FailSource(ifo.name + ": not a StarDict .ifo file (its first line is not \"" + std::string(kIfoMagic) + "\")");
      continue;
    }
    if (line.empty()) continue;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
      FailSource(ifo.name + ": line " + std::to_string(line_number) + " is not key=value");
    // Split at the first '=', so a value may hold more of them: "bookname=A=B" names the book
    // "A=B".
    const std::string_view key = line.substr(0, equals), value = line.substr(equals + 1);
    if (key == "version") version = value;
    if (key == "bookname") ifo.bookname = value;
    if (key == "wordcount") word_count = value;
    if (key == "synwordcount") ifo.synonym_count = Count(value, key, ifo.name);
    if (key == "idxfilesize") idx_size = value;
    if (key == "idxoffsetbits") offset_bits = value;
    if (key == "sametypesequence") ifo.types = value;
  }
  if (!version)
    FailSource(ifo.name + ": not a StarDict .ifo file (its first line is not \"" + std::string(kIfoMagic) + "\")");
  if (*version != "2.4.2" && *version != "3.0.0")
    FailSource(ifo.name + ": version " + *version + ", which is not read (2.4.2 and 3.0.0 are)");
  if (!IsUtf8(ifo.bookname) || ifo.bookname.find('\0') != std::string::npos)
    FailSource(ifo.name + ": the bookname is not UTF-8 text");
  if (!word_count) FailSource(ifo.name + ": no wordcount");
  if (!idx_size) FailSource(ifo.name + ": no idxfilesize");
  ifo.word_count = Count(*word_count, "wordcount", ifo.name);
  ifo.idx_size = Count(*idx_size, "idxfilesize", ifo.name);
  if (offset_bits && *offset_bits != "32") {
    if (*offset_bits != "64" || *version != "3.0.0")
      FailSource(ifo.name + ": idxoffsetbits " + *offset_bits + " in version " + *version);
    ifo.wide_offsets = true;
  }
  // Checked here so that a bad sequence is reported once against the .ifo, before any entry is
  // read.
  for (const char type : ifo.types) {
    if (KindOf(type) == PartKind::Unknown)
      FailSource(ifo.name + ": sametypesequence holds " + TypeName(type) + ", which is no type");
  }
  return ifo;
}

// The file of the dictionary with one of the suffixes, the first that is there.
std::optional<std::filesystem::path> Beside(const std::filesystem::path& ifo,
                                            std::initializer_list<const char*> suffixes) {
  for (const char* suffix : suffixes) {
    std::filesystem::path file = ifo;
    // Only the last extension is replaced: "thai.ifo" with ".idx.gz" becomes "thai.idx.gz".
    file.replace_extension(suffix);
    // An error while looking counts as the file not being there.
    if (std::error_code error; std::filesystem::exists(file, error)) return file;
  }
  return std::nullopt;
}

// The plain file wins when both are present, because Beside tries the suffixes in order.
std::filesystem::path Required(const std::filesystem::path& ifo, const char* plain, const char* compressed) {
  std::optional<std::filesystem::path> file = Beside(ifo, {plain, compressed});
  if (!file) {
    const auto named = [&](const char* suffix) {
      return FileName(std::filesystem::path(ifo).replace_extension(suffix));
    };
    FailSource(FileName(ifo) + ": neither " + named(plain) + " nor " + named(compressed) + " beside it");
  }
  return *file;
}

// The caller makes sure that at + length lies within bytes, and length is at most 8. The bytes 00
// 00 01 02 give 258; the unsigned cast keeps a byte from 0x80 up from spreading its sign over the
// higher bits.
uint64_t BigEndian(std::string_view bytes, size_t at, size_t length) {
  uint64_t value = 0;
  for (size_t i = 0; i < length; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// index counts from 0, the message from 1.
std::string EntryPlace(const std::string& file, size_t index) { return file + ": entry " + std::to_string(index + 1); }

struct IdxEntry {
  std::string_view word;
  uint64_t offset;
  uint64_t size;
};

// Copying an Idx would leave the copy's words pointing into the first one's bytes, and changing
// bytes once entries is filled would break the views.
struct Idx {
  std::string name;
  std::string bytes;
  std::vector<IdxEntry> entries;  // words point into bytes
};

Idx ReadIdx(const std::filesystem::path& file, const Ifo& ifo) {
  Idx idx{FileName(file), {}, {}};
  const std::string declared = ", but " + ifo.name + "'s idxfilesize says " + std::to_string(ifo.idx_size);
  if (file.extension() == ".gz") {
    // Inflating stops one byte past the limit, which is enough to tell that the file is too long:
    // with an idxfilesize of 100, such a file gives 101 bytes. SIZE_MAX - 1 leaves room for that
    // extra byte.
    idx.bytes = InflateGzipFile(file, static_cast<size_t>(std::min<uint64_t>(ifo.idx_size, SIZE_MAX - 1)));
    if (idx.bytes.size() > ifo.idx_size) FailSource(idx.name + ": inflates to more" + declared);
    if (idx.bytes.size() < ifo.idx_size)
      FailSource(idx.name + ": inflates to " + std::to_string(idx.bytes.size()) + " bytes" + declared);
  } else {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file, error);
    // A size that cannot be had is left for ReadWholeFile to report.
    if (!error && size != ifo.idx_size) FailSource(idx.name + ": " + std::to_string(size) + " bytes" + declared);
    idx.bytes = ReadWholeFile(file, static_cast<size_t>(ifo.idx_size));
  }
  // An entry is the word, a NUL, an offset of 4 or 8 bytes and a size of 4. With narrow offsets
  // "cat" takes 3 + 1 + 4 + 4 = 12 bytes, so the next entry starts at 12.
  const size_t number_size = ifo.wide_offsets ? 8 : 4;
  const std::string_view bytes = idx.bytes;
  for (size_t at = 0; at < bytes.size();) {
    const std::string place = EntryPlace(idx.name, idx.entries.size());
    // Tested before the entry is read, so an index with too many entries stops at the first extra
    // one.
    if (idx.entries.size() == ifo.word_count)
      FailSource(place + ": past the " + std::to_string(ifo.word_count) + " entries of " + ifo.name + "'s wordcount");
    const size_t end = bytes.find('\0', at);
    // What follows the NUL must hold both numbers. The subtraction cannot wrap, as end lies inside
    // bytes.
    if (end == std::string_view::npos || bytes.size() - end - 1 < number_size + 4)
      FailSource(place + ": the file ends inside the entry");
    const std::string_view word = bytes.substr(at, end - at);
    RequireWord(word, place);
    idx.entries.push_back({word, BigEndian(bytes, end + 1, number_size), BigEndian(bytes, end + 1 + number_size, 4)});
    at = end + 1 + number_size + 4;
  }
  if (idx.entries.size() != ifo.word_count) {
    FailSource(idx.name + ": " + std::to_string(idx.entries.size()) + " entries, but " + ifo.name +
               "'s wordcount says " + std::to_string(ifo.word_count));
  }
  return idx;
}

struct Synonym {
  uint32_t entry;  // from 0, in .idx order
  std::string_view word;
};

struct Synonyms {
  std::string bytes;
  std::vector<Synonym> list;  // by entry, each entry's in .syn order; words point into bytes
};

Synonyms ReadSynonyms(const std::filesystem::path& ifo_file, const Ifo& ifo) {
  Synonyms synonyms;
  const std::optional<std::filesystem::path> file = Beside(ifo_file, {".syn"});
  if (!file) {
    // Without a .syn file, a missing count or a count of 0 is in order.
    if (ifo.synonym_count.value_or(0) > 0)
      FailSource(ifo.name + ": synwordcount " + std::to_string(*ifo.synonym_count) + ", but no .syn file beside it");
    return synonyms;
  }
  const std::string name = FileName(*file);
  if (!ifo.synonym_count) FailSource(name + ": beside " + ifo.name + ", which has no synwordcount");
  synonyms.bytes = ReadWholeFile(*file, SIZE_MAX);
  const std::string_view bytes = synonyms.bytes;
  for (size_t at = 0; at < bytes.size();) {
    const std::string place = EntryPlace(name, synonyms.list.size());
    const size_t end = bytes.find('\0', at);
    if (end == std::string_view::npos || bytes.size() - end - 1 < 4)
      FailSource(place + ": the file ends inside the entry");
    const std::string_view word = bytes.substr(at, end - at);
    RequireWord(word, place);
    const auto entry = static_cast<uint32_t>(BigEndian(bytes, end + 1, 4));
    // The walk in ReadStarDict relies on this: a synonym of an entry past the last would never be
    // reached and would vanish without a message. The 1 is added in 64 bits so that 0xFFFFFFFF
    // does not wrap to 0.
    if (entry >= ifo.word_count) {
      FailSource(place + ": points to entry " + std::to_string(uint64_t{entry} + 1) + ", past the " +
                 std::to_string(ifo.word_count) + " of " + ifo.name + "'s wordcount");
    }
    synonyms.list.push_back({entry, word});
    at = end + 5;
  }
  if (synonyms.list.size() != *ifo.synonym_count) {
    FailSource(name + ": " + std::to_string(synonyms.list.size()) + " entries, but " + ifo.name +
               "'s synwordcount says " + std::to_string(*ifo.synonym_count));
  }
  // ReadStarDict merges the list in one forward pass, which needs it in entry order; the stable
  // sort keeps one entry's synonyms as the file has them.
  std::stable_sort(synonyms.list.begin(), synonyms.list.end(),
                   [](const Synonym& a, const Synonym& b) { return a.entry < b.entry; });
  return synonyms;
}

// data is a view into the entry's bytes, which must outlive the part.
struct Part {
  char type;
  std::string_view data;
};

// A text part ends in NUL, but the last part of a sametypesequence entry at the data's end; a
// binary part starts with its length, but the last of a sametypesequence entry.
std::vector<Part> Parts(std::string_view data, std::string_view types, const std::string& place) {
  // With types "tm", the data "ab", NUL, "cd" gives t = "ab" and m = "cd". Without a sequence the
  // same parts are written "tab", NUL, "mcd", each led by its type byte.
  std::vector<Part> parts;
  const bool typed = types.empty();
  // Typed data is read until none is left, so empty data gives no parts; a sequence gives one part
  // for each of its types, even an empty last one.
  for (size_t index = 0; typed ? !data.empty() : index < types.size(); ++index) {
    const char type = typed ? data.front() : types[index];
    if (typed) data.remove_prefix(1);
    if (KindOf(type) == PartKind::Unknown)
      FailSource(place + ": a part of type " + TypeName(type) + ", which is no type");
    // Not KindOf, which also calls 'r' binary: an 'r' part ends in NUL and has no length before
    // it.
    const bool sized = type >= 'A' && type <= 'Z';
    // The last part of a sequence has no mark of its end and takes all that is left.
    size_t length = data.size(), skip = 0;
    if (typed || index + 1 < types.size()) {
      if (!sized) {
        length = data.find('\0');
        if (length == std::string_view::npos) {
          if (!typed) FailSource(place + ": its data ends inside a part");
          length = data.size();  // the last part of a typed entry, its NUL left out
        } else {
          skip = 1;
        }
      } else {
        // The size is tested for 4 first so that the subtraction cannot wrap. A length of 5 needs
        // 9 bytes here, its own 4 included.
        if (data.size() < 4 || data.size() - 4 < BigEndian(data, 0, 4))
          FailSource(place + ": a part's length runs past its data");
        length = static_cast<size_t>(BigEndian(data, 0, 4));
        data.remove_prefix(4);
      }
    } else if (!sized) {
      // Data of NULs alone finds nothing, and npos + 1 is 0, which makes the part empty.
      length = data.find_last_not_of('\0') + 1;  // a NUL written after the last part anyway
    }
    parts.push_back({type, data.substr(0, length)});
    // skip steps over the NUL that ended a text part; the 4 length bytes of a binary part are
    // already gone.
    data.remove_prefix(length + skip);
  }
  return parts;
}

// Called for text parts only. The headword goes along with 'x' alone, where a <k> that repeats it
// is dropped.
std::string PartText(const Part& part, std::string_view word) {
  switch (part.type) {
    case 'h':
      return MarkupToText(part.data, Markup::Html);
    case 'x':
      return MarkupToText(part.data, Markup::Xdxf, word);
    case 'g':
    case 'k':
      return MarkupToText(part.data, Markup::Pango);
    case 't':
      return part.data.empty() ? std::string() : "[" + PlainText(part.data) + "]";
    default:
      return PlainText(part.data);
  }
}

// The entry's text, or nothing when it holds only parts a text dictionary cannot show.
std::optional<std::string> Meaning(std::string_view data, const Ifo& ifo, std::string_view word,
                                   const std::string& place) {
  const std::vector<Part> parts = Parts(data, ifo.types, place);
  std::string meaning;
  // An entry with no data at all counts as text and is handed on with an empty meaning; one that
  // holds only binary parts gives nothing and is skipped.
  bool has_text = parts.empty();
  for (const Part& part : parts) {
    if (KindOf(part.type) != PartKind::Text) continue;
    has_text = true;
    const std::string text = PartText(part, word);
    // The break goes only between texts that are not empty: "a", "" and "b" give "a\nb".
    if (!meaning.empty() && !text.empty()) meaning += '\n';
    meaning += text;
  }
  if (!has_text) return std::nullopt;
  return meaning;
}

}  // namespace

SourceInfo ReadStarDict(const std::filesystem::path& ifo_file, const EntrySink& sink) {
  const Ifo ifo = ReadIfo(ifo_file);
  const Idx idx = ReadIdx(Required(ifo_file, ".idx", ".idx.gz"), ifo);
  const Synonyms synonyms = ReadSynonyms(ifo_file, ifo);
  const std::filesystem::path dict_file = Required(ifo_file, ".dict", ".dict.dz");
  const std::string dict_name = FileName(dict_file);
  const std::unique_ptr<DictData> dict = OpenDictData(dict_file);
  SourceInfo info;
  info.name = ifo.bookname;
  // Moves forward only, in step with index, as the list is sorted by entry and every synonym's
  // entry lies within the index.
  auto synonym = synonyms.list.begin();
  for (size_t index = 0; index < idx.entries.size(); ++index) {
    const IdxEntry& entry = idx.entries[index];
    const std::string place = EntryPlace(idx.name, index);
    // Two tests instead of offset + size, which could overflow. Past the first the subtraction
    // cannot wrap: with 100 bytes of data, offset 90 and size 20, 20 is more than the 10 left. An
    // empty entry right at the end passes.
    if (entry.offset > dict->size()) FailSource(place + ": offset past the end of " + dict_name);
    if (entry.size > dict->size() - entry.offset) FailSource(place + ": its data runs past the end of " + dict_name);
    // Must come before Read, which would otherwise be asked for as much as the index claims.
    if (entry.size > MaxStoredMeaning) {
      FailSource(place + ": data of " + std::to_string(entry.size) + " bytes, more than the " +
                 std::to_string(MaxStoredMeaning) + " an entry may hold");
    }
    std::vector<std::string> words{std::string(entry.word)};
    // Taken before the entry may be skipped: synonyms left behind would hold the iterator at a
    // lower entry, and no later entry would get its own.
    for (; synonym != synonyms.list.end() && synonym->entry == index; ++synonym) words.emplace_back(synonym->word);
    // The string from Read lives until this statement ends, long enough for the views Meaning
    // takes of it; what comes back is its own string.
    std::optional<std::string> meaning = Meaning(dict->Read(entry.offset, entry.size), ifo, entry.word, place);
    if (!meaning) {
      ++info.skipped;
      continue;
    }
    // Tests the converted text, as that is what the sink gets. A NUL in the middle of a sequence's
    // last text part is still there, since Parts trims NULs only at its end.
    RequireMeaning(*meaning, place);
    sink(SourceEntry{std::move(words), std::move(*meaning), place});
    ++info.entries;
  }
  return info;
}

}  // namespace sarovin::tools
