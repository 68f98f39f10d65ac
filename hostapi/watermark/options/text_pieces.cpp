/*
 * Implements cloning, comparison and access for literal texts, number fields and groups that nest
 * other pieces. A group keeps its pieces in reference-counted object lists, filled from a host's
 * list through Fill, and its Clone and IsEqual recurse into the pieces. Reference ownership is the
 * main thing to preserve: enumerating an object list adds a reference to each item, which the
 * receiver must store or release. Comparisons hold a CKeepLastError, because the getters they call
 * set the last error.
 */
#include "hostapi/watermark/options/text_pieces.h"

#include <new>
#include <vector>

#include "api/last_error.h"
#include "hostapi/watermark/options/keep_last_error.h"
#include "api/public/pdf_ref.h"
#include "api/std_wide_string.h"
#include "hostapi/watermark/options/option_strings.h"

namespace {

// The pieces of a list as the IPdfTextPiece each item is; false when the
// list hands out no cursor (it then counts as empty).
std::vector<IPdfTextPiece*> PiecesOf(IPdfList* list) {
  std::vector<IPdfTextPiece*> pieces;
  ForEachListItem(list, [&](uint64_t item) { pieces.push_back(PdfListObject<IPdfTextPiece>(item)); });
  return pieces;
}

// Counterpart of PiecesOf: each item it collected carries a reference added by the enumeration, so
// its result must pass through here exactly once.
void ReleaseAll(const std::vector<IPdfTextPiece*>& pieces) {
  for (IPdfTextPiece* piece : pieces) {
    if (piece) piece->Release();
  }
}

}  // namespace

IPdfTextPiece* CLiteralTextPiece::Clone() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  auto* clone = new (std::nothrow) CLiteralTextPiece;
  if (!clone) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  clone->text_ = text_;
  return clone;
}

bool CLiteralTextPiece::IsEqual(IPdfTextPiece* other) {
  const CKeepLastError kept;
  // The piece type is checked first because the static_cast below depends on it.
  if (!other || other->GetPieceType() != kPdfLiteralTextPiece) return false;
  PdfRef<IPdfWideString> theirs(static_cast<IPdfLiteralTextPiece*>(other)->GetText());
  return theirs && std::wstring_view(theirs->GetString(), theirs->GetLength()) == text_;
}

bool CLiteralTextPiece::SetText(IPdfWideString* text) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!text) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  text_ = ReadOptionWide(text);
  return true;
}

IPdfWideString* CLiteralTextPiece::GetText() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return NewWideStringFromCString(text_);
}

IPdfTextPiece* CNumberFieldPiece::Clone() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The kind has no setter, so it is passed to the constructor; value and width are copied
  // afterwards.
  auto* clone = new (std::nothrow) CNumberFieldPiece(kind_);
  if (!clone) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  clone->value_ = value_;
  clone->width_ = width_;
  return clone;
}

bool CNumberFieldPiece::IsEqual(IPdfTextPiece* other) {
  const CKeepLastError kept;
  if (!other || other->GetPieceType() != kPdfNumberFieldPiece) return false;
  auto* theirs = static_cast<IPdfNumberFieldPiece*>(other);
  return theirs->GetFieldKind() == kind_ && theirs->GetValue() == value_ && theirs->GetWidth() == width_;
}

uint32_t CNumberFieldPiece::GetFieldKind() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return kind_;
}

bool CNumberFieldPiece::SetValue(uint32_t value) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  value_ = value;
  return true;
}

uint32_t CNumberFieldPiece::GetValue() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return value_;
}

bool CNumberFieldPiece::SetWidth(uint32_t width) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  width_ = width;
  return true;
}

uint32_t CNumberFieldPiece::GetWidth() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return width_;
}

// Releasing a list frees its pieces only when no host still holds that list through GetPieces or
// GetDisplayPieces.
CTextPieceGroup::~CTextPieceGroup() {
  if (displayPieces_) displayPieces_->Release();
  if (pieces_) pieces_->Release();
}

IPdfTextPiece* CTextPieceGroup::Clone() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  auto* clone = new (std::nothrow) CTextPieceGroup(kind_);
  if (!clone) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return nullptr;
  }
  // A group whose pieces were never set yields a clone without a list, which IsEqual treats
  // differently from an empty list.
  if (pieces_) {
    clone->pieces_ = NewObjectList();
    if (!clone->pieces_) {
      clone->Release();
      SetPdfLastError(PdfErrorCode::kInvalidOperation);
      return nullptr;
    }
    try {
      for (IPdfUnknown* item : pieces_->Items()) {
        // Pieces are cloned, nested groups included, so the copy can be changed on its own. A null
        // item is kept as null to preserve the positions of the others.
        IPdfTextPiece* copy = item ? static_cast<IPdfTextPiece*>(item)->Clone() : nullptr;
        clone->pieces_->MutableItems().push_back(copy);
      }
    } catch (const std::bad_alloc&) {
      // Dropping the clone's only reference runs its destructor, which also releases the list and
      // the pieces cloned so far.
      clone->Release();
      SetPdfLastError(PdfErrorCode::kInvalidOperation);
      return nullptr;
    }
  }
  // The nested Clone calls set the last error themselves, so the outcome of the whole operation is
  // recorded last.
  SetPdfLastError(PdfErrorCode::kSuccess);
  return clone;
}

bool CTextPieceGroup::IsEqual(IPdfTextPiece* other) {
  const CKeepLastError kept;
  // A group's kind is also its piece type, so groups of different kinds are unequal even with the
  // same pieces.
  if (!other || other->GetPieceType() != kind_) return false;
  auto* theirs = static_cast<IPdfTextPieceGroup*>(other);
  IPdfList* theirList = theirs->GetPieces();
  if (!pieces_ || !theirList) {
    const bool bothAbsent = !pieces_ && !theirList;
    // GetPieces added a reference, which this early return has to give back too.
    if (theirList) theirList->Release();
    return bothAbsent;
  }
  const std::vector<IPdfTextPiece*> mine = PiecesOf(pieces_);
  const std::vector<IPdfTextPiece*> their = PiecesOf(theirList);
  // The list can go already, since the collected pieces hold references of their own.
  theirList->Release();
  // Comparing sizes first keeps their[i] within range in the loop.
  bool equal = mine.size() == their.size();
  for (size_t i = 0; equal && i < mine.size(); ++i) {
    // An empty place of this group matches anything.
    if (mine[i] && !mine[i]->IsEqual(their[i])) equal = false;
  }
  ReleaseAll(mine);
  ReleaseAll(their);
  return equal;
}

// Common body of SetPieces and SetDisplayPieces. It builds a separate list sharing the same piece
// objects, so later additions to the host's list do not show here, but changes to a piece do.
bool CTextPieceGroup::Fill(IPdfList* source, CObjectList** target) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (!source) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  CObjectList* list = NewObjectList();
  if (!list) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return false;
  }
  // The new list is installed before it is filled, so if memory runs out midway the target holds
  // the pieces added up to then.
  if (*target) (*target)->Release();
  *target = list;
  try {
    ForEachListItem(source, [&](uint64_t item) {
      IPdfUnknown* piece = PdfListObject<IPdfUnknown>(item);
      try {
        list->MutableItems().push_back(piece);
      } catch (...) {
        // Until push_back succeeds the item's reference belongs to this lambda; afterwards the
        // list releases it.
        if (piece) piece->Release();
        throw;
      }
    });
  } catch (const std::bad_alloc&) {
    SetPdfLastError(PdfErrorCode::kOutOfMemory);
    return false;
  }
  return true;
}

bool CTextPieceGroup::SetPieces(IPdfList* pieces) { return Fill(pieces, &pieces_); }

bool CTextPieceGroup::SetDisplayPieces(IPdfList* pieces) { return Fill(pieces, &displayPieces_); }

IPdfList* CTextPieceGroup::GetPieces() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The caller gets the group's own list with an added reference, not a copy, or null if none was
  // set.
  if (pieces_) pieces_->AddRef();
  return pieces_;
}

IPdfList* CTextPieceGroup::GetDisplayPieces() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (displayPieces_) displayPieces_->AddRef();
  return displayPieces_;
}
