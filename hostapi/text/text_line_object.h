#pragma once

// CPdfTextLine: the host's IPdfTextLine and IPdfTextRunList (one object,
// one count) over an engine line of the page model. It holds the line as a
// plain pointer and the model's edit count; once the model has been edited
// or released every slot refuses with 0x80131509.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_text_line.h"
#include "hostapi/text/model_stamp.h"

namespace textedit {
class CEditLine;
}

// The private id a line answers: the engine line (textedit::CEditLine*),
// null once the line's model has changed.
inline constexpr PdfInterfaceId kTextLineEngineId = {
    0x7D3A51C2, 0x1E4B, 0x4A86, {0xB1, 0x0C, 0x52, 0x9E, 0x63, 0xD7, 0x28, 0x41}};

class CPdfTextLine final : public CPdfRefCounted<IPdfTextLine, IPdfTextRunList> {
 public:
  explicit CPdfTextLine(textedit::CEditLine* line);

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  PdfQuad GetBounds() override;
  float GetLeadingOffset() override;
  float GetTrailingOffset() override;
  IPdfTextRunList* GetRuns() override;
  bool IsEmpty() override;
  IPdfTextEnumerator* GetForwardEnumerator() override;
  IPdfTextEnumerator* GetReverseEnumerator() override;
  int32_t GetCount() override;

 private:
  ~CPdfTextLine() override = default;

  // Sets the last error to 0, or to 0x80131509 and answers false when the
  // model has changed since the line object was made.
  bool Enter() const;
  IPdfTextEnumerator* MakeEnumerator(bool reverse);

  textedit::CEditLine* line_;
  CModelStamp stamp_;
};
