#pragma once

// CCompareTextItem: a direction group, block, paragraph or line of a page's
// text model (kinds 3 to 6). Its content is the text runs it holds, each a
// run item (key 7), in reading order; it is similar to another element
// when more than two thirds of the other's runs are found in it.

#include <memory>
#include <vector>

#include "hostapi/compare/compare_font_record.h"
#include "hostapi/compare/compare_item.h"

namespace textedit {
class CBaseBlock;
class CBaseLineDirection;
class CEditLine;
class CEditParagraph;
class CTextEditPage;
}  // namespace textedit

namespace textedit::compare {

// One element of a text model; exactly one pointer is set.
struct CCompareTextElement {
  textedit::CEditLine* line = nullptr;
  textedit::CEditParagraph* paragraph = nullptr;
  textedit::CBaseBlock* block = nullptr;
  textedit::CBaseLineDirection* direction = nullptr;
};

class CCompareTextItem final : public CCompareItem {
 public:
  int32_t GetKind() override;
  PdfRect GetBBox() override;
  bool IsSame(CCompareItem* other) override;
  bool IsSimilar(CCompareItem* other) override;

 private:
  friend CCompareTextItem* NewTextItem(const CCompareTextElement&, std::shared_ptr<CCompareState>,
                                       std::shared_ptr<CCompareFontRecordMap>, std::shared_ptr<CTextEditPage>,
                                       uint32_t, const PdfMatrix&);
  CCompareTextItem(const CCompareTextElement& element, std::shared_ptr<CCompareState> state,
                   std::shared_ptr<CCompareFontRecordMap> fonts, std::shared_ptr<CTextEditPage> model,
                   uint32_t pageIndex, const PdfMatrix& matrix);
  ~CCompareTextItem() override = default;

  uint32_t ComputeHash() override;
  std::shared_ptr<CCompareChildren> BuildChildren() override;

  void AddLineRuns(textedit::CEditLine* line, CCompareItemList* runs);
  void AddParagraphRuns(textedit::CEditParagraph* paragraph, CCompareItemList* runs);
  void AddBlockRuns(textedit::CBaseBlock* block, CCompareItemList* runs);

  CCompareTextElement element_;
  // The sorted run hashes; empty until the hash is computed.
  std::vector<uint32_t> runHashes_;
  bool hasSignature_ = false;
  std::shared_ptr<CCompareFontRecordMap> fonts_;
  std::shared_ptr<CTextEditPage> model_;
};

// The item of one element of `model` (held). Null with 0x8007000e when
// memory runs out.
CCompareTextItem* NewTextItem(const CCompareTextElement& element, std::shared_ptr<CCompareState> state,
                              std::shared_ptr<CCompareFontRecordMap> fonts, std::shared_ptr<CTextEditPage> model,
                              uint32_t pageIndex, const PdfMatrix& matrix);

}  // namespace textedit::compare
