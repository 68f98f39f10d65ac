#include "writers/web/html/html_page_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "layout/extract/graphic_region_list.h"
#include "layout/extract/symbol_font_text.h"
#include "layout/extract/text_char_classes.h"
#include "layout/extract/text_measure.h"
#include "layout/extract/word_joining.h"
#include "layout/model/frame_rotation.h"
#include "layout/model/layout_page.h"
#include "layout/model/page_link.h"
#include "layout/model/text_frame.h"
#include "layout/model/text_style.h"
#include "writers/ooxml/number_text.h"
#include "writers/ooxml/xml_text.h"
#include "writers/web/html/html_element.h"
#include "writers/web/html/html_picture_element.h"
#include "writers/web/html/html_table.h"
#include "writers/web/html/html_table_element.h"
#include "writers/web/html/html_text_element.h"

namespace {

constexpr wchar_t kSpanEnd[] = L"</span>";
constexpr float kEpsilon = 1.1920929e-7f;
// A raised or lowered word and its neighbour get a blank between them only
// where the gap exceeds this share of the larger one's font size (a
// sliver is how the script is set by its base; TeX's smallest blank is a
// sixth of the size).
constexpr float kScriptBlankShare = 0.04f;

std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

const CTextWord* FirstWord(const CTextParagraph& paragraph) {
  if (paragraph.lines.empty()) return nullptr;
  const std::vector<const CTextWord*> words = paragraph.lines.front()->PresentWords();
  return words.empty() ? nullptr : words.front();
}

bool SameColor(const CPdfiumColor& a, const CPdfiumColor& b) {
  if (!a.HasBuffer() && !b.HasBuffer()) return true;
  return a.HasBuffer() && b.HasBuffer() && a == b;
}

// "RRGGBB" of a colour, each component scaled to 0..255 and rounded; empty
// for a colour without RGB.
std::wstring HexColor(const CPdfiumColor& color) {
  float r = 0, g = 0, b = 0;
  if (!color.HasBuffer() || !color.GetRGB(&r, &g, &b)) return L"";
  auto byte = [](float v) {
    const float scaled = std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f);
    return Wide(ByteToHex(static_cast<int>(scaled)));
  };
  return byte(r) + byte(g) + byte(b);
}

// A font name inside a style attribute: escaped, and without the
// characters that would end the declaration or the rule.
std::wstring CssFontName(const std::wstring& name) {
  std::wstring kept;
  for (wchar_t c : name)
    if (c != L';' && c != L'{' && c != L'}' && c != L'\\' && c != L'"' && c != L'\'' && c != L'<' && c != L'>')
      kept += c;
  return HtmlEscape(kept);
}

// A page link's target, the zero-based page index, as a page number from
// 1; false for a target that is not a decimal number.
bool PageNumberOf(const std::wstring& target, uint32_t* number) {
  if (target.empty() || target.size() > 9) return false;
  uint32_t index = 0;
  for (wchar_t c : target) {
    if (c < L'0' || c > L'9') return false;
    index = index * 10 + static_cast<uint32_t>(c - L'0');
  }
  *number = index + 1;
  return true;
}

bool IsWebTarget(const std::wstring& target) {
  std::wstring lower;
  for (wchar_t c : target.substr(0, 8)) lower += static_cast<wchar_t>(std::towlower(c));
  return lower.rfind(L"http://", 0) == 0 || lower.rfind(L"https://", 0) == 0 || lower.rfind(L"mailto:", 0) == 0;
}

// A symbol font's private-use code for the bullet that its producer
// encoded as the Windows code page's bullet (0x95, OpenSymbol's list
// bullet in LibreOffice's files): no installed font draws that code, so
// the page shows the bullet itself.
constexpr wchar_t kSymbolCodePageBullet = 0xF095;

// The piece's text as shown, escaped, appended to `out`.
void AppendShownText(std::wstring& out, const CTextWord& piece) {
  if (piece.text.find(kSymbolCodePageBullet) == std::wstring::npos ||
      SymbolFontKindOfName(piece.fontName) == SymbolFontKind::kNone) {
    AppendHtmlEscaped(out, piece.text);
    return;
  }
  std::wstring text = piece.text;
  std::replace(text.begin(), text.end(), kSymbolCodePageBullet, L'\u2022');
  AppendHtmlEscaped(out, text);
}

// The piece's text, escaped, with its trailing space and its link.
void HtmlEscapeAndLinks(std::wstring& out, const CTextWord& piece, const HtmlPageOptions& options, bool space) {
  const PageLink* link = piece.link;
  if (!link) {
    // Straight into the page: the space goes after a last character (as
    // escaped) that is not East Asian.
    const size_t start = out.size();
    AppendShownText(out, piece);
    if (space && out.size() > start && !IsEastAsianChar(static_cast<int32_t>(out.back()))) out += L' ';
    return;
  }
  std::wstring text;
  AppendShownText(text, piece);
  if (space && !text.empty() && !IsEastAsianChar(static_cast<int32_t>(text.back()))) text += L' ';
  const std::wstring target = HtmlEscape(link->target);
  uint32_t page = 0;
  switch (link->kind) {
    case PageLinkKind::kMailto:
      out += L"<a href=\"mailto:" + target + L"\">" + text + L"</a>";
      return;
    case PageLinkKind::kDestination:
      if (!PageNumberOf(link->target, &page)) break;
      if (options.InlineMode) {
        wchar_t name[32];
        std::swprintf(name, 32, L"page-%05u.html", page);
        out += L"<a href=\"" + std::wstring(name) + L"\">" + text + L"</a>";
      } else {
        out += L"<a href=\"#\" onclick=\"gotoPage(" + std::to_wstring(page) + L")\">" + text + L"</a>";
      }
      return;
    default:
      if (!IsWebTarget(link->target)) break;
      out += L"<a href=\"" + target + L"\"" + (options.InlineMode ? L"" : L" target=\"_blank\"") + L">" + text +
             L"</a>";
      return;
  }
  // A target that must not become active: the text alone.
  out += text;
}

// The gap from a piece to the next one along the reading direction of
// text turned by `rotation` degrees (page space, y up): from the piece's
// far edge to the next piece's near edge.
float GapAlongReading(const CTextWord& piece, const CTextWord& next, int32_t rotation) {
  switch (((rotation % 360) + 360) % 360) {
    case 90: return next.rect.bottom - piece.rect.top;
    case 180: return piece.rect.left - next.rect.right;
    case 270: return piece.rect.bottom - next.rect.top;
    default: return next.rect.left - piece.rect.right;
  }
}

// The pieces (words) of one run (line) or a part of it, each in a span of
// the style it differs in from the piece before.
void HtmlRunPieces(std::wstring& out, const std::vector<const CTextWord*>& pieces, const HtmlPageOptions& options,
                   const CTextWord* start) {
  if (pieces.empty()) return;
  const CTextWord& first = *pieces.front();
  const std::wstring measured = first.fontName == L"Noto Serif Light" ? L"Times New Roman" : first.fontName;
  const float space = GetTextWidth(L" ", measured, (first.styleBits & kTextStyleBold) != 0,
                                   (first.styleBits & kTextStyleItalic) != 0, first.fontSize);
  const float threshold = 0.03f * space;
  const CTextWord* previous = start;
  float kept = 0.0f;
  // One copy of the options for every piece; its writer reads the piece
  // through `content` (a capture small enough to need no allocation).
  struct Content {
    const CTextWord* piece = nullptr;
    const HtmlPageOptions* options = nullptr;
    bool trailing = false;
  } content;
  content.options = &options;
  HtmlPageOptions copy = options;
  copy.ContentWriter = [at = &content](std::wstring& o) {
    HtmlEscapeAndLinks(o, *at->piece, *at->options, at->trailing);
  };
  for (size_t i = 0; i < pieces.size(); ++i) {
    const CTextWord& piece = *pieces[i];
    bool trailing = false;
    float gap = 0.0f;
    // Pieces that overlap (kerned letters of one word, a raised or lowered
    // letter tucked under its neighbour) join without a space; so do pieces
    // on one baseline nearer than a word space where the source draws no
    // space (NeedsBlankBetween, as the other writers: a font change inside
    // a word, "=" and the value of an option), and a raised or lowered word
    // and its neighbour a sliver apart (a script set by its base,
    // kScriptBlankShare).
    if (i + 1 < pieces.size()) {
      const CTextWord& next = *pieces[i + 1];
      gap = GapAlongReading(piece, next, options.Vertical ? 0 : options.TextRotation);
      const bool script = piece.baselineShift != next.baselineShift;
      trailing = gap >= threshold && (script ? gap > kScriptBlankShare * std::max(piece.fontSize, next.fontSize)
                                             : NeedsBlankBetween(piece, next, gap));
    } else {
      trailing = piece.text.empty() || piece.text.back() != L'-';
    }
    // A gap that gets no blank but shows on the page (the math sample's
    // "d" and its italic theta a thirtieth of the size apart) is kept as a
    // margin before the next piece, which then states its whole style.
    if (kept > 0.0f) {
      out += L"<span style=\"margin-inline-start:" + HtmlPlainNumber(kept) + L"pt;\"></span>";
      previous = nullptr;
    }
    kept = !trailing && gap >= threshold ? std::min(gap, piece.fontSize) : 0.0f;
    // A sign that the browser's font draws far narrower than the page (the
    // math sample's integral, 12 points wide on the page) keeps its room
    // after the blank that follows it, so that the next word stays where the
    // page has it instead of moving onto the sign (positioned runs only:
    // flowing text has no place on the page to keep).
    if (trailing && i + 1 < pieces.size() && !options.InlineMode && !options.Vertical && options.TextRotation == 0 &&
        piece.baselineShift == pieces[i + 1]->baselineShift)
      kept = NarrowerPrint(piece, piece.rect.Width());
    content.piece = &piece;
    content.trailing = trailing;
    HtmlSpanStyle(out, piece, copy, previous, L"span", start);
    previous = &piece;
  }
}

// The words of an upright run cut where the gap to the next word is wider
// than that word's font size (the limits of integrals standing apart on
// one baseline): each part is positioned at its own first word, so that
// the browser's blank does not pull far words together. East Asian text,
// which runs on without blanks, is not cut.
std::vector<std::vector<const CTextWord*>> HtmlRunParts(const CTextLine& run, bool cut) {
  std::vector<std::vector<const CTextWord*>> parts;
  for (const CTextWord* word : run.PresentWords()) {
    bool apart = false;
    if (cut && !parts.empty()) {
      const CTextWord& last = *parts.back().back();
      apart = GapAlongReading(last, *word, 0) > word->fontSize && !last.text.empty() && !word->text.empty() &&
              !IsEastAsianChar(static_cast<int32_t>(last.text.back())) &&
              !IsEastAsianChar(static_cast<int32_t>(word->text.front()));
    }
    if (parts.empty() || apart) parts.emplace_back();
    parts.back().push_back(word);
  }
  return parts;
}

// The height of the strut that holds a positioned upright part's
// baseline, in points: the largest font size of the paragraph's font and
// the part's pieces, each with its raise. With the line's height 0 every
// glyph's box lies within it, so the browser's line starts at its top and
// the baseline lies this far below, whichever fonts the browser draws
// with.
float HtmlPartStrut(const std::vector<const CTextWord*>& part, const CTextWord& style) {
  float most = style.fontSize;
  for (const CTextWord* piece : part) most = std::max(most, piece->fontSize + std::max(piece->baselineShift, 0.0f));
  return most;
}

// One positioned span per run (line) of the paragraph, or per part of an
// upright run cut at its wide gaps.
void HtmlRunSpans(std::wstring& out, const CTextParagraph& paragraph, const CPdfiumMatrix& matrix,
                  const HtmlPageOptions& options, const CTextWord* first) {
  // The text's turn on the displayed page, 0 to 359 degrees: a page's
  // own /Rotate turns its upright text too.
  const int32_t rot = ((options.TextRotation - options.PageRotation) % 360 + 360) % 360;
  for (const auto& run : paragraph.lines) {
    const CTextLine& line = *run;
    const bool cut = !options.InlineMode && !options.Vertical && rot == 0 && options.TextRotation == 0;
    for (const auto& part : HtmlRunParts(line, cut)) {
      float strut = 0.0f;
      if (!options.InlineMode) {
        // A quarter-turned run is placed by its baseline: the span's turn
        // about its centre sets the glyphs where the source's stand.
        const bool quarter = !options.Vertical && (options.TextRotation == 90 || options.TextRotation == 270);
        const CPdfiumRect d = matrix.TransformRect(
            quarter ? QuarterTurnedLineBox(line, options.TextRotation) : line.rect);
        float left = cut ? matrix.TransformRect(part.front()->rect).left : d.left;
        float top = d.bottom;
        // An upright part is placed by its baseline, that of its largest
        // word on the line's baseline (where the line's box holds it): a
        // strut as tall as its largest font stands on the baseline at the
        // top of the line.
        const CTextWord* lead = part.front();
        for (const CTextWord* piece : part)
          if (piece->baselineShift == 0.0f && (lead->baselineShift != 0.0f || piece->fontSize > lead->fontSize))
            lead = piece;
        const float baseline = lead->baseline - lead->baselineShift;
        if (cut && first && baseline >= line.rect.bottom && baseline <= line.rect.top) {
          strut = HtmlPartStrut(part, *first);
          if (!std::isfinite(strut)) strut = 0.0f;
          if (strut > 0.0f) top = matrix.Transform({d.left, baseline}).y - strut;
        }
        const float width = d.right - d.left;
        const float height = d.top - d.bottom;
        if (rot == 90 || rot == 270) {
          if (!options.Vertical) {
            // The span turns about its centre, a quarter either way: placed
            // so that its centre is the run box's, it covers the box.
            const float shift = (width - height) / 2;
            left += shift;
            top -= shift;
          } else {
            const float shift = (height - width) / 2;
            left -= shift;
            top += shift;
          }
        }
        out += L"<span style=\"position:absolute;top:" + HtmlPixels(top) + L";left:" + HtmlPixels(left);
        if (rot != 0) out += L";transform: rotate(" + std::to_wstring(360 - rot) + L"deg)";
        if (strut > 0.0f) out += L";line-height:0";
        out += L"\"><nobr>";
      }
      HtmlRunPieces(out, part, options, first);
      if (strut > 0.0f) out += L"<span style=\"display:inline-block;height:" + HtmlPixels(strut) + L"\"></span>";
      if (!options.InlineMode) out += L"</nobr></span>";
    }
  }
}

struct SortKey {
  uint64_t order;
  float top;
  float left;
};

}  // namespace

std::wstring HtmlPixels(float points) {
  const float pixels = points * 96.0f / 72.0f;
  return Wide(FloatToString(pixels)) + L"px";
}

std::wstring HtmlPlainNumber(float value) { return Wide(FloatToString(value)); }

std::wstring HtmlEscape(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  AppendHtmlEscaped(out, text);
  return out;
}

void AppendHtmlEscaped(std::wstring& out, std::wstring_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<uint32_t>(text[i]);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
      const auto low = static_cast<uint32_t>(text[i + 1]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        out += static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    switch (c) {
      case '&': out += L"&amp;"; continue;
      case '<': out += L"&lt;"; continue;
      case '>': out += L"&gt;"; continue;
      case '"': out += L"&quot;"; continue;
      default: break;
    }
    if (IsXmlChar(c)) out += static_cast<wchar_t>(c);
  }
}

bool IsSameHtmlSpanStyle(const CTextWord& a, const CTextWord& b) {
  return IsSameTextStyle(a, b) && a.styleBits == b.styleBits && a.baselineShift == b.baselineShift;
}

void HtmlSpanStyle(std::wstring& out, const CTextWord& style, const HtmlPageOptions& options,
                   const CTextWord* previous, const wchar_t* element, const CTextWord* inherited) {
  if (previous && IsSameHtmlSpanStyle(style, *previous)) {
    const size_t end = std::wcslen(kSpanEnd);
    if (out.size() > end && out.compare(out.size() - end, end, kSpanEnd) == 0) {
      out.resize(out.size() - end);
      if (options.ContentWriter) options.ContentWriter(out);
      out += kSpanEnd;
    } else if (options.ContentWriter) {
      options.ContentWriter(out);
    }
    return;
  }
  // A property is written where it differs from the piece before, and
  // also where it differs from the element the span stands in: sibling
  // spans inherit from that element, not from each other (a 12-point
  // word after an 8-point one that repeats the 8-point font would show in
  // the paragraph's).
  auto differs = [&](auto&& unlike) { return !previous || unlike(*previous) || (inherited && unlike(*inherited)); };
  out += L"<";
  out += element;
  out += L" style=\"";
  if (differs([&](const CTextWord& o) { return !SameColor(style.backgroundColor, o.backgroundColor); })) {
    const std::wstring hex = HexColor(style.backgroundColor);
    if (!hex.empty()) {
      out += L"background:#";
      out += hex;
      out += L";";
    }
  }
  if (differs([&](const CTextWord& o) { return style.fontName != o.fontName; })) {
    out += L"font-family:";
    out += CssFontName(style.fontName);
    out += L";";
  }
  if (differs([&](const CTextWord& o) { return std::fabs(style.fontSize - o.fontSize) > kEpsilon; }) &&
      !options.InlineMode) {
    out += L"font-size:";
    out += HtmlPlainNumber(style.fontSize);
    out += L"pt;";
  }
  if (differs([&](const CTextWord& o) { return style.styleBits != o.styleBits; })) {
    out += (style.styleBits & kTextStyleItalic) ? L"font-style:italic;" : L"font-style:normal;";
    out += (style.styleBits & kTextStyleBold) ? L"font-weight:bold;" : L"font-weight:normal;";
    if (style.styleBits & kTextStyleUnderline) out += L"text-decoration:underline;";
    if (style.styleBits & kTextStyleStrikeThrough) out += L"text-decoration:line-through;";
  }
  if (differs([&](const CTextWord& o) { return !SameColor(style.textColor, o.textColor); })) {
    std::wstring hex = HexColor(style.textColor);
    if (options.InlineMode && hex == L"FFFFFF") hex = L"000000";
    if (!hex.empty()) {
      out += L"color:#";
      out += hex;
      out += L";";
    }
  }
  // A raised or lowered word (not inherited: written on each such span).
  if (style.baselineShift != 0.0f) out += L"vertical-align:" + HtmlPlainNumber(style.baselineShift) + L"pt;";
  out += L"\"";
  if (style.vertical && (!previous || !previous->vertical)) out += L" class=\"tb-lr\"";
  out += L">";
  if (options.ContentWriter) options.ContentWriter(out);
  out += L"</";
  out += element;
  out += L">";
}

CTextWord HtmlBlockStyle(const CTextWord& first) {
  CTextWord style = first;
  style.baselineShift = 0.0f;
  return style;
}

void HtmlParagraphRtl(std::wstring& out, const CTextParagraph& paragraph, const CPdfiumMatrix& matrix,
                      const HtmlPageOptions& options, const CTextWord* previous) {
  const CTextWord* word = FirstWord(paragraph);
  if (!word) return;
  out += paragraph.rightToLeft != kTextRightToLeftNone ? L"<p dir=\"rtl\">" : L"<p>";
  const CTextWord style = HtmlBlockStyle(*word);
  const CTextWord* first = &style;
  HtmlPageOptions copy = options;
  copy.ContentWriter = [&paragraph, &matrix, &options, first](std::wstring& o) {
    HtmlRunSpans(o, paragraph, matrix, options, first);
  };
  HtmlSpanStyle(out, *first, copy, previous);
  out += L"</p>";
}

void CHtmlPageBuilder::Build(std::wstring& out, CLayoutPage& page, const HtmlPageOptions& options) {
  std::vector<std::unique_ptr<CHtmlElement>> elements;
  for (const auto& picture : page.pictureElements) {
    if (!picture) continue;
    auto element = std::make_unique<CHtmlPictureElement>(page, *picture);
    element->Update();
    if (options.InlineMode) {
      const bool duplicate = std::any_of(elements.begin(), elements.end(), [&](const auto& other) {
        return RectOverlapRatioExceeds(other->box, element->box, 0.9f) &&
               RectOverlapRatioExceeds(element->box, other->box, 0.9f);
      });
      if (duplicate) continue;
    }
    elements.push_back(std::move(element));
  }
  for (const auto& table : page.tables) {
    if (!table) continue;
    elements.push_back(std::make_unique<CHtmlTableElement>(page, *table));
    elements.back()->Update();
  }
  for (const auto& frame : page.items) {
    if (!frame) continue;
    auto addColumn = [&](CTextColumn& column) {
      for (auto& paragraph : column.paragraphs) {
        elements.push_back(std::make_unique<CHtmlTextElement>(page, *paragraph, *frame));
        elements.back()->Update();
      }
    };
    for (const auto& band : frame->bands) {
      if (!band) continue;
      for (auto& column : band->columns) addColumn(*column);
    }
    // Lines held besides the bands are written too, so no text is lost.
    for (auto& column : frame->floatingLines) addColumn(*column);
  }
  // Reading order, then top edge, then left edge, on keys taken once.
  std::vector<std::pair<SortKey, CHtmlElement*>> sorted;
  sorted.reserve(elements.size());
  for (const auto& element : elements) sorted.push_back({{element->order, element->box.bottom, element->box.left}, element.get()});
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    if (a.first.order != b.first.order) return a.first.order < b.first.order;
    if (a.first.top != b.first.top) return a.first.top < b.first.top;
    return a.first.left < b.first.left;
  });
  // Positioned pictures go first, so that they paint under the text and
  // tables: a picture is opaque JPEG, and the graphics it holds (a grid's
  // lines, a fill) never hid the page's text. Flowing markup keeps the
  // reading order.
  if (!options.InlineMode) {
    std::stable_partition(sorted.begin(), sorted.end(),
                          [](const auto& entry) { return entry.second->Kind() == HtmlElementKind::kPicture; });
    // The tables' cell fills go under everything, pictures included, as a
    // cell's background lies under the drawings the source paints on it.
    for (const auto& table : page.tables)
      if (table) HtmlTableFills(out, options, *table, page);
  }
  for (const auto& [key, element] : sorted) element->Write(out, options);
}
