#pragma once

// The factory of what describes a page artefact before it is applied
// (IPdfFactory slot 11). Each operation clears the last error and answers a
// new object with one reference; null with 0x80004003 when it cannot be
// made. Hosts call the operations by position, so the slot order is fixed.
// Header-only: hosts include it.

#include <cstdint>

#include "pdf_artifact_content.h"
#include "pdf_text_piece.h"
#include "pdf_unknown.h"
#include "pdf_watermark_source.h"

class IPdfWatermarkCreator : public IPdfUnknown {
 public:
  virtual IPdfLiteralTextPiece* CreateLiteralTextPiece() = 0;               // slot 5
  virtual IPdfNumberFieldPiece* CreateNumberFieldPiece(uint32_t kind) = 0;  // slot 6
  virtual IPdfTextPieceGroup* CreateDateGroup() = 0;                        // slot 7
  virtual IPdfTextPieceGroup* CreateBatesGroup() = 0;                       // slot 8
  virtual IPdfTextPieceGroup* CreatePageGroup() = 0;                        // slot 9
  virtual IPdfWatermarkTextSource* CreateTextSource() = 0;                  // slot 10
  virtual IPdfWatermarkFormSource* CreateFormSource(uint32_t kind) = 0;     // slot 11
  virtual IPdfWatermarkImageSource* CreateImageSource() = 0;                // slot 12
  virtual IPdfWatermarkPathSource* CreatePathSource() = 0;                  // slot 13
  virtual IPdfBackgroundContent* CreateBackgroundContent() = 0;             // slot 14
  virtual IPdfBatesContent* CreateBatesContent() = 0;                       // slot 15
  virtual IPdfHeaderFooterContent* CreateHeaderFooterContent() = 0;         // slot 16
  virtual IPdfWatermarkSettings* CreateWatermarkSettings() = 0;             // slot 17
  virtual IPdfTextPieceGroup* CreateTextPieceGroup() = 0;                   // slot 18
};
