#pragma once

// IPdfAProgressSink: where a PDF/A conversion reports its progress. The
// conversion sets the range 0 to 1 once, then reports positions inside it
// and step codes just before the work each code names.

#include <cstdint>

// The step codes of a conversion, in the order they first appear.
enum PdfAStep : int32_t {
  kPdfAStepStart = 0,
  kPdfAStepPageContent = 1,
  kPdfAStepPageAnnotations = 2,
  kPdfAStepTextObject = 3,
  kPdfAStepImageObject = 4,
  kPdfAStepFormObject = 5,
  kPdfAStepShadingObject = 6,
  kPdfAStepForms = 7,
  kPdfAStepJavaScript = 8,
  kPdfAStepOptionalContent = 9,
  kPdfAStepEmbeddedFiles = 10,
  kPdfAStepMetadata = 11,
  kPdfAStepObjectSweep = 12,
  kPdfAStepCatalog = 13,
  kPdfAStepFinished = 14,
};

class IPdfAProgressSink {
 public:
  virtual ~IPdfAProgressSink() = default;
  virtual void SetRange(float min, float max) = 0;
  // A position inside the range last set.
  virtual void SetPosition(float pos) = 0;
  virtual void ReportStep(int32_t code) = 0;
};
