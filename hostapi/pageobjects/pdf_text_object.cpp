/*
 * Reads and edits the characters of an engine text object. The engine keeps one list of items in
 * which kerning markers stand between character codes, while public indices count characters only,
 * so methods either translate through ItemOfChar or pass the index to CTextObjectRef. A second
 * list holds one entry for each item after the first: the amount for a marker, the position along
 * the line for a character. RemoveChars rebuilds both lists, and the engine then recomputes the
 * positions.
 */
#include "hostapi/pageobjects/pdf_text_object.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/base/geometry_casts.h"
#include "pdf/model/text_object_ref.h"
#include "hostapi/pageobjects/page_objects.h"
#include "hostapi/pageobjects/pdf_text_state.h"
#include "hostapi/pageobjects/value_object_limits.h"
#include "platform/pdf/font/pdfium_font.h"
#include "platform/pdf/page/pdfium_text_object.h"

namespace {

constexpr uint32_t kKerning = CPdfiumTextObject::kCharKerning;

// The stored position entry of item `item` (0 for the first item).
float PositionOf(const CPdfiumTextObject* text, size_t item) {
  const std::vector<float>& positions = text->GetCharPositions();
  // The first item has no entry, so item n reads entry n - 1. For the items A, marker, B, the
  // marker's amount is entry 0 and the position of B is entry 1.
  return item == 0 || item - 1 >= positions.size() ? 0.0f : positions[item - 1];
}

}  // namespace

CPdfTextObject::~CPdfTextObject() = default;

CPdfiumTextObject* CPdfTextObject::Text() { return Core().GetObject()->AsText(); }

// For the items A, marker, B, character 1 is item 2. Returns -1 for a negative index or one past
// the last character, which callers must test before using the result as an item index.
int64_t CPdfTextObject::ItemOfChar(int64_t index) {
  if (index < 0) return -1;
  const std::vector<uint32_t>& codes = Text()->GetCharCodes();
  int64_t seen = 0;
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] == kKerning) continue;
    if (seen++ == index) return static_cast<int64_t>(i);
  }
  return -1;
}

IPdfTextState* CPdfTextObject::GetTextState() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Wraps the object's own state handle; SetTextState is the way to put another one in its place.
  return CreateTextStateObject(Core().GetDocument(), Text()->textState);
}

bool CPdfTextObject::SetTextState(IPdfTextState* state) {
  CPdfiumTextState engine = GetEngineTextState(state);
  if (!engine.HasRef()) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  SetPdfLastError(PdfErrorCode::kSuccess);
  Text()->textState = engine;
  return true;
}

int32_t CPdfTextObject::GetCharCount() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return static_cast<int32_t>(Text()->CountChars());
}

PdfCharCodeKerning CPdfTextObject::GetCharCodeAndKerning(int64_t index) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfiumTextObject* text = Text();
  const std::vector<uint32_t>& codes = text->GetCharCodes();
  if (codes.size() == 1) return PdfCharCodeKerning{codes[0], 0};
  const int64_t item = ItemOfChar(index);
  if (item < 0) return PdfCharCodeKerning{};
  PdfCharCodeKerning result{codes[static_cast<size_t>(item)], 0};
  const size_t next = static_cast<size_t>(item) + 1;
  // Kerning belongs to the character before it. With A, marker of -50, B, character 0 reports -50
  // and character 1 reports 0.
  if (next < codes.size() && codes[next] == kKerning) result.kerning = PositionOf(text, next);
  return result;
}

PdfCharItem CPdfTextObject::GetCharItem(int64_t index) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const int64_t item = ItemOfChar(index);
  if (item < 0) return PdfCharItem{};
  const CPdfiumTextObject::ItemInfo info = Text()->GetItemInfo(static_cast<size_t>(item));
  return PdfCharItem{info.code, info.x, info.y};
}

PdfRect CPdfTextObject::GetCharBox(int64_t index) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Checked at full width, because the index is narrowed to int below.
  if (index < 0 || static_cast<uint64_t>(index) >= Text()->CountChars()) return PdfRect{};
  const int at = static_cast<int>(index);
  return CastToPublicRect(CTextObjectRef(Text()).GetCharBox(at, at, Text()->GetTextMatrix()));
}

float CPdfTextObject::GetCharWidth(uint32_t code) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // Takes a character code, not an index, so the character need not occur in this text.
  return CTextObjectRef(Text()).GetCharAdvance(code);
}

float CPdfTextObject::GetSpaceWidth() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumFont* font = Text()->GetFont();
  if (!font) return 0.0f;
  const uint32_t code = font->CharCodeFromUnicode(L' ');
  const float width = code == CPdfiumFont::kInvalidCharCode ? 0.0f : CTextObjectRef(Text()).GetCharAdvance(code);
  if (width != 0.0f) return width;
  const CPdfiumIntRect& box = font->GetFontBBox();
  // Used when the font has no space code or gives it no width: a quarter of the font box, scaled
  // from thousandths to the font size. A box 1000 wide at size 12 gives 3. Widening to 64 bits
  // first keeps the subtraction from overflowing.
  return static_cast<float>(static_cast<int64_t>(box.right) - box.left) / 4.0f * Text()->GetFontSize() / 1000.0f;
}

void CPdfTextObject::GetOrigin(float* x, float* y) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfiumPoint origin = Text()->GetPos();
  if (x) *x = origin.x;
  if (y) *y = origin.y;
}

bool CPdfTextObject::InsertText(int64_t index, IPdfByteString* text) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const char* chars = text ? text->GetString() : nullptr;
  // An index equal to the character count is allowed and means appending, unlike in Split, where
  // it must name an existing character.
  if (!chars || index < 0 || static_cast<uint64_t>(index) > Text()->CountChars()) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  const uint32_t length = text->GetLength();
  // The largest length value means that the string ends at its first zero byte. Any other length
  // is taken as it is, so zero bytes inside the text are kept.
  const size_t size = length >= 0xFFFFFFFFu ? std::strlen(chars) : length;
  if (!CTextObjectRef(Text()).InsertText(static_cast<int>(index), CPdfiumByteString(std::string(chars, size)))) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return false;
  }
  return true;
}

IPdfTextObject* CPdfTextObject::Split(int64_t index, bool inPlace, bool keepHead) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (index < 0 || static_cast<uint64_t>(index) >= Text()->CountChars()) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return nullptr;
  }
  CTextObjectRef handle(Text());
  const int at = static_cast<int>(index);
  CPdfiumTextObject* part = keepHead ? handle.SplitKeepHead(at, inPlace) : handle.SplitKeepTail(at, inPlace);
  if (inPlace) {
    SetPdfLastError(PdfErrorCode::kLoadFailed);
    return nullptr;
  }
  if (!part) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return nullptr;
  }
  // The new part is passed without a list, whereas CPdfPageObjectRef::GetObject passes the list
  // its element is in. The cast below relies on the part being a text object.
  IPdfPageObjectMain* made = CreatePageObject(Core().GetDocument(), part, nullptr, true);
  return static_cast<IPdfTextObject*>(made);
}

IPdfTextObject* CPdfTextObject::SplitOffTail(int64_t index, bool inPlace) { return Split(index, inPlace, true); }
IPdfTextObject* CPdfTextObject::SplitOffHead(int64_t index, bool inPlace) { return Split(index, inPlace, false); }

// Removes the listed characters while the remaining ones keep their places: the width of a removed
// stretch becomes kerning before the next kept character, and the origin moves if the start is
// removed. Duplicate indices count once, and those that name no character match nothing.
bool CPdfTextObject::RemoveChars(IPdfList* indices) {
  if (!indices) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  std::vector<int64_t> removed;
  if (IPdfListIterator* walk = indices->GetEnumerator()) {
    // The size test comes first, so a host list that never ends stops at the limit without another
    // MoveNext.
    while (removed.size() < static_cast<size_t>(value_object_limits::kMaxHostCharIndices) && walk->MoveNext()) {
      removed.push_back(static_cast<int32_t>(walk->GetCurrent()));
    }
    walk->Release();
  }
  std::sort(removed.begin(), removed.end());
  // Sorting must come first, since unique drops only neighbouring duplicates and the binary search
  // below needs the order. The comparison with the character count needs distinct indices.
  removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
  CPdfiumTextObject* text = Text();
  const size_t count = text->CountChars();
  if (removed.size() == count) return true;

  // Item index of every character, and the characters kept.
  std::vector<size_t> itemOf;
  const std::vector<uint32_t>& codes = text->GetCharCodes();
  for (size_t i = 0; i < codes.size(); ++i) {
    if (codes[i] != kKerning) itemOf.push_back(i);
  }
  std::vector<size_t> kept;
  for (size_t c = 0; c < count; ++c) {
    if (!std::binary_search(removed.begin(), removed.end(), static_cast<int64_t>(c))) kept.push_back(c);
  }
  if (kept.size() == count) return true;

  const float size = text->GetFontSize();
  std::vector<uint32_t> newCodes;
  std::vector<float> newPositions;
  for (size_t k = 0; k < kept.size(); ++k) {
    const size_t item = itemOf[kept[k]];
    // Keeps the position list one entry shorter than the codes. The zero is a placeholder that
    // RecalcPositions replaces.
    if (!newCodes.empty()) newPositions.push_back(0.0f);
    newCodes.push_back(codes[item]);
    // Kerning after the last kept character would move nothing, so it is dropped.
    if (k + 1 == kept.size()) break;
    // The kerning that followed this character, and the character item
    // that came next.
    float kerning = 0.0f;
    size_t next = item + 1;
    while (next < codes.size() && codes[next] == kKerning) kerning += PositionOf(text, next++);
    const size_t following = itemOf[kept[k + 1]];
    // Only a gap in the kept characters needs extra kerning; the size test avoids a division by
    // zero.
    if (kept[k + 1] != kept[k] + 1 && size != 0.0f && next < codes.size()) {
      // Kerning is in thousandths of the font size and is subtracted from the advance, so a gap
      // makes it more negative. Take size 10, A with kerning -50, B at 6 and C at 11: removing B
      // gives -50 - 5 * 1000 / 10 = -550, and C stays at 11.
      kerning -= (PositionOf(text, following) - PositionOf(text, next)) * 1000.0f / size;
    }
    if (kerning != 0.0f) {
      newCodes.push_back(kKerning);
      newPositions.push_back(kerning);
    }
  }
  if (kept.front() != 0) {
    // Read before SetCharData, while the old items still tell where the first kept character
    // stood. The text matrix turns that place into the object's new origin.
    const CPdfiumTextObject::ItemInfo info = text->GetItemInfo(itemOf[kept.front()]);
    const CPdfiumPoint origin = text->GetTextMatrix().Transform(CPdfiumPoint{info.x, info.y});
    text->SetPosition(origin.x, origin.y);
  }
  text->SetCharData(std::move(newCodes), std::move(newPositions));
  // Needed after the new data is set, as its character entries are still zero.
  text->RecalcPositions();
  SetPdfLastError(PdfErrorCode::kSuccess);
  return true;
}
