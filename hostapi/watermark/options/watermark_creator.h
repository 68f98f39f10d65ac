#pragma once

// CWatermarkCreator: the stateless factory of text pieces, watermark
// sources and content objects. The objects it makes do not refer to it.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_watermark_creator.h"

class CWatermarkCreator final : public CPdfRefCounted<IPdfWatermarkCreator> {
 public:
  IPdfLiteralTextPiece* CreateLiteralTextPiece() override;
  IPdfNumberFieldPiece* CreateNumberFieldPiece(uint32_t kind) override;
  IPdfTextPieceGroup* CreateDateGroup() override;
  IPdfTextPieceGroup* CreateBatesGroup() override;
  IPdfTextPieceGroup* CreatePageGroup() override;
  IPdfWatermarkTextSource* CreateTextSource() override;
  IPdfWatermarkFormSource* CreateFormSource(uint32_t kind) override;
  IPdfWatermarkImageSource* CreateImageSource() override;
  IPdfWatermarkPathSource* CreatePathSource() override;
  IPdfBackgroundContent* CreateBackgroundContent() override;
  IPdfBatesContent* CreateBatesContent() override;
  IPdfHeaderFooterContent* CreateHeaderFooterContent() override;
  IPdfWatermarkSettings* CreateWatermarkSettings() override;
  IPdfTextPieceGroup* CreateTextPieceGroup() override;

 private:
  ~CWatermarkCreator() override = default;
};

// A new creator (factory slot 11); null with 0x8007000e when memory runs
// out.
IPdfWatermarkCreator* NewWatermarkCreator();
