#pragma once

// CPdfTextRangeGeometry: the host's selection and highlight geometry over
// one page model, which it keeps alive. It reads positions through their
// engine carets and changes nothing; it does not notice edits (the
// positions handed to it do: a stale one is refused).

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_text_range_geometry.h"

namespace textedit {
class CTextCursor;
class CTextEditPage;
}  // namespace textedit

class CPdfTextRangeGeometry final : public CPdfRefCounted<IPdfTextRangeGeometry> {
 public:
  explicit CPdfTextRangeGeometry(std::shared_ptr<textedit::CTextEditPage> model) : model_(std::move(model)) {}

  IPdfTextPosition* GetPositionAtPoint(const PdfPoint* point) override;
  IPdfTextPosition* GetPositionNear(const PdfPoint* point, IPdfTextPosition* reference) override;
  bool GetStartAndEnd(IPdfTextPosition** start, IPdfTextPosition** end) override;
  IPdfQuadList* GetTextQuads(IPdfTextPosition* a, IPdfTextPosition* b) override;
  IPdfWideString* GetText(IPdfTextPosition* a, IPdfTextPosition* b) override;
  IPdfUnknown* ReservedSlot10() override { return nullptr; }
  IPdfDecorationList* GetUnderlines(IPdfTextPosition* a, IPdfTextPosition* b) override;
  IPdfDecorationList* GetStrikeOuts(IPdfTextPosition* a, IPdfTextPosition* b) override;
  IPdfTextPosition* HitTestPosition(const PdfPoint* point) override;
  IPdfTextPosition* HitTestPositionWithTolerance(const PdfPoint* point, float tolerance) override;

 private:
  ~CPdfTextRangeGeometry() override = default;

  // The carets of two positions of this geometry's model; false with the
  // last error set (0x80070057, or 0x80131509 for a stale position).
  bool ReadPair(IPdfTextPosition* a, IPdfTextPosition* b, textedit::CTextCursor* x, textedit::CTextCursor* y);
  IPdfDecorationList* Decorations(IPdfTextPosition* a, IPdfTextPosition* b, bool underline);
  IPdfTextPosition* NewPosition(const textedit::CTextCursor& cursor);

  std::shared_ptr<textedit::CTextEditPage> model_;
};
