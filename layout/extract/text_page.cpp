#include "layout/extract/text_page.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "layout/extract/font_match_cache.h"
#include "layout/extract/limits.h"
#include "layout/extract/text_char_classes.h"
#include "layout/extract/text_page_block.h"
#include "layout/extract/text_page_flow.h"
#include "layout/extract/text_page_pool.h"
#include "layout/extract/text_page_word.h"
#include "layout/model/layout_page.h"
#include "platform/pdf/font/pdfium_cid_font.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/font/pdfium_glyph_list.h"
#include "platform/pdf/font/pdfium_standard_fonts.h"
#include "platform/pdf/font/pdfium_type3_font.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "platform/unicode/bidi_class.h"

namespace {

// A mark that joins the word before it: a combining diacritic, or any
// other nonspacing mark (the vowel signs and virama of Brahmic scripts,
// Hebrew points, Arabic harakat).
bool IsJoiningMark(uint32_t value) {
  return IsCombiningMark(value) || unicode::BidiClass(value) == unicode::kBidiNonSpacingMark;
}

// Glyphs whose advance is below this in both directions are tiny.
constexpr float kTinyAdvance = 3.0f;
// Break test: how close a glyph may start to the last value's start (and
// lie to its baseline) before it counts as a duplicate, and how far
// before or after the word's end it may start.
constexpr double kDupPrimaryDelta = 0.1;
constexpr double kDupSecondaryDelta = 0.2;
constexpr double kMinCharSpacing = -0.2;
constexpr double kMaxCharSpacing = 0.1;
// A glyph advancing less than this (points) is a mark set over another,
// and how far past its word's end (a share of the size) it may stand.
constexpr double kMarkAdvance = 0.01;
constexpr double kMarkReach = 0.3;
// Points a glyph's baseline may stray from its word's.
constexpr double kMaxBaseDelta = 0.5;
// Gaps below this magnitude are stored as 0.
constexpr float kMinGap = 1e-6f;

const CPdfiumColor* ObjectTextColour(const CPdfiumTextObject* object) {
  if (!object || !object->colorState.HasRef()) return nullptr;
  const int mode = static_cast<int>(object->textState.GetRenderMode());
  return mode % 4 == 1 ? object->colorState.GetStrokeColor() : object->colorState.GetFillColor();
}

bool IsFinite(double a, double b, double c, double d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

float StoredGap(double gap) { return std::fabs(gap) < kMinGap ? 0.0f : static_cast<float>(gap); }

// Whether the font writes vertically (a CID font with a vertical CMap).
bool WritesVertically(const CPdfiumFont* font) { return font && font->IsCIDFont() && font->IsVertWriting(); }

// Type 3 glyph space is the font's own: a font may draw letters of ten
// points at a size of 58 through a small font matrix. Its text gets the
// size at which Helvetica's letters and digits would be as wide as the
// font's (at least five of them) where that differs from the size shown
// by more than half or a third; otherwise the shown size stays.
double Type3SizeScale(CPdfiumFont& font) {
  constexpr int kHelvetica = 4;
  constexpr int kMinLetters = 5;
  double fontWidths = 0, helveticaWidths = 0;
  int letters = 0;
  for (uint32_t code = 0; code < 256; ++code) {
    const int width = font.GetCharWidthF(code);
    if (width <= 0) continue;
    const CPdfiumWideString text = font.UnicodeFromCharCode(code);
    if (text.GetLength() != 1) continue;
    const wchar_t c = text[0];
    if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9'))) continue;
    const char* name = CPdfiumGlyphList::NameFromUnicode(static_cast<char32_t>(c));
    const int reference = name ? CPdfiumStandardFonts::GetWidth(kHelvetica, name) : -1;
    if (reference <= 0) continue;
    fontWidths += width;
    helveticaWidths += reference;
    ++letters;
  }
  if (letters < kMinLetters) return 1.0;
  const double scale = fontWidths / helveticaWidths;
  return scale < 2.0 / 3.0 || scale > 1.5 ? scale : 1.0;
}

// Whether a space glyph advances the pen by a word space: at least a tenth
// of the font size once the character and word spacing are added (a space
// that the spacing shrinks to a kern does not part words).
bool DrawsWordSpace(const CPdfiumTextObject& object, const CPdfiumMatrix& ctm, uint32_t code, float dx, float dy,
                    double fontSize) {
  constexpr double kMinWordSpaceShare = 0.1;
  CPdfiumFont* font = object.GetFont();
  if (!font) return false;
  double ratio = 1.0;
  if (!font->IsVertWriting()) {
    const double width = font->GetCharWidthF(code) / 1000.0 * object.GetFontSize();
    // Signed: a negative font size draws the glyph backwards, the spacing
    // still forwards.
    if (!(std::fabs(width) > 0)) return false;
    const double spacing = object.textState.GetCharSpace() + object.textState.GetWordSpace();
    ratio = (width + spacing) / width;
  }
  const CPdfiumPoint advance =
      ctm.TransformVector({static_cast<float>(dx * ratio), static_cast<float>(dy * ratio)});
  const double length = std::hypot(static_cast<double>(advance.x), static_cast<double>(advance.y));
  return std::isfinite(length) && ratio > 0 && length >= kMinWordSpaceShare * fontSize;
}

// The sine of half a degree: glyphs turned further from a word's direction
// start a word of their own.
constexpr double kTurnSine = 0.0087265354983739;

// Whether glyphs drawn through `textToPage` run in another direction than
// `word`'s (by more than half a degree).
bool TurnsAway(const CTextPageWord& word, const CPdfiumMatrix& textToPage) {
  const double a = word.fontMatrix[0], b = word.fontMatrix[1];
  const double c = textToPage.a, d = textToPage.b;
  // Squared: |a d - b c| > sin x |(a, b)| |(c, d)|.
  const double norms = (a * a + b * b) * (c * c + d * d);
  if (!(norms > 0) || !std::isfinite(norms)) return false;
  const double cross = a * d - b * c;
  return cross * cross > kTurnSine * kTurnSine * norms;
}

}  // namespace

CTextPage::CTextPage(CLayoutPage* page, const uint64_t* orderCounter, float pageWidth, float pageHeight,
                     std::shared_ptr<CFontMatchCache> fontMatchCache)
    : pageWidth_(pageWidth),
      pageHeight_(pageHeight),
      page_(page),
      orderCounter_(orderCounter),
      fontMatchCache_(std::move(fontMatchCache)) {
  for (int32_t angle : {0, 90, 180, 270}) {
    pools_.push_back(std::make_unique<CTextPagePool>());
    rotations_.push_back(angle);
    spaceAngles_.push_back(angle);
  }
}

CTextPage::~CTextPage() {
  while (flows_) {
    CTextPageFlow* next = flows_->next;
    delete flows_;
    flows_ = next;
  }
}

int32_t CTextPage::GetPoolForAngle(double angle) {
  const int32_t key = static_cast<int32_t>(angle);
  for (size_t i = 0; i < rotations_.size(); ++i) {
    if (rotations_[i] == key) return static_cast<int32_t>(i);
  }
  pools_.push_back(std::make_unique<CTextPagePool>());
  rotations_.push_back(key);
  spaceAngles_.push_back(angle);
  return static_cast<int32_t>(rotations_.size() - 1);
}

void CTextPage::AddChar(CPdfiumTextObject* object, const CPdfiumMatrix& ctm, float x, float y, float dx, float dy,
                        uint32_t code, int32_t byteCount, const uint32_t* unicode, int32_t unicodeCount) {
  if (!page_ || !object) return;
  if (unicodeCount < 0 || !unicode) unicodeCount = 0;
  // A ligature glyph gives its letters, which share its advance.
  std::vector<uint32_t> letters;
  for (int32_t i = 0; i < unicodeCount; ++i) {
    const std::u32string_view ligature = LigatureLetters(unicode[i]);
    if (ligature.empty() && letters.empty()) continue;
    if (letters.empty()) letters.assign(unicode, unicode + i);
    if (ligature.empty()) {
      letters.push_back(unicode[i]);
    } else {
      letters.insert(letters.end(), ligature.begin(), ligature.end());
    }
  }
  if (!letters.empty()) {
    unicode = letters.data();
    unicodeCount = static_cast<int32_t>(letters.size());
  }
  double spacing = object->textState.GetCharSpace();
  if (code == 32) spacing += object->textState.GetWordSpace();

  const CPdfiumPoint origin = ctm.Transform({x, y});
  const CPdfiumPoint advance = ctm.TransformVector({dx, dy});
  double x1 = origin.x, y1 = origin.y, w1 = advance.x, h1 = advance.y;

  // A glyph wholly off the page is left out; its advance runs either way
  // (right to left, downwards), so its extent is that of both its ends.
  const CPdfiumRect box = page_->GetPageSize();
  if (!IsFinite(x1, y1, w1, h1) || std::max(x1, x1 + w1) < box.left || std::min(x1, x1 + w1) > box.right ||
      std::max(y1, y1 + h1) < box.bottom || std::min(y1, y1 + h1) > box.top || std::fabs(h1) > box.top - box.bottom ||
      std::fabs(w1) > box.right - box.left) {
    charPos_ += byteCount;
    return;
  }

  if (std::fabs(w1) < kTinyAdvance && std::fabs(h1) < kTinyAdvance) {
    if (tinyCount_++ >= extract_limits::kMaxTinyGlyphs) {
      charPos_ += byteCount;
      return;
    }
  }

  // A blank or a control character (C0, DEL, C1: no printable reading).
  if (unicodeCount == 1 && (static_cast<int32_t>(unicode[0]) == 32 || IsControlChar(static_cast<int32_t>(unicode[0])))) {
    if (curWord_) {
      curWord_->charLen += 1;
      if (unicode[0] == 32) curWord_->spaceFollows = DrawsWordSpace(*object, ctm, code, dx, dy, curWord_->fontSize);
    }
    charPos_ += byteCount;
    EndWord();
    return;
  }

  const CPdfiumMatrix textToPage = object->GetTextMatrix() * ctm;
  {
    const CPdfiumPoint size = textToPage.TransformVector({0, object->GetFontSize()});
    curFontSize_ = std::sqrt(static_cast<double>(size.x) * size.x + static_cast<double>(size.y) * size.y);
    if (CPdfiumFont* font = object->GetFont(); font && font->IsType3Font()) {
      auto found = type3Scales_.find(font);
      if (found == type3Scales_.end()) found = type3Scales_.emplace(font, Type3SizeScale(*font)).first;
      curFontSize_ *= found->second;
    }
  }

  // A word of an arbitrary angle measures its glyphs in its upright space;
  // in the angle modes a glyph drawn in another direction ends the word.
  const double pageX = x1, pageY = y1, pageW = w1, pageH = h1;
  auto measureFor = [&](const CTextPageWord* word) {
    x1 = pageX;
    y1 = pageY;
    w1 = pageW;
    h1 = pageH;
    if (!word || !word->IsRotated()) return;
    const auto& rotated = static_cast<const CRotatedTextPageWord&>(*word);
    rotated.ToUpright(pageX, pageY, &x1, &y1);
    rotated.ToUpright(pageW, pageH, &w1, &h1);
  };
  if (curWord_ && frameMode_ != kFrameModeAxes && TurnsAway(*curWord_, textToPage)) EndWord();
  measureFor(curWord_.get());

  double sp = spacing;
  bool overlap = false;
  if (curWord_ && curWord_->Length() > 0) {
    const double w = curWord_->fontSize;
    const int e = curWord_->EffectiveRotation();
    // A combining mark without advance drawn over the end of the glyphs
    // before it (an accent raised over its letter, a vowel sign of an
    // Indic or other script) joins their word: as a word of its own, off
    // their baseline, it would have no width and be lost.
    bool mark = false;
    if (unicodeCount == 1 && IsJoiningMark(unicode[0]) && std::fabs(w1) < kMarkAdvance &&
        std::fabs(h1) < kMarkAdvance && curWord_->rot < 4 && curFontSize_ == w &&
        object->GetFont() == curWord_->font && SameTextColour(ObjectTextColour(object), curWord_->colour)) {
      const bool alongX = e == 0 || e == 2;
      const double at = alongX ? x1 : y1;
      const double low = alongX ? curWord_->xMin : curWord_->yMin;
      const double high = alongX ? curWord_->xMax : curWord_->yMax;
      mark = at >= low - kMarkReach * w && at <= high + kMarkReach * w;
    }
    const double lastEdge = curWord_->edges[static_cast<size_t>(curWord_->Length() - 1)];
    double delta = 0;
    double baseline = 0;
    switch (e) {
      case 0:
        sp = x1 - curWord_->xMax;
        delta = x1 - lastEdge;
        baseline = y1;
        break;
      case 1:
        sp = y1 - curWord_->yMax;
        delta = y1 - lastEdge;
        baseline = x1;
        break;
      case 2:
        sp = curWord_->xMin - x1;
        delta = lastEdge - x1;
        baseline = y1;
        break;
      default:
        sp = curWord_->yMin - y1;
        delta = lastEdge - y1;
        baseline = x1;
        break;
    }
    const double baseDelta = std::fabs(baseline - curWord_->base);
    overlap = std::fabs(delta) < kDupPrimaryDelta * w && baseDelta < kDupSecondaryDelta * w;
    if (mark) {
      overlap = false;
    } else if (overlap || lastGlyphOverlap_ || sp < kMinCharSpacing * w || sp > kMaxCharSpacing * w ||
               baseDelta > kMaxBaseDelta || curFontSize_ != w ||
               !SameTextColour(ObjectTextColour(object), curWord_->colour) || object->GetFont() != curWord_->font ||
               (unicodeCount > 0 && unicode[0] >= 256)) {
      EndWord();
    }
  }
  lastGlyphOverlap_ = overlap;

  if (unicodeCount == 0) {
    if (curWord_) {
      curWord_->charLen += byteCount;
      curWord_->gaps.push_back(StoredGap(sp));
    }
    charPos_ += byteCount;
    return;
  }

  if (!curWord_) BeginWord(object, ctm, x, y);
  if (!curWord_) {
    charPos_ += byteCount;
    return;
  }
  measureFor(curWord_.get());

  const int e = curWord_->EffectiveRotation();
  bool reversed = false;
  if ((e == 0 && w1 < 0) || (e == 1 && h1 < 0) || (e == 2 && w1 > 0) || (e == 3 && h1 > 0) ||
      IsEastAsianChar(static_cast<int32_t>(unicode[0]))) {
    reversed = true;
    EndWord();
    BeginWord(object, ctm, x + dx, y + dy);
    measureFor(curWord_.get());
    x1 += w1;
    y1 += h1;
    w1 = -w1;
    h1 = -h1;
    if (!curWord_) {
      charPos_ += byteCount;
      return;
    }
  }

  curWord_->spaceFollows = false;
  const int e1 = curWord_->EffectiveRotation();
  const bool alongX = e1 == 0 || e1 == 2 || curWord_->rot >= 4;
  const double n = unicodeCount;
  for (int32_t i = 0; i < unicodeCount; ++i) {
    curWord_->AddChar(x1 + i * w1 / n, y1 + i * h1 / n, w1 / n, h1 / n, unicode[i]);
    curWord_->charStarts.push_back(static_cast<float>(alongX ? x1 : y1));
    const int32_t value = static_cast<int32_t>(unicode[i]);
    curWord_->text.push_back(IsControlChar(value) ? L' ' : static_cast<wchar_t>(unicode[i]));
  }
  // The values of a glyph taken reversed step back over its advance, each
  // one's end replacing the word's far edge: the word covers the whole
  // glyph, as it does for a glyph of one value.
  if (reversed && unicodeCount > 1 && curWord_->rot < 4) {
    if (alongX) {
      curWord_->xMin = std::min({curWord_->xMin, x1, x1 + w1});
      curWord_->xMax = std::max({curWord_->xMax, x1, x1 + w1});
    } else {
      curWord_->yMin = std::min({curWord_->yMin, y1, y1 + h1});
      curWord_->yMax = std::max({curWord_->yMax, y1, y1 + h1});
    }
  }
  curWord_->charLen += byteCount;
  curWord_->gaps.push_back(StoredGap(sp));
  charPos_ += byteCount;
}

void CTextPage::BeginWord(CPdfiumTextObject* object, const CPdfiumMatrix& ctm, float x, float y) {
  if (curWord_) {
    ++nest_;
    return;
  }
  const CPdfiumMatrix textToPage = object->GetTextMatrix() * ctm;
  const float size = object->GetFontSize();
  const float f[4] = {size * textToPage.a, size * textToPage.b, size * textToPage.c, size * textToPage.d};
  int32_t rot;
  if (const CPdfiumType3Font* type3 = object->GetFont() ? object->GetFont()->AsType3Font() : nullptr) {
    // Which way up a Type 3 glyph stands is up to its procedure (a flipped
    // font matrix under a flipped text matrix may draw upright letters, or
    // the procedure flips them back): the words run the way the glyphs
    // advance.
    const CPdfiumMatrix glyphToPage = type3->GetFontMatrix() * textToPage;
    const float u = size * glyphToPage.a;
    const float v = size * glyphToPage.b;
    if (std::fabs(u) >= std::fabs(v)) {
      rot = u < 0 ? 2 : 0;
    } else {
      rot = v < 0 ? 3 : 1;
    }
  } else if (std::fabs(f[0] * f[3]) > std::fabs(f[1] * f[2])) {
    rot = f[3] < 0 ? 2 : 0;
  } else {
    rot = f[2] > 0 ? 3 : 1;
  }
  ++wordCounter_;
  const uint64_t order = orderCounter_ ? *orderCounter_ : 0;

  std::unique_ptr<CTextPageWord> word;
  if (frameMode_ != kFrameModeAxes) {
    CPdfiumFont* font = object->GetFont();
    double width = 0;
    const auto& codes = object->GetCharCodes();
    for (uint32_t code : codes) {
      if (code == CPdfiumTextObject::kCharKerning) continue;
      if (font) width = font->GetCharWidthF(code);
      break;
    }
    const float length = static_cast<float>(width / 1000.0 * size);
    const CPdfiumPoint along = textToPage.TransformVector(
        WritesVertically(font) ? CPdfiumPoint{0, length} : CPdfiumPoint{length, 0});
    const double u = along.x;
    const double v = along.y;
    const double norm = std::sqrt(u * u + v * v);
    // A glyph without advance gives no direction: it counts as upright.
    double angle = 0;
    if (norm > 0 && std::isfinite(norm)) {
      angle = std::acos(std::clamp(u / norm, -1.0, 1.0)) * 180.0 / M_PI;
      if (v < 0) angle = -angle;
    }
    const int32_t r = angle > 0 ? static_cast<int32_t>(angle + 0.25) : static_cast<int32_t>(angle - 0.25);
    const int32_t axis = (r + 360) % 360;
    if (axis == 0 || axis == 90 || axis == 180 || axis == 270) {
      word = std::make_unique<CTextPageWord>(object, order, ctm, rot, charPos_, x, y, curFontSize_);
    } else {
      const int32_t pool = GetPoolForAngle(angle);
      word = std::make_unique<CRotatedTextPageWord>(object, order, ctm, pool, charPos_, x, y, curFontSize_,
                                                    spaceAngles_[static_cast<size_t>(pool)]);
    }
  } else {
    word = std::make_unique<CTextPageWord>(object, order, ctm, rot, charPos_, x, y, curFontSize_);
  }
  word->sequenceNumber = wordCounter_;
  word->layer = layer_;
  for (int i = 0; i < 4; ++i) word->fontMatrix[i] = f[i];
  curWord_ = std::move(word);
}

void CTextPage::EndWord() {
  if (!curWord_) return;
  if (nest_ > 0) {
    --nest_;
    return;
  }
  std::unique_ptr<CTextPageWord> word = std::move(curWord_);
  if (word->Length() == 0) return;
  int32_t pool = word->rot;
  if (pool >= 0 && pool < 4 && word->vertical) {
    static constexpr int32_t kVertical[4] = {3, 0, 1, 2};
    pool = kVertical[pool];
  }
  if (pool < 0 || static_cast<size_t>(pool) >= pools_.size()) return;
  pools_[static_cast<size_t>(pool)]->AddWord(word.release());
}
