#include "layout/export/run_width_fitting.h"

#include <algorithm>
#include <cmath>

#include "layout/export/layout_target.h"
#include "layout/export/limits.h"
#include "layout/extract/text_char_classes.h"
#include "layout/extract/text_measure.h"
#include "layout/export/text_targets.h"
#include "layout/export/unit_rounding.h"

namespace {

// The largest horizontal scale a space run is given (600 %).
constexpr float kMaxSpaceScale = 6.0f;
// The smallest share of its size a PowerPoint 97 word is narrowed to.
constexpr float kMinWordSizeShare = 0.8f;
// Where Latin letters and their extensions end (the IPA block).
constexpr uint32_t kLatinTextEnd = 0x0250;
// The smallest size a narrowed slide space is given, in points.
constexpr float kMinSlideSpaceSize = 1.0f;
// The widest letter spacing of a slide run, as a share of its font size:
// text extraction reads a spacing of a tenth as a break between the
// letters, and the print's glyphs may be narrower than measured (a short
// word drawn wider in the source would print as "a t", a web address as
// "ht tps:/ /", a letter in a font of its own would part from the letters
// after it).
constexpr float kMaxSlideSpacingShare = 0.05f;

// Spacing in points on the writer's text-unit grid, and not below `floor`.
float GridSpacing(ILayoutTarget& target, float points, float floor) {
  const float spacing = static_cast<float>(target.PointsToTextUnits(points)) / target.TextUnitsPerPoint();
  return std::max(spacing, floor);
}

// Two decimals, truncated.
float TruncateToHundredths(float value) { return static_cast<float>(TruncateToInt32(value * 100.0f)) / 100.0f; }

bool IsSingleSpace(const std::wstring& text) { return text == L" " || text == L"\u00A0"; }

// A run of a word-processing document (.docx or Word 97) is printed by
// Word with its spacing after every letter and by LibreOffice after every
// letter but the run's last. A run that is drawn narrower counts its
// spacing only between its letters, so that it comes out no wider than its
// extent in either; a single letter cannot be narrowed by spacing there at
// all.
bool SpacingSkipsLastLetter(ILayoutTarget& target) {
  return IsWordDocumentKind(target.GetKind());
}

// The smallest scale of a bold run, and of a lone letter that narrows by
// its scale.
constexpr float kLoneLetterScale = 0.7f;

// A word-processing run of one letter that another piece of its word
// follows without a blank (the T and the lowered E of the TeX logo, each
// kerned under the next letter): spacing cannot narrow it in LibreOffice's
// print, so its scale does, or the word prints wider by its kerns and the
// last word of a line that ends at the column's edge wraps. A lone mark
// takes no width and keeps its scale.
bool NarrowsLoneLetterByScale(ILayoutTarget& target, const TextRun& run) {
  return SpacingSkipsLastLetter(target) && run.joinsNext && run.text.size() == 1 &&
         !IsCombiningMark(static_cast<uint32_t>(run.text[0]));
}

// The spacing that brings `width` to `extent` over `letters` letters and
// the width that remains open with it.
struct SpacingFit {
  float spacing = 0.0f;
  float rest = 0.0f;
};

SpacingFit FitSpacing(ILayoutTarget& target, float width, float extent, float letters, float floor) {
  SpacingFit fit;
  const float spacing = GridSpacing(target, (extent - width) / letters, floor);
  if (spacing < 0.0f && SpacingSkipsLastLetter(target)) {
    if (letters < 2.0f) {
      fit.rest = width - extent;
      return fit;
    }
    fit.spacing = GridSpacing(target, (extent - width) / (letters - 1.0f), floor);
    fit.rest = width + (letters - 1.0f) * fit.spacing - extent;
    return fit;
  }
  fit.spacing = spacing;
  fit.rest = width + letters * spacing - extent;
  return fit;
}

// A slide run of one character, spaced after it, before a word space.
bool IsLoneSlideLetterBeforeSpace(ILayoutTarget& target, const TextRun& run) {
  return target.GetKind() == kLayoutTargetPptx && run.blankFollows && run.text.size() == 1 &&
         !run.lastLetterUnspaced && !run.lastLetterApart;
}

// A slide run of one Latin or Greek letter before a word space (an italic
// "E" before "=") that the print's font draws somewhat narrower than the
// page: Impress sets a run's spacing after its last letter, which for a
// lone letter widens nothing but the space after it, so the letter keeps
// the page's gap instead of its place (the wider gap would read as two
// words where the page's reads as one). A sign drawn far narrower
// (NarrowerPrint's shares) keeps its room, as do digits, signs, a lone
// mark and the letter under one.
bool PrintsLoneLetterNarrower(ILayoutTarget& target, const TextRun& run) {
  if (!IsLoneSlideLetterBeforeSpace(target, run)) return false;
  if (!IsAccentableLetter(static_cast<uint32_t>(run.text[0]))) return false;
  const float missing = run.extent - run.textWidth;
  const bool farNarrower = run.textWidth < kNarrowPrintShare * run.extent && missing > kNarrowPrintSize * run.fontSize;
  return run.textWidth > 0.0f && missing > 0.0f && !farNarrower;
}

// A slide run of one letter drawn wider than the page before a word space
// (a bullet before its text): Impress narrows no run by spacing after its
// last letter, so the space after the letter gives up that width, as long
// as it stays a space wide (a narrower one could not be narrowed either).
// A lone mark takes no width in the print and keeps its spacing.
bool SpaceTakesLoneLetterExcess(ILayoutTarget& target, const TextRun& run) {
  if (!IsLoneSlideLetterBeforeSpace(target, run) || IsCombiningMark(static_cast<uint32_t>(run.text[0]))) return false;
  const float excess = run.textWidth - run.extent;
  return excess > 0.0f && run.gap - excess >= run.spaceWidth;
}

// The smallest share of its size a lone slide script is given.
constexpr float kMinLoneScriptShare = 0.6f;

// A slide script of one letter drawn wider than the page with no word
// space after it (a footnote mark before its text): Impress narrows no
// run by spacing after its last letter, and no blank can give up the
// width, so the letter would push the word after it off its place.
bool ShrinksLoneScript(ILayoutTarget& target, const TextRun& run) {
  return target.GetKind() == kLayoutTargetPptx && run.baselineShift != 0.0f && run.text.size() == 1 &&
         !run.blankFollows && !IsCombiningMark(static_cast<uint32_t>(run.text[0])) && run.extent > 0.0f &&
         run.textWidth > run.extent;
}

// Such a script's smaller size, as near to its extent as the size grid
// and the smallest share allow; the difference that stays open.
float ShrinkLoneScript(ILayoutTarget& target, TextRun& run) {
  const float share = std::max(run.extent / run.textWidth, kMinLoneScriptShare);
  const float size = RoundFontSize(target.GetLayoutFamily(), share * run.fontSize);
  if (!(size < run.fontSize) || !(size > 0.0f)) return run.textWidth - run.extent;
  run.fontSize = size;
  run.spaceWidth = GetTextWidth(L" ", run.fontName, run.bold, run.italic, size);
  run.textWidth = GetTextWidth(run.text, run.fontName, run.bold, run.italic, size);
  run.sizeChanged = 1;
  return run.textWidth - run.extent;
}

// The deepest narrowing spacing a slide run's squeeze is spread to, as a
// share of its font size: letters pressed closer overlap in the print, and
// text extraction drops a letter drawn over its twin.
constexpr float kMaxSlideSqueezeShare = 0.2f;
// The smallest squeeze per letter, as a share of the font size, that is
// spread: a slighter one moves the next word by less than the print's
// rounding of its spacing.
constexpr float kMinSlideSpreadShare = 0.03f;

// The letters a slide run of `n` spaced letters, drawn wider than the
// page, narrows over. Impress sets no narrowing spacing after a run's last
// letter, so a pptx run of three letters or more spreads its squeeze over
// the letters before it, and the word ends where the page's did
// (PowerPoint, which spaces the last letter too, prints it a spacing
// narrower, which wraps no line). Words of two letters (their one
// spacing would take the whole squeeze), runs with a mark over a letter,
// slight squeezes and squeezes that the spreading would press together
// keep the squeeze on every letter.
float SqueezedSlideLetters(ILayoutTarget& target, const TextRun& run, float n) {
  if (target.GetKind() != kLayoutTargetPptx || run.lastLetterUnspaced || run.lastLetterApart || n < 3.0f ||
      !(run.extent < run.textWidth))
    return n;
  for (const wchar_t c : run.text) {
    if (IsCombiningMark(static_cast<uint32_t>(c))) return n;
  }
  const float squeeze = (run.textWidth - run.extent) / n;
  const float spread = GridSpacing(target, -squeeze * n / (n - 1.0f), -run.fontSize);
  const bool spreads = squeeze >= kMinSlideSpreadShare * run.fontSize && spread >= -kMaxSlideSqueezeShare * run.fontSize;
  return spreads ? n - 1.0f : n;
}

}  // namespace

const std::map<std::wstring, float>& MinimumFontScaleTable() {
  struct Row {
    const wchar_t* name;
    float scale;
  };
  // Inserted in order; a repeated name keeps its first row.
  static const Row kRows[] = {
      {L"Arial", 0.7f}, {L"Arial Black", 0.7f}, {L"Copperplate Gothic Bold", 0.7f}, {L"Gungsuh", 0.7f},
      {L"GungsuhChe", 0.7f}, {L"MS PGothic", 0.7f}, {L"Bauhaus 93", 0.7f}, {L"Berlin Sans FB Demi", 0.7f},
      {L"Elephant", 0.7f}, {L"Eras Bold ITC", 0.7f}, {L"Gill Sans Ultra Bold", 0.7f}, {L"Rockwell Extra Bold", 0.7f},
      {L"Rubik", 0.7f}, {L"Wide Latin", 0.7f},
      {L"AGA Arabesque", 0.8f}, {L"AGA Arabesque Desktop", 0.8f},
      {L"\u9ED1\u4F53", 0.85f}, {L"\u534E\u6587\u65B0\u9B4F", 0.85f}, {L"Arial Rounded MT Bold", 0.85f},
      {L"Eras Demi ITC", 0.85f}, {L"Franklin Gothic Demi", 0.85f}, {L"Impact", 0.85f}, {L"Magneto", 0.85f},
      {L"Ubuntu Light", 0.85f},
      {L"Dotum", 0.9f}, {L"Arial Unicode MS", 0.9f}, {L"\u5B8B\u4F53", 0.9f}, {L"Britannic Bold", 0.9f},
      {L"Cooper Black", 0.9f}, {L"DFKai-SB", 0.9f}, {L"DotumChe", 0.9f}, {L"Gulim", 0.9f}, {L"Meiryo", 0.9f},
      {L"Meiryo UI", 0.9f}, {L"Microsoft JhengHei UI", 0.9f}, {L"Microsoft YaHei UI", 0.9f}, {L"MingLiU", 0.9f},
      {L"MS Gothic", 0.9f}, {L"MS Mincho", 0.9f}, {L"MS UI Gothic", 0.9f}, {L"SimSun-ExtB", 0.9f},
      {L"\u65B9\u6B63\u8212\u4F53", 0.9f}, {L"\u65B9\u6B63\u59DA\u4F53", 0.9f}, {L"\u534E\u6587\u7425\u73C0", 0.9f},
      {L"\u534E\u6587\u4E2D\u5B8B", 0.9f}, {L"\u6977\u4F53", 0.9f}, {L"\u96B6\u4E66", 0.9f},
      {L"Adobe Devanagari", 0.9f}, {L"Algerian", 0.9f}, {L"Amiri", 0.9f}, {L"Angsana New", 0.9f},
      {L"Arial Narrow", 0.9f}, {L"Bernard MT Condensed", 0.9f}, {L"Blackadder ITC", 0.9f},
      {L"Bodoni MT Black", 0.9f}, {L"Bookshelf Symbol 7", 0.9f}, {L"Engravers MT", 0.9f},
      {L"Estrangelo Edessa", 0.9f}, {L"Forte", 0.9f}, {L"Franklin Gothic Demi Cond", 0.9f},
      {L"Franklin Gothic Heavy", 0.9f}, {L"Franklin Gothic Medium", 0.9f}, {L"Franklin Gothic Medium Cond", 0.9f},
      {L"Goudy Stout", 0.9f}, {L"Haettenschweiler", 0.9f}, {L"Harlow Solid Italic", 0.9f}, {L"Jokerman", 0.9f},
      {L"Liberation Mono", 0.9f}, {L"Liberation Sans", 0.9f}, {L"Lucida Console", 0.9f}, {L"Lucida Fax", 0.9f},
      {L"Lucida Sans Typewriter", 0.9f}, {L"Matura MT Script Capitals", 0.9f}, {L"Open Sans Semibold", 0.9f},
      {L"Ravie", 0.9f}, {L"Source Code Pro Black", 0.9f}, {L"Showcard Gothic", 0.9f}, {L"Snap ITC", 0.9f},
      {L"Tw Cen MT Condensed Extra Bold", 0.9f}, {L"Verdana", 0.9f},
      {L"Times New Roman", 0.96f}, {L"Microsoft JhengHei", 0.96f}, {L"PMingLiU-ExtB", 0.96f},
      {L"\u534E\u6587\u5B8B\u4F53", 0.96f}, {L"\u534E\u6587\u7EC6\u9ED1", 0.96f},
      {L"\u5B8B\u4F53-\u65B9\u6B63\u8D85\u5927\u5B57\u7B26\u96C6", 0.96f}, {L"\u5E7C\u5706", 0.96f},
      {L"Alef", 0.96f}, {L"Broadway", 0.96f}, {L"Calibri", 0.96f}, {L"Calibri Light", 0.96f}, {L"Carlito", 0.96f},
      {L"Castellar", 0.96f}, {L"Constantia", 0.96f}, {L"David Libre", 0.96f}, {L"DejaVu Sans Mono", 0.96f},
      {L"DejaVu Sans", 0.96f}, {L"Mongolian Baiti", 0.96f},
      {L"Batang", 0.98f}, {L"\u534E\u6587\u5F69\u4E91", 0.98f},
      {L"Malgun Gothic", 0.99f}, {L"BatangChe", 0.99f}, {L"GulimChe", 0.99f}, {L"MingLiU_HKSCS-ExtB", 0.99f},
      {L"MingLiU-ExtB", 0.99f}, {L"PMingLiU", 0.99f}, {L"\u7B49\u7EBF", 0.99f}, {L"\u7B49\u7EBF Light", 0.99f},
      {L"Source Sans Pro Semibold", 0.99f},
      {L"Book Antiqua", 1.0f},
      // Repeated rows, which lose against the first.
      {L"Copperplate Gothic Bold", 0.9f}, {L"Copperplate Gothic Bold", 0.7f}, {L"Britannic Bold", 0.7f},
      {L"Cooper Black", 0.7f}, {L"Goudy Stout", 0.7f},
  };
  static const std::map<std::wstring, float> table = [] {
    std::map<std::wstring, float> names;
    for (const Row& row : kRows) names.emplace(row.name, row.scale);
    return names;
  }();
  return table;
}

namespace {

// A run of several letters still this much (points) wider than its extent
// after the search would push its line's end past where the page's line
// ended, and wraps in a column that ends there (a chart's labels set flush
// against its bars, in a font the writer's font draws wider): it narrows
// by a scale down to kOverrunScale with spacing that only narrows.
constexpr float kOverrunTolerance = 0.25f;
constexpr float kOverrunScale = 0.8f;

void NarrowOverrun(ILayoutTarget& target, TextRun& run, float& difference, float& scale) {
  const float w = run.textWidth;
  const float e = run.extent;
  const float n = static_cast<float>(run.text.size());
  if (!(difference > kOverrunTolerance) || n < 2.0f || !(w > e) || IsSingleSpace(run.text)) return;
  for (float c = std::max(TruncateToHundredths(e / w), kOverrunScale); c < 1.0f; c += 0.01f) {
    const SpacingFit fit = FitSpacing(target, w * c, e, n, -0.1f * run.fontSize);
    if (fit.spacing <= 0.0f && std::fabs(fit.rest) < std::fabs(difference)) {
      difference = fit.rest;
      run.spacing = fit.spacing;
      scale = c;
    }
  }
}

}  // namespace

void SearchScaleAndSpacing(ILayoutTarget& target, TextRun& run, float& difference, float& scale) {
  SearchPlainScaleAndSpacing(target, run, difference, scale);
  NarrowOverrun(target, run, difference, scale);
}

void SearchPlainScaleAndSpacing(ILayoutTarget& target, TextRun& run, float& difference, float& scale) {
  const float w = run.textWidth;
  const float e = run.extent;
  const float z = run.fontSize;
  const float n = static_cast<float>(run.text.size());
  if (n == 0.0f) return;
  float floor = -z;
  float lo = 1.0f, hi = 1.05f;
  if (IsSingleSpace(run.text)) {
    lo = 0.1f;
    hi = 1.05f;
  } else if (w > e && NarrowsLoneLetterByScale(target, run)) {
    // The print sets no spacing on the letter at all: its scale alone.
    const float c = LoneLetterScale(w, e);
    const float rest = w * c - e;
    if (c < 1.0f && std::fabs(rest) < std::fabs(difference)) {
      difference = rest;
      run.spacing = 0.0f;
      scale = c;
    }
    return;
  } else if (w > e) {
    float minimum = 1.0f;
    if (run.bold) {
      minimum = kLoneLetterScale;
    } else if (z >= 9.5f) {
      const auto& table = MinimumFontScaleTable();
      if (auto it = table.find(run.fontName); it != table.end()) minimum = it->second;
    }
    const float a = TruncateToHundredths(e / (1.1f * w));
    const float b = TruncateToHundredths(e / (0.9f * w));
    lo = std::max(a, minimum);
    hi = lo < b ? std::min(b, 1.0f) : 1.0f;
    if (hi < lo) return;
    floor = -0.1f * z;
  } else {
    floor = -0.1f * z;
  }
  for (float c = lo;; c += 0.01f) {
    const SpacingFit fit = FitSpacing(target, w * c, e, n, floor);
    if (std::fabs(fit.rest) < std::fabs(difference)) {
      difference = fit.rest;
      run.spacing = fit.spacing;
      scale = c;
    }
    if (c < 1.0f && run.spacing < 0.0f) break;
    if (!(c + 0.01f <= hi)) break;
  }
}

float ShrinkRunFont(ILayoutTarget& target, TextRun& run, float difference) {
  const float w = run.textWidth;
  const float e = run.extent;
  if (w > e && w > 0.0f) {
    const float size = RoundFontSize(target.GetLayoutFamily(), std::max(e / w, 0.88f) * run.fontSize);
    run.fontSize = size;
    run.spaceWidth = GetTextWidth(L" ", run.fontName, run.bold, run.italic, size);
    run.textWidth = GetTextWidth(run.text, run.fontName, run.bold, run.italic, size);
    run.sizeChanged = 1;
    difference = run.textWidth - e;
  }
  const float m = static_cast<float>(run.text.size()) * run.fontSize;
  if (m > 0.0f) {
    const float spacing = GridSpacing(target, (e - run.textWidth) / m, -0.4f);
    const float rest = m * spacing + run.textWidth - e;
    if (std::fabs(rest) < std::fabs(difference)) {
      difference = rest;
      run.spacing = spacing;
    }
  }
  return difference;
}

void FitRunWidth(ILayoutTarget& target, TextRun& run, float& scale) {
  if (run.gap < 0.0f) {
    run.extent += run.gap;
    run.gap = 0.0f;
  }
  run.spacing = 0.0f;
  scale = 1.0f;
  const float w = run.textWidth;
  const float e = run.extent;
  float difference = w - e;
  const uint32_t family = target.GetLayoutFamily();
  if (std::fabs(difference) > 0.05f) {
    if (family == kLayoutFamilyWordProcessing) {
      SearchScaleAndSpacing(target, run, difference, scale);
    } else if (family == kLayoutFamilyPresentation) {
      const bool lastUnspaced = run.lastLetterUnspaced || run.lastLetterApart;
      const float n = static_cast<float>(run.text.size()) - (lastUnspaced ? 1.0f : 0.0f);
      if (target.GetKind() == kLayoutTargetPowerPoint97 && IsLatinText(run.text)) {
        // PowerPoint 97 runs carry no character spacing, so the whole
        // difference is the gap's: the space after a word the print draws
        // wider is that much narrower (FitNarrowSpace), instead of every
        // later word of the line printing that much further right. (Its
        // spaces are not widened for a narrower word: a larger space moved
        // the lines of slides and lists in Impress's print.) Other text
        // keeps the spacing it cannot carry, its gap as it was (see
        // IsLatinText).
      } else if (ShrinksLoneScript(target, run)) {
        difference = ShrinkLoneScript(target, run);
      } else if (PrintsLoneLetterNarrower(target, run)) {
        // Spacing after a lone letter only moves what follows: the page's
        // gap after it stays as it is.
        difference = 0.0f;
      } else if (SpaceTakesLoneLetterExcess(target, run)) {
        // No spacing: the whole difference goes to the gap.
      } else if (n > 0.0f) {
        // A word under a lone mark keeps the source's width, so that the
        // mark stays over it.
        const float widest = run.lastLetterUnspaced ? (e - w) / n : kMaxSlideSpacingShare * run.fontSize;
        const float m = SqueezedSlideLetters(target, run, n);
        const float spacing = GridSpacing(target, std::min((e - w) / m, widest), -run.fontSize);
        const float rest = w + m * spacing - e;
        if (std::fabs(rest) < std::fabs(difference)) {
          run.spacing = spacing;
          scale = 1.0f;
          difference = rest;
        }
      }
    } else if (family == kLayoutFamilyPages) {
      difference = ShrinkRunFont(target, run, difference);
    }
  }
  run.gap -= difference;
  if (run.spacing > 0.0f && family != kLayoutFamilyPages && !run.lastLetterUnspaced && !run.lastLetterApart)
    run.gap -= run.spacing;
}

void ApplyRunSpacing(ILayoutTarget& target, IRunProperties& properties, TextRun& run) {
  if (run.spacing > 0.0f) {
    properties.SetSpacing(target.PointsToTextUnits(run.spacing));
    return;
  }
  float scale = 1.0f;
  const uint32_t family = target.GetLayoutFamily();
  if (!run.tightSpacing) {
    FitRunWidth(target, run, scale);
    if (run.enclosure != 0 && run.spacing > 1.0f && family != kLayoutFamilyPages) {
      run.gap += run.spacing - 1.0f;
      run.spacing = 1.0f;
    }
  } else {
    run.spacing = -0.05f;
    if (run.gap < 0.0f) {
      run.spacing = run.gap - 0.05f;
      run.gap = 0.0f;
    }
    scale = 0.0f;
  }
  if (run.sizeChanged) properties.SetFontSize(target.FontSizeToUnits(run.fontSize));
  properties.SetSpacing(target.PointsToTextUnits(run.spacing));
  if (scale > 0.0f && scale != 1.0f) properties.SetScale(RoundHalfAway(scale * 100.0f));
}

void FitWordGap(ILayoutTarget& target, IRunProperties& properties, TextRun& run) {
  const float g = run.gap;
  const float s = run.spaceWidth;
  const float u = target.TextUnitsPerPoint();
  // A wider space is spaced out, except inside a line where the print
  // leaves out the spacing of a run's last letter: there the space is
  // scaled up (up to the largest scale a run can have).
  const bool scaleUp = SpacingSkipsLastLetter(target) && run.lineEnd == kLineEndNone && s > 0.0f && g <= kMaxSpaceScale * s;
  if (g >= s && !scaleUp) {
    const float rest = g - s;
    run.gap = rest;
    run.carry = rest - static_cast<float>(target.PointsToTextUnits(rest)) / u;
    if (rest != 0.0f) properties.SetSpacing(target.PointsToTextUnits(rest));
    return;
  }
  // A space that measured nothing cannot be scaled: the gap stays.
  if (!(s > 0.0f)) return;
  const float k = g / s;
  // The scale is set in whole percent; what the rounding leaves is carried.
  run.carry = static_cast<float>(g - RoundHalfAwayDouble(static_cast<double>(k) * 100.0) * static_cast<double>(s) / 100.0);
  run.gap = 0.0f;
  if (k >= 0.005f && k != 1.0f) properties.SetScale(RoundHalfAwayDouble(static_cast<double>(k) * 100.0));
}

void FitPagesGap(ILayoutTarget& target, IRunProperties& properties, TextRun& run, std::wstring& spaceText) {
  const float g = run.gap;
  const float s = run.spaceWidth;
  const float z = run.fontSize;
  const float d = g - s;
  if (d <= 0.0f) {
    if (!(s > 0.0f)) return;
    const float size = RoundFontSize(target.GetLayoutFamily(), g / s * z);
    properties.SetFontSize(target.FontSizeToUnits(size));
    run.carry = g - GetTextWidth(L" ", run.fontName, run.bold, run.italic, size);
    return;
  }
  int32_t k = 1;
  if (d >= s + 4.0f * z && s + 4.0f * z > 0.0f) {
    k = std::clamp(TruncateToInt32(g / (s + 4.0f * z) + 0.999999f), 1, kMaxGapSpaces);
    spaceText.assign(static_cast<size_t>(k), L' ');
  }
  const float width = static_cast<float>(k) * s;
  float spacing = 0.0f;
  run.carry = d;
  if (z * static_cast<float>(k) > 0.0f) {
    const float candidate = GridSpacing(target, (g - width) / (z * static_cast<float>(k)), -0.4f);
    const float rest = width + z * static_cast<float>(k) * candidate - g;
    if (std::fabs(s - g) > std::fabs(rest)) {
      spacing = candidate;
      run.carry = -rest;
    }
  }
  properties.SetSpacing(target.PointsToTextUnits(spacing));
}

void FitSlideGap(ILayoutTarget& target, IRunProperties& properties, TextRun& run, bool placesNext) {
  const float s = run.spaceWidth;
  const float d = run.gap - s;
  if (d < -0.05f && placesNext && run.lineEnd == kLineEndNone && target.GetKind() == kLayoutTargetPptx && s > 0.0f &&
      run.fontSize > 0.0f) {
    const float size = std::max(RoundFontSize(target.GetLayoutFamily(), run.gap / s * run.fontSize), kMinSlideSpaceSize);
    if (size < run.fontSize) {
      properties.SetFontSize(target.FontSizeToUnits(size));
      run.carry = run.gap - s * size / run.fontSize;
      return;
    }
  }
  if (std::fabs(d) > 0.05f) {
    properties.SetSpacing(target.PointsToTextUnits(d));
  } else {
    run.carry = d;
  }
}

float NarrowedWordSize(float width, float extent, float size) {
  if (!(width > extent) || !(extent > 0.0f) || !(size > 1.0f) || !std::isfinite(width)) return size;
  const float smaller = std::max(std::round(std::max(extent / width, kMinWordSizeShare) * size), 1.0f);
  if (!(smaller < std::floor(size))) return size;
  return std::fabs(width * smaller / size - extent) < std::fabs(width - extent) ? smaller : size;
}

bool IsLatinText(const std::wstring& text) {
  return std::all_of(text.begin(), text.end(), [](wchar_t c) { return static_cast<uint32_t>(c) < kLatinTextEnd; });
}

float LoneLetterScale(float width, float room) {
  return std::max(std::round(room / width * 100.0f) / 100.0f, kLoneLetterScale);
}

void FitNarrowSpace(ILayoutTarget& target, IRunProperties& properties, const TextRun& run) {
  const float s = run.spaceWidth;
  if (!(s > 0.0f) || !(run.fontSize > 0.0f) || !(run.gap < s - 0.05f)) return;
  const float size = std::max(std::round(std::max(run.gap, 0.0f) / s * run.fontSize), kMinSlideSpaceSize);
  const int32_t units = target.FontSizeToUnits(size);
  if (units < target.FontSizeToUnits(run.fontSize)) properties.SetFontSize(units);
}

void FitSpacesGap(TextRun& run, float pageGap, float& owed, std::wstring& spaceText) {
  const float s = run.spaceWidth;
  const float want = run.gap + owed;
  if (!(s > 0.0f) || !std::isfinite(want)) {
    owed = 0.0f;
    return;
  }
  if (run.gap < 1.5f * s || pageGap < 1.5f * s) return;
  const int32_t k = std::clamp(TruncateToInt32(want / s + 0.5f), 1, kMaxGapSpaces);
  if (k > 1) spaceText.assign(static_cast<size_t>(k), L' ');
  owed = want - static_cast<float>(k) * s;
}
