#include "platform/pdf/text/pdfium_text_flow.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/pdf/text/text_limits.h"

namespace {

constexpr wchar_t kReplacementChar = 0xFFFD;

bool FiniteCoordinate(double v) { return std::isfinite(v) && std::fabs(v) <= pdfium_text_limits::kMaxCoordinate; }

bool UsablePoint(const CPdfiumPoint& p) { return FiniteCoordinate(p.x) && FiniteCoordinate(p.y); }

bool UsableRect(const CPdfiumRect& r) {
  return FiniteCoordinate(r.left) && FiniteCoordinate(r.right) && FiniteCoordinate(r.bottom) &&
         FiniteCoordinate(r.top);
}

bool UsableMatrix(const CPdfiumMatrix& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.e) && std::isfinite(m.f);
}

double Dot(double ax, double ay, const CPdfiumPoint& b) { return ax * b.x + ay * b.y; }

// The unit vector along the baseline: the advance when it has a length,
// else the text matrix's writing direction, else left to right (or top to
// bottom for vertical fonts).
CPdfiumPoint BaselineDirection(const CPdfiumTextDrawnChar& drawn) {
  double dx = static_cast<double>(drawn.end.x) - drawn.origin.x;
  double dy = static_cast<double>(drawn.end.y) - drawn.origin.y;
  double length = std::hypot(dx, dy);
  if (!(length > 1e-6 * std::max(1.0, static_cast<double>(drawn.fontSize)))) {
    CPdfiumPoint axis = drawn.vertical ? CPdfiumPoint(0, -1) : CPdfiumPoint(1, 0);
    CPdfiumPoint v = UsableMatrix(drawn.matrix) ? drawn.matrix.TransformVector(axis) : axis;
    dx = v.x;
    dy = v.y;
    length = std::hypot(dx, dy);
    if (!(length > 0) || !std::isfinite(length)) return axis;
  }
  return CPdfiumPoint(static_cast<float>(dx / length), static_cast<float>(dy / length));
}

bool IsRightToLeft(wchar_t c) {
  UCharDirection d = u_charDirection(static_cast<UChar32>(c));
  return d == U_RIGHT_TO_LEFT || d == U_RIGHT_TO_LEFT_ARABIC;
}

bool IsSpace(wchar_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)); }

// The letters of a Latin ligature (U+FB00 to U+FB06), which searches and
// word comparisons expect spelled out; null for other characters.
const wchar_t* LigatureLetters(wchar_t c) {
  static const wchar_t* const kLetters[] = {L"ff", L"fi", L"fl", L"ffi", L"ffl", L"st", L"st"};
  return c >= 0xFB00 && c <= 0xFB06 ? kLetters[c - 0xFB00] : nullptr;
}

// The combining mark of a spacing accent that typesetters draw over or
// under a letter; 0 for other characters.
wchar_t CombiningForm(wchar_t c) {
  switch (c) {
    case 0x0060: case 0x02CB: return 0x0300;  // grave
    case 0x00B4: case 0x02CA: return 0x0301;  // acute
    case 0x005E: case 0x02C6: return 0x0302;  // circumflex
    case 0x007E: case 0x02DC: return 0x0303;  // tilde
    case 0x00AF: case 0x02C9: return 0x0304;  // macron
    case 0x02D8: return 0x0306;               // breve
    case 0x02D9: return 0x0307;               // dot above
    case 0x00A8: return 0x0308;               // diaeresis
    case 0x02DA: return 0x030A;               // ring above
    case 0x02DD: return 0x030B;               // double acute
    case 0x02C7: return 0x030C;               // caron
    case 0x00B8: return 0x0327;               // cedilla
    case 0x02DB: return 0x0328;               // ogonek
    default: return 0;
  }
}

// True when the accent's box is centred over the letter's (horizontal
// text only).
bool AccentCovers(const CPdfiumRect& accent, const CPdfiumRect& letter, const CPdfiumPoint& dir) {
  if (std::fabs(dir.x) < std::fabs(dir.y)) return false;
  float centre = (accent.left + accent.right) / 2;
  return letter.left < letter.right && centre > letter.left && centre < letter.right;
}

bool IsUsableCodePoint(wchar_t c) {
  return c != 0 && c != kReplacementChar && !(c >= 0xD800 && c <= 0xDFFF) && static_cast<uint32_t>(c) <= 0x10FFFF;
}

// The part `index` of `count` equal parts of a box split along the
// baseline direction.
CPdfiumRect SplitBox(const CPdfiumRect& box, const CPdfiumPoint& dir, size_t index, size_t count) {
  if (count <= 1) return box;
  CPdfiumRect part = box;
  float t0 = static_cast<float>(index) / static_cast<float>(count);
  float t1 = static_cast<float>(index + 1) / static_cast<float>(count);
  if (std::fabs(dir.x) >= std::fabs(dir.y)) {
    float from = dir.x >= 0 ? box.left : box.right;
    float width = dir.x >= 0 ? box.Width() : -box.Width();
    part.left = from + width * t0;
    part.right = from + width * t1;
  } else {
    float from = dir.y >= 0 ? box.bottom : box.top;
    float height = dir.y >= 0 ? box.Height() : -box.Height();
    part.bottom = from + height * t0;
    part.top = from + height * t1;
  }
  part.Normalize();
  return part;
}

}  // namespace

bool CPdfiumTextFlow::Full() const { return full_ || chars_.size() >= pdfium_text_limits::kMaxTextChars; }

bool CPdfiumTextFlow::Add(const CPdfiumTextDrawnChar& drawn) {
  if (Full()) {
    full_ = true;
    return false;
  }
  if (!UsablePoint(drawn.origin) || !UsablePoint(drawn.end) || !UsableRect(drawn.box)) return true;

  CPdfiumTextCharInfo info;
  info.charCode = drawn.charCode;
  info.fontSize = std::isfinite(drawn.fontSize) ? std::fabs(drawn.fontSize) : 0.0f;
  info.matrix = UsableMatrix(drawn.matrix) ? drawn.matrix : CPdfiumMatrix();
  info.textObject = drawn.textObject;
  CPdfiumPoint dir = BaselineDirection(drawn);

  wchar_t parts[pdfium_text_limits::kMaxUnicodePerCode];
  size_t count = 0;
  for (wchar_t c : drawn.unicode) {
    if (!IsUsableCodePoint(c)) continue;
    if (const wchar_t* letters = LigatureLetters(c)) {
      for (; *letters && count < pdfium_text_limits::kMaxUnicodePerCode; ++letters) parts[count++] = *letters;
    } else if (count < pdfium_text_limits::kMaxUnicodePerCode) {
      parts[count++] = c;
    }
  }
  if (count == 0) {
    parts[count++] = kReplacementChar;
    info.flag = PdfiumTextCharFlag::kNoUnicode;
  }

  CPdfiumPoint advance = drawn.end - drawn.origin;
  for (size_t i = 0; i < count; ++i) {
    float t0 = static_cast<float>(i) / static_cast<float>(count);
    float t1 = static_cast<float>(i + 1) / static_cast<float>(count);
    info.unicode = parts[i];
    info.origin = CPdfiumPoint(drawn.origin.x + advance.x * t0, drawn.origin.y + advance.y * t0);
    info.charBox = SplitBox(drawn.box, dir, i, count);
    LineGeometry geometry;
    geometry.end = CPdfiumPoint(drawn.origin.x + advance.x * t1, drawn.origin.y + advance.y * t1);
    geometry.dir = dir;
    geometry.space = IsSpace(parts[i]);
    AddSplit(info, geometry, IsRightToLeft(parts[i]));
    if (Full()) break;
  }
  return true;
}

bool CPdfiumTextFlow::StartsNewLine(const CPdfiumTextCharInfo& info, const LineGeometry& geometry, bool rtl) const {
  const CPdfiumTextCharInfo& prev = chars_.back().info;
  const LineGeometry& prevGeometry = lineGeometry_.back();
  double size = std::max(prev.fontSize, info.fontSize);
  double dirX = prevGeometry.dir.x;
  double dirY = prevGeometry.dir.y;
  // A turn of more than 60 degrees is another line.
  if (Dot(dirX, dirY, geometry.dir) < 0.5) return true;
  double jumpX = static_cast<double>(info.origin.x) - prev.origin.x;
  double jumpY = static_cast<double>(info.origin.y) - prev.origin.y;
  double across = -jumpX * dirY + jumpY * dirX;
  if (std::fabs(across) > kLineJumpRatio * size) return true;
  // Going back along the baseline by more than the font size starts a new
  // line, unless the line holds right-to-left script, whose codes may be
  // drawn from right to left.
  if (lineHasRtl_ || rtl) return false;
  double along = Dot(dirX, dirY, CPdfiumPoint(info.origin.x - prevGeometry.end.x, info.origin.y - prevGeometry.end.y));
  return along < -size;
}

void CPdfiumTextFlow::AppendGenerated(wchar_t unicode, const CPdfiumTextPageChar& before, const CPdfiumRect& box,
                                      const CPdfiumPoint& origin) {
  CPdfiumTextPageChar generated;
  generated.info.unicode = unicode;
  generated.info.flag = PdfiumTextCharFlag::kGenerated;
  generated.info.fontSize = before.info.fontSize;
  generated.info.matrix = before.info.matrix;
  generated.info.charBox = box;
  generated.info.origin = origin;
  generated.line = before.line;
  chars_.push_back(generated);
}

void CPdfiumTextFlow::AppendSpaceIfGap(size_t previous, const LineGeometry& prevGeometry,
                                       const CPdfiumTextCharInfo& next, const LineGeometry& nextGeometry) {
  const CPdfiumTextPageChar& prev = chars_[previous];
  if (prevGeometry.space || nextGeometry.space) return;
  double size = std::max(prev.info.fontSize, next.fontSize);
  double gap = Dot(prevGeometry.dir.x, prevGeometry.dir.y,
                   CPdfiumPoint(next.origin.x - prevGeometry.end.x, next.origin.y - prevGeometry.end.y));
  // A change of font size with the slightest gap is a word boundary too
  // (footnote marks, smaller-set numbers).
  double smaller = std::min(prev.info.fontSize, next.fontSize);
  bool sizeChange = smaller < size * (1.0 - kSizeChangeRatio) && gap > kSizeChangeGapRatio * size;
  if (!(gap > kSpaceGapRatio * size) && !sizeChange) return;
  CPdfiumRect box = CPdfiumRect::FromLRBT(prevGeometry.end.x, next.origin.x, prevGeometry.end.y, next.origin.y);
  if (std::fabs(prevGeometry.dir.x) >= std::fabs(prevGeometry.dir.y)) {
    box.bottom = std::min(prev.info.charBox.bottom, next.charBox.bottom);
    box.top = std::max(prev.info.charBox.top, next.charBox.top);
  } else {
    box.left = std::min(prev.info.charBox.left, next.charBox.left);
    box.right = std::max(prev.info.charBox.right, next.charBox.right);
  }
  box.Normalize();
  CPdfiumTextPageChar copy = prev;
  AppendGenerated(L' ', copy, box, prevGeometry.end);
}

void CPdfiumTextFlow::AddSplit(const CPdfiumTextCharInfo& info, const LineGeometry& geometry, bool rtl) {
  if (!lineGeometry_.empty() && StartsNewLine(info, geometry, rtl)) EndLine();
  if (!lineGeometry_.empty() && CombineAccent(info, geometry)) return;
  if (!lineGeometry_.empty()) {
    size_t previous = chars_.size() - 1;
    AppendSpaceIfGap(previous, lineGeometry_.back(), info, geometry);
  } else if (!chars_.empty()) {
    // A new line after an earlier one: the earlier one ends with "\r\n".
    CPdfiumTextPageChar last = chars_.back();
    CPdfiumRect box = CPdfiumRect::FromLRBT(last.info.charBox.right, last.info.charBox.right,
                                            last.info.charBox.bottom, last.info.charBox.top);
    AppendGenerated(L'\r', last, box, lastEnd_);
    AppendGenerated(L'\n', last, box, lastEnd_);
    ++line_;
    lineStart_ = chars_.size();
  }
  if (Full()) return;
  CPdfiumTextPageChar ch;
  ch.info = info;
  ch.line = line_;
  chars_.push_back(ch);
  lineGeometry_.push_back(geometry);
  if (rtl) lineHasRtl_ = true;
}

bool CPdfiumTextFlow::CombineAccent(const CPdfiumTextCharInfo& info, const LineGeometry& geometry) {
  CPdfiumTextPageChar& prev = chars_.back();
  if (prev.info.flag != PdfiumTextCharFlag::kNormal || info.flag != PdfiumTextCharFlag::kNormal) return false;
  const LineGeometry prevGeometry = lineGeometry_.back();
  CPdfiumTextPageChar ch;
  ch.info = info;
  ch.line = line_;
  if (wchar_t mark = CombiningForm(info.unicode);
      mark && u_isalpha(static_cast<UChar32>(prev.info.unicode)) &&
      AccentCovers(info.charBox, prev.info.charBox, prevGeometry.dir)) {
    // An accent drawn after its letter follows it as a combining mark; the
    // line goes on from the letter.
    ch.info.unicode = mark;
    chars_.push_back(ch);
    lineGeometry_.push_back(prevGeometry);
    return true;
  }
  if (wchar_t mark = CombiningForm(prev.info.unicode);
      mark && u_isalpha(static_cast<UChar32>(info.unicode)) &&
      AccentCovers(prev.info.charBox, info.charBox, geometry.dir)) {
    // An accent drawn before its letter moves behind it.
    CPdfiumTextPageChar accent = prev;
    accent.info.unicode = mark;
    prev = ch;
    lineGeometry_.back() = geometry;
    chars_.push_back(accent);
    lineGeometry_.push_back(geometry);
    return true;
  }
  return false;
}

void CPdfiumTextFlow::EndLine() {
  if (lineHasRtl_ || rightToLeft_) ReorderRightToLeftLine();
  lastEnd_ = lineGeometry_.empty() ? CPdfiumPoint() : lineGeometry_.back().end;
  lineGeometry_.clear();
  lineHasRtl_ = false;
}

void CPdfiumTextFlow::ReorderRightToLeftLine() {
  // The drawn characters of the line with their geometry, in visual order
  // along the baseline of the line's first character.
  struct Drawn {
    CPdfiumTextPageChar ch;
    LineGeometry geometry;
    double position;
  };
  std::vector<Drawn> drawn;
  drawn.reserve(lineGeometry_.size());
  size_t g = 0;
  for (size_t i = lineStart_; i < chars_.size() && g < lineGeometry_.size(); ++i) {
    if (chars_[i].info.flag == PdfiumTextCharFlag::kGenerated) continue;
    drawn.push_back({chars_[i], lineGeometry_[g], 0.0});
    ++g;
  }
  if (drawn.empty()) return;
  const CPdfiumPoint dir = drawn.front().geometry.dir;
  for (Drawn& d : drawn) d.position = Dot(dir.x, dir.y, d.ch.info.origin);
  std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) { return a.position < b.position; });

  // Spaces between visual neighbours, then the line as UTF-16 for ICU.
  chars_.resize(lineStart_);
  for (size_t i = 0; i < drawn.size(); ++i) {
    if (i > 0) AppendSpaceIfGap(chars_.size() - 1, drawn[i - 1].geometry, drawn[i].ch.info, drawn[i].geometry);
    chars_.push_back(drawn[i].ch);
  }
  size_t count = chars_.size() - lineStart_;
  std::vector<UChar> text;
  std::vector<size_t> owner;
  text.reserve(count);
  owner.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    UChar32 c = static_cast<UChar32>(chars_[lineStart_ + i].info.unicode);
    if (U_IS_BMP(c)) {
      text.push_back(static_cast<UChar>(c));
      owner.push_back(i);
    } else {
      text.push_back(U16_LEAD(c));
      text.push_back(U16_TRAIL(c));
      owner.push_back(i);
      owner.push_back(i);
    }
  }
  if (text.size() > static_cast<size_t>(INT32_MAX)) return;
  int32_t length = static_cast<int32_t>(text.size());

  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UBiDi, void (*)(UBiDi*)> bidi(ubidi_openSized(length, 0, &status), ubidi_close);
  if (U_FAILURE(status) || !bidi) return;
  // The codes are in visual order; the inverse algorithm gives the logical
  // order that displays as they are drawn.
  ubidi_setReorderingMode(bidi.get(), UBIDI_REORDER_INVERSE_LIKE_DIRECT);
  ubidi_setPara(bidi.get(), text.data(), length, rightToLeft_ ? 1 : 0, nullptr, &status);
  if (U_FAILURE(status)) return;
  int32_t resultLength = ubidi_getResultLength(bidi.get());
  if (resultLength <= 0) return;
  std::vector<int32_t> map(static_cast<size_t>(resultLength));
  ubidi_getVisualMap(bidi.get(), map.data(), &status);
  if (U_FAILURE(status)) return;

  std::vector<CPdfiumTextPageChar> ordered;
  ordered.reserve(count);
  std::vector<bool> taken(count, false);
  for (int32_t index : map) {
    if (index < 0 || index >= length) continue;
    size_t ch = owner[static_cast<size_t>(index)];
    if (taken[ch]) continue;
    taken[ch] = true;
    ordered.push_back(chars_[lineStart_ + ch]);
  }
  for (size_t i = 0; i < count; ++i)
    if (!taken[i]) ordered.push_back(chars_[lineStart_ + i]);
  std::copy(ordered.begin(), ordered.end(), chars_.begin() + static_cast<std::ptrdiff_t>(lineStart_));
}

std::vector<CPdfiumTextPageChar> CPdfiumTextFlow::Finish() {
  if (!lineGeometry_.empty()) EndLine();
  std::vector<CPdfiumTextPageChar> out = std::move(chars_);
  chars_.clear();
  lineGeometry_.clear();
  lineStart_ = 0;
  line_ = 0;
  lineHasRtl_ = false;
  full_ = false;
  return out;
}
