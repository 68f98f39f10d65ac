#pragma once

// CTextRunItem: one run of equally styled characters of a line of a page's
// text model. It compares by its trimmed text, optionally by its place and
// the advance of its first character, and by the styles of its segments'
// fonts unless the text style is ignored. Runs are never similar.

#include <memory>
#include <optional>
#include <string>

#include "hostapi/compare/compare_font_record.h"
#include "hostapi/compare/compare_item.h"

namespace textedit {
class CEditLine;
class CTextEditPage;
class CTextRun;
}  // namespace textedit

namespace textedit::compare {

class CTextRunItem final : public CCompareItem {
 public:
  int32_t GetKind() override;
  // The run's character cells on the page (from the pen point before its
  // first character to the one after its last, across the fonts' ascent
  // and descent) mapped by the item's matrix.
  PdfRect GetBBox() override;
  bool IsSame(CCompareItem* other) override;

  // The characters of the run's segments without leading and trailing
  // white space.
  const std::wstring& GetRunText();
  textedit::CTextRun* GetRun() const { return run_; }

 private:
  friend CTextRunItem* NewTextRunItem(textedit::CTextRun*, textedit::CEditLine*, std::shared_ptr<CCompareState>,
                                      std::shared_ptr<CCompareFontRecordMap>, std::shared_ptr<CTextEditPage>,
                                      uint32_t, const PdfMatrix&);
  CTextRunItem(textedit::CTextRun* run, textedit::CEditLine* line, std::shared_ptr<CCompareState> state,
               std::shared_ptr<CCompareFontRecordMap> fonts, std::shared_ptr<CTextEditPage> model,
               uint32_t pageIndex, const PdfMatrix& matrix);
  ~CTextRunItem() override = default;

  uint32_t ComputeHash() override;
  std::shared_ptr<CCompareChildren> BuildChildren() override;

  bool CompareRunGeometry(CTextRunItem* other);
  bool CompareRunStyle(CTextRunItem* other);

  textedit::CTextRun* run_;
  // The line that holds the run (its font metrics settings).
  textedit::CEditLine* line_;
  std::shared_ptr<CCompareFontRecordMap> fonts_;
  // Keeps the model the run lies in alive while the item lives.
  std::shared_ptr<CTextEditPage> model_;
  std::optional<PdfRect> bounds_;
  std::optional<std::wstring> text_;
};

// A run item of `run`, a run of `line` in `model` (held). Null with
// 0x8007000e when memory runs out.
CTextRunItem* NewTextRunItem(textedit::CTextRun* run, textedit::CEditLine* line, std::shared_ptr<CCompareState> state,
                             std::shared_ptr<CCompareFontRecordMap> fonts, std::shared_ptr<CTextEditPage> model,
                             uint32_t pageIndex, const PdfMatrix& matrix);

}  // namespace textedit::compare
