/*
 * Creates the text pieces and piece groups from which watermark texts are built, and answers
 * kNotImplemented for the sources, contents and settings. Each creator slot goes through one of
 * two helpers, which set the last error on every call, so the caller can read the outcome there.
 * The creator itself comes from a separate factory function.
 */
#include "pdf/watermark/options/watermark_creator.h"

#include <new>

#include "api/last_error.h"
#include "pdf/watermark/options/text_pieces.h"

namespace {

// Clears an earlier error first, so kSuccess goes with a non-null result. A failed allocation
// gives null and kNullOutPointer instead of an exception.
template <class Object, class... Args>
Object* Make(Args... args) {
  SetPdfLastError(PdfErrorCode::kSuccess);
  auto* object = new (std::nothrow) Object(args...);
  if (!object) SetPdfLastError(PdfErrorCode::kNullOutPointer);
  return object;
}

template <class Interface>
Interface* NotBuilt() {
  SetPdfLastError(PdfErrorCode::kNotImplemented);
  return nullptr;
}

}  // namespace

IPdfLiteralTextPiece* CWatermarkCreator::CreateLiteralTextPiece() { return Make<CLiteralTextPiece>(); }

// The kind is handed to the piece unchecked by this slot.
IPdfNumberFieldPiece* CWatermarkCreator::CreateNumberFieldPiece(uint32_t kind) {
  return Make<CNumberFieldPiece>(kind);
}

// The braces make the template argument uint32_t and refuse a narrowing conversion at compile
// time. The group slots differ only in this constant.
IPdfTextPieceGroup* CWatermarkCreator::CreateDateGroup() { return Make<CTextPieceGroup>(uint32_t{kPdfDateGroup}); }

IPdfTextPieceGroup* CWatermarkCreator::CreateBatesGroup() { return Make<CTextPieceGroup>(uint32_t{kPdfBatesGroup}); }

IPdfTextPieceGroup* CWatermarkCreator::CreatePageGroup() { return Make<CTextPieceGroup>(uint32_t{kPdfPageGroup}); }

IPdfWatermarkTextSource* CWatermarkCreator::CreateTextSource() { return NotBuilt<IPdfWatermarkTextSource>(); }

IPdfWatermarkFormSource* CWatermarkCreator::CreateFormSource(uint32_t) { return NotBuilt<IPdfWatermarkFormSource>(); }

IPdfWatermarkImageSource* CWatermarkCreator::CreateImageSource() { return NotBuilt<IPdfWatermarkImageSource>(); }

IPdfWatermarkPathSource* CWatermarkCreator::CreatePathSource() { return NotBuilt<IPdfWatermarkPathSource>(); }

IPdfBackgroundContent* CWatermarkCreator::CreateBackgroundContent() { return NotBuilt<IPdfBackgroundContent>(); }

IPdfBatesContent* CWatermarkCreator::CreateBatesContent() { return NotBuilt<IPdfBatesContent>(); }

IPdfHeaderFooterContent* CWatermarkCreator::CreateHeaderFooterContent() {
  return NotBuilt<IPdfHeaderFooterContent>();
}

IPdfWatermarkSettings* CWatermarkCreator::CreateWatermarkSettings() { return NotBuilt<IPdfWatermarkSettings>(); }

IPdfTextPieceGroup* CWatermarkCreator::CreateTextPieceGroup() {
  return Make<CTextPieceGroup>(uint32_t{kPdfPlainGroup});
}

// Unlike Make, this reports a failed allocation as kOutOfMemory and leaves the last error
// untouched on success.
IPdfWatermarkCreator* NewWatermarkCreator() {
  auto* creator = new (std::nothrow) CWatermarkCreator;
  if (!creator) SetPdfLastError(PdfErrorCode::kOutOfMemory);
  return creator;
}
