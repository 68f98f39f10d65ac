#pragma once

// CCompareCharItem: one character of a text object, the item of text level
// 2. It compares by its text, optionally by its box, and by the style of
// its font record when the style is compared.

#include <optional>
#include <string>

#include "hostapi/compare/compare_item.h"

class CPdfiumTextObject;

namespace textedit::compare {

class CCompareFontRecord;

class CCompareCharItem final : public CCompareItem {
 public:
  int32_t GetKind() override;
  // The character's box mapped by the text matrix and the item's matrix.
  PdfRect GetBBox() override;
  bool IsSame(CCompareItem* other) override;

  // The character's text without leading and trailing white space.
  const std::wstring& GetCharText();
  CPdfiumTextObject* GetTextObject() const { return object_; }

 private:
  friend CCompareCharItem* NewCharItem(CPdfiumTextObject*, int32_t, std::shared_ptr<CCompareState>,
                                       CCompareFontRecord*, uint32_t, const PdfMatrix&);
  CCompareCharItem(CPdfiumTextObject* object, int32_t index, std::shared_ptr<CCompareState> state,
                   CCompareFontRecord* record, uint32_t pageIndex, const PdfMatrix& matrix);
  ~CCompareCharItem() override = default;

  uint32_t ComputeHash() override;
  std::shared_ptr<CCompareChildren> BuildChildren() override;

  std::optional<PdfRect> bounds_;
  std::optional<std::wstring> text_;
  CPdfiumTextObject* object_;
  int32_t index_;
  CCompareFontRecord* record_;
};

// Character `index` (counting characters with a code) of `object`; the
// record is null when the style is not compared. Null with 0x8007000e
// when memory runs out.
CCompareCharItem* NewCharItem(CPdfiumTextObject* object, int32_t index, std::shared_ptr<CCompareState> state,
                              CCompareFontRecord* record, uint32_t pageIndex, const PdfMatrix& matrix);

// `text` without leading and trailing tab, line feed, vertical tab, form
// feed, carriage return and space.
std::wstring TrimCompareText(std::wstring_view text);

}  // namespace textedit::compare
