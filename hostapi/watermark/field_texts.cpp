/*
 * Converts text-piece trees to header/footer part trees and back, and writes out the text a piece
 * tree gives for one page. ConvertPieceToPart and ConvertPartToPiece switch on the type and hand
 * groups to helpers; plain groups lead back into them for each child. Both directions must agree
 * on the field names, since date and page parts store their fields as name and value strings.
 * ProduceFieldText reads the page counters from the numbering it is given and never changes them,
 * so its caller must pass current ones.
 */
#include "hostapi/watermark/field_texts.h"

#include <new>
#include <string>
#include <vector>

#include "api/public/pdf_ref.h"
#include "api/std_wide_string.h"
#include "hostapi/watermark/options/option_collections.h"
#include "hostapi/watermark/options/text_pieces.h"

namespace {

// Copies by length, so NUL characters inside the text survive here; ToNul cuts them off when a
// part is turned into a piece. A null object or null buffer gives an empty string.
std::wstring TextOf(IPdfWideString* text) {
  if (!text || !text->GetString()) return std::wstring();
  return std::wstring(text->GetString(), text->GetLength());
}

// The text of a literal piece; false when it hands out no text object.
bool LiteralText(IPdfTextPiece* piece, std::wstring* text) {
  PdfRef<IPdfWideString> held(static_cast<IPdfLiteralTextPiece*>(piece)->GetText());
  if (!held) return false;
  *text = TextOf(held.Get());
  return true;
}

// Up to the first NUL character.
std::wstring ToNul(const std::wstring& text) { return text.substr(0, text.find(L'\0')); }

// Goes through a signed number, so 0xFFFFFFFF becomes "-1" and not "4294967295".
std::string DecimalText(uint32_t value) { return std::to_string(static_cast<int32_t>(value)); }

// Calls `visit` with each piece of `list` that is not null, in order; the
// reference each item comes with is released after the visit.
template <class Visit>
void ForEachPiece(IPdfList* list, Visit visit) {
  ForEachListItem(list, [&](uint64_t item) {
    PdfRef<IPdfTextPiece> piece(PdfListObject<IPdfTextPiece>(item));
    if (piece) visit(piece.Get());
  });
}

// The display pieces of a group, or its pieces when it has none; null when
// it has neither.
IPdfList* ShownPieces(IPdfTextPiece* group) {
  // Output prefers the display pieces, while the converters call GetPieces directly, so stored
  // parts do not depend on what is displayed. The caller takes over the returned reference.
  auto* typed = static_cast<IPdfTextPieceGroup*>(group);
  IPdfList* shown = typed->GetDisplayPieces();
  return shown ? shown : typed->GetPieces();
}

// Flattens a date or page group into a list of items: literals get kind 0, number fields kind 1.
// Empty literals, nested groups and field kinds that do not belong to this sort of group are
// dropped.
CHeaderFooterPart* ConvertFieldGroup(IPdfTextPiece* group, bool page) {
  PdfRef<IPdfList> pieces(static_cast<IPdfTextPieceGroup*>(group)->GetPieces());
  if (!pieces) return nullptr;
  try {
    CFieldItemList items;
    ForEachPiece(pieces.Get(), [&](IPdfTextPiece* piece) {
      const uint32_t type = piece->GetPieceType();
      if (type == kPdfLiteralTextPiece) {
        std::wstring text;
        if (LiteralText(piece, &text) && !text.empty()) items.push_back(MakeFieldItem(0, text, std::string()));
        return;
      }
      if (type != kPdfNumberFieldPiece) return;
      auto* field = static_cast<IPdfNumberFieldPiece*>(piece);
      const uint32_t kind = field->GetFieldKind();
      if (!page) {
        static const wchar_t* const kNames[] = {L"Year", L"Month", L"Day"};
        // Indexing kNames by the distance from kPdfFieldYear needs the year, month and day kinds
        // to stay consecutive and in this order.
        if (kind >= kPdfFieldYear && kind <= kPdfFieldDay)
          items.push_back(MakeFieldItem(1, kNames[kind - kPdfFieldYear], DecimalText(field->GetWidth())));
      } else if (kind == kPdfFieldPageIndex) {
        // One page-index field becomes two items: width 3 and value 5 give PageIndex "3" and
        // Offset "5". FieldListToGroup joins them again by name, so the names must match there.
        items.push_back(MakeFieldItem(1, L"PageIndex", DecimalText(field->GetWidth())));
        items.push_back(MakeFieldItem(1, L"Offset", DecimalText(field->GetValue())));
      } else if (kind == kPdfFieldPageTotal) {
        items.push_back(MakeFieldItem(1, L"PageTotalNum", "n"));
      }
    });
    if (page) return new (std::nothrow) CPagePart(std::move(items));
    return new (std::nothrow) CDatePart(std::move(items));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// The last Bates or page-index field sets the start and digit count. The first non-empty literal
// is the prefix and each later one overwrites the suffix, so "A", "B", "C" leave prefix "A" and
// suffix "C". Where the number stands among them plays no part.
CHeaderFooterPart* ConvertBatesGroup(IPdfTextPiece* group) {
  PdfRef<IPdfList> pieces(static_cast<IPdfTextPieceGroup*>(group)->GetPieces());
  if (!pieces) return nullptr;
  try {
    CBatesNumbering numbering;
    bool seenText = false;
    ForEachPiece(pieces.Get(), [&](IPdfTextPiece* piece) {
      const uint32_t type = piece->GetPieceType();
      if (type == kPdfNumberFieldPiece) {
        auto* field = static_cast<IPdfNumberFieldPiece*>(piece);
        const uint32_t kind = field->GetFieldKind();
        if (kind == kPdfFieldBatesNumber || kind == kPdfFieldPageIndex) {
          numbering.start = field->GetValue();
          numbering.ndigits = field->GetWidth();
        }
      } else if (type == kPdfLiteralTextPiece) {
        std::wstring text;
        if (!LiteralText(piece, &text) || text.empty()) return;
        (seenText ? numbering.suffix : numbering.prefix) = text;
        seenText = true;
      }
    });
    return new (std::nothrow) CBatesPart(std::move(numbering));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

CHeaderFooterPart* ConvertPlainGroup(IPdfTextPiece* group) {
  PdfRef<IPdfList> pieces(static_cast<IPdfTextPieceGroup*>(group)->GetPieces());
  if (!pieces) return nullptr;
  auto* composite = new (std::nothrow) CCompositePart;
  if (!composite) return nullptr;
  try {
    ForEachPiece(pieces.Get(), [&](IPdfTextPiece* piece) {
      // A piece that cannot be converted is stored as a null child, so code that walks the
      // children has to accept null, as ConvertPartToPiece and MakeSampleText do.
      CHeaderFooterPart* child = ConvertPieceToPart(piece);
      try {
        composite->children.push_back(child);
      } catch (...) {
        // When push_back throws, the composite does not hold the child yet, so it is destroyed
        // here; the rethrow then reaches the outer catch, which destroys the composite.
        if (child) child->Destroy();
        throw;
      }
    });
  } catch (const std::bad_alloc&) {
    composite->Destroy();
    return nullptr;
  }
  return composite;
}

IPdfTextPiece* NewLiteral(const std::wstring& text) {
  auto* piece = new (std::nothrow) CLiteralTextPiece;
  if (!piece) return nullptr;
  PdfRef<IPdfWideString> held(NewWideStringFromCString(text));
  if (!held || !piece->SetText(held.Get())) {
    // A literal whose text could not be made or set is given up rather than returned without text.
    piece->Release();
    return nullptr;
  }
  return piece;
}

IPdfTextPiece* NewNumberField(uint32_t kind, uint32_t value, uint32_t width) {
  auto* field = new (std::nothrow) CNumberFieldPiece(kind);
  if (!field) return nullptr;
  field->SetValue(value);
  field->SetWidth(width);
  return field;
}

// A group of `kind` holding `pieces` (owned references, nulls kept for
// the plain group); without a list the group keeps no pieces.
IPdfTextPiece* NewGroup(uint32_t kind, std::vector<IPdfTextPiece*>* pieces) {
  auto* group = new (std::nothrow) CTextPieceGroup(kind);
  // Without a group no list is made either, but the pieces are still released below, so callers
  // never have to free them.
  PdfRef<CObjectList> list(group ? NewObjectList() : nullptr);
  bool filled = false;
  if (list) {
    try {
      for (IPdfTextPiece*& piece : *pieces) {
        list->MutableItems().push_back(piece);
        // Each entry is nulled once the list has it. If push_back throws halfway, the loop after
        // the try releases just the entries the list did not take, and none is released twice.
        piece = nullptr;
      }
      filled = true;
    } catch (const std::bad_alloc&) {
    }
  }
  for (IPdfTextPiece* piece : *pieces) {
    if (piece) piece->Release();
  }
  pieces->clear();
  if (group && filled) group->SetPieces(list.Get());
  return group;
}

// Adds a made piece to `pieces`; a failed creation adds nothing.
void AddPiece(std::vector<IPdfTextPiece*>* pieces, IPdfTextPiece* piece, bool keepNull = false) {
  // With keepNull a plain group holds a null in place of a child that failed, matching the null
  // children ConvertPlainGroup stores.
  if (!piece && !keepNull) return;
  try {
    pieces->push_back(piece);
  } catch (const std::bad_alloc&) {
    // The caller's reference passes in with the call, so a piece that finds no room must be
    // released here.
    if (piece) piece->Release();
  }
}

IPdfTextPiece* FieldListToGroup(const CFieldItemList& items, bool page) {
  std::vector<IPdfTextPiece*> pieces;
  // Looked up before the loop because the offset and width sit in separate items that may come in
  // either order. Offset has no branch below and yields no piece of its own; if there are several
  // PageIndex items, all get the same offset and width.
  const uint32_t pageWidth = static_cast<uint32_t>(ParseFieldNumber(FindFieldValues(items, L"PageIndex")));
  const uint32_t pageOffset = static_cast<uint32_t>(ParseFieldNumber(FindFieldValues(items, L"Offset")));
  for (const CFieldItem& item : items) {
    if (item.kind == 0) {
      AddPiece(&pieces, NewLiteral(item.text));
      continue;
    }
    if (!page) {
      uint32_t kind = 0;
      if (item.text == L"Year") kind = kPdfFieldYear;
      if (item.text == L"Month") kind = kPdfFieldMonth;
      if (item.text == L"Day") kind = kPdfFieldDay;
      // An unknown name leaves the kind at 0 and is skipped, which relies on no date kind being 0.
      // A date field carries only its width, so its value is 0.
      if (kind != 0)
        AddPiece(&pieces, NewNumberField(kind, 0, static_cast<uint32_t>(ParseFieldNumber(item.value))));
    } else if (item.text == L"PageIndex") {
      AddPiece(&pieces, NewNumberField(kPdfFieldPageIndex, pageOffset, pageWidth));
    } else if (item.text == L"PageTotalNum") {
      AddPiece(&pieces, NewNumberField(kPdfFieldPageTotal, 0, 0));
    }
  }
  return NewGroup(page ? kPdfPageGroup : kPdfDateGroup, &pieces);
}

void AppendNumber(std::wstring* out, uint32_t number, uint32_t width) {
  out->append(FormatFieldNumber(static_cast<int32_t>(number), static_cast<int32_t>(width)));
}

void AppendLiteral(std::wstring* out, IPdfTextPiece* piece) {
  std::wstring text;
  if (LiteralText(piece, &text)) out->append(text);
}

// The number a page-index field shows under the numbering's page subset.
uint32_t PageFieldNumber(IPdfNumberFieldPiece* field, const CPageNumbering& n) {
  // The total is the same for every page subset.
  if (field->GetFieldKind() == kPdfFieldPageTotal) return n.pageCount;
  if (field->GetFieldKind() != kPdfFieldPageIndex) return field->GetValue();
  switch (static_cast<PageSubset>(n.pageSubset)) {
    case PageSubset::kPreview:
      // Page 3 with start number 5 gives 3 + 5 - 1 = 7.
      return n.pageNumber + n.startNumber - 1u;
    case PageSubset::kAllPages:
      // With start number 5, pagesDone 0 gives 5 and pagesDone 2 gives 7, so the counter must not
      // yet include the current page if the first one is to show the start number.
      return n.pagesDone + n.startNumber;
    case PageSubset::kEvenPages:
      return 2u * n.pagesDone + n.startNumber;
    case PageSubset::kOddPages:
      return 2u * n.pagesDone + n.startNumber + 1u;
  }
  // A subset value outside the enum ends up here and shows the field's stored value.
  return field->GetValue();
}

uint32_t BatesFieldNumber(IPdfNumberFieldPiece* field, IPdfArtifactContent* content, const CPageNumbering& n) {
  // The cast below needs real Bates content. Other content gives 0, which is still printed: width
  // 4 shows "0000".
  if (content->GetContentType() != kPdfBatesContent) return 0;
  auto* bates = static_cast<IPdfBatesContent*>(content);
  const uint32_t start = field->GetValue();
  const bool increment = bates->GetIncrement();
  const bool decrement = bates->GetDecrement();
  // With both switches on or both off there is no direction, and every page shows the start
  // number.
  if (increment == decrement) return start;
  if (!bates->GetEveryPage()) return n.pagesDone + start;
  // With start 100 and 10 pages, page 3 gets 3 - 1 + 100 = 102 counting up and 10 - 3 + 100 = 107
  // counting down, where the last page gets 100.
  if (!decrement) return n.pageNumber - 1u + start;
  return n.pageCount - n.pageNumber + start;
}

}  // namespace

CHeaderFooterPart* ConvertPieceToPart(IPdfTextPiece* piece) {
  if (!piece) return nullptr;
  switch (piece->GetPieceType()) {
    case kPdfNumberFieldPiece: {
      auto* field = static_cast<IPdfNumberFieldPiece*>(piece);
      return new (std::nothrow) CNumberPart(field->GetValue(), field->GetWidth());
    }
    case kPdfLiteralTextPiece: {
      std::wstring text;
      if (!LiteralText(piece, &text)) return nullptr;
      try {
        return new (std::nothrow) CTextPart(std::move(text));
      } catch (const std::bad_alloc&) {
        return nullptr;
      }
    }
    case kPdfDateGroup:
      return ConvertFieldGroup(piece, false);
    case kPdfPageGroup:
      return ConvertFieldGroup(piece, true);
    case kPdfBatesGroup:
      return ConvertBatesGroup(piece);
    case kPdfPlainGroup:
      return ConvertPlainGroup(piece);
    default:
      return nullptr;
  }
}

IPdfTextPiece* ConvertPartToPiece(CPageArtifactElement* element, const CHeaderFooterPart* part) {
  if (!part) return nullptr;
  try {
    switch (part->GetKind()) {
      case HeaderFooterPartKind::kNumber: {
        auto* number = static_cast<const CNumberPart*>(part);
        // A number part has no field kind, so a lone page-index field that went through
        // ConvertPieceToPart comes back as a Bates number field.
        return NewNumberField(kPdfFieldBatesNumber, number->offset, number->width);
      }
      case HeaderFooterPartKind::kDate:
        return FieldListToGroup(static_cast<const CDatePart*>(part)->items, false);
      case HeaderFooterPartKind::kPage:
        return FieldListToGroup(static_cast<const CPagePart*>(part)->items, true);
      case HeaderFooterPartKind::kBates: {
        const CBatesNumbering& numbering = static_cast<const CBatesPart*>(part)->numbering;
        std::vector<IPdfTextPiece*> pieces;
        AddPiece(&pieces, NewNumberField(kPdfFieldBatesNumber, numbering.start, numbering.ndigits));
        AddPiece(&pieces, NewLiteral(ToNul(numbering.prefix)));
        AddPiece(&pieces, NewLiteral(ToNul(numbering.suffix)));
        return NewGroup(kPdfBatesGroup, &pieces);
      }
      case HeaderFooterPartKind::kText:
        return NewLiteral(ToNul(static_cast<const CTextPart*>(part)->text));
      case HeaderFooterPartKind::kComposite: {
        std::vector<IPdfTextPiece*> pieces;
        for (const CHeaderFooterPart* child : static_cast<const CCompositePart*>(part)->children)
          AddPiece(&pieces, ConvertPartToPiece(element, child), true);
        return NewGroup(kPdfPlainGroup, &pieces);
      }
    }
  } catch (const std::bad_alloc&) {
  }
  return nullptr;
}

std::wstring FormatFieldNumber(int32_t number, int32_t width) {
  std::wstring text = std::to_wstring(number);
  // The sign counts towards the width: 7 at width 3 gives "007", -5 at width 4 gives "00-5". The
  // test for a positive width must come before the cast, which would turn a negative one into a
  // huge size.
  if (width > 0 && text.size() < static_cast<size_t>(width)) text.insert(0, static_cast<size_t>(width) - text.size(), L'0');
  return text;
}

// Each piece type checks what it needs before anything is appended, which is what keeps `out`
// unchanged on false. The source and the element are only tested for null or passed on; neither
// supplies text here.
bool ProduceFieldText(IPdfTextPiece* piece, IPdfWatermarkTextSource* source, CPageArtifactElement* element,
                      IPdfArtifactContent* content, IPdfPage* page, const CPageNumbering& numbering,
                      std::wstring* out) {
  if (!element || !piece || !out) return false;
  const uint32_t type = piece->GetPieceType();
  switch (type) {
    case kPdfNumberFieldPiece: {
      if (!source) return false;
      auto* field = static_cast<IPdfNumberFieldPiece*>(piece);
      AppendNumber(out, field->GetValue(), field->GetWidth());
      return true;
    }
    case kPdfLiteralTextPiece:
      if (!source) return false;
      AppendLiteral(out, piece);
      return true;
    case kPdfDateGroup:
    case kPdfPageGroup:
    case kPdfBatesGroup: {
      if (!source) return false;
      if (type != kPdfDateGroup && !page) return false;
      if (type == kPdfBatesGroup && !content) return false;
      PdfRef<IPdfList> shown(ShownPieces(piece));
      // A group without a list counts as handled and adds nothing, whereas a plain group in that
      // state answers false.
      if (!shown) return true;
      std::wstring text;
      ForEachPiece(shown.Get(), [&](IPdfTextPiece* item) {
        if (item->GetPieceType() == kPdfLiteralTextPiece) {
          AppendLiteral(&text, item);
          return;
        }
        if (item->GetPieceType() != kPdfNumberFieldPiece) return;
        auto* field = static_cast<IPdfNumberFieldPiece*>(item);
        if (type == kPdfDateGroup) {
          // Width 0 hides a date field, while in page and Bates groups it only means no padding.
          if (field->GetWidth() != 0) AppendNumber(&text, field->GetValue(), field->GetWidth());
        } else if (type == kPdfPageGroup) {
          AppendNumber(&text, PageFieldNumber(field, numbering), field->GetWidth());
        } else {
          AppendNumber(&text, BatesFieldNumber(field, content, numbering), field->GetWidth());
        }
      });
      out->append(text);
      return true;
    }
    case kPdfPlainGroup: {
      if (!page || !content || !source) return false;
      PdfRef<IPdfList> shown(ShownPieces(piece));
      if (!shown) return false;
      ForEachPiece(shown.Get(), [&](IPdfTextPiece* item) {
        // The child's answer is ignored: one that cannot be handled adds nothing, its siblings
        // still appear, and the plain group answers true.
        ProduceFieldText(item, source, element, content, page, numbering, out);
      });
      return true;
    }
    default:
      return false;
  }
}

std::wstring MakeSampleText(const CHeaderFooterPart* part) {
  if (!part) return std::wstring();
  switch (part->GetKind()) {
    case HeaderFooterPartKind::kNumber: {
      auto* number = static_cast<const CNumberPart*>(part);
      return FormatFieldNumber(static_cast<int32_t>(number->offset), static_cast<int32_t>(number->width));
    }
    case HeaderFooterPartKind::kDate:
    case HeaderFooterPartKind::kPage:
      // A single digit stands for the whole part, its literal items included.
      return L"1";
    case HeaderFooterPartKind::kBates: {
      const CBatesNumbering& numbering = static_cast<const CBatesPart*>(part)->numbering;
      // The digit count is not applied: prefix "A", start 7 and suffix "Z" give "A7Z" even when
      // ndigits is 6.
      return numbering.prefix + std::to_wstring(static_cast<int32_t>(numbering.start)) + numbering.suffix;
    }
    case HeaderFooterPartKind::kText:
      return static_cast<const CTextPart*>(part)->text;
    case HeaderFooterPartKind::kComposite: {
      std::wstring text;
      for (const CHeaderFooterPart* child : static_cast<const CCompositePart*>(part)->children) text += MakeSampleText(child);
      return text;
    }
  }
  return std::wstring();
}

// A result of 0 can mean a real offset of 0, a null part or a part of another kind, so callers
// that need to tell these apart must check the kind themselves.
uint32_t GetNumberPartOffset(const CHeaderFooterPart* part) {
  if (!part || part->GetKind() != HeaderFooterPartKind::kNumber) return 0;
  return static_cast<const CNumberPart*>(part)->offset;
}

uint32_t GetNumberPartWidth(const CHeaderFooterPart* part) {
  if (!part || part->GetKind() != HeaderFooterPartKind::kNumber) return 0;
  return static_cast<const CNumberPart*>(part)->width;
}

std::wstring GetTextPartText(const CHeaderFooterPart* part) {
  if (!part || part->GetKind() != HeaderFooterPartKind::kText) return std::wstring();
  return static_cast<const CTextPart*>(part)->text;
}
