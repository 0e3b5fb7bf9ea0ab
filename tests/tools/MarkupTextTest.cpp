/*
 * Checks how dictionary markup becomes plain text by running a table of inputs through
 * MarkupToText and comparing each result with an exact string. Each row names its markup kind,
 * since the same tag can act differently: tr is a table row in HTML, puts brackets round its text
 * in XDXF and adds nothing in Pango. Separate tests cover the cost of unclosed tags, and
 * PlainText, which tidies line ends without reading markup.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/sources/MarkupText.h"

namespace sarovin::tools {
namespace {

struct MarkupCase {
  Markup kind;
  std::string markup;
  std::string text;
  // Matters to the XDXF rows with a k element: a k equal to this word is dropped, even with b tags
  // and spaces inside it, while ข้าวสวย differs and stays.
  std::string headword = "ข้าว";
};

// Character numbers such as 0, a surrogate or 0x110000 come out as U+FFFD, while malformed or
// unknown references stay as typed. Four line breaks in a row shrink to two, which leaves one
// blank line.
const MarkupCase kMarkupCases[] = {
    {Markup::Html, "a<br>b<BR/>c", "a\nb\nc"},
    {Markup::Html, "<p>one</p><p>two</p>three", "one\ntwo\nthree"},
    {Markup::Html, "<div>a</div>b<div><div>c</div></div>", "a\nb\nc"},
    {Markup::Html, "noun:<ul><li>rice</li><li>a <b>meal</b></li></ul>after", "noun:\n• rice\n• a meal\nafter"},
    {Markup::Html, "<ol><li>one<li>two</ol>", "• one\n• two"},
    {Markup::Html, "x &amp; y &lt;z&gt; &quot;q&quot; &apos;a&nbsp;b", "x & y <z> \"q\" 'a b"},
    {Markup::Html, "&#3585;&#x0E01;&#X0e01;", "กกก"},
    {Markup::Html, "&#0; &#xD800; &#x110000; &#99999999999;", "\uFFFD \uFFFD \uFFFD \uFFFD"},
    {Markup::Html, "AT&T &unknown; &#xZZ; &#; &amp", "AT&T &unknown; &#xZZ; &#; &amp"},
    {Markup::Html, "  many \n  spaces\tcollapse  ", "many spaces collapse"},
    {Markup::Html, "<script>var x = '<p>';</script>text<style>p {}</style>", "text"},
    {Markup::Html, "<!-- <p>a comment</p> --><b>bold</b> <i>it</i><!-- open", "bold it"},
    {Markup::Html, "a < b and <3, 1<2", "a < b and <3, 1<2"},
    {Markup::Html, "<a href=\"x>y\" title='>'>link</a> <unclosed", "link <unclosed"},
    {Markup::Html, "<br><br>a<br><br><br><br>b<br>  ", "a\n\nb"},
    {Markup::Html, "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", "a b\nc"},
    {Markup::Html, "<![CDATA[<kept> & raw]]>", "<kept> & raw"},
    {Markup::Html, "<!DOCTYPE html><?xml version=\"1.0\"?>text", "text"},
    {Markup::Xdxf, "<k>ข้าว</k>\n<tr>kʰâːw</tr>\nrice", "[kʰâːw]\nrice"},
    {Markup::Xdxf, "<k> <b>ข้าว</b> </k>\ncooked rice", "cooked rice"},
    {Markup::Xdxf, "<k>ข้าวสวย</k>\ncooked rice", "ข้าวสวย\ncooked rice"},
    {Markup::Xdxf, "<ex>an example</ex> and <kref>a link</kref>", "an example and a link"},
    {Markup::Xdxf, "line one\nline two\r\nthree\rfour", "line one\nline two\nthree\nfour"},
    {Markup::Xdxf, "<blockquote>a</blockquote><blockquote>b</blockquote>", "a\nb"},
    {Markup::Xdxf, "<rref>sound.wav</rref>text", "text"},
    {Markup::Xdxf, "<k>unclosed <k>twice", "unclosed twice"},
    {Markup::Xdxf, "<c c=\"green\">n.</c> <abr>abbr.</abr> &lt;x&gt;", "n. abbr. <x>"},
    {Markup::Xdxf, "  kept  indent\n\n\n\nlast  ", "kept  indent\n\nlast"},
    {Markup::Pango, "<span foreground=\"blue\">blue</span>\n<b>bold</b> &amp; <big>more</big>", "blue\nbold & more"},
    {Markup::Pango, "<span size='x'><tr>no brackets</tr></span><br>", "no brackets"},
};

TEST(MarkupToText, GivesPlainTextKeepingLinesAndLists) {
  for (const MarkupCase& c : kMarkupCases) {
    EXPECT_EQ(MarkupToText(c.markup, c.kind, c.headword), c.text) << c.markup;
  }
}

TEST(MarkupToText, ManyUnclosedTagsCostOneScan) {
  std::string markup;
  // Makes 2.2 million bytes without one closing tag, so searching to the end from each opening tag
  // would take quadratic time.
  for (int i = 0; i < 200'000; ++i) markup += "<k><script>";
  EXPECT_EQ(MarkupToText(markup, Markup::Xdxf), "");
  EXPECT_EQ(MarkupToText(markup, Markup::Html), "");
}

TEST(PlainText, TurnsCrLfAndCrIntoLfAndDropsTheEndsSpace) {
  EXPECT_EQ(PlainText("line\r\nnext\rlast  \n\n\t"), "line\nnext\nlast");
  // Only the end is trimmed: the leading spaces, the tags and the reference come back untouched.
  EXPECT_EQ(PlainText("  kept <b>as</b> &amp; is"), "  kept <b>as</b> &amp; is");
}

}  // namespace
}  // namespace sarovin::tools
