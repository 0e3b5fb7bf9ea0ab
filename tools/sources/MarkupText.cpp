#include "tools/sources/MarkupText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>
#include <vector>

#include "tools/sources/SourceFile.h"

namespace sarovin::tools {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Trimmed(std::string_view text) {
  text = WithoutTrailingSpace(text);
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  return text;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// "#65", "#x41": the character, U+FFFD for one that no text may hold; nothing when not a number.
std::optional<char32_t> NumericCharacter(std::string_view name) {
  const bool hex = name.size() > 1 && Lower(name[1]) == 'x';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty()) return std::nullopt;
  char32_t code = 0;
  for (const char c : digits) {
    const char d = Lower(c);
    const int value = d >= '0' && d <= '9' ? d - '0' : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10 : -1;
    if (value < 0) return std::nullopt;
    code = std::min<char32_t>(code * (hex ? 16 : 10) + static_cast<char32_t>(value), 0x110000);
  }
  if (code == 0 || code >= 0x110000 || (code >= 0xD800 && code <= 0xDFFF)) return U'\uFFFD';
  return code;
}

// An entity at the start of text ("&amp;"): what it stands for and its length; nothing when it is
// not one, and the '&' stays as it is written.
std::optional<std::pair<std::string, size_t>> Entity(std::string_view text) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kNamed{
      {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}}};
  const size_t end = text.find(';');
  if (end == std::string_view::npos || end > 32) return std::nullopt;
  const std::string_view name = text.substr(1, end - 1);
  for (const auto& [entity, stands_for] : kNamed) {
    if (name == entity) return std::pair{std::string(stands_for), end + 1};
  }
  if (!name.starts_with('#')) return std::nullopt;
  const std::optional<char32_t> code = NumericCharacter(name);
  if (!code) return std::nullopt;
  std::string character;
  AppendUtf8(character, *code);
  return std::pair{character, end + 1};
}

// The plain text as it grows: where a line breaks, where a space falls.
class PlainWriter {
 public:
  explicit PlainWriter(bool keeps_line_breaks) : keeps_line_breaks_(keeps_line_breaks) {}

  // Text between tags, its entities decoded.
  void Source(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '&') {
        if (const auto entity = Entity(text.substr(i))) {
          out_ += entity->first;
          i += entity->second - 1;
          continue;
        }
      }
      if (keeps_line_breaks_ && (c == '\n' || c == '\r')) {
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        LineBreak();
      } else if (!keeps_line_breaks_ && IsSpace(c)) {
        Space();
      } else {
        out_ += c;
      }
    }
  }
  void Literal(std::string_view text) { out_ += text; }
  void Space() {
    if (!out_.empty() && out_.back() != ' ' && out_.back() != '\n') out_ += ' ';
  }
  void LineBreak() {
    out_.resize(WithoutLineEndSpace());
    out_ += '\n';
  }
  // The start of a line, unless the text is at one already.
  void BlockEdge() {
    if (!out_.empty() && out_.back() != '\n') LineBreak();
  }

  // No blank lines at either end, at most one in a row.
  std::string Finish() {
    std::string text;
    for (const char c : Trimmed(out_)) {
      if (c != '\n' || !text.ends_with("\n\n")) text += c;
    }
    return text;
  }

 private:
  size_t WithoutLineEndSpace() const {
    const size_t end = out_.find_last_not_of(" \t");
    return end == std::string::npos ? 0 : end + 1;
  }

  bool keeps_line_breaks_;
  std::string out_;
};

struct Tag {
  std::string name;  // lower case; empty for <!DOCTYPE ...> and <?xml ...?>
  bool closing = false;
  size_t end = 0;  // just past its '>'
};

// The tag at markup[at] == '<'; nothing when the '<' starts no tag ("a < b", "<3") or no '>' ends it.
std::optional<Tag> ReadTag(std::string_view markup, size_t at) {
  Tag tag;
  size_t i = at + 1;
  if (i < markup.size() && markup[i] == '/') {
    tag.closing = true;
    ++i;
  }
  if (i >= markup.size()) return std::nullopt;
  const char first = Lower(markup[i]);
  if (first == '!' || first == '?') {
    ++i;
  } else if (first < 'a' || first > 'z') {
    return std::nullopt;
  }
  for (; i < markup.size() && (std::isalnum(static_cast<unsigned char>(markup[i])) || markup[i] == '-' ||
                               markup[i] == ':' || markup[i] == '_');
       ++i) {
    if (first != '!' && first != '?') tag.name += Lower(markup[i]);
  }
  for (char quote = 0; i < markup.size(); ++i) {
    const char c = markup[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      tag.end = i + 1;
      return tag;
    }
  }
  return std::nullopt;
}

bool IsHtmlBlock(std::string_view name) {
  static constexpr std::string_view kBlocks[] = {
      "p",  "div", "ul", "ol", "dl",         "dt",  "dd", "table",   "tr",      "h1",     "h2",
      "h3", "h4",  "h5", "h6", "blockquote", "pre", "hr", "section", "article", "header", "footer"};
  return std::find(std::begin(kBlocks), std::end(kBlocks), name) != std::end(kBlocks);
}

class Converter {
 public:
  Converter(std::string_view markup, Markup kind, std::string_view headword)
      : markup_(markup), kind_(kind), headword_(headword), out_(kind != Markup::Html) {}

  std::string Text() {
    size_t at = 0;
    while (at < markup_.size()) {
      const size_t open = std::min(markup_.find('<', at), markup_.size());
      out_.Source(markup_.substr(at, open - at));
      if (open == markup_.size()) break;
      const std::string_view rest = markup_.substr(open);
      if (rest.starts_with("<!--")) {
        const size_t end = markup_.find("-->", open + 4);
        at = end == std::string_view::npos ? markup_.size() : end + 3;
      } else if (rest.starts_with("<![CDATA[")) {
        const size_t end = std::min(markup_.find("]]>", open + 9), markup_.size());
        out_.Literal(markup_.substr(open + 9, end - open - 9));
        at = std::min(end + 3, markup_.size());
      } else if (const std::optional<Tag> tag = ReadTag(markup_, open)) {
        at = Apply(*tag);
      } else {
        out_.Literal("<");
        at = open + 1;
      }
    }
    return out_.Finish();
  }

 private:
  // What a tag does to the text; returns where reading goes on (past the element when its content
  // is dropped or taken whole).
  size_t Apply(const Tag& tag) {
    if (kind_ == Markup::Pango) return tag.end;
    if (tag.name == "br") {
      out_.LineBreak();
      return tag.end;
    }
    const bool opens = !tag.closing && markup_[tag.end - 2] != '/';
    if (kind_ == Markup::Html) {
      if (opens && (tag.name == "script" || tag.name == "style")) {
        const auto rest = ElementRest(tag);
        return rest ? rest->second : markup_.size();
      }
      if (IsHtmlBlock(tag.name) || tag.name == "li") out_.BlockEdge();
      if (opens && tag.name == "li") out_.Literal("• ");
      if (opens && (tag.name == "td" || tag.name == "th")) out_.Space();
      return tag.end;
    }
    if (opens && (tag.name == "k" || tag.name == "rref")) {
      const auto rest = ElementRest(tag);
      if (!rest) return tag.end;
      // The word's own markup is only emphasis: every tag in it goes.
      const std::string word = MarkupToText(rest->first, Markup::Pango);
      if (tag.name == "k" && Trimmed(word) != Trimmed(headword_)) out_.Literal(word);
      return rest->second;
    }
    if (tag.name == "tr") out_.Literal(tag.closing ? "]" : "[");
    if (tag.name == "blockquote" || tag.name == "def") out_.BlockEdge();
    return tag.end;
  }

  // The content of the element that the tag opens, and where its closing tag ends; nothing when it
  // is not closed. An element found unclosed once is not looked for again, so that many unclosed
  // tags cost one scan.
  std::optional<std::pair<std::string_view, size_t>> ElementRest(const Tag& opening) {
    if (std::find(unclosed_.begin(), unclosed_.end(), opening.name) != unclosed_.end()) return std::nullopt;
    for (size_t at = markup_.find("</", opening.end); at != std::string_view::npos; at = markup_.find("</", at + 2)) {
      const std::optional<Tag> tag = ReadTag(markup_, at);
      if (tag && tag->name == opening.name) return std::pair{markup_.substr(opening.end, at - opening.end), tag->end};
    }
    unclosed_.push_back(opening.name);
    return std::nullopt;
  }

  std::string_view markup_;
  Markup kind_;
  std::string_view headword_;
  PlainWriter out_;
  std::vector<std::string> unclosed_;
};

}  // namespace

std::string MarkupToText(std::string_view markup, Markup kind, std::string_view headword) {
  return Converter(markup, kind, headword).Text();
}

std::string PlainText(std::string_view text) {
  std::string plain;
  text = WithoutTrailingSpace(text);
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      plain += text[i];
    } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
      plain += '\n';
    }
  }
  return plain;
}

}  // namespace sarovin::tools
