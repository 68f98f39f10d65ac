#include "hostapi/pageobjects/artifact_marks_part.h"

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "hostapi/pageobjects/artifact_subtype.h"
#include "hostapi/pageobjects/page_object_core.h"
#include "platform/pdf/page/pdfium_page_object.h"

uint32_t CArtifactMarksPart::GetMarkCount() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  const CPdfiumContentMarks& marks = core_->GetObject()->contentMarks;
  if (!marks.HasRef()) return 0xFFFFFFFFu;
  return static_cast<uint32_t>(marks.CountItems());
}

// The property objects come with their own interfaces; until then these
// two slots answer 0x80004001 after checking their arguments.
IPdfDictionary* CArtifactMarksPart::GetMarkProperties(IPdfByteString* tag) {
  SetPdfLastError(tag ? PdfErrorCode::kNotImplemented : PdfErrorCode::kNullOutPointer);
  return nullptr;
}

bool CArtifactMarksPart::AddMark(IPdfByteString* tag, IPdfDictionary* properties) {
  SetPdfLastError(tag && properties ? PdfErrorCode::kNotImplemented : PdfErrorCode::kNullOutPointer);
  return false;
}

bool CArtifactMarksPart::RemoveLastMark() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  CPdfiumContentMarks& marks = core_->GetObject()->contentMarks;
  // Making the list private creates an empty one when there is none.
  CPdfiumContentMarkList* list = marks.GetWritable();
  if (!list->empty()) list->pop_back();
  return true;
}

bool CArtifactMarksPart::HasSubtype(std::string_view subtype) {
  return IsArtifactSubtype(&core_->GetObject()->contentMarks, subtype);
}

bool CArtifactMarksPart::HasPrivateTag() { return HasPrivateArtifactTag(&core_->GetObject()->contentMarks); }
