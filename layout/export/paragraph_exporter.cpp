#include "layout/export/paragraph_exporter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

#include "layout/export/export_context.h"
#include "layout/export/export_geometry.h"
#include "layout/export/paragraph_owner.h"
#include "layout/export/paragraph_record.h"
#include "layout/export/run_width_fitting.h"
#include "layout/extract/text_measure.h"
#include "layout/extract/word_joining.h"
#include "layout/export/text_targets.h"
#include "layout/export/unit_rounding.h"
#include "layout/model/layout_page.h"
#include "layout/model/page_link.h"
#include "layout/model/text_paragraph.h"
#include "platform/pdf/page/pdfium_color.h"

namespace {

// True when every character of the text is a combining mark (a lone accent
// the source draws as a glyph of its own over the letters before it).
bool IsCombiningMarkText(const std::wstring& text) {
  if (text.empty()) return false;
  for (wchar_t c : text) {
    const uint32_t u = static_cast<uint32_t>(c);
    const bool mark = (u >= 0x0300 && u <= 0x036F) || (u >= 0x1AB0 && u <= 0x1AFF) || (u >= 0x1DC0 && u <= 0x1DFF) ||
                      (u >= 0x20D0 && u <= 0x20FF) || (u >= 0xFE20 && u <= 0xFE2F);
    if (!mark) return false;
  }
  return true;
}

// Where the text's last letter with the marks on it starts; 0 when that
// letter is the first.
size_t LastLetterStart(const std::wstring& text) {
  size_t at = text.size();
  while (at > 0) {
    --at;
    if (!IsCombiningMarkText(text.substr(at, 1))) break;
  }
  return at;
}

// A script is drawn smaller than its base: under nine tenths of its size.
constexpr float kScriptSizeShare = 0.9f;

// The narrowest space written for a word space, as a share of a space:
// wide enough to read as a word break in the print (text extraction
// parts words at about a tenth of the font size); what the space cannot
// give up is carried into the next word.
constexpr float kNarrowSpaceShare = 0.35f;

// A PowerPoint 97 justified line that single spaces would set past its
// block's edge (TeX set its spaces narrower than the font's) sets them at
// a smaller size that ends it this many points before the edge, down to
// the smallest share of their size; a line that needs less keeps the
// block unstretched.
constexpr float kNarrowedLineRoom = 0.5f;
constexpr float kMinNarrowedSpaceShare = 0.5f;

std::shared_ptr<IParagraphProperties> FreshProperties(IWriterParagraph& paragraph) {
  std::shared_ptr<IParagraphProperties> properties = paragraph.NewProperties();
  if (!properties) throw std::runtime_error("error create Paragraph Properties");
  properties->SetRightToLeft(0);
  properties->SetAlignment(0);
  return properties;
}

// The end edge of a page-space rectangle along the line.
float EndEdge(const CPdfiumRect& rect, int32_t r) {
  switch (r) {
    case 270:
      return rect.bottom;
    case 180:
      return rect.left;
    case 90:
      return rect.top;
    default:
      return rect.right;
  }
}

// The length of a page-space rectangle along the line.
float ExtentAlong(const CPdfiumRect& rect, int32_t r) {
  return r == 90 || r == 270 ? std::fabs(rect.top - rect.bottom) : std::fabs(rect.right - rect.left);
}

// A hyphen's width as a share of its font size (a text face's is about a
// third of an em): what a word split at a line's end gives back when the
// hyphen goes.
constexpr float kHyphenShare = 0.3f;

bool DifferentColors(const CPdfiumColor* a, const CPdfiumColor* b) {
  return a && b && ColorHasValue(*a) && ColorHasValue(*b) && !(*a == *b);
}

}  // namespace

CParagraphExporter::CParagraphExporter(const CExportContext& context, IParagraphOwner& owner,
                                       std::shared_ptr<IWriterParagraph> paragraph)
    : context_(context), owner_(owner), paragraph_(std::move(paragraph)), rotation_(owner.GetRotation()) {
  if (paragraph_) properties_ = FreshProperties(*paragraph_);
}

CParagraphExporter::~CParagraphExporter() = default;

std::shared_ptr<IWriterParagraph> CParagraphExporter::NewOwnerParagraph() { return owner_.NewParagraph(); }

void CParagraphExporter::ReplaceParagraph(std::shared_ptr<IWriterParagraph> paragraph) {
  paragraph_ = std::move(paragraph);
  properties_ = paragraph_ ? FreshProperties(*paragraph_) : nullptr;
  link_.reset();
}

bool CParagraphExporter::ExportParagraph(const CTextParagraph* block) {
  if (!paragraph_ || !context_.target || !context_.page) return false;
  block_ = block;
  if (block) {
    ILayoutTarget& target = *context_.target;
    paragraph_->SetBounds(ToLayoutRect(target, context_.page->PageToDeviceRect(block->rect)));
    paragraph_->SetZOrder(ZOrderOf(block->orderNumber));
  }
  if (!BuildProperties()) return false;
  ExportLines();
  return true;
}

bool CParagraphExporter::BuildProperties() {
  if (!block_) return false;
  ILayoutTarget& target = *context_.target;
  ParagraphRecord record =
      ComputeParagraphRecord(target, *context_.page, *block_, frameRect, rotation_, cursorBox, keepFramePitch,
                             boxPitchRoom);
  boxOvershoot = record.boxOvershoot;
  if (cellFrame) {
    FitRecordToCell(record, target, *context_.page, *block_, cursorBox);
    cellLineScale_ = CellLineScale(target, *context_.page, *block_, record.firstLineIndent, cursorBox);
  }
  int64_t lines = 0;
  for (const auto& line : block_->lines) {
    if (line) ++lines;
  }
  lines = std::max<int64_t>(lines, 1);
  if (frameSpaceBeforeFor) {
    record.frameSpaceBefore = std::max(0, frameSpaceBeforeFor(record.frameSpaceBefore, record.frameLineSpacing));
  }
  writtenFrameSpaceBefore = record.frameSpaceBefore;
  writtenFrameLineSpacing = record.frameLineSpacing;
  writtenLines = lines;
  squeezes_.clear();
  spaceShares_.clear();
  NarrowWords(target);
  const bool wordKind = IsWordDocumentKind(target.GetKind());
  if (wordKind && !cellFrame && block_->GetAlignment() == TextAlignment::kJustified) {
    // A word processor stretches a justified line to the right indent,
    // which stands a space past the block's edge so that no line wraps
    // early: the lines' spaces give that space up instead, and the indent
    // comes back to a point past the edge.
    const CTextLine* lastLine = nullptr;
    for (const auto& line : block_->lines) {
      if (line) lastLine = line.get();
    }
    const CTextWord* lastWord = nullptr;
    if (lastLine) {
      for (const auto& word : lastLine->words) {
        if (word) lastWord = word.get();
      }
    }
    if (lastWord) {
      boxAllowance = SpaceWidthOf(*lastWord);
      PlanJustifiedLines(target, record);
    }
  } else if (boxAllowance > 0.0f && block_->GetAlignment() == TextAlignment::kJustified) {
    PlanJustifiedLines(target, record);
  }
  ApplyParagraphRecord(target, record);
  // Impress measures a PowerPoint 97 paragraph's tab stops from its left
  // margin; a hanging first line leaves them no single origin.
  tabOrigin_ = record.firstLineIndent == 0 ? std::optional<int32_t>(record.frameLeftIndent) : std::nullopt;
  lineRaises_.clear();
  lineRaise_ = 0.0f;
  const uint32_t kind = target.GetKind();
  if (IsWordDocumentKind(kind) && ReduceRotation(rotation_) == 0) {
    // Both Word formats set exact lines alike. The print offset holds where
    // the block's exact lines fit in the rest of the box; lines taller than
    // a cell's exact row are set from the row's top.
    float offset = printOffset;
    const float u = target.UnitsPerPoint();
    const float t = target.TextUnitsPerPoint();
    if (offset > 0.0f && u > 0.0f && t > 0.0f) {
      const float room = static_cast<float>(int64_t{cursorBox.y2} - cursorBox.y1) / u;
      const float need =
          static_cast<float>(record.boxLineSpacing) * static_cast<float>(block_->lines.size()) / t;
      if (!(need <= room)) offset = 0.0f;
    }
    // A Word 97 list keeps its label in the text: the line is set onto
    // its text's baseline, as a docx list whose label the writer draws.
    uint64_t skip = labelLength;
    if (kind == kLayoutTargetWord97 && skip == 0) {
      const CListPrefixMatch& list = block_->listPrefix;
      if (list.valid && !list.formats.empty()) {
        skip = list.prefix.size() + list.number.size() + list.suffix.size();
      } else if (block_->bullet.isBullet) {
        skip = block_->bullet.bulletText.size();
      }
    }
    lineRaises_ = ExactLineBaselineRaises(target, *block_, record, offset, skip);
  }
  return true;
}

void CParagraphExporter::PlanJustifiedLines(ILayoutTarget& target, ParagraphRecord& record) {
  if (ReduceRotation(rotation_) != 0 || block_->rightToLeft) return;
  std::vector<const CTextLine*> lines;
  for (const auto& line : block_->lines) {
    if (line) lines.push_back(line.get());
  }
  if (lines.size() < 2) return;
  const float blockStart = block_->rect.left, blockEnd = block_->rect.right;
  const bool ppt97 = target.GetKind() == kLayoutTargetPowerPoint97;
  std::vector<float> squeezes, slack, shares;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<const CTextWord*> words = lines[i]->PresentWords();
    if (words.empty()) return;
    const bool last = i + 1 == lines.size();
    const float space = SpaceWidthOf(*words.back());
    // A line that ends in a break is not stretched: its end would lose
    // its room.
    if (!last && (words.size() < 2 || std::fabs(blockEnd - lines[i]->rect.right) >= 4.0f * space)) return;
    const float need =
        last ? std::max(0.0f, lines[i]->rect.right - blockStart + boxAllowance - (blockEnd - blockStart)) : boxAllowance;
    slack.push_back(std::max(0.0f, blockEnd - lines[i]->rect.right));
    shares.push_back(1.0f);
    if (need <= 0.0f) {
      squeezes.push_back(0.0f);
      continue;
    }
    // Each space keeps at least half a space. Words that meet without a
    // blank (a raised footnote mark after its word) have no space to give.
    std::vector<float> gaps;
    float narrowest = std::numeric_limits<float>::infinity(), widest = 0.0f;
    // The width of the line's spaces, each in its word's font and written
    // size.
    float blanks = 0.0f;
    // A word's share of its size as written.
    const auto writtenShare = [&](const CTextWord& word) {
      const auto found = narrowed_.find(&word);
      const float size = RoundFontSize(target.GetLayoutFamily(), word.fontSize);
      return found == narrowed_.end() || !(size > 0.0f) ? 1.0f : found->second / size;
    };
    for (size_t k = 0; k + 1 < words.size(); ++k) {
      const float gap = words[k + 1]->rect.left - words[k]->rect.right;
      const float pageGap = WordGapAlongLine(*context_.page, rotation_, *words[k], *words[k + 1]);
      if (!EndsWithSpace(words[k]->text) && !NeedsBlankBetween(*words[k], *words[k + 1], pageGap)) continue;
      gaps.push_back(gap - 0.5f * SpaceWidthOf(*words[k]));
      blanks += SpaceWidthOf(*words[k]) * writtenShare(*words[k]);
      narrowest = std::min(narrowest, pageGap);
      widest = std::max(widest, pageGap);
    }
    if (gaps.empty()) return;
    if (ppt97) {
      // A PowerPoint 97 line keeps single spaces that the reader stretches
      // evenly: a stretched line with gaps of three spaces and more that
      // differ by more than a space (the columns of an unruled table) keeps
      // its whole spaces instead. A line that single spaces would set past
      // the block's edge (the page set its spaces narrower) sets them at a
      // smaller size, which the reader stretches to the edge again: left
      // as they were, the reader set the line past the edge, and as the box
      // grows to its widest line, every stretched line of the box with it.
      // A line that would need spaces below kMinNarrowedSpaceShare keeps
      // the block's whole spaces.
      if (!last && widest >= 3.0f * space && widest - narrowest > space) return;
      float natural = 0.0f;
      for (const CTextWord* word : words)
        natural += BuildRunRecord(target, *word, SpaceWidthOf(*word)).textWidth * writtenShare(*word);
      natural += blanks;
      const float over = lines[i]->rect.left + natural - blockEnd;
      if (over > 0.0f) {
        const float share = blanks > 0.0f ? (blanks - over - kNarrowedLineRoom) / blanks : 0.0f;
        if (!(share >= kMinNarrowedSpaceShare)) return;
        shares.back() = share;
      }
    }
    const float share = need / static_cast<float>(gaps.size());
    for (const float room : gaps) {
      if (room < share) return;
    }
    squeezes.push_back(share);
  }
  squeezes_ = std::move(squeezes);
  lineSlack_ = std::move(slack);
  spaceShares_ = std::move(shares);
  taken_.assign(squeezes_.size(), 0.0f);
  const LayoutRect p = ToLayoutRect(target, context_.page->PageToDeviceRect(block_->rect));
  if (IsWordDocumentKind(target.GetKind())) {
    // The box's indent keeps the allowance past the block's edge (it may
    // reach past the box).
    justifiedEnd_ = ClampToInt32(static_cast<int64_t>(TrailingIndent(cursorBox, p, 0, false)) -
                                 target.PointsToUnits(boxAllowance));
    record.boxRightIndent = 0;
    return;
  }
  justifiedEnd_ = std::max(0, TrailingIndent(frameRect, p, 0, false));
  record.frameRightIndent = 0;
}

void CParagraphExporter::FinishJustifiedLines(ILayoutTarget& target) {
  if (squeezes_.empty() || !properties_) return;
  // The right indent takes a point less than every line gave up (the last
  // one with the room it had before the block's edge), so that none of
  // them runs longer than its box allowed it before.
  float indent = boxAllowance;
  for (size_t i = 0; i < taken_.size() && i < lineSlack_.size(); ++i)
    indent = std::min(indent, taken_[i] + (i + 1 == taken_.size() ? lineSlack_[i] : 0.0f));
  indent -= 1.0f;
  const int32_t units = ClampToInt32(static_cast<int64_t>(justifiedEnd_) + target.PointsToUnits(std::max(indent, 0.0f)));
  if (units <= 0) return;
  if (IsWordDocumentKind(target.GetKind())) {
    properties_->SetBoxRightIndent(units);
  } else {
    properties_->SetFrameRightIndent(units);
  }
}

void CParagraphExporter::ExportLines() {
  std::vector<const CTextLine*> lines;
  for (const auto& line : block_->lines) {
    if (line) lines.push_back(line.get());
  }
  uint64_t skip = labelLength;
  blockWidened_ = false;
  // A PowerPoint 97 list label the writer does not draw is followed by a
  // tab where its text starts at the left margin, the start of the
  // block's later lines: the reader takes a hanging first line's tab to
  // that margin, wherever the label's glyphs end.
  labelTab_ = false;
  if (context_.target->GetKind() == kLayoutTargetPowerPoint97 && labelLength == 0 && lines.size() > 1 &&
      ReduceRotation(rotation_) == 0 && !block_->rightToLeft && (block_->bullet.isBullet || block_->listPrefix.valid)) {
    const CTextWord* label = nullptr;
    const CTextWord* text = nullptr;
    for (const auto& word : lines[0]->words) {
      if (!word) continue;
      if (!label) {
        label = word.get();
      } else {
        text = word.get();
        break;
      }
    }
    labelTab_ = text && std::fabs(text->rect.left - lines[1]->rect.left) <= 1.0f;
  }
  PlanTabStops(lines);
  for (size_t i = 0; i < lines.size(); ++i) {
    const CTextWord* nextLineStart = nullptr;
    if (i + 1 < lines.size()) {
      for (const auto& word : lines[i + 1]->words) {
        if (word) {
          nextLineStart = word.get();
          break;
        }
      }
    }
    line_ = i;
    lineRaise_ = i < lineRaises_.size() ? lineRaises_[i] : 0.0f;
    ExportLine(*lines[i], nextLineStart, i + 1 == lines.size(), skip, i < squeezes_.size() ? squeezes_[i] : 0.0f);
    skip = 0;
  }
  FinishJustifiedLines(*context_.target);
  if (blockWidened_ && properties_) properties_->SetAlignment(0);
  if (paragraph_) paragraph_->Finish();
}

void CParagraphExporter::PlanTabStops(const std::vector<const CTextLine*>& lines) {
  tabbed_.clear();
  ILayoutTarget& target = *context_.target;
  if (target.GetKind() != kLayoutTargetPowerPoint97 || !squeezes_.empty() || !properties_ || !context_.page ||
      !tabOrigin_ || labelTab_ || ReduceRotation(rotation_) != 0 || block_->rightToLeft)
    return;
  const int64_t origin = int64_t{frameRect.x1} + *tabOrigin_;
  const CLayoutPage& page = *context_.page;
  auto unitsAt = [&](float pageX, const CTextWord& word) {
    CPdfiumRect rect = word.rect;
    rect.left = rect.right = pageX;
    return ToLayoutRect(target, page.PageToDeviceRect(rect)).x1;
  };
  struct Gap {
    const CTextWord* word;
    int32_t from, to;
  };
  std::vector<Gap> gaps;
  std::vector<int32_t> stops;
  for (const CTextLine* line : lines) {
    const std::vector<const CTextWord*> words = line->PresentWords();
    for (size_t k = 0; k + 1 < words.size(); ++k) {
      const CTextWord& word = *words[k];
      const CTextWord& next = *words[k + 1];
      const float space = SpaceWidthOf(word);
      const float gap = WordGapAlongLine(page, rotation_, word, next);
      if (!(space > 0.0f) || gap < 1.5f * space) continue;
      const int32_t from = ClampToInt32(int64_t{unitsAt(word.rect.right + 0.5f * space, word)} - origin);
      const int32_t to = ClampToInt32(int64_t{unitsAt(next.rect.left, next)} - origin);
      if (to <= from || to < 0) return;
      gaps.push_back({&word, from, to});
      stops.push_back(to);
    }
  }
  if (gaps.empty()) return;
  std::sort(stops.begin(), stops.end());
  stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
  // Each tab must reach its own stop: none stands between the word's end
  // (and half a space) and it.
  for (const Gap& gap : gaps) {
    const auto first = std::upper_bound(stops.begin(), stops.end(), gap.from);
    if (first == stops.end() || *first != gap.to) return;
  }
  for (const Gap& gap : gaps) tabbed_[gap.word] = {gap.from, gap.to};
}

void CParagraphExporter::ExportLine(const CTextLine& line, const CTextWord* nextLineStart, bool last,
                                    uint64_t skip, float squeeze) {
  std::vector<const CTextWord*> words = line.PresentWords();
  if (words.empty()) return;
  ILayoutTarget& target = *context_.target;
  const int32_t r = ReduceRotation(rotation_);
  const float blockEnd = EndEdge(block_->rect, r);
  const float lineEnd = EndEdge(line.rect, r);
  const float space = SpaceWidthOf(*words.back());
  float carry = 0.0f;
  gapOwed_ = 0.0f;
  gapWidened_ = false;
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    const uint64_t length = words[i]->text.size();
    labelGap_ = line_ == 0 && i == 0 && labelTab_;
    const auto tab = tabbed_.find(words[i]);
    columnTab_ = tab == tabbed_.end() ? std::nullopt : std::optional<std::pair<int32_t, int32_t>>(tab->second);
    if (skip < length) {
      carry = ExportWord(*words[i], words[i + 1], kLineEndNone, skip, carry, false, false, squeeze);
      skip = 0;
    } else {
      skip -= length;
    }
  }
  labelGap_ = false;
  columnTab_.reset();
  uint32_t mode = kLineEndNone;
  if (!last) {
    const uint32_t family = target.GetLayoutFamily();
    // A PowerPoint 97 line of one word ends in a line break too (see
    // ExportGapRun).
    if ((family == kLayoutFamilyHwpx || family == kLayoutFamilyPresentation) && words.size() < 2 &&
        target.GetKind() != kLayoutTargetPowerPoint97) {
      mode = kLineEndNone;
    } else {
      mode = std::fabs(blockEnd - lineEnd) >= 4.0f * space ? kLineEndBreak : kLineEndContinues;
    }
  }
  lineRoom_ = std::fabs(blockEnd - lineEnd);
  // A line that runs on into the next one joins it without a blank where
  // a hyphen splits a word there or East Asian text continues. The hyphen
  // goes, except on a slide: a slide's box keeps the page's lines, and
  // Impress breaks after a hyphen where the page does but draws no soft
  // hyphen it breaks at.
  // A PowerPoint 97 line ends in a line break there too (see ExportGapRun):
  // its spaces are whole ones, and a line set narrower than the page's
  // would take the next line's piece in before the reader breaks.
  bool joined = mode == kLineEndContinues && nextLineStart && target.GetKind() != kLayoutTargetPowerPoint97 &&
                JoinsAcrossLineBreak(*words.back(), *nextLineStart);
  bool dropHyphen = joined && target.GetLayoutFamily() != kLayoutFamilyPresentation &&
                    EndsInSplittingHyphen(*words.back(), *nextLineStart);
  // A word processor fills a line up to the paragraph's right indent, a
  // space past the block's end, and the block ends where its longest line
  // does. Where a line stops short of that (a longer line, an overfull one
  // say, sets the block's end) by enough for the next line's first word,
  // or for the rest of the word a hyphen splits there, the print takes
  // that word up and every later line of the block moves up one. Such a
  // line keeps its break, and its hyphen: the room is measured with half a
  // space more, for a print font narrower than the page's.
  if (mode == kLineEndContinues && nextLineStart && IsWordDocumentKind(target.GetKind()) && (!joined || dropHyphen)) {
    const float next = ExtentAlong(nextLineStart->rect, r);
    const float taken = dropHyphen ? next - kHyphenShare * words.back()->fontSize : space + next;
    if (taken < std::fabs(blockEnd - lineEnd) + 1.5f * space) {
      mode = kLineEndBreak;
      joined = dropHyphen = false;
    }
  }
  ExportWord(*words.back(), nullptr, joined ? kLineEndNone : mode, skip, carry, joined, dropHyphen);
}

float CParagraphExporter::ExportWord(const CTextWord& word, const CTextWord* next, uint32_t lineEnd, uint64_t skip,
                                     float carry, bool joined, bool dropHyphen, float squeeze) {
  if (word.text.size() <= skip) return 0.0f;
  ILayoutTarget& target = *context_.target;
  TextRun run = MakeWordRun(target, *context_.page, rotation_, word, next, lineEnd, skip, SpaceWidthOf(word));
  run.extent *= cellLineScale_;
  run.gap *= cellLineScale_;
  run.extent += carry;
  run.baselineShift += lineRaise_;
  // A hyphen that splits the word at the line end leaves the text, and its
  // share of the word's extent with it (spread over the letters it would
  // space them out). A word-processing document (.docx or Word 97) keeps a
  // soft hyphen in its place, so that a line that runs as long as the page's
  // breaks there too.
  bool softHyphen = false;
  if (dropHyphen && run.text.size() > 1) {
    const float withHyphen = run.textWidth;
    run.text.pop_back();
    run.textWidth = GetTextWidth(run.text, run.measuringFontName, run.bold, run.italic, word.fontSize);
    if (withHyphen > run.textWidth && withHyphen > 0.0f && run.extent > 0.0f)
      run.extent -= (withHyphen - run.textWidth) * (run.extent / withHyphen);
    softHyphen = IsWordDocumentKind(target.GetKind());
  }
  if (const auto narrowed = narrowed_.find(&word); narrowed != narrowed_.end()) {
    run.fontSize = narrowed->second;
    run.textWidth = GetTextWidth(run.text, run.measuringFontName, run.bold, run.italic, run.fontSize);
    run.spaceWidth = GetTextWidth(L" ", run.measuringFontName, run.bold, run.italic, run.fontSize);
  }
  // Whether the words stand a word space apart on the page, judged before
  // the run is fitted to its extent: a wider substitute font must not eat
  // the space, a kern or a font change inside a word must not add one.
  bool blank = !joined;
  float pageGap = 0.0f;
  if (next) {
    pageGap = WordGapAlongLine(*context_.page, rotation_, word, *next);
    blank = EndsWithSpace(word.text) || NeedsBlankBetween(word, *next, pageGap);
    run.blankFollows = blank ? 1 : 0;
    run.joinsNext = blank ? 0 : 1;
  }
  std::shared_ptr<IWriterRun> writerRun = OpenRun(run, target.GetKind() == kLayoutTargetDocx);
  std::shared_ptr<IRunProperties> properties = writerRun ? writerRun->NewProperties() : nullptr;
  if (!properties) return 0.0f;
  ApplyRunProperties(target, *properties, run);
  // A slide's print sets a lone mark that follows on this word's last letter
  // and spaces the two by the mark's spacing alone.
  if (next && !blank && target.GetLayoutFamily() == kLayoutFamilyPresentation && IsCombiningMarkText(next->text))
    run.lastLetterUnspaced = 1;
  // Impress spaces a run's last letter too, so a word spaced out to its
  // extent that a smaller raised or lowered one follows without a blank (a
  // footnote mark after "paragraphs") would part from it by that spacing,
  // which text extraction reads as a word space: the last letter goes into
  // a run of its own whose spacing is the page's gap (PowerPoint 97 runs
  // carry no spacing). A word of one letter, one drawn narrower, and pieces
  // of one size (a radical's) keep their run.
  const size_t tail = LastLetterStart(run.text);
  bool apart = false;
  if (next && !blank && target.GetKind() == kLayoutTargetPptx && !run.lastLetterUnspaced && tail > 0 &&
      next->baselineShift != word.baselineShift && next->fontSize < kScriptSizeShare * word.fontSize) {
    TextRun spaced = run;
    spaced.lastLetterApart = 1;
    ApplyRunSpacing(target, *properties, spaced);
    apart = spaced.spacing > 0.0f;
    if (apart) run = spaced;
  }
  if (!apart) ApplyRunSpacing(target, *properties, run);
  if (!apart) {
    writerRun->SetText(softHyphen ? run.text + L"\u00AD" : run.text, 1);
  } else {
    const int32_t gapUnits = target.PointsToTextUnits(std::clamp(std::min(run.gap, pageGap), 0.0f, run.fontSize));
    run.gap -= static_cast<float>(gapUnits) / target.TextUnitsPerPoint();
    writerRun->SetText(run.text.substr(0, tail), 1);
    std::shared_ptr<IWriterRun> lastRun = OpenRun(run, false);
    std::shared_ptr<IRunProperties> lastProperties = lastRun ? lastRun->NewProperties() : nullptr;
    if (lastProperties) {
      ApplyRunProperties(target, *lastProperties, run);
      if (gapUnits != 0) lastProperties->SetSpacing(gapUnits);
      lastRun->SetText(run.text.substr(tail), 1);
    }
  }
  if (!blank) return run.gap - run.overlap;
  // The space run after the word keeps only what the next word shares.
  if (!next || next->baselineShift != word.baselineShift) run.baselineShift = lineRaise_;
  if (next) {
    if (!(next->styleBits & kTextStyleUnderline)) run.underline = 0;
    if (!(next->styleBits & kTextStyleStrikeThrough)) run.strike = 0;
    if (DifferentColors(&word.backgroundColor, &next->backgroundColor)) run.background = nullptr;
  } else {
    run.underline = 0;
    run.strike = 0;
    run.background = nullptr;
  }
  // A word space the fitting took up keeps a narrow space; what it lacks
  // is carried into the next word.
  const float narrow = kNarrowSpaceShare * run.spaceWidth;
  float owed = 0.0f;
  if (next && run.lineEnd == kLineEndNone && run.gap < narrow && run.spaceWidth > 0.0f) {
    owed = run.gap - narrow;
    run.gap = narrow;
  }
  // A justified line's space gives up its share (see PlanJustifiedLines).
  if (next && squeeze > 0.0f && run.lineEnd == kLineEndNone) {
    const float take = std::clamp(run.gap - 0.3f * run.spaceWidth, 0.0f, squeeze);
    run.gap -= take;
    if (line_ < taken_.size()) taken_[line_] += take;
  }
  ExportGapRun(target, run, pageGap, next != nullptr);
  return run.carry + owed - run.overlap;
}

std::shared_ptr<IWriterRun> CParagraphExporter::OpenRun(const TextRun& run, bool shareLink) {
  if (!paragraph_) return nullptr;
  const int32_t enclosure = static_cast<int32_t>(run.enclosure);
  if (run.linkKind == 0) {
    link_.reset();
    return paragraph_->NewRun(enclosure);
  }
  // A run that goes on with the link of the run before goes into it.
  if (shareLink && link_ && linkKind_ == run.linkKind && linkTarget_ == run.linkTarget) {
    return link_->NewRun(enclosure);
  }
  link_ = paragraph_->NewHyperlink();
  std::shared_ptr<IWriterHyperlink> link = link_;
  if (!link) return paragraph_->NewRun(enclosure);
  linkKind_ = run.linkKind;
  linkTarget_ = run.linkTarget;
  link->SetTarget(run.linkTarget, static_cast<int32_t>(run.linkKind));
  if (run.textColor && ColorHasValue(*run.textColor)) {
    uint8_t r = 0, g = 0, b = 0;
    if (!ColorToRgb(*run.textColor, &r, &g, &b)) r = g = b = 0;
    link->SetColor(r, g, b);
  }
  return link->NewRun(enclosure);
}

void CParagraphExporter::ExportGapRun(ILayoutTarget& target, TextRun& run, float pageGap, bool wordFollows) {
  float g = run.gap;
  const float s = run.spaceWidth;
  const uint32_t mode = run.lineEnd;
  if (g < 0.03f * s && mode == kLineEndNone) {
    run.carry = g;
    return;
  }
  if (mode != kLineEndNone) {
    if (g < 0.0f) g = 0.05f;
    if (mode == kLineEndBreak && g < 2.0f * s) g = 2.0f * s;
    // A docx or Word 97 line that ends short of the block's end keeps its
    // break however narrow the print sets its words: the space after it
    // reaches past the block's end by more than a space, so that no word
    // of the next line fits in after it.
    const bool wordKind = IsWordDocumentKind(target.GetKind());
    if (mode == kLineEndBreak && wordKind) g = std::max(g, lineRoom_ + 2.0f * s);
    run.gap = g;
  }
  std::wstring spaceText = L" ";
  std::shared_ptr<IWriterRun> writerRun = OpenRun(run, target.GetKind() == kLayoutTargetDocx);
  if (!writerRun) return;
  if (std::shared_ptr<IRunProperties> properties = writerRun->NewProperties()) {
    ApplyRunProperties(target, *properties, run);
    switch (target.GetLayoutFamily()) {
      case kLayoutFamilyWordProcessing:
        FitWordGap(target, *properties, run);
        break;
      case kLayoutFamilyPresentation: {
        // PowerPoint 97 runs carry no character spacing: a wide gap (a
        // column of an unruled table) becomes whole spaces, and every line
        // but a paragraph's last ends in a line break (U+000B) rather than
        // a space. Without spacing the words print at the substitute
        // font's widths, so a box left to wrap would break its lines
        // elsewhere than the page does (narrower letters pull words up
        // from the next line, and each paragraph's column drifts).
        if (target.GetKind() == kLayoutTargetPowerPoint97 && mode == kLineEndNone && labelGap_) {
          spaceText = L"\t";
        } else if (target.GetKind() == kLayoutTargetPowerPoint97 && mode == kLineEndNone && columnTab_ && properties_) {
          // The whole spaces stay the writer's to fall back on.
          FitSpacesGap(run, pageGap, gapOwed_, spaceText);
          properties_->AddTab(columnTab_->first, columnTab_->second, static_cast<int32_t>(spaceText.size()));
          spaceText = L"\t";
          gapWidened_ = blockWidened_ = true;
        } else if (target.GetKind() == kLayoutTargetPowerPoint97 && mode == kLineEndNone) {
          // A planned justified line keeps single spaces: the reader
          // stretches it to the right indent (see PlanJustifiedLines).
          if (squeezes_.empty()) FitSpacesGap(run, pageGap, gapOwed_, spaceText);
          if (spaceText.size() > 1) gapWidened_ = blockWidened_ = true;
          if (spaceText.size() == 1 && squeezes_.empty() && wordFollows) FitNarrowSpace(target, *properties, run);
          // A planned line's narrowed spaces (see PlanJustifiedLines), in
          // whole points at most the share of the run's size.
          if (!squeezes_.empty() && line_ < spaceShares_.size() && spaceShares_[line_] < 1.0f && wordFollows)
            properties->SetFontSize(
                target.FontSizeToUnits(std::max(std::floor(run.fontSize * spaceShares_[line_]), 1.0f)));
        } else if (target.GetKind() == kLayoutTargetPowerPoint97) {
          spaceText = L"\v";
        } else {
          FitSlideGap(target, *properties, run, wordFollows);
        }
        break;
      }
      case kLayoutFamilyPages:
        FitPagesGap(target, *properties, run, spaceText);
        break;
      default:
        break;
    }
  }
  writerRun->SetText(spaceText, 1);
}

void CParagraphExporter::NarrowWords(ILayoutTarget& target) {
  narrowed_.clear();
  if (target.GetKind() != kLayoutTargetPowerPoint97 || ReduceRotation(rotation_) != 0 || !context_.page) return;
  for (const auto& line : block_->lines) {
    if (line) NarrowLineWords(target, line->PresentWords());
  }
}

void CParagraphExporter::NarrowLineWords(ILayoutTarget& target, const std::vector<const CTextWord*>& words) {
  for (size_t first = 0; first < words.size();) {
    // The piece: words up to the next blank, of one size on one baseline.
    const float size = RoundFontSize(target.GetLayoutFamily(), words[first]->fontSize);
    float width = 0.0f;
    size_t end = first;
    bool even = true;
    for (; end < words.size(); ++end) {
      const CTextWord& word = *words[end];
      even = even && RoundFontSize(target.GetLayoutFamily(), word.fontSize) == size &&
             word.baselineShift == words[first]->baselineShift && !word.vertical && !word.IsRotated();
      width += BuildRunRecord(target, word, SpaceWidthOf(word)).textWidth;
      if (end + 1 == words.size()) break;
      const float pageGap = WordGapAlongLine(*context_.page, rotation_, word, *words[end + 1]);
      if (EndsWithSpace(word.text) || NeedsBlankBetween(word, *words[end + 1], pageGap)) break;
    }
    end = std::min(end, words.size() - 1);
    const CPdfiumRect left = context_.page->PageToDeviceRect(words[first]->rect);
    const CPdfiumRect right = context_.page->PageToDeviceRect(words[end]->rect);
    float extent = right.right - left.left;
    size_t letters = 0;
    // Only Latin text narrows (see IsLatinText).
    bool latin = true;
    for (size_t k = first; k <= end; ++k) {
      letters += words[k]->text.size();
      latin = latin && IsLatinText(words[k]->text);
    }
    // A space ending the piece is the gap's, as in its run.
    const CTextWord& last = *words[end];
    if (EndsWithSpace(last.text) && letters > 1) {
      --letters;
      width -= SpaceWidthOf(last);
      if (!last.charEnds.empty() && !last.charStarts.empty()) extent -= last.charEnds.back() - last.charStarts.back();
    }
    // A word of two letters keeps its size: its excess is a kerned pair's
    // (TeX's "We"), which a point less would print visibly smaller.
    const float smaller = even && latin && letters > 2 ? NarrowedWordSize(width, extent, size) : size;
    if (smaller < size) {
      for (size_t k = first; k <= end; ++k) narrowed_[words[k]] = smaller;
    }
    first = end + 1;
  }
}

float CParagraphExporter::SpaceWidthOf(const CTextWord& word) {
  const SpaceKey key{word.fontName, static_cast<uint8_t>(word.styleBits & (kTextStyleBold | kTextStyleItalic)),
                     word.fontSize};
  auto it = spaceWidths_.find(key);
  if (it == spaceWidths_.end()) it = spaceWidths_.emplace(key, MeasureSpaceWidth(word)).first;
  return it->second;
}
