#include "hostapi/base/pdf_pdfa_converter.h"

#include "api/last_error.h"
#include "pdf/security/pdfa/pdfa_progress_sink.h"

namespace {

// Forwards the conversion's range and positions to the host's progress
// sink; step codes have no host slot and are dropped. The conversion
// cannot be cancelled.
class CPdfAProgressAdapter final : public IPdfAProgressSink {
 public:
  explicit CPdfAProgressAdapter(IPdfProgress* host) : host_(host) {}
  void SetRange(float minimum, float maximum) override {
    if (host_) host_->SetRange(minimum, maximum);
  }
  void SetPosition(float position) override {
    if (host_) host_->SetPosition(position);
  }
  void ReportStep(int32_t) override {}

 private:
  IPdfProgress* host_;
};

uint32_t LetterOf(uint32_t conformance) {
  switch (conformance) {
    case kPdfAConformanceA:
      return 'A';
    case kPdfAConformanceB:
      return 'B';
    case kPdfAConformanceU:
      return 'U';
    default:
      return 0;
  }
}

}  // namespace

uint32_t CPdfPdfAConverter::GetPart() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  return static_cast<uint32_t>(converter_.GetPart());
}

uint32_t CPdfPdfAConverter::GetConformance() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  switch (converter_.GetConformance()) {
    case 'A':
      return kPdfAConformanceA;
    case 'B':
      return kPdfAConformanceB;
    case 'U':
      return kPdfAConformanceU;
    default:
      return kPdfAConformanceNone;
  }
}

bool CPdfPdfAConverter::Convert(int32_t part, uint32_t conformance, IPdfProgress* progress) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (part == 0 || conformance == 0) {
    SetPdfLastError(PdfErrorCode::kInvalidArgument);
    return false;
  }
  if (!converter_.Reset()) {
    SetPdfLastError(PdfErrorCode::kInvalidOperation);
    return false;
  }
  converter_.SetIdentification(part, static_cast<int32_t>(LetterOf(conformance)));
  CPdfAProgressAdapter adapter(progress);
  if (converter_.Convert(progress ? &adapter : nullptr)) return true;
  const CPdfAConverter::Failure failure = converter_.GetFailure();
  // The document keeps the metadata it came with.
  converter_.Reset();
  converter_.RestoreOriginalMetadata();
  SetPdfLastError(failure == CPdfAConverter::Failure::kEncrypted  ? PdfErrorCode::kNotSupported
                  : failure == CPdfAConverter::Failure::kUntagged ? PdfErrorCode::kFormatError
                                                                  : PdfErrorCode::kInvalidOperation);
  return false;
}

bool CPdfPdfAConverter::Reset() {
  SetPdfLastError(PdfErrorCode::kSuccess);
  if (converter_.Reset()) return true;
  SetPdfLastError(PdfErrorCode::kInvalidOperation);
  return false;
}
