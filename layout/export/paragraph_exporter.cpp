#include "layout/export/paragraph_exporter.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "layout/export/export_geometry.h"
#include "layout/export/frame_box_layout.h"
#include "layout/export/page_exporter.h"
#include "layout/export/paragraph_record.h"
#include "layout/export/run_width_fitting.h"
#include "layout/export/text_line_export_job.h"
#include "layout/extract/text_measure.h"
#include "layout/extract/word_joining.h"
#include "layout/export/text_targets.h"
#include "layout/model/layout_page.h"
#include "layout/model/page_link.h"
#include "layout/model/text_paragraph.h"
#include "platform/pdf/page/pdfium_color.h"

namespace {

// The narrowest space written for a word space, as a share of a space.
constexpr float kNarrowSpaceShare = 0.05f;

bool EndsWithSpace(const std::wstring& text) {
  return !text.empty() && (text.back() == L' ' || text.back() == 0xA0);
}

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

bool DifferentColors(const CPdfiumColor* a, const CPdfiumColor* b) {
  return a && b && ColorHasValue(*a) && ColorHasValue(*b) && !(*a == *b);
}

}  // namespace

CParagraphExporter::CParagraphExporter(std::shared_ptr<IWriterParagraph> paragraph) : paragraph_(std::move(paragraph)) {
  if (paragraph_) properties_ = FreshProperties(*paragraph_);
}

CParagraphExporter::~CParagraphExporter() = default;

void CParagraphExporter::SetFrameOwner(const std::shared_ptr<CFrameBoxLayout>& owner) {
  frameOwner_ = owner;
  rotation_ = owner ? owner->GetRotation() : 0;
}

void CParagraphExporter::SetLineOwner(const std::shared_ptr<CTextLineExportJob>& owner) {
  lineOwner_ = owner;
  rotation_ = owner ? owner->rotation : 0;
}

std::shared_ptr<IWriterParagraph> CParagraphExporter::NewOwnerParagraph() {
  if (auto frame = frameOwner_.lock()) return frame->GetParagraphTarget();
  if (auto line = lineOwner_.lock()) return line->GetBoxParagraph();
  return nullptr;
}

void CParagraphExporter::ReplaceParagraph(std::shared_ptr<IWriterParagraph> paragraph) {
  paragraph_ = std::move(paragraph);
  properties_ = paragraph_ ? FreshProperties(*paragraph_) : nullptr;
  link_.reset();
}

bool CParagraphExporter::ExportParagraph(const CTextParagraph* block) {
  auto context = exporter.lock();
  if (!paragraph_ || !context || !context->GetTarget() || !context->GetPage()) return false;
  block_ = block;
  if (block) {
    ILayoutTarget& target = *context->GetTarget();
    paragraph_->SetBounds(ToLayoutRect(target, context->GetPage()->PageToDeviceRect(block->rect)));
    paragraph_->SetZOrder(ZOrderOf(block->orderNumber));
  }
  if (!BuildProperties(*context)) return false;
  ExportLines(*context);
  return true;
}

bool CParagraphExporter::BuildProperties(CPageExporter& context) {
  if (!block_) return false;
  if (frameOwner_.expired() && lineOwner_.expired()) return false;
  ILayoutTarget& target = *context.GetTarget();
  const ParagraphRecord record =
      ComputeParagraphRecord(target, *context.GetPage(), *block_, frameRect, rotation_, cursorBox);
  ApplyParagraphRecord(*this, target, record);
  return true;
}

void CParagraphExporter::ExportLines(CPageExporter& context) {
  std::vector<const CTextLine*> lines;
  for (const auto& line : block_->lines) {
    if (line) lines.push_back(line.get());
  }
  uint64_t skip = labelLength;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::shared_ptr<CParagraphExporter> self = shared_from_this();
    const CTextWord* nextLineStart = nullptr;
    if (i + 1 < lines.size()) {
      for (const auto& word : lines[i + 1]->words) {
        if (word) {
          nextLineStart = word.get();
          break;
        }
      }
    }
    self->ExportLine(context, *lines[i], nextLineStart, i + 1 == lines.size(), skip);
    skip = 0;
  }
  if (paragraph_) paragraph_->Finish();
}

void CParagraphExporter::ExportLine(CPageExporter& context, const CTextLine& line, const CTextWord* nextLineStart,
                                    bool last, uint64_t skip) {
  std::vector<const CTextWord*> words;
  for (const auto& word : line.words) {
    if (word) words.push_back(word.get());
  }
  if (words.empty()) return;
  ILayoutTarget& target = *context.GetTarget();
  const int32_t r = ReduceRotation(rotation_);
  const float blockEnd = EndEdge(block_->rect, r);
  const float lineEnd = EndEdge(line.rect, r);
  const float space = SpaceWidthOf(*words.back());
  float carry = 0.0f;
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    const uint64_t length = words[i]->text.size();
    if (skip < length) {
      carry = ExportWord(context, *words[i], words[i + 1], kLineEndNone, skip, carry);
      skip = 0;
    } else {
      skip -= length;
    }
  }
  uint32_t mode = kLineEndNone;
  if (!last) {
    const uint32_t family = target.GetLayoutFamily();
    if ((family == kLayoutFamilyHwpx || family == kLayoutFamilyPresentation) && words.size() < 2) {
      mode = kLineEndNone;
    } else {
      mode = std::fabs(blockEnd - lineEnd) >= 4.0f * space ? kLineEndBreak : kLineEndContinues;
    }
  }
  // A line that runs on into the next one joins it without a blank where
  // a hyphen splits a word there (the hyphen goes) or East Asian text
  // continues.
  const bool joined = mode == kLineEndContinues && nextLineStart && JoinsAcrossLineBreak(*words.back(), *nextLineStart);
  const bool dropHyphen = joined && EndsInSplittingHyphen(*words.back(), *nextLineStart);
  ExportWord(context, *words.back(), nullptr, joined ? kLineEndNone : mode, skip, carry, joined, dropHyphen);
}

float CParagraphExporter::ExportWord(CPageExporter& context, const CTextWord& word, const CTextWord* next,
                                     uint32_t lineEnd, uint64_t skip, float carry, bool joined, bool dropHyphen) {
  if (word.text.size() <= skip) return 0.0f;
  ILayoutTarget& target = *context.GetTarget();
  TextRun run = MakeWordRun(target, *context.GetPage(), rotation_, word, next, lineEnd, skip, SpaceWidthOf(word));
  run.extent += carry;
  if (dropHyphen && run.text.size() > 1) {
    run.text.pop_back();
    run.textWidth = GetTextWidth(run.text, run.measuringFontName, run.bold, run.italic, word.fontSize);
  }
  // Whether the words stand a word space apart on the page, judged before
  // the run is fitted to its extent: a wider substitute font must not eat
  // the space, a kern or a font change inside a word must not add one.
  bool blank = !joined;
  if (next) {
    blank = EndsWithSpace(word.text) ||
            NeedsBlankBetween(word, *next, WordGapAlongLine(*context.GetPage(), rotation_, word, *next));
  }
  std::shared_ptr<IWriterRun> writerRun = OpenRun(run, target.GetKind() == kLayoutTargetDocx);
  std::shared_ptr<IRunProperties> properties = writerRun ? writerRun->NewProperties() : nullptr;
  if (!properties) return 0.0f;
  ApplyRunProperties(target, *properties, run);
  ApplyRunSpacing(target, *properties, run);
  writerRun->SetText(run.text, 1);
  if (!blank) return run.gap;
  // The space run after the word keeps only what the next word shares.
  if (!next || next->baselineShift != word.baselineShift) run.baselineShift = 0.0f;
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
  ExportGapRun(target, run);
  return run.carry + owed;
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

void CParagraphExporter::ExportGapRun(ILayoutTarget& target, TextRun& run) {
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
        const float d = run.gap - s;
        if (std::fabs(d) > 0.05f) {
          properties->SetSpacing(target.PointsToTextUnits(d));
        } else {
          run.carry = d;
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

float CParagraphExporter::SpaceWidthOf(const CTextWord& word) {
  const SpaceKey key{word.fontName, static_cast<uint8_t>(word.styleBits & (kTextStyleBold | kTextStyleItalic)),
                     word.fontSize};
  auto it = spaceWidths_.find(key);
  if (it == spaceWidths_.end()) it = spaceWidths_.emplace(key, MeasureSpaceWidth(word)).first;
  return it->second;
}

float MeasureSpaceWidth(const CTextWord& word) {
  return GetTextWidth(L" ", MeasuringFontName(word.fontName), word.styleBits & kTextStyleBold,
                      word.styleBits & kTextStyleItalic, word.fontSize);
}

TextRun BuildRunRecord(ILayoutTarget& target, const CTextWord& word, float spaceWidth) {
  TextRun run;
  run.fontSize = RoundFontSize(target.GetLayoutFamily(), word.fontSize);
  run.measuringFontName = MeasuringFontName(word.fontName);
  run.fontName = RunFontName(run.measuringFontName);
  run.text = word.text;
  run.bold = (word.styleBits & kTextStyleBold) != 0;
  run.italic = (word.styleBits & kTextStyleItalic) != 0;
  run.underline = (word.styleBits & kTextStyleUnderline) != 0;
  run.strike = (word.styleBits & kTextStyleStrikeThrough) != 0;
  run.background = &word.backgroundColor;
  run.textColor = &word.textColor;
  run.enclosure = word.enclosure;
  run.baselineShift = word.baselineShift;
  if (word.link) {
    run.linkKind = static_cast<uint32_t>(word.link->kind);
    run.linkTarget = word.link->target;
  } else if (IsWebAddress(run.text)) {
    run.linkKind = 1;
    run.linkTarget = run.text;
  }
  run.textWidth = GetTextWidth(run.text, run.measuringFontName, run.bold, run.italic, word.fontSize);
  run.spaceWidth = spaceWidth < 0.0f ? MeasureSpaceWidth(word) : spaceWidth;
  return run;
}

TextRun MakeWordRun(ILayoutTarget& target, const CLayoutPage& page, int32_t rotation, const CTextWord& word,
                    const CTextWord* next, uint32_t lineEnd, uint64_t skip, float spaceWidth) {
  TextRun run = BuildRunRecord(target, word, spaceWidth);
  const int32_t r = ReduceRotation(rotation);
  const CPdfiumRect d = page.PageToDeviceRect(word.rect);
  float gap = 0.0f;
  if (!next) {
    if (lineEnd != kLineEndNone) run.lineEnd = lineEnd;
    if (!EndsWithSpace(run.text)) gap = run.spaceWidth;
  } else {
    const CPdfiumRect dn = page.PageToDeviceRect(next->rect);
    switch (r) {
      case 0:
        gap = dn.left - d.right;
        break;
      case 90:
        // Lines that run down the page image: from the word's lower device
        // edge to the next word's upper one, as for the other quarter turns
        // (a gap of 0 would write the words of such lines without spaces).
        gap = dn.bottom - d.top;
        break;
      case 180:
        gap = d.left - dn.right;
        break;
      case 270:
        gap = d.bottom - dn.top;
        break;
      default:
        gap = d.right - dn.left;
        break;
    }
  }
  float extent = r == 0 || r == 180 ? d.right - d.left : d.top - d.bottom;
  const uint64_t length = word.text.size();
  if (skip > 0) {
    float off = 0.0f;
    if (word.charEnds.size() >= skip && word.charStarts.size() >= skip) {
      off = word.charEnds[skip - 1] - word.charStarts[0];
    } else {
      off = extent * static_cast<float>(skip) / static_cast<float>(length);
    }
    extent -= off;
    if (skip < run.text.size()) {
      run.text = run.text.substr(skip);
      run.textWidth = GetTextWidth(run.text, run.measuringFontName, run.bold, run.italic, word.fontSize);
    }
  }
  if (run.textWidth == 0.0f) {
    const size_t textLength = run.text.size();
    const size_t n = textLength > skip ? textLength - skip : textLength;
    run.textWidth = extent;
    run.spaceWidth = n > 0 ? extent / static_cast<float>(n) : extent;
  }
  if (run.text.size() != 1 && EndsWithSpace(run.text)) {
    run.text.pop_back();
    const float w = word.charEnds.empty() || word.charStarts.empty() ? 0.0f : word.charEnds.back() - word.charStarts.back();
    extent -= w;
    gap += w;
  }
  if (gap < 0.0f) {
    extent += gap;
    gap = 0.0f;
  }
  const float s = run.spaceWidth;
  if (0.1f * s < gap && gap < 0.5f * s && extent >= 2.0f * s) {
    extent -= 0.5f * s - gap;
    gap = 0.5f * s;
  }
  run.extent = extent;
  run.gap = gap;
  return run;
}

void ApplyRunStyle(IRunProperties& properties, const TextRun& run) {
  uint8_t r, g, b;
  if (run.textColor && ColorToRgb(*run.textColor, &r, &g, &b)) properties.SetColor(0, r, g, b);
  if (run.bold) properties.SetBold(1);
  if (run.italic) properties.SetItalic(1);
  if (run.underline) properties.SetUnderline(1);
  if (run.strike) properties.SetStrike(1);
  if (run.background && ColorToRgb(*run.background, &r, &g, &b)) properties.SetBackgroundColor(0, r, g, b);
  if (run.shadow) properties.SetShadow(1);
}

void ApplyRunProperties(ILayoutTarget& target, IRunProperties& properties, const TextRun& run) {
  ApplyRunStyle(properties, run);
  properties.SetFontName(run.fontName);
  properties.SetFontSize(target.FontSizeToUnits(run.fontSize));
  if (run.baselineShift != 0.0f) {
    const int32_t shift = target.FontSizeToUnits(run.baselineShift);
    if (shift != 0) properties.SetBaselineShift(shift);
  }
}
