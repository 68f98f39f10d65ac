#include "pdf/model/text_object_ref.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "pdf/model/text_object_font.h"
#include "platform/pdf/base/pdfium_code_page.h"
#include "platform/pdf/font/pdfium_cid_font.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/font/pdfium_font_style.h"
#include "platform/pdf/page/pdfium_color.h"
#include "platform/pdf/page/pdfium_text_object.h"

namespace {

constexpr uint32_t kKerning = CPdfiumTextObject::kCharKerning;

// The angle in degrees between the images of the x and y axes under the
// linear part of `m`; NaN when either image has no length.
double AxisAngleDegrees(const CPdfiumMatrix& m) {
  const double ux = 100.0 * m.a, uy = 100.0 * m.b;
  const double vx = 100.0 * m.c, vy = 100.0 * m.d;
  const double lengths = std::hypot(ux, uy) * std::hypot(vx, vy);
  if (!(lengths > 0)) return std::nan("");
  const double cosine = std::clamp((ux * vx + uy * vy) / lengths, -1.0, 1.0);
  return std::acos(cosine) * 57.29577951308232;
}

// The items of a text object as codes with the numbers its kerning items
// carry (0 for characters), so that lists can be cut and joined; the
// platform recomputes the characters' positions afterwards.
struct ItemList {
  std::vector<uint32_t> codes;
  std::vector<float> numbers;

  static ItemList From(const CPdfiumTextObject& text, size_t begin, size_t end) {
    ItemList list;
    const auto& codes = text.GetCharCodes();
    const auto& positions = text.GetCharPositions();
    for (size_t i = begin; i < end && i < codes.size(); ++i) {
      list.codes.push_back(codes[i]);
      list.numbers.push_back(codes[i] == kKerning && i > 0 ? positions[i - 1] : 0.0f);
    }
    return list;
  }
  void Append(const ItemList& other) {
    codes.insert(codes.end(), other.codes.begin(), other.codes.end());
    numbers.insert(numbers.end(), other.numbers.begin(), other.numbers.end());
  }
  // Gives `text` these items at position (x, y), with positions and box
  // recomputed; no items leave it empty with its box at the position.
  void ApplyTo(CPdfiumTextObject* text, float x, float y) const {
    text->SetPosition(x, y);
    if (codes.empty()) {
      text->ClearItems();
      return;
    }
    text->SetCharData(codes, std::vector<float>(numbers.begin() + 1, numbers.end()));
    text->RecalcPositions();
  }
};

}  // namespace

CTextObjectRef::CTextObjectRef(CPdfiumPageObject* object) : text_(object ? object->AsText() : nullptr) {}

CPdfiumFont* CTextObjectRef::Font() const { return text_ ? text_->GetFont() : nullptr; }

const CPdfiumCIDFont* CTextObjectRef::CidFont() const {
  CPdfiumFont* font = Font();
  return font ? font->AsCIDFont() : nullptr;
}

bool CTextObjectRef::Vertical() const { return IsVerticalCIDFont(Font()); }

int CTextObjectRef::ItemIndexOfChar(int index) const {
  if (!text_ || index < 0) return -1;
  const auto& codes = text_->GetCharCodes();
  int seen = 0;
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == kKerning) continue;
    if (seen++ == index) return static_cast<int>(i);
  }
  return -1;
}

CPdfiumPoint CTextObjectRef::PenPointOfItem(int itemIndex) const {
  TextCharItem item = text_->GetItemInfo(static_cast<size_t>(itemIndex));
  if (Vertical()) AddVerticalOrigin(&item, Font(), text_->GetFontSize());
  return GetItemOrigin(item);
}

void CTextObjectRef::GetText(CPdfiumWideString* out, int first, int last) const {
  if (!text_ || !out) return;
  CPdfiumFont* font = Font();
  int seen = 0;
  for (uint32_t code : text_->GetCharCodes()) {
    if (code == kKerning) continue;
    const int index = seen++;
    if (index < first) continue;
    if (last >= 0 && index > last) break;
    if (font) {
      *out += font->UnicodeFromCharCode(code);
      continue;
    }
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) {
      const char byte = static_cast<char>(code >> shift);
      if (byte == 0) break;
      bytes += byte;
    }
    *out += PdfiumDecodeCodePage(bytes);
  }
}

int CTextObjectRef::LastValidCharBefore(const CPdfiumTextObject* text, int itemIndex) {
  if (!text || itemIndex < 1) return -1;
  const auto& codes = text->GetCharCodes();
  for (int i = std::min<int>(itemIndex, static_cast<int>(codes.size())) - 1; i >= 0; --i) {
    if (codes[static_cast<size_t>(i)] != kKerning) return i;
  }
  return -1;
}

float CTextObjectRef::GetCharAdvance(uint32_t code) const {
  if (!text_) return 0.0f;
  return GetWritingCharWidth(Font(), CidFont(), Vertical(), code) / 1000.0f * text_->GetFontSize();
}

float CTextObjectRef::GetEffectiveFontSize() const {
  if (!Font()) return 1.0f;
  const float size = text_->GetFontSize();
  const CPdfiumPoint v = text_->GetTextMatrix().TransformVector(Vertical() ? CPdfiumPoint(0, -size)
                                                                           : CPdfiumPoint(size, 0));
  return std::hypot(v.x, v.y);
}

void CTextObjectRef::VisitCharBoxes(int first, const std::function<bool(int, const CPdfiumRect&)>& visit) const {
  const auto& codes = text_->GetCharCodes();
  const auto& positions = text_->GetCharPositions();
  int lastItem = -1;
  for (int i = static_cast<int>(codes.size()) - 1; i >= 0; --i) {
    if (codes[static_cast<size_t>(i)] != kKerning) {
      lastItem = i;
      break;
    }
  }
  CPdfiumFont* font = Font();
  const CPdfiumCIDFont* cid = CidFont();
  const bool vertical = Vertical();
  const float size = text_->GetFontSize();
  const float wordSpace = text_->textState.GetWordSpace();
  const float charSpace = text_->textState.GetCharSpace();
  int seen = 0;
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == kKerning) continue;
    const int index = seen++;
    if (index < first) continue;
    const float offset = i > 0 ? positions[i - 1] : 0.0f;
    if (!visit(index, GetCharItemBox(text_->GetItemInfo(i), static_cast<int>(i) == lastItem, font, cid, vertical,
                                     offset, size, wordSpace, charSpace))) {
      break;
    }
  }
}

CPdfiumRect CTextObjectRef::GetCharBox(int first, int last, const CPdfiumMatrix& m) const {
  CPdfiumRect box;
  if (!text_) return m.TransformRect(box);
  bool found = false;
  VisitCharBoxes(first, [&](int index, const CPdfiumRect& one) {
    if (found) {
      box.Union(one);
    } else {
      box = one;
      found = true;
    }
    return !(last >= 0 && index >= last);
  });
  return m.TransformRect(box);
}

void CTextObjectRef::GetCharBoxes(const CPdfiumMatrix& m, std::vector<CPdfiumRect>* boxes) const {
  boxes->clear();
  if (!text_) return;
  VisitCharBoxes(0, [&](int, const CPdfiumRect& one) {
    boxes->push_back(m.TransformRect(one));
    return true;
  });
}

CPdfiumPoint CTextObjectRef::GetCharOrigin(int index, int stopIndex, bool lastRule) const {
  if (!text_) return {};
  const auto& codes = text_->GetCharCodes();
  int seen = 0;
  int lastCharItem = -1;
  bool atIndex = false;
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == kKerning) continue;
    const int number = seen++;
    lastCharItem = static_cast<int>(i);
    if (number == index) {
      atIndex = true;
      break;
    }
    if (number == stopIndex) break;
  }
  if (lastCharItem < 0) return {};
  if (atIndex) return PenPointOfItem(lastCharItem);
  bool followed = false;
  for (size_t i = static_cast<size_t>(lastCharItem) + 1; i < codes.size() && !followed; ++i) followed = codes[i] != kKerning;
  TextCharItem item = text_->GetItemInfo(static_cast<size_t>(lastCharItem));
  AdvanceCharItem(&item, text_, Font(), CidFont(), Vertical(), lastRule && !followed);
  return GetItemOrigin(item);
}

CPdfiumPoint CTextObjectRef::GetCharOriginOnPage(int index, const CPdfiumMatrix& m, int stopIndex) const {
  return m.Transform(GetCharOrigin(index, stopIndex, true));
}

CPdfiumPoint CTextObjectRef::GetItemOriginOnPage(int itemIndex, const CPdfiumMatrix& m) const {
  if (!text_ || itemIndex < 0 || static_cast<size_t>(itemIndex) >= text_->CountItems() ||
      text_->GetCharCodes()[static_cast<size_t>(itemIndex)] == kKerning)
    return m.Transform({0, 0});
  return m.Transform(PenPointOfItem(itemIndex));
}

CPdfiumRect CTextObjectRef::GetEndPosition() const {
  if (!text_) return {};
  CPdfiumRect box = text_->GetBBox();
  if (Vertical()) return box;
  const int lastItem = LastValidCharBefore(text_, static_cast<int>(text_->CountItems()));
  if (lastItem < 0) return box;
  const CPdfiumPoint end =
      GetCharPointOnPage(text_->GetItemInfo(static_cast<size_t>(lastItem)), text_->GetTextMatrix(), true);
  box.Union(CPdfiumRect::FromLRBT(end.x, end.x, end.y, end.y));
  return box;
}

CPdfiumPoint CTextObjectRef::GetCharPointOnPage(const TextCharItem& item, const CPdfiumMatrix& m, bool isLast) const {
  if (!text_) return m.Transform(GetItemOrigin(item));
  TextCharItem moved = item;
  AdvanceCharItem(&moved, text_, Font(), CidFont(), Vertical(), isLast);
  return TransformCharPosition(m, moved);
}

bool CTextObjectRef::IsBold() const { return text_ && IsPdfFontBold(Font()); }

bool CTextObjectRef::IsItalic() const { return text_ && IsPdfFontItalic(Font()); }

bool CTextObjectRef::CheckSizeRatio(float ratio) const {
  if (!text_) return false;
  const PdfiumTextRenderMode mode = text_->textState.GetRenderMode();
  if (mode != PdfiumTextRenderMode::kFillStroke && mode != PdfiumTextRenderMode::kFillStrokeClip) return false;
  if (text_->colorState.HasRef() && !(*text_->colorState.GetFillColor() == *text_->colorState.GetStrokeColor())) {
    return false;
  }
  if (!text_->graphState.HasRef()) return false;
  const float width = text_->textState.GetCTM().TransformDistance(text_->graphState.GetLineWidth());
  return width > ratio * GetEffectiveFontSize();
}

float CTextObjectRef::GetSkewRadians() const {
  if (!text_) return 0.0f;
  const double angle = AxisAngleDegrees(text_->GetTextMatrix());
  if (std::isnan(angle)) return 0.0f;
  return static_cast<float>(std::numbers::pi / 2 - angle / 57.29577951308232);
}

bool CTextObjectRef::IsSkewedBeyond(float tolerance) const {
  if (!text_) return false;
  const double angle = AxisAngleDegrees(text_->GetTextMatrix());
  if (std::isnan(angle)) return false;
  return Vertical() ? tolerance + 90.0 <= angle : angle + tolerance <= 90.0;
}

bool CTextObjectRef::InsertText(int index, const CPdfiumByteString& bytes) {
  if (!text_) return false;
  CPdfiumTextObject reader;
  reader.CopyStates(*text_);
  reader.SetSegments({&bytes, 1}, {});
  int at = ItemIndexOfChar(index);
  if (at < 0) at = static_cast<int>(text_->CountItems());
  ItemList items = ItemList::From(*text_, 0, static_cast<size_t>(at));
  ItemList inserted;
  inserted.codes = reader.GetCharCodes();
  inserted.numbers.assign(inserted.codes.size(), 0.0f);
  items.Append(inserted);
  items.Append(ItemList::From(*text_, static_cast<size_t>(at), text_->CountItems()));
  const CPdfiumPoint position = text_->GetPos();
  items.ApplyTo(text_, position.x, position.y);
  return true;
}

CPdfiumTextObject* CTextObjectRef::Split(int index, bool discard, bool keepHead) {
  const int at = ItemIndexOfChar(index);
  if (at < 0) return nullptr;
  const ItemList head = ItemList::From(*text_, 0, static_cast<size_t>(at));
  const ItemList tail = ItemList::From(*text_, static_cast<size_t>(at), text_->CountItems());
  const CPdfiumPoint start = text_->GetPos();
  const CPdfiumPoint split = text_->GetTextMatrix().Transform(PenPointOfItem(at));
  std::unique_ptr<CPdfiumTextObject> made;
  if (!discard) {
    made = std::make_unique<CPdfiumTextObject>();
    made->CopyStates(*text_);
    made->contentMarks = text_->contentMarks;
    made->SetDrawOrder(text_->GetDrawOrder());
  }
  if (keepHead) {
    if (made) tail.ApplyTo(made.get(), split.x, split.y);
    head.ApplyTo(text_, start.x, start.y);
  } else {
    if (made) head.ApplyTo(made.get(), start.x, start.y);
    tail.ApplyTo(text_, split.x, split.y);
  }
  return made.release();
}

CPdfiumTextObject* CTextObjectRef::SplitKeepHead(int index, bool discard) {
  return text_ ? Split(index, discard, true) : nullptr;
}

CPdfiumTextObject* CTextObjectRef::SplitKeepTail(int index, bool discard) {
  return text_ ? Split(index, discard, false) : nullptr;
}

void CTextObjectRef::ScaleFontSize(float factor) {
  if (!text_) return;
  text_->textState.GetWritable()->fontSize *= factor;
  text_->RecalcPositions();
}

void CTextObjectRef::SetEffectiveFontSize(float size) {
  if (!text_) return;
  if (!Font()) {
    ScaleFontSize(size);
    return;
  }
  const float current = GetEffectiveFontSize();
  if (current > 0) ScaleFontSize(size / current);
}

void CTextObjectRef::ChangeFont(CPdfiumFont* font) {
  if (!text_) return;
  if (!text_->textState.HasRef()) {
    if (font) SetTextFont(text_, font);
    return;
  }
  CPdfiumFont* old = Font();
  if (old == font) return;
  // The codes are worked out before the old font is given back, which may
  // be its last reference.
  const std::vector<uint32_t>& oldCodes = text_->GetCharCodes();
  const std::vector<float>& oldPositions = text_->GetCharPositions();
  std::vector<uint32_t> codes;
  std::vector<float> positions;
  codes.reserve(oldCodes.size());
  positions.reserve(oldPositions.size());
  bool expanded = false;
  for (size_t i = 0; i < oldCodes.size(); ++i) {
    // Item i > 0 owns position i - 1: a kerning number, or an offset that
    // the recomputation below replaces.
    const float position = i > 0 && i - 1 < oldPositions.size() ? oldPositions[i - 1] : 0.0f;
    auto push = [&](uint32_t code) {
      if (!codes.empty()) positions.push_back(position);
      codes.push_back(code);
    };
    const uint32_t code = oldCodes[i];
    if (code == kKerning || !old || !font) {
      push(code);
      continue;
    }
    const CPdfiumWideString unicode = old->UnicodeFromCharCode(code);
    auto newCode = [&](size_t k) {
      const uint32_t replaced = font->CharCodeFromUnicode(unicode[k]);
      return replaced != 0 && replaced != CPdfiumFont::kInvalidCharCode ? replaced : 0u;
    };
    if (unicode.GetLength() > 1) {
      // A code for several characters (a ligature such as "fi") becomes
      // one code per character when the new font has them all.
      std::vector<uint32_t> letters;
      for (size_t k = 0; k < unicode.GetLength(); ++k) {
        const uint32_t letter = newCode(k);
        if (!letter) break;
        letters.push_back(letter);
      }
      if (letters.size() == unicode.GetLength()) {
        for (uint32_t letter : letters) push(letter);
        expanded = true;
        continue;
      }
    }
    const uint32_t replaced = unicode.IsEmpty() ? 0u : newCode(0);
    push(replaced ? replaced : code);
  }
  SetTextFont(text_, font);
  if (!old) return;
  text_->SetCharData(std::move(codes), std::move(positions));
  if (expanded) text_->RecalcPositions();
}
