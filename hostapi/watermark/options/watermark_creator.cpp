/*
 * Creates the objects that make up watermark, background, header, footer and Bates content, each
 * as a new object that the caller owns. The create methods all go through Make, which resets the
 * last error, allocates, and returns null with an error set when memory runs out. The creator
 * keeps no list of what it made, so its lifetime and theirs are independent.
 */
#include "hostapi/watermark/options/watermark_creator.h"

#include <new>

#include "api/last_error.h"
#include "hostapi/watermark/options/background_content.h"
#include "hostapi/watermark/options/bates_content.h"
#include "hostapi/watermark/options/header_footer_content.h"
#include "hostapi/watermark/options/text_pieces.h"
#include "hostapi/watermark/options/watermark_form_source.h"
#include "hostapi/watermark/options/watermark_image_source.h"
#include "hostapi/watermark/options/watermark_path_source.h"
#include "hostapi/watermark/options/watermark_settings.h"
#include "hostapi/watermark/options/watermark_text_source.h"

namespace {

// Args are taken by value, which suits the small integer kinds passed here. Object is the concrete
// class, and each caller returns it as its interface pointer.
template <class Object, class... Args>
Object* Make(Args... args) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  // The nothrow form yields null instead of throwing, so a failed allocation reaches the caller as
  // a null result.
  auto* object = new (std::nothrow) Object(args...);
  if (!object) SetPdfLastError(PdfErrorCode::kNullOutPointer);
  return object;
}

}  // namespace

IPdfLiteralTextPiece* CWatermarkCreator::CreateLiteralTextPiece() { return Make<CLiteralTextPiece>(); }

// The kind is passed to the constructor unchecked here.
IPdfNumberFieldPiece* CWatermarkCreator::CreateNumberFieldPiece(uint32_t kind) {
  return Make<CNumberFieldPiece>(kind);
}

// The date, Bates, page and plain groups are one class told apart by this number. The braces turn
// the constant into a uint32_t, so Make is called with the same argument type for all four.
IPdfTextPieceGroup* CWatermarkCreator::CreateDateGroup() { return Make<CTextPieceGroup>(uint32_t{kPdfDateGroup}); }

IPdfTextPieceGroup* CWatermarkCreator::CreateBatesGroup() { return Make<CTextPieceGroup>(uint32_t{kPdfBatesGroup}); }

IPdfTextPieceGroup* CWatermarkCreator::CreatePageGroup() { return Make<CTextPieceGroup>(uint32_t{kPdfPageGroup}); }

IPdfWatermarkTextSource* CWatermarkCreator::CreateTextSource() { return Make<CWatermarkTextSource>(); }

IPdfWatermarkFormSource* CWatermarkCreator::CreateFormSource(uint32_t kind) {
  return Make<CWatermarkFormSource>(kind);
}

IPdfWatermarkImageSource* CWatermarkCreator::CreateImageSource() { return Make<CWatermarkImageSource>(); }

IPdfWatermarkPathSource* CWatermarkCreator::CreatePathSource() { return Make<CWatermarkPathSource>(); }

IPdfBackgroundContent* CWatermarkCreator::CreateBackgroundContent() { return Make<CBackgroundContent>(); }

IPdfBatesContent* CWatermarkCreator::CreateBatesContent() { return Make<CBatesContent>(); }

IPdfHeaderFooterContent* CWatermarkCreator::CreateHeaderFooterContent() { return Make<CHeaderFooterContent>(); }

IPdfWatermarkSettings* CWatermarkCreator::CreateWatermarkSettings() { return Make<CWatermarkSettings>(); }

IPdfTextPieceGroup* CWatermarkCreator::CreateTextPieceGroup() {
  return Make<CTextPieceGroup>(uint32_t{kPdfPlainGroup});
}

IPdfWatermarkCreator* NewWatermarkCreator() {
  // On success the last error is left as it was, unlike in Make.
  auto* creator = new (std::nothrow) CWatermarkCreator;
  if (!creator) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return creator;
}
