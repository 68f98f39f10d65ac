#pragma once

// The 31 public annotation classes, one per PdfAnnotType: each is the base
// over its subtype interface with its own GetKind constant.

#include "api/public/pdf_annotation.h"
#include "pdf/annot/api/pdf_annotation_base.h"

template <class Interface, PdfAnnotType Kind>
class CPdfAnnotationOf final : public CPdfAnnotationBase<Interface> {
 public:
  using CPdfAnnotationBase<Interface>::CPdfAnnotationBase;
  int32_t GetKind() override { return Kind; }

 private:
  ~CPdfAnnotationOf() override = default;
};

using CPdfUnknownAnnotation = CPdfAnnotationOf<IPdfAnnotation, kPdfAnnotUnknown>;
using CPdfTextAnnotation = CPdfAnnotationOf<IPdfTextAnnotation, kPdfAnnotText>;
using CPdfLinkAnnotation = CPdfAnnotationOf<IPdfLinkAnnotation, kPdfAnnotLink>;
using CPdfFreeTextAnnotation = CPdfAnnotationOf<IPdfFreeTextAnnotation, kPdfAnnotFreeText>;
using CPdfFreeTextCalloutAnnotation = CPdfAnnotationOf<IPdfFreeTextCalloutAnnotation, kPdfAnnotFreeTextCallout>;
using CPdfFreeTextTypewriterAnnotation =
    CPdfAnnotationOf<IPdfFreeTextTypewriterAnnotation, kPdfAnnotFreeTextTypewriter>;
using CPdfLineDimensionAnnotation = CPdfAnnotationOf<IPdfLineDimensionAnnotation, kPdfAnnotLineDimension>;
using CPdfLineArrowAnnotation = CPdfAnnotationOf<IPdfLineArrowAnnotation, kPdfAnnotLineArrow>;
using CPdfSquareAnnotation = CPdfAnnotationOf<IPdfSquareAnnotation, kPdfAnnotSquare>;
using CPdfCircleAnnotation = CPdfAnnotationOf<IPdfCircleAnnotation, kPdfAnnotCircle>;
using CPdfPolygonAnnotation = CPdfAnnotationOf<IPdfPolygonAnnotation, kPdfAnnotPolygonDimension>;
using CPdfPolyLineAnnotation = CPdfAnnotationOf<IPdfPolyLineAnnotation, kPdfAnnotPolyLine>;
using CPdfPolygonCloudAnnotation = CPdfAnnotationOf<IPdfPolygonCloudAnnotation, kPdfAnnotPolygonCloud>;
using CPdfHighlightAnnotation = CPdfAnnotationOf<IPdfHighlightAnnotation, kPdfAnnotHighlight>;
using CPdfUnderlineAnnotation = CPdfAnnotationOf<IPdfUnderlineAnnotation, kPdfAnnotUnderline>;
using CPdfSquigglyAnnotation = CPdfAnnotationOf<IPdfSquigglyAnnotation, kPdfAnnotSquiggly>;
using CPdfStrikeOutAnnotation = CPdfAnnotationOf<IPdfStrikeOutAnnotation, kPdfAnnotStrikeOut>;
using CPdfStampAnnotation = CPdfAnnotationOf<IPdfStampAnnotation, kPdfAnnotStamp>;
using CPdfCaretAnnotation = CPdfAnnotationOf<IPdfCaretAnnotation, kPdfAnnotCaret>;
using CPdfInkAnnotation = CPdfAnnotationOf<IPdfInkAnnotation, kPdfAnnotInk>;
using CPdfPopupAnnotation = CPdfAnnotationOf<IPdfPopupAnnotation, kPdfAnnotPopup>;
using CPdfFileAttachmentAnnotation = CPdfAnnotationOf<IPdfFileAttachmentAnnotation, kPdfAnnotFileAttachment>;
using CPdfWidgetAnnotation = CPdfAnnotationOf<IPdfWidgetAnnotation, kPdfAnnotWidget>;
using CPdfWatermarkAnnotation = CPdfAnnotationOf<IPdfWatermarkAnnotation, kPdfAnnotWatermark>;
using CPdfSoundAnnotation = CPdfAnnotationOf<IPdfSoundAnnotation, kPdfAnnotSound>;
using CPdfMovieAnnotation = CPdfAnnotationOf<IPdfMovieAnnotation, kPdfAnnotMovie>;
using CPdfScreenAnnotation = CPdfAnnotationOf<IPdfScreenAnnotation, kPdfAnnotScreen>;
using CPdfPrinterMarkAnnotation = CPdfAnnotationOf<IPdfPrinterMarkAnnotation, kPdfAnnotPrinterMark>;
using CPdfTrapNetAnnotation = CPdfAnnotationOf<IPdfTrapNetAnnotation, kPdfAnnotTrapNet>;
using CPdf3DAnnotation = CPdfAnnotationOf<IPdf3DAnnotation, kPdfAnnot3D>;
using CPdfRedactAnnotation = CPdfAnnotationOf<IPdfRedactAnnotation, kPdfAnnotRedact>;
