#include "platform/pdf/page/pdfium_text_object.h"

#include <algorithm>
#include <limits>

#include "platform/pdf/font/pdfium_font.h"

namespace {

// Codes a text object makes room for at once before it reads its strings.
constexpr size_t kMostCodesReserved = 64 * 1024;

}  // namespace

CPdfiumTextObject::~CPdfiumTextObject() = default;

bool CPdfiumTextObject::IsVertical() const {
  const CPdfiumFont* font = GetFont();
  return font && font->IsVertWriting();
}

CPdfiumTextObject::ItemInfo CPdfiumTextObject::GetItemInfo(size_t index) const {
  ItemInfo info;
  if (index >= codes_.size()) return info;
  info.code = codes_[index];
  const float position = index > 0 ? positions_[index - 1] : 0.0f;
  if (info.code == kCharKerning) {
    info.x = position;
    return info;
  }
  if (IsVertical()) {
    const CPdfiumFont* font = GetFont();
    int vx = 0, vy = 0;
    font->GetVertOrigin(static_cast<uint16_t>(font->CIDFromCharCode(info.code)), &vx, &vy);
    const float size = GetFontSize();
    info.x = -static_cast<float>(vx) * size / 1000.0f;
    info.y = position - static_cast<float>(vy) * size / 1000.0f;
  } else {
    info.x = position;
  }
  return info;
}

size_t CPdfiumTextObject::CountChars() const {
  return static_cast<size_t>(std::count_if(codes_.begin(), codes_.end(), [](uint32_t c) { return c != kCharKerning; }));
}

CPdfiumTextObject::ItemInfo CPdfiumTextObject::GetCharInfo(size_t index) const {
  for (size_t i = 0; i < codes_.size(); ++i) {
    if (codes_[i] == kCharKerning) continue;
    if (index-- == 0) return GetItemInfo(i);
  }
  return ItemInfo();
}

void CPdfiumTextObject::SetCharData(std::vector<uint32_t> codes, std::vector<float> positions) {
  codes_ = std::move(codes);
  positions.resize(codes_.empty() ? 0 : codes_.size() - 1, 0.0f);
  positions_ = std::move(positions);
}

void CPdfiumTextObject::SetPosition(float x, float y) {
  const float dx = x - x_, dy = y - y_;
  x_ = x;
  y_ = y;
  CPdfiumRect box = GetBBox();
  SetBBox(CPdfiumRect::FromLRBT(box.left + dx, box.right + dx, box.bottom + dy, box.top + dy));
}

CPdfiumMatrix CPdfiumTextObject::GetTextMatrix() const {
  CPdfiumMatrix m = textState.GetMatrix();
  m.e = x_;
  m.f = y_;
  return m;
}

void CPdfiumTextObject::SetSegments(std::span<const CPdfiumByteString> strings, std::span<const float> kernings) {
  codes_.clear();
  positions_.clear();
  // At most one code per byte and one kerning mark per segment; a very
  // long text grows as it goes.
  size_t most = strings.size();
  for (const CPdfiumByteString& string : strings) most += string.GetLength();
  most = std::min(most, kMostCodesReserved);
  codes_.reserve(most);
  positions_.reserve(most);
  const CPdfiumFont* font = GetFont();
  for (size_t i = 0; i < strings.size(); ++i) {
    std::span<const uint8_t> bytes(strings[i].raw(), strings[i].GetLength());
    size_t offset = 0;
    while (offset < bytes.size()) {
      const uint32_t code = font ? font->GetNextChar(bytes, &offset) : bytes[offset++];
      if (!codes_.empty()) positions_.push_back(0.0f);
      codes_.push_back(code);
    }
    if (i + 1 < strings.size() && !codes_.empty()) {
      positions_.push_back(i < kernings.size() ? kernings[i] : 0.0f);
      codes_.push_back(kCharKerning);
    }
  }
}

void CPdfiumTextObject::SetText(const CPdfiumByteString& text) {
  SetSegments({&text, 1}, {});
  RecalcPositions();
}

float CPdfiumTextObject::RecalcPositions() {
  CPdfiumFont* font = GetFont();
  const float size = GetFontSize();
  const float charSpace = textState.GetCharSpace();
  const float wordSpace = textState.GetWordSpace();
  const bool vertical = IsVertical();
  const bool spaceIsOneByte = font && font->GetCharSize(32) == 1;
  float minX = std::numeric_limits<float>::max(), maxX = -minX;
  float minY = minX, maxY = -minX;
  float pen = 0.0f;
  bool any = false;
  for (size_t i = 0; i < codes_.size(); ++i) {
    const uint32_t code = codes_[i];
    if (i > 0) {
      if (code == kCharKerning) {
        pen -= positions_[i - 1] * size / 1000.0f;
        continue;
      }
      positions_[i - 1] = pen;
    } else if (code == kCharKerning) {
      continue;
    }
    float advance = 0.0f;
    if (font) {
      const CPdfiumIntRect glyph = font->GetCharBBox(code);
      if (vertical) {
        const uint16_t cid = static_cast<uint16_t>(font->CIDFromCharCode(code));
        int vx = 0, vy = 0;
        font->GetVertOrigin(cid, &vx, &vy);
        minX = std::min(minX, (glyph.left - vx) * size / 1000.0f);
        maxX = std::max(maxX, (glyph.right - vx) * size / 1000.0f);
        minY = std::min(minY, pen + (glyph.bottom - vy) * size / 1000.0f);
        maxY = std::max(maxY, pen + (glyph.top - vy) * size / 1000.0f);
        advance = font->GetVertWidth(cid) * size / 1000.0f;
      } else {
        minX = std::min(minX, pen + glyph.left * size / 1000.0f);
        maxX = std::max(maxX, pen + glyph.right * size / 1000.0f);
        minY = std::min(minY, glyph.bottom * size / 1000.0f);
        maxY = std::max(maxY, glyph.top * size / 1000.0f);
        advance = font->GetCharWidthF(code) * size / 1000.0f;
      }
      any = true;
    }
    pen += advance;
    if (code == 32 && spaceIsOneByte) pen += wordSpace;
    pen += charSpace;
  }
  CPdfiumRect box;
  if (any) {
    box = CPdfiumRect::FromLRBT(minX, maxX, minY, maxY);
  }
  SetBBox(GetTextMatrix().TransformRect(box));
  return pen;
}

bool CPdfiumTextObject::RemoveChars(size_t first, size_t count) {
  if (count == 0) return false;
  std::vector<uint32_t> codes;
  std::vector<float> numbers;  // kerning numbers of the kept items
  size_t seen = 0;
  bool removed = false, dropping = false;
  for (size_t i = 0; i < codes_.size(); ++i) {
    if (codes_[i] == kCharKerning) {
      // Kerning after a removed character goes with it.
      if (dropping || codes.empty()) continue;
      codes.push_back(kCharKerning);
      numbers.push_back(positions_[i - 1]);
      continue;
    }
    dropping = seen >= first && seen < first + count;
    ++seen;
    if (dropping) {
      removed = true;
      continue;
    }
    codes.push_back(codes_[i]);
    numbers.push_back(0.0f);
  }
  if (!removed) return false;
  while (!codes.empty() && codes.back() == kCharKerning) {
    codes.pop_back();
    numbers.pop_back();
  }
  if (codes.empty()) {
    ClearItems();
    return true;
  }
  codes_ = std::move(codes);
  positions_.assign(numbers.begin() + 1, numbers.end());
  RecalcPositions();
  return true;
}

void CPdfiumTextObject::ClearItems() {
  codes_.clear();
  positions_.clear();
  SetBBox(CPdfiumRect::FromLRBT(x_, x_, y_, y_));
}

void CPdfiumTextObject::Transform(const CPdfiumMatrix& m) {
  const CPdfiumMatrix moved = GetTextMatrix() * m;
  textState.GetWritable()->SetMatrix(moved);
  x_ = moved.e;
  y_ = moved.f;
  RecalcPositions();
}

void CPdfiumTextObject::CopyKindData(const CPdfiumPageObject* source) {
  const CPdfiumTextObject* other = source->AsText();
  x_ = other->x_;
  y_ = other->y_;
  codes_ = other->codes_;
  positions_ = other->positions_;
}
