#include "writers/web/rtf/rtf_text_flow.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "layout/export/paragraph_record.h"
#include "layout/export/run_width_fitting.h"
#include "layout/extract/text_char_classes.h"
#include "layout/extract/text_measure.h"
#include "layout/model/frame_rotation.h"
#include "layout/model/layout_item_kind.h"
#include "layout/model/layout_page.h"
#include "layout/model/page_link.h"
#include "layout/model/rotated_text_word.h"
#include "layout/model/text_frame.h"
#include "layout/table/grid/table_cell.h"
#include "layout/table/grid/table_grid.h"
#include "writers/web/rtf/limits.h"
#include "writers/web/rtf/rtf_escape.h"
#include "writers/web/rtf/rtf_page_output.h"
#include "writers/web/rtf/rtf_run_format.h"
#include "writers/web/rtf/rtf_slanted_text_box.h"
#include "writers/web/rtf/rtf_text_box.h"
#include "writers/web/rtf/rtf_units.h"

namespace {

// Writer raises (or lowers) a run by "\\up" (or "\\dn") as a share of its
// size applied to the font's line height, about 15 % further than the
// half-points say: the shift written is the source's over this.
constexpr float kRtfShiftOvershoot = 1.15f;

// Room added to the right of an upright positioned text box: a share of
// its width and a fixed pad in points.
constexpr float kTextBoxWidthSlack = 0.05f;
constexpr float kTextBoxWidthPad = 1.0f;

// A device box: left, right, upper edge y0, lower edge y1.
struct Box {
  float l, r, y0, y1;
};

Box DeviceBox(const CLayoutPage& page, const CPdfiumRect& rect) {
  const CPdfiumRect d = page.PageToDeviceRect(rect);
  return {d.left, d.right, d.bottom, d.top};
}

std::vector<const CTextLine*> LinesOf(const CTextColumn& column) {
  std::vector<const CTextLine*> lines;
  for (const auto& paragraph : column.paragraphs)
    for (const auto& line : paragraph->lines) lines.push_back(line.get());
  return lines;
}

std::vector<const CTextBand*> BandsOf(const CTextFrame& frame) {
  std::vector<const CTextBand*> bands;
  for (const auto& band : frame.bands)
    if (band) bands.push_back(band.get());
  return bands;
}

// The boxes of the page's pictures whose middle lies within the height of
// a line whose box is `line`.
std::vector<Box> PicturesOnLine(const CLayoutPage& page, const Box& line) {
  std::vector<Box> boxes;
  for (const auto& picture : page.pictureElements) {
    if (!picture || picture->GetKind() != LayoutItemKind::kGraphic) continue;
    const Box box = DeviceBox(page, picture->rect);
    const float middle = (box.y0 + box.y1) * 0.5f;
    if (middle >= line.y0 && middle <= line.y1 && box.r > box.l) boxes.push_back(box);
  }
  return boxes;
}

// True when one of `pictures` lies in the gap from `left` to `right`, a
// point of play each side.
bool GapHoldsPicture(const std::vector<Box>& pictures, float left, float right) {
  constexpr float kPlay = 1.0f;
  return std::any_of(pictures.begin(), pictures.end(),
                     [&](const Box& box) { return box.l >= left - kPlay && box.r <= right + kPlay; });
}

}  // namespace

const CTextFrame* RtfBodyFrame(const CLayoutPage& page) {
  for (const auto& frame : page.items)
    if (frame && frame->HasDirection() && GetFrameRotationOnPage(*frame, page) == 0) return frame.get();
  return nullptr;
}

void WriteRtfBodyFlow(CRtfPageOutput* output, const CLayoutPage& page) {
  const CTextFrame* body = RtfBodyFrame(page);
  if (!body) return;
  const std::vector<const CTextBand*> bands = BandsOf(*body);
  const auto wholeWidth = static_cast<int64_t>(ClampRtfNumber(output->PageWidth()));
  if (bands.size() == 1 && bands[0]->columns.size() == 1) {
    // One band of one column: the page's own section holds the text.
    WriteRtfFlow(output, LinesOf(*bands[0]->columns.front()), page, true, false, 0, output->PageWidth(), 0);
  } else {
    // Each band starts where the one before ends in the flow: below its
    // longest column's last paragraph (a last line set to its baseline may
    // end a little below the band's box, or above it).
    float startY = 0.0f;
    for (size_t i = 0; i < bands.size(); ++i) {
      output->Write(BuildRtfSectionColumns(*bands[i], page, wholeWidth, i == 0));
      startY = WriteRtfColumns(output, *bands[i], page, startY);
    }
  }
  // The flow's last paragraph mark would open an empty paragraph, and with
  // it possibly a page, of its own.
  output->DropTrailingParagraphMark();
}

std::string BuildRtfSectionColumns(const CTextBand& band, const CLayoutPage& page, int64_t pageWidth, bool first) {
  // The page's section is open already for the first band; each later
  // band starts a section of its own on the same page, reset (readers keep
  // earlier columns' widths otherwise) and given the page's size again.
  std::string out;
  if (!first) {
    const CPdfiumRect box = page.PageToDeviceRect(page.GetPageSize());
    out = "\\sect\\sectd\\sbknone\\pgwsxn" + RtfIntToString(FlowTwips(box.right - box.left)) + "\\pghsxn" +
          RtfIntToString(FlowTwips(box.top - box.bottom));
  }
  // Column edges in twips: edges in whole points would start a column up
  // to a point left of where its lines' indents count from and end it up
  // to a point short of the room its lines were squeezed to.
  std::vector<int64_t> lefts;
  for (const auto& column : band.columns) lefts.push_back(FlowTwips(DeviceBox(page, column->rect).l));
  const size_t n = lefts.size();
  if (n == 0) return out;
  const auto twips = [](int64_t value) { return RtfIntToString(value < 0 ? 0 : value); };
  if (n == 1) return out + "\\cols1\\colno1\\colw" + twips(pageWidth * 20);
  out += "\\cols" + RtfIntToString(static_cast<int64_t>(n));
  for (size_t i = 0; i < n; ++i) {
    int64_t width = 0;
    if (i == 0) width = lefts[1] - 10;
    else if (i + 1 < n) width = lefts[i + 1] - lefts[i] - 10;
    else width = pageWidth * 20 - lefts[i];
    out += "\\colno" + RtfIntToString(static_cast<int64_t>(i + 1)) + "\\colw" + twips(width);
    if (i + 1 < n) out += "\\colsr10";
  }
  return out;
}

float WriteRtfColumns(CRtfPageOutput* output, const CTextBand& band, const CLayoutPage& page, float startY) {
  std::vector<const CTextColumn*> columns;
  for (const auto& column : band.columns) columns.push_back(column.get());
  const size_t n = columns.size();
  float end = startY;
  for (size_t i = 0; i < n; ++i) {
    const float right = i + 1 == n ? output->PageWidth() : DeviceBox(page, columns[i + 1]->rect).l - 10;
    const bool first = n == 1 || i == 0;
    const float left = first ? 0.0f : DeviceBox(page, columns[i]->rect).l;
    const std::vector<const CTextLine*> lines = LinesOf(*columns[i]);
    WriteRtfFlow(output, lines, page, first, false, left, right, startY);
    if (!lines.empty()) end = std::max(end, output->FlowY());
  }
  return end;
}

namespace {

// Writer sets the baseline of a line of exact spacing four fifths of its
// height below its top, whatever the font's ascent.
constexpr float kRtfExactBaselineShare = 0.8f;

// The height of the paragraph of a line whose box is `box` that starts
// `top` points down the page: the one that sets its baseline on the page's
// (the baseline most of its letters stand on). A line ending where its box
// does would have its baseline drawn higher the taller it is (a line that
// takes up the gap of a paragraph's start). A line without such a
// baseline, or whose baseline lies closer to its top than half its font
// size or further than four sizes, ends where its box does.
float LineParagraphHeight(const CTextLine& line, const CLayoutPage& page, const Box& box, float top) {
  const CTextWord* anchor = MainBaselineWord(line);
  if (anchor && page.GetRotation() % 360 == 0 && anchor->fontSize > 0) {
    CPdfiumRect on = anchor->rect;
    on.bottom = anchor->baseline;
    on.top = anchor->baseline;
    const float above = DeviceBox(page, on).y0 - top;
    if (std::isfinite(above) && above >= 0.5f * anchor->fontSize && above <= 4.0f * anchor->fontSize)
      return above / kRtfExactBaselineShare;
  }
  return box.y1 - top;
}

}  // namespace

void WriteRtfFlow(CRtfPageOutput* output, const std::vector<const CTextLine*>& lines, const CLayoutPage& page,
                  bool firstColumn, bool inBox, float leftX, float rightX, float startY) {
  float& flowY = output->FlowY();
  bool first = true;
  for (const CTextLine* line : lines) {
    const Box box = DeviceBox(page, line->rect);
    std::string out;
    bool absorbed = false;
    if (first) {
      flowY = startY;
      if (box.y0 - startY > 10) {
        out += BuildRtfGapParagraphs(&flowY, !firstColumn, startY, box.y0);
      } else {
        absorbed = true;
      }
    } else if (box.y0 - flowY > 10) {
      out += BuildRtfGapParagraphs(&flowY, false, flowY, box.y0);
    }
    // The flow goes on from where the paragraphs written so far end, to
    // the twip: heights each cut to the twip on their own would draw every
    // later line a little higher.
    const int64_t height = std::max<int64_t>(FlowTwips(LineParagraphHeight(*line, page, box, flowY)), 1);
    // A quarter twip over the height: the points it is handed in are cut
    // to the twip again (199 twips as 9.95 points would come back as 198).
    out += BuildRtfLineParagraph(*line, page, &output->Fonts(), &output->Colors(), leftX, rightX,
                                 (static_cast<float>(height) + 0.25f) / 20.0f, firstColumn, absorbed, inBox, false,
                                 false);
    output->Write(out);
    flowY += static_cast<float>(height) / 20.0f;
    first = false;
  }
}

namespace {

// One empty paragraph of exactly `twips` height.
std::string SpacerParagraphOfTwips(bool columnBreak, int64_t twips) {
  return std::string(columnBreak ? "\\pard\\column\\plain\\sl-" : "\\pard\\plain\\sl-") + RtfIntToString(twips) +
         "\\par";
}

}  // namespace

std::string BuildRtfGapParagraphs(float* currentY, bool columnBreak, float from, float to) {
  std::string out;
  if (from > to) return out;
  const double gap = static_cast<double>(to) - from;
  const double steps = std::floor(gap / 10.0);
  const uint32_t n = !(steps >= 1) ? 0 : steps > kMaxRtfGapParagraphs ? kMaxRtfGapParagraphs : static_cast<uint32_t>(steps);
  // The last paragraph takes what the others leave, to the twip.
  int64_t written = 0;
  const int64_t whole = FlowTwips(gap);
  for (uint32_t i = 0; i < n; ++i) {
    const int64_t height = i + 1 < n ? 200 : whole - written;
    out += SpacerParagraphOfTwips(columnBreak && i == 0, height);
    written += height;
  }
  *currentY = n > 0 ? static_cast<float>(from + static_cast<double>(written) / 20.0) : to;
  return out;
}

std::string BuildRtfSpacerParagraph(bool columnBreak, float height) {
  return SpacerParagraphOfTwips(columnBreak, FlowTwips(height));
}

namespace {

// The room between a column's right limit (the next column's left edge
// less 10 points) and the end of the column as written (\colw: the next
// column's left edge less half a point), in points.
constexpr float kRtfColumnMarginRoom = 9.5f;

// The size the print sets the word at (whole half-points), in points: the
// widths that squeeze a line to its column are measured at it.
float PrintedSize(const CTextWord& word) { return static_cast<float>(RtfFontHalfPoints(word.fontSize)) * 0.5f; }

// EstimateRtfLineScale with the boxes of the pictures on the line given.
float LineScale(const CTextLine& line, const CLayoutPage& page, float available, const std::vector<Box>& pictures) {
  const std::vector<const CTextWord*> words = line.PresentWords();
  if (words.empty()) return 1.0f;
  double natural = 0;
  float previousRight = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    const CTextWord& word = *words[i];
    const Box box = DeviceBox(page, word.rect);
    natural += GetTextWidth(word.text, word.fontName, (word.styleBits & kTextStyleBold) != 0,
                            (word.styleBits & kTextStyleItalic) != 0, PrintedSize(word));
    const double s = word.fontSize * 0.5;
    if (i > 0 && s > 0) {
      const double gap = static_cast<double>(box.l) - previousRight;
      if (gap > s * 0.25 && gap < 2 * s && GapHoldsPicture(pictures, previousRight, box.l)) {
        natural += gap;
      } else if (gap > s * 0.25 && gap < 2 * s) {
        // A word space prints as a blank of the previous word's font (a
        // quarter of its size in a book face, not the half the gap test
        // allows), narrowed no further than that in a line that fits.
        const CTextWord& previous = *words[i - 1];
        const double blank = GetTextWidth(L" ", previous.fontName, (previous.styleBits & kTextStyleBold) != 0,
                                          (previous.styleBits & kTextStyleItalic) != 0, PrintedSize(previous));
        natural += blank > 0 ? blank : s;
      } else if (gap > 2 * s) {
        const double q = std::floor(gap / s);
        if (q < 5) natural += s;
        else natural += s * std::floor(gap / s * 0.5);
      }
    }
    previousRight = box.r;
  }
  if (!(available > 0) || !(natural > available)) return 1.0f;
  const double r = available / natural;
  if (r >= 0.96) return static_cast<float>(r);
  if (r > 0.9) return 0.9f;
  return static_cast<float>(r);
}

}  // namespace

float EstimateRtfLineScale(const CTextLine& line, const CLayoutPage& page, float available) {
  return LineScale(line, page, available, PicturesOnLine(page, DeviceBox(page, line.rect)));
}

void FillRtfRunFormat(const CTextWord& word, CRtfRunFormat* format, RtfColorTable* colors, RtfFontTable* fonts) {
  format->bold = (word.styleBits & kTextStyleBold) ? 1 : 0;
  format->italic = (word.styleBits & kTextStyleItalic) ? 1 : 0;
  format->underline = (word.styleBits & kTextStyleUnderline) ? 1 : 0;
  format->strike = (word.styleBits & kTextStyleStrikeThrough) ? 1 : 0;
  static const int32_t kBorderModes[] = {0, 1, 3, 2, 4};
  if (word.enclosure <= 4) format->borderMode = kBorderModes[word.enclosure];
  format->fontHalfPoints = RtfFontHalfPoints(word.fontSize);
  RtfColor color{0, 0, 0};
  RtfColorOf(word.textColor, &color);
  format->colorIndex = RtfColorTableIndex(colors, color);
  format->fontIndex = RtfFontTableIndex(fonts, word.fontName);
  RtfColor highlight{};
  format->backgroundIndex = RtfColorOf(word.backgroundColor, &highlight) ? RtfColorTableIndex(colors, highlight) : 65535;
  if (word.link) {
    format->linkKind = RtfLinkKindOf(static_cast<int32_t>(word.link->kind));
    if (format->linkKind != kRtfLinkNone) format->linkTarget = word.link->target;
  }
  format->charScale = 100;
  // The half-points that Writer prints nearest to the shift.
  const int64_t shift = ClampRtfNumber(std::round(2.0 * word.baselineShift / kRtfShiftOvershoot));
  format->baselineShift = static_cast<int32_t>(std::clamp<int64_t>(shift, -kMaxRtfFontSize, kMaxRtfFontSize));
}

std::string BuildRtfRun(const CTextWord& word, RtfFontTable* fonts, RtfColorTable* colors, int spaces, float scale,
                        int32_t expandTwips) {
  CRtfRunFormat format;
  FillRtfRunFormat(word, &format, colors, fonts);
  const int64_t percent = ClampRtfNumber(100.0 * scale);
  format.charScale = static_cast<int32_t>(percent < 1 ? 1 : percent > 100 ? 100 : percent);
  // The expansion goes to the last letter with its marks alone.
  size_t last = word.text.size();
  if (expandTwips != 0 && last > 0) {
    --last;
    while (last > 0 && IsCombiningMark(static_cast<uint32_t>(word.text[last]))) --last;
  }
  const std::wstring_view whole = word.text;
  std::string out;
  // The blanks, then the text up to the expanded letter.
  std::string text(spaces > 0 ? static_cast<size_t>(spaces) : 0, ' ');
  AppendRtfText(whole.substr(0, last), &text);
  if (!text.empty()) FormatRtfRun(&out, format, text);
  if (last < word.text.size()) {
    std::string tail;
    text.clear();
    AppendRtfText(whole.substr(last), &text);
    format.expandTwips = expandTwips;
    FormatRtfRun(&tail, format, text);
    out += tail;
  }
  return out;
}

std::string BuildRtfBlankRun(const CTextWord& word, RtfFontTable* fonts, RtfColorTable* colors, int32_t percent) {
  CRtfRunFormat format;
  FillRtfRunFormat(word, &format, colors, fonts);
  // The blank lies between the words: no part of the word's link.
  format.linkKind = kRtfLinkNone;
  format.linkTarget.clear();
  format.charScale = percent;
  std::string out;
  FormatRtfRun(&out, format, " ");
  return out;
}

std::string BuildRtfLineParagraph(const CTextLine& line, const CLayoutPage& page, RtfFontTable* fonts,
                                  RtfColorTable* colors, float leftX, float rightX, float lineHeight, bool firstColumn,
                                  bool absorbedGap, bool inBox, bool noParagraphMark, bool inTable) {
  const Box box = DeviceBox(page, line.rect);
  // A line that reaches past the right limit (a column's margin before the
  // next one) still has its own width on the page, up to where its column
  // ends: a narrow column's formula sign keeps its size instead of
  // shrinking to a sliver. A table cell's line fits its cell: Writer wraps
  // it at the cell's edge, and a word drawn a little past a ruling (its
  // last letter's side bearing) would lose its last letters to a line of
  // their own.
  const float reach = inTable ? rightX : std::max(rightX, std::min(box.r, rightX + kRtfColumnMarginRoom));
  const std::vector<Box> pictures = PicturesOnLine(page, box);
  const float scale = LineScale(line, page, reach - box.l, pictures);
  std::string properties;
  if (!(box.l < leftX)) properties += "\\li" + RtfIntToString(FlowTwips(static_cast<double>(box.l) - leftX));
  // An exact height is one twip at least: "\sl-0" reads as automatic
  // spacing, a full line's height, and a line set beside the one before it
  // (no height of its own) would push every later line down.
  properties += "\\sl-" + RtfIntToString(std::max<int64_t>(FlowTwips(lineHeight), 1));
  std::string runs;
  std::vector<int64_t> stops;
  const CTextWord* previous = nullptr;
  float previousLeft = 0;
  float previousRight = 0;
  // Where the print starts the previous word, as far as the widths
  // measured at the printed size tell.
  float printedLeft = 0;
  const auto printedWidth = [](const CTextWord& word, const std::wstring& text) {
    return static_cast<float>(GetTextWidth(text, word.fontName, (word.styleBits & kTextStyleBold) != 0,
                                           (word.styleBits & kTextStyleItalic) != 0, PrintedSize(word)));
  };
  // The previous word's run waits for the gap after it: two words without
  // a blank between them (a superscript and the next base, "f" and "(x)"
  // in a formula) keep the gap the page shows, as an expansion of the first
  // one's last letter.
  struct Pending {
    const CTextWord* word = nullptr;
    std::string prefix;
    int spaces = 0;
    float scale = 1.0f;
  } pending;
  auto flush = [&](int32_t expandTwips) {
    if (!pending.word) return;
    runs += pending.prefix + BuildRtfRun(*pending.word, fonts, colors, pending.spaces, pending.scale, expandTwips);
    pending = Pending{};
  };
  for (const CTextWord* word : line.PresentWords()) {
    const Box wordBox = DeviceBox(page, word->rect);
    Pending next{word, "", 0, scale};
    if (previous) {
      const float gap = wordBox.l - previousRight;
      const float s = word->fontSize * 0.5f;
      int32_t expand = 0;
      if (gap > 2 * s) {
        stops.push_back(ClampRtfNumber(std::trunc(wordBox.l)) * 20);
        next.prefix = "\\tab";
        next.scale = 1.0f;
      } else if (gap > s * 0.25f && GapHoldsPicture(pictures, previousRight, wordBox.l)) {
        // A picture in the gap (a glyph the page draws as a picture, the
        // "fi" of "fill") keeps its room: the word goes to its place on
        // the page, so that the print's text does not run under it (to the
        // twip, since the picture ends where the word begins).
        stops.push_back(ClampRtfNumber(std::ceil(static_cast<double>(wordBox.l) * 20.0)));
        next.prefix = "\\tab";
      } else if (gap > s * 0.25f) {
        next.spaces = 1;
      } else if (gap > 0) {
        expand = static_cast<int32_t>(std::clamp<int64_t>(ClampRtfNumber(gap * 20.0f), 0, kMaxRtfExpandTwips));
      }
      // A lone letter that the next piece of its word follows kerned under
      // it (the T and the lowered E of the TeX logo) narrows by its scale:
      // Writer sets no expansion after a run's last letter, so the word
      // would print wider by its kerns and wrap at the end of its line.
      float letterScale = 1.0f;
      const float letterWidth = printedWidth(*previous, previous->text);
      if (!(gap > 0) && previous->text.size() == 1 && !IsCombiningMark(static_cast<uint32_t>(previous->text[0])) &&
          wordBox.l > previousLeft && letterWidth > wordBox.l - previousLeft) {
        letterScale = LoneLetterScale(letterWidth, wordBox.l - previousLeft);
        pending.scale = std::min(pending.scale, letterScale);
      }
      const float previousEnd = printedLeft + letterWidth * letterScale;
      if (next.spaces > 0 && scale >= 1.0f) {
        // Before a blank in a line that needs no squeeze, the blank is a
        // run of its own in the previous word's font, scaled to what the
        // print's widths leave between that word's end and the next word's
        // place on the page (a justified line's narrower or wider gaps, a
        // word the print draws wider or narrower), so that each word starts
        // where the page has it. A blank in the next word's font would take
        // that font's width: a monospaced word's blank is twice a serif
        // one. The blank is never narrower than the page's gap or the
        // print's blank, whichever is less (the words stay apart), nor
        // wider than the larger of them (a word the print draws narrower
        // leaves the page's gap, not a wider one that would read as a word
        // space where the page has none).
        const float blank = printedWidth(*previous, L" ");
        // A word the print draws far narrower (a sign of a formula) keeps
        // its whole room on the page all the same, in its last letter, and
        // the blank after it in the next word's run: the print's widths of
        // a formula's letters are no measure for its blanks (the line's
        // words would pass their column and wrap).
        const float narrower = NarrowerPrint(*previous, previousRight - previousLeft);
        if (narrower > 0 || !(blank > 0)) {
          const float nextBlank = printedWidth(*word, L" ");
          const float extra = std::min(wordBox.l - previousEnd, std::max(nextBlank, gap)) - nextBlank;
          expand = static_cast<int32_t>(
              std::clamp<int64_t>(ClampRtfNumber(std::max(extra, narrower) * 20.0f), 0, kMaxRtfNarrowPrintTwips));
          printedLeft = previousEnd + nextBlank + static_cast<float>(expand) / 20.0f;
        } else {
          const float room = std::clamp(wordBox.l - previousEnd, std::min(blank, gap), std::max(blank, gap));
          const int32_t percent = static_cast<int32_t>(
              std::clamp<int64_t>(ClampRtfNumber(std::round(100.0f * room / blank)), 1, kMaxRtfBlankScale));
          next.prefix = BuildRtfBlankRun(*previous, fonts, colors, percent);
          next.spaces = 0;
          printedLeft = previousEnd + blank * static_cast<float>(percent) / 100.0f;
        }
      } else if (!next.prefix.empty()) {
        printedLeft = wordBox.l;
      } else {
        printedLeft = previousEnd + static_cast<float>(expand) / 20.0f;
      }
      flush(expand);
    } else {
      printedLeft = wordBox.l;
    }
    pending = next;
    previous = word;
    previousLeft = wordBox.l;
    previousRight = wordBox.r;
  }
  flush(0);
  std::string out = "\\pard\\plain";
  if (inTable) out += "\\intbl";
  out += properties;
  for (int64_t stop : stops) {
    const int64_t position = ClampRtfNumber(static_cast<double>(stop) - static_cast<double>(leftX) * 20);
    out += "\\tx" + RtfIntToString(position < 0 ? 0 : position);
  }
  if (absorbedGap && !firstColumn && !inBox) out += "\\column";
  out += runs;
  // A cell's lines end in a space: readers that run a cell's paragraphs
  // together keep its words apart.
  if (inTable && !noParagraphMark && !runs.empty()) out += " ";
  if (!(noParagraphMark && inTable)) out += "\\par";
  return out;
}

std::vector<RtfPositionedItem> CollectRtfPositionedItems(const CLayoutPage& page) {
  std::vector<RtfPositionedItem> items;
  const CTextFrame* body = RtfBodyFrame(page);
  auto add = [&items](const CTextColumn& column, const CTextFrame* frame) {
    for (const auto& paragraph : column.paragraphs) {
      items.push_back({paragraph.get(), frame});
      for (const auto& line : paragraph->lines) items.push_back({line.get(), frame});
    }
  };
  for (const auto& frame : page.items) {
    if (!frame) continue;
    // A frame of text at an angle between the axes holds its lines as
    // they were drawn, each written whole in a box of its own.
    if (!frame->HasDirection()) {
      for (const auto& line : frame->rawLines) {
        if (line) items.push_back({line.get(), frame.get()});
      }
      continue;
    }
    for (const auto& column : frame->floatingLines) add(*column, frame.get());
    // The bands of every frame but the body frame would otherwise be lost.
    if (frame.get() == body) continue;
    for (const auto& band : frame->bands) {
      if (!band) continue;
      for (const auto& column : band->columns) add(*column, frame.get());
    }
  }
  return items;
}

std::string BuildRtfSlantedLineParagraph(const CTextLine& line, RtfFontTable* fonts, RtfColorTable* colors) {
  std::string out = "\\pard\\plain\\qc";
  float previousRight = 0.0f;
  bool first = true;
  for (const auto& w : line.words) {
    if (!w || !w->IsRotated()) continue;
    const auto& word = static_cast<const CRotatedTextWord&>(*w);
    // The blank before the word and its letters take the word's length
    // and its gap along the line on the page.
    std::wstring text = first ? std::wstring() : std::wstring(L" ");
    text += word.text;
    const bool bold = (word.styleBits & kTextStyleBold) != 0;
    const bool italic = (word.styleBits & kTextStyleItalic) != 0;
    const double natural = GetTextWidth(text, word.fontName, bold, italic, PrintedSize(word));
    double target = static_cast<double>(word.upright.right) - word.upright.left;
    if (!first) target += std::max(0.0, static_cast<double>(word.upright.left) - previousRight);
    previousRight = word.upright.right;
    CRtfRunFormat format;
    FillRtfRunFormat(word, &format, colors, fonts);
    // Widened or narrowed (within the scales Word takes) to that length:
    // spaced letters would read as words of one letter each.
    const double ratio = natural > 0 && std::isfinite(target) ? target / natural : 1.0;
    const double percent = std::round(100.0 * std::clamp(ratio, 0.01, 6.0));
    format.charScale = static_cast<int32_t>(ClampRtfNumber(percent));
    std::string escaped;
    AppendRtfText(text, &escaped);
    std::string run;
    FormatRtfRun(&run, format, escaped);
    out += run;
    first = false;
  }
  return out + "\\par";
}

void WriteRtfSlantedLine(CRtfPageOutput* output, const CLayoutPage& page, const CTextLine& line) {
  SlantedLineGeometry slant;
  if (!GetSlantedLineGeometry(line, &slant) || !std::isfinite(slant.width) || !std::isfinite(slant.height)) return;
  // The box's turn on the page as shown, clockwise (the words' angle is
  // counter-clockwise, the page's /Rotate clockwise).
  const long turn = std::lround(static_cast<double>(page.GetRotation() % 360) - slant.angle);
  const int32_t rotation = static_cast<int32_t>(((turn % 360) + 360) % 360);
  const CPdfiumPoint centre = page.PageToDevicePoint(slant.centre.x, slant.centre.y);
  // The upright boxes' room beyond the text, on both sides: the text is
  // centred in the box, the box on the line.
  const float width = slant.width + slant.width * kTextBoxWidthSlack + kTextBoxWidthPad;
  const float cx = centre.x;
  const float cy = centre.y;
  CRtfTextFrameElement frame;
  frame.order = static_cast<int64_t>(line.orderNumber);
  frame.rotation = static_cast<uint64_t>(rotation);
  frame.x = cx - 0.5f * width;
  frame.y = cy - 0.5f * slant.height;
  frame.width = width;
  frame.height = slant.height;
  CRtfSlantedTextBox box(output->Random());
  box.Build(&frame);
  output->Write(box.Text());
  // Centred: Writer centres a drawing shape's text whatever the paragraph
  // says, and Word then does the same.
  output->Write(BuildRtfSlantedLineParagraph(line, &output->Fonts(), &output->Colors()) + "}}}}}");
}

void WriteRtfPositionedText(CRtfPageOutput* output, const CLayoutPage& page,
                            const std::vector<RtfPositionedItem>& items) {
  for (const RtfPositionedItem& item : items) {
    if (!item.item || !item.frame) continue;
    if (!item.frame->HasDirection()) {
      if (item.item->GetKind() == LayoutItemKind::kTextLine) {
        WriteRtfSlantedLine(output, page, static_cast<const CTextLine&>(*item.item));
      }
      continue;
    }
    Box box = DeviceBox(page, item.item->rect);
    box.y1 += (box.r - box.l) * 0.25f;
    const bool isLine = item.item->GetKind() == LayoutItemKind::kTextLine;
    const auto* line = isLine ? static_cast<const CTextLine*>(item.item) : nullptr;
    const auto* paragraph = item.item->GetKind() == LayoutItemKind::kTextParagraph
                                ? static_cast<const CTextParagraph*>(item.item)
                                : nullptr;
    int32_t rotation = 0;
    if (line && !line->PresentWords().empty()) rotation = GetFrameRotationOnPage(*item.frame, page);
    // A turned paragraph's box turns its text: the box of a text that runs
    // up or down the page.
    const int32_t turned = paragraph ? GetFrameRotationOnPage(*item.frame, page) : 0;
    if (turned == 90 || turned == 270) rotation = turned;
    // An upright line is written in its paragraph's box: a box of its own
    // would print its text a second time over the first.
    if (line && rotation == 0) continue;
    float top = box.y0;
    float height = box.y1 - box.y0;
    // Turned text runs along the box's height: it gets a tenth more room
    // where it ends, below text reading down and above text reading up
    // (which starts at the box's bottom), within the page.
    if (rotation == 270) height *= 1.1f;
    if (rotation == 90) {
      top = std::max(0.0f, box.y0 - 0.1f * height);
      height = box.y1 - top;
    }
    CRtfTextFrameElement frame;
    frame.order = static_cast<int64_t>(item.item->orderNumber);
    frame.rotation = static_cast<uint64_t>(static_cast<int64_t>(rotation));
    frame.x = box.l;
    frame.y = top;
    frame.width = box.r - box.l;
    // Upright text gets room to the right beyond its measured width: a
    // reader whose substitute font is a little wider would otherwise wrap
    // the box's last word in the middle. The text stays left-aligned where
    // it was; only the box grows.
    if (rotation == 0) frame.width += frame.width * kTextBoxWidthSlack + kTextBoxWidthPad;
    frame.height = height;
    CRtfTextBox textBox(output->Random());
    textBox.Build(&frame);
    output->Write(textBox.Text());
    if (paragraph && turned != 0) {
      // A turned paragraph's lines do not run left to right on the page,
      // so the page's measures give neither their room nor their gaps:
      // each line is its words a space apart, unscaled.
      for (const auto& l : paragraph->lines) {
        std::string out = "\\pard\\plain";
        bool first = true;
        for (const CTextWord* word : l->PresentWords()) {
          out += BuildRtfRun(*word, &output->Fonts(), &output->Colors(), first ? 0 : 1, 1.0f);
          first = false;
        }
        output->Write(out + "\\par");
      }
    } else if (paragraph) {
      std::vector<const CTextLine*> lines;
      for (const auto& l : static_cast<const CTextParagraph*>(item.item)->lines) lines.push_back(l.get());
      WriteRtfFlow(output, lines, page, true, true, box.l, box.l + (box.r - box.l), box.y0);
    } else if (line) {
      // Turned text is written in its paragraph's box; this one stays empty.
      CTextLine empty;
      empty.rect = page.DeviceToPageRect(CPdfiumRect());
      WriteRtfFlow(output, {&empty}, page, true, true, 0, 0, 0);
    }
    output->Write("}}}");
  }
}
