#pragma once

// CHtmlPageBuilder: one laid-out page as a run of HTML markup without a
// document frame: its pictures, tables and text paragraphs, each an
// absolutely positioned box in CSS pixels (points x 96 / 72), or, in
// inline mode, plain flowing markup. The markup is well-formed XML:
// texts, names and targets are escaped and characters XML does not allow
// are left out.

#include <string>
#include <string_view>

#include "platform/pdf/base/pdfium_matrix.h"
#include "writers/web/html/html_page_options.h"

class CLayoutPage;
class CTextParagraph;
class CTextWord;

class CHtmlPageBuilder {
 public:
  // Appends the page's markup to `out`: every element, sorted by reading
  // order, then top edge, then left edge. Writes the boxes of the page's
  // lines and paragraphs back into the tree (the unions of their words).
  static void Build(std::wstring& out, CLayoutPage& page, const HtmlPageOptions& options);
};

// True when two words may share one span: IsSameTextStyle, and the same
// bold, italic, underline and line-through bits.
bool IsSameHtmlSpanStyle(const CTextWord& a, const CTextWord& b);

// A span with the style of `style` (only what differs from `previous`, when
// given, or from `inherited`, the style of the element the span stands in)
// around the options' content; with `previous` of the same style,
// the content joins the span `out` ends with, or stands alone.
// `element` names the element written ("span"; table cells take a "div",
// which may hold their paragraphs).
void HtmlSpanStyle(std::wstring& out, const CTextWord& style, const HtmlPageOptions& options,
                   const CTextWord* previous, const wchar_t* element = L"span", const CTextWord* inherited = nullptr);
// The style of a block (a paragraph's span, a cell's division) that opens
// with `first`: its style without its raise or drop, which only the word's
// own span carries (a block's shift would move no positioned line, or
// every line of flowing text).
CTextWord HtmlBlockStyle(const CTextWord& first);
// One paragraph as "<p>" (or "<p dir="rtl">") holding one style span of its
// first word (HtmlBlockStyle) with one span per line; nothing for a
// paragraph without a line or whose first line has no word.
void HtmlParagraphRtl(std::wstring& out, const CTextParagraph& paragraph, const CPdfiumMatrix& matrix,
                      const HtmlPageOptions& options, const CTextWord* previous);

// A length in points as CSS pixels: x 96 / 72 in single precision, six
// decimals, "px".
std::wstring HtmlPixels(float points);
// A number with six decimals and no unit.
std::wstring HtmlPlainNumber(float value);
// Text for an XML element or a double-quoted attribute: & < > " as
// references,
// characters XML 1.0 does not allow left out (C0 controls but tab, line
// feed and carriage return; U+FFFE, U+FFFF; unpaired surrogates).
std::wstring HtmlEscape(const std::wstring& text);
// The same text appended to `out`.
void AppendHtmlEscaped(std::wstring& out, std::wstring_view text);
