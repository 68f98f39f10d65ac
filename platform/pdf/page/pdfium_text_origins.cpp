#include "platform/pdf/page/pdfium_text_origins.h"

#include <algorithm>
#include <utility>

#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/page/pdfium_text_object.h"

namespace {

std::vector<uint32_t> CharsOf(const CPdfiumTextObject& text) {
  std::vector<uint32_t> chars;
  chars.reserve(text.GetCharCodes().size());
  for (uint32_t code : text.GetCharCodes()) {
    if (code != CPdfiumTextObject::kCharKerning) chars.push_back(code);
  }
  return chars;
}

// True when `piece` is still what `cut` recorded: the same characters and
// positions at the same place, drawn with the same state blocks.
bool SameAsCut(const CPdfiumPageObject& piece, const CPdfiumPageObject& cut) {
  const CPdfiumTextObject* a = piece.AsText();
  const CPdfiumTextObject* b = cut.AsText();
  if (!a || !b) return false;
  const CPdfiumPoint pa = a->GetPos();
  const CPdfiumPoint pb = b->GetPos();
  return pa.x == pb.x && pa.y == pb.y && a->GetCharCodes() == b->GetCharCodes() &&
         a->GetCharPositions() == b->GetCharPositions() && a->clipPath == b->clipPath &&
         a->graphState == b->graphState && a->colorState == b->colorState && a->textState == b->textState &&
         a->generalState == b->generalState && a->contentMarks == b->contentMarks;
}

}  // namespace

CPdfiumTextOrigins::CPdfiumTextOrigins() = default;
CPdfiumTextOrigins::~CPdfiumTextOrigins() = default;

void CPdfiumTextOrigins::Clear() {
  origins_.clear();
  units_.clear();
  firstPiece_.clear();
}

bool CPdfiumTextOrigins::Stands(const Origin& origin, PdfiumObjectPosition pos) {
  if (origin.pieces.empty()) return false;
  for (size_t i = 0; i < origin.pieces.size(); ++i, pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    if (!pos || pos->object != origin.pieces[i] || !SameAsCut(*pos->object, *origin.cut[i])) return false;
  }
  return true;
}

void CPdfiumTextOrigins::Index() {
  firstPiece_.clear();
  for (size_t i = 0; i < origins_.size(); ++i) {
    if (!origins_[i].pieces.empty()) firstPiece_[origins_[i].pieces.front()] = i;
  }
}

void CPdfiumTextOrigins::BeginCut(const CPdfiumPageObjects& objects) {
  // The origins whose pieces stand, each piece with its origin.
  std::vector<Origin> kept;
  std::unordered_map<const CPdfiumPageObject*, size_t> pieceOrigin;
  for (PdfiumObjectPosition pos = objects.GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    auto found = firstPiece_.find(pos->object);
    if (found == firstPiece_.end() || pieceOrigin.count(pos->object)) continue;
    Origin& origin = origins_[found->second];
    if (!Stands(origin, pos)) continue;
    for (const CPdfiumPageObject* piece : origin.pieces) pieceOrigin[piece] = kept.size();
    kept.push_back(std::move(origin));
  }
  origins_ = std::move(kept);
  // Every other text object is an origin of its own.
  units_.clear();
  for (PdfiumObjectPosition pos = objects.GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
    const CPdfiumTextObject* text = pos->object ? pos->object->AsText() : nullptr;
    if (!text) continue;
    Unit unit;
    unit.object = text;
    unit.chars = CharsOf(*text);
    auto found = pieceOrigin.find(text);
    if (found != pieceOrigin.end()) {
      unit.origin = static_cast<std::ptrdiff_t>(found->second);
    } else {
      Origin own;
      own.original = text->Clone();
      if (!own.original) continue;
      unit.origin = static_cast<std::ptrdiff_t>(origins_.size());
      origins_.push_back(std::move(own));
    }
    units_.push_back(std::move(unit));
  }
  firstPiece_.clear();
}

void CPdfiumTextOrigins::EndCut(const CPdfiumPageObjects& objects) {
  for (Origin& origin : origins_) {
    origin.pieces.clear();
    origin.cut.clear();
  }
  PdfiumObjectPosition pos = objects.GetHeadPosition();
  auto skipToText = [&pos]() {
    while (pos && !(pos->object && pos->object->IsText())) pos = CPdfiumPageObjects::GetNextPosition(pos);
  };
  for (const Unit& unit : units_) {
    Origin& origin = origins_[static_cast<size_t>(unit.origin)];
    skipToText();
    // An object without characters is its own piece while it is there.
    if (unit.chars.empty()) {
      if (pos && pos->object == unit.object) {
        origin.pieces.push_back(pos->object);
        origin.cut.push_back(pos->object->Clone());
        pos = CPdfiumPageObjects::GetNextPosition(pos);
      }
      continue;
    }
    size_t got = 0;
    while (got < unit.chars.size()) {
      skipToText();
      const CPdfiumTextObject* text = pos ? pos->object->AsText() : nullptr;
      const std::vector<uint32_t> chars = text ? CharsOf(*text) : std::vector<uint32_t>();
      if (!text || chars.size() > unit.chars.size() - got ||
          !std::equal(chars.begin(), chars.end(), unit.chars.begin() + static_cast<std::ptrdiff_t>(got))) {
        Clear();
        return;
      }
      got += chars.size();
      origin.pieces.push_back(text);
      origin.cut.push_back(text->Clone());
      pos = CPdfiumPageObjects::GetNextPosition(pos);
    }
  }
  for (const Origin& origin : origins_) {
    for (const auto& cut : origin.cut) {
      if (!cut) {
        Clear();
        return;
      }
    }
  }
  units_.clear();
  Index();
}

const CPdfiumPageObject* CPdfiumTextOrigins::OriginalAt(PdfiumObjectPosition pos, size_t* count) const {
  *count = 0;
  if (!pos) return nullptr;
  auto found = firstPiece_.find(pos->object);
  if (found == firstPiece_.end()) return nullptr;
  const Origin& origin = origins_[found->second];
  if (!origin.original || !Stands(origin, pos)) return nullptr;
  *count = origin.pieces.size();
  return origin.original.get();
}
