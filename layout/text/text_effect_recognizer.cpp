/*
 * Holds what the decoration recognizers share: geometry tests on paths and words, and the marking
 * of the characters a path covers. A derived class decides which paths and words fit and how a
 * word is marked; Apply works out the covered characters and calls back into Mark. When only some
 * of them are covered, the word is replaced in its line by up to three parts built with
 * MakeWordPart. The caller must therefore treat its word pointer as dead after Apply, while the
 * line stays valid.
 */
#include "layout/text/text_effect_recognizer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "layout/model/path_element.h"
#include "layout/model/path_tests.h"
#include "layout/model/text_word.h"
#include "layout/text/shading_recognizer.h"
#include "layout/text/strikeout_recognizer.h"
#include "layout/text/underline_recognizer.h"
#include "platform/pdf/page/pdfium_path_object.h"

namespace {

// The average character width of a word; 0 without text.
float CharWidth(const CTextWord& word) {
  // Keeps the division from running with a zero count; WithinEnds then allows no overhang.
  if (word.text.empty()) return 0.0f;
  return (word.rect.right - word.rect.left) / static_cast<float>(word.text.size());
}

}  // namespace

bool CTextEffectRecognizer::IsThinLinePath(const CPathElement& path) {
  if (path.GetKind() != LayoutItemKind::kPath) return false;
  const CPdfiumPathObject* object = path.GetPathObject();
  const CPdfiumPathData* data = object ? object->path.GetObject() : nullptr;
  if (data && data->GetPointCount() == 2) {
    const auto& points = data->GetPoints();
    // A path 200 wide may rise or fall by up to 20. A steeper two-point path still goes on to the
    // rectangle test.
    if (std::fabs(points[0].y - points[1].y) <= (path.rect.right - path.rect.left) / 10.0f) return true;
  }
  return IsRectanglePath(path);
}

bool CTextEffectRecognizer::WithinEnds(const CPdfiumRect& p, const CTextWord& word) {
  const float cw = CharWidth(word);
  // A word 30 wide with five characters may stick out of the path by 6 at each end.
  return word.rect.left >= p.left - cw && p.right + cw >= word.rect.right;
}

bool RectsIntersect(const CPdfiumRect& a, const CPdfiumRect& b) {
  CPdfiumRect x = a;
  x.Normalize();
  CPdfiumRect y = b;
  y.Normalize();
  // The comparisons are strict, so rectangles that only share an edge, or one without height or
  // width, do not intersect.
  return std::max(x.left, y.left) < std::min(x.right, y.right) && std::max(x.bottom, y.bottom) < std::min(x.top, y.top);
}

void CopyWordAttributes(CTextWord* destination, const CTextWord* source) {
  if (!destination || !source) return;
  // Text, rectangle, character edges and baseline stay the destination's own; EncloseLineWords
  // relies on this to restyle a word in place.
  destination->fontName = source->fontName;
  destination->secondFontName = source->secondFontName;
  destination->fontSize = source->fontSize;
  destination->styleBits = source->styleBits;
  destination->vertical = source->vertical;
  destination->textColor = source->textColor;
  destination->secondTextColor = source->secondTextColor;
  destination->backgroundColor = source->backgroundColor;
  destination->enclosure = source->enclosure;
}

std::unique_ptr<CTextWord> MakeWordPart(const CTextWord& word, size_t first, size_t last, float left, float right) {
  auto part = std::make_unique<CTextWord>();
  CopyWordAttributes(part.get(), &word);
  part->baseline = word.baseline;
  part->fillAlpha = word.fillAlpha;
  part->invisible = word.invisible;
  part->strokeAlpha = word.strokeAlpha;
  // Only the part holding the last character inherits the following space; an earlier part is
  // followed directly by the rest of the word.
  part->spaceFollows = word.spaceFollows && last + 1 >= word.text.size();
  part->charsets = word.charsets;
  part->text = word.text.substr(first, last - first + 1);
  auto slice = [&](const std::vector<float>& edges) {
    // The edge lists may be shorter than the text, so the range is clamped and can come out empty.
    const size_t end = std::min(edges.size(), last + 1);
    return first < end ? std::vector<float>(edges.begin() + static_cast<std::ptrdiff_t>(first),
                                            edges.begin() + static_cast<std::ptrdiff_t>(end))
                       : std::vector<float>();
  };
  part->charStarts = slice(word.charStarts);
  part->charEnds = slice(word.charEnds);
  part->rect = CPdfiumRect::FromLRBT(left, right, word.rect.bottom, word.rect.top);
  return part;
}

bool CTextEffectRecognizer::CheckRightEnd(const CPdfiumRect& path, const CPdfiumRect& group) const {
  // A group 100 wide gives a tolerance of 5. Only an overrun on the right is limited here;
  // CheckSpan limits how far the path may fall short at either end.
  const float tolerance = (group.right - group.left) * 0.025f + 2.5f;
  return path.right - group.right <= tolerance;
}

bool CTextEffectRecognizer::CheckSpan(const CPdfiumRect& path, const CPdfiumRect& group) const {
  const float tolerance = (group.right - group.left) * 0.025f + 2.5f;
  return path.left - group.left <= tolerance && group.right - path.right <= tolerance;
}

void CTextEffectRecognizer::Apply(const CPathElement& path, CTextWord* word, CTextLine* line) const {
  if (!word || !line) return;
  const size_t n = word->text.size();
  const std::vector<float>& starts = word->charStarts;
  if (n == 0 || starts.empty() || starts.size() < n) return;
  // Character i spans starts[i] to the next start, the last one to the
  // word's right edge.
  auto edge = [&](size_t i) { return i < n ? starts[i] : word->rect.right; };
  const float pl = path.rect.left;
  const float pr = path.rect.right;
  // With starts 0, 10, 20, 30, a right edge of 40 and a path from 12 to 36, character 0 fails (2.5
  // < 12) and character 1 passes (12.5), so s is 1.
  size_t s = 0;
  while (s < n && !(edge(s) + 0.25f * (edge(s + 1) - edge(s)) >= pl)) ++s;
  if (s == n) return;
  // In the same example character 3 is the first whose three-quarter point (37.5) lies beyond 36,
  // so i is 3 and the covered range is 1 to 2.
  size_t i = s;
  while (i < n && !(edge(i) + 0.75f * (edge(i + 1) - edge(i)) > pr)) ++i;
  // The path ends before three quarters of the first candidate character, so nothing is covered.
  if (i == s) return;
  const size_t e = i < n ? i - 1 : n - 1;
  if (s == 0 && e == n - 1) {
    Mark(word, path);
    return;
  }
  auto place = std::find_if(line->words.begin(), line->words.end(), [&](const auto& w) { return w.get() == word; });
  if (place == line->words.end()) return;
  const CTextWord& source = *word;
  std::unique_ptr<CTextWord> before;
  std::unique_ptr<CTextWord> after;
  // All parts are cut while the source word still exists, since edge() and source read from it.
  // The example gives 0 to 10, 10 to 30 and 30 to 40.
  if (s > 0) before = MakeWordPart(source, 0, s - 1, source.rect.left, edge(s));
  if (e < n - 1) after = MakeWordPart(source, e + 1, n - 1, edge(e + 1), source.rect.right);
  auto covered = MakeWordPart(source, s, e, edge(s), e == n - 1 ? source.rect.right : edge(e + 1));
  Mark(covered.get(), path);
  // Inserting into the list leaves place valid, so it still names the old word when the covered
  // part takes its slot, which destroys that word.
  if (before) line->words.insert(place, std::move(before));
  if (after) line->words.insert(std::next(place), std::move(after));
  *place = std::move(covered);  // the split word goes
}

const std::array<const CTextEffectRecognizer*, 3>& TextEffectRecognizers() {
  // Built once on the first call and shared from then on. The order matters: MatchPathEffects lets
  // the first recognizer that finds matching words decide.
  static const CStrikeoutRecognizer strikeout;
  static const CUnderlineRecognizer underline;
  static const CShadingRecognizer shading;
  static const std::array<const CTextEffectRecognizer*, 3> recognizers = {&strikeout, &underline, &shading};
  return recognizers;
}
