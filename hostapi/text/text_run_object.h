#pragma once

// CPdfTextRun: the host's IPdfTextRun over an engine run and the line that
// holds it. It holds both as plain pointers and the model's edit count;
// once the model has been edited or released every slot refuses with
// 0x80131509.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_text_run.h"
#include "hostapi/text/model_stamp.h"

namespace textedit {
class CEditLine;
class CTextRun;
}  // namespace textedit

class CPdfTextRun final : public CPdfRefCounted<IPdfTextRun> {
 public:
  CPdfTextRun(textedit::CTextRun* run, textedit::CEditLine* line);

  PdfPoint GetOrigin() override;
  PdfQuad GetBounds() override;
  int32_t GetCharCount() override;
  IPdfWideString* GetText() override;
  bool Rebuild() override;
  bool IsObjectItem() override;
  float GetItemValue() override;
  uint32_t GetCharCountInLine(IPdfTextLine* line) override;
  ITextAttributes* GetAttributesAt(int32_t index) override;

 private:
  ~CPdfTextRun() override = default;

  // Sets the last error to 0, or to 0x80131509 and answers false when the
  // model has changed since the run object was made.
  bool Enter() const;
  // The run's index in `line`; -1 when the line does not hold it.
  int32_t IndexIn(const textedit::CEditLine* line) const;

  textedit::CTextRun* run_;
  textedit::CEditLine* line_;
  CModelStamp stamp_;
};
