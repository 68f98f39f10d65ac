#pragma once

// The text pieces: CLiteralTextPiece (a text), CNumberFieldPiece (a date
// part, page index, page total or Bates number with its value and width)
// and CTextPieceGroup (a date, page, Bates or plain group of pieces, with
// the pieces shown instead of them).

#include <cstdint>
#include <string>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_text_piece.h"
#include "hostapi/watermark/options/option_collections.h"

class CLiteralTextPiece final : public CPdfRefCounted<IPdfLiteralTextPiece> {
 public:
  uint32_t GetPieceType() override { return kPdfLiteralTextPiece; }
  IPdfTextPiece* Clone() override;
  bool IsEqual(IPdfTextPiece* other) override;
  bool SetText(IPdfWideString* text) override;
  IPdfWideString* GetText() override;

  const std::wstring& Text() const { return text_; }

 private:
  ~CLiteralTextPiece() override = default;

  std::wstring text_;
};

class CNumberFieldPiece final : public CPdfRefCounted<IPdfNumberFieldPiece> {
 public:
  explicit CNumberFieldPiece(uint32_t kind) : kind_(kind) {}

  uint32_t GetPieceType() override { return kPdfNumberFieldPiece; }
  IPdfTextPiece* Clone() override;
  bool IsEqual(IPdfTextPiece* other) override;
  uint32_t GetFieldKind() override;
  bool SetValue(uint32_t value) override;
  uint32_t GetValue() override;
  bool SetWidth(uint32_t width) override;
  uint32_t GetWidth() override;

 private:
  ~CNumberFieldPiece() override = default;

  uint32_t kind_;
  uint32_t value_ = 0;
  uint32_t width_ = 0;
};

class CTextPieceGroup final : public CPdfRefCounted<IPdfTextPieceGroup> {
 public:
  explicit CTextPieceGroup(uint32_t kind) : kind_(kind) {}

  uint32_t GetPieceType() override { return kind_; }
  IPdfTextPiece* Clone() override;
  bool IsEqual(IPdfTextPiece* other) override;
  bool SetPieces(IPdfList* pieces) override;
  IPdfList* GetPieces() override;
  IPdfList* GetDisplayPieces() override;
  bool SetDisplayPieces(IPdfList* pieces) override;

 private:
  ~CTextPieceGroup() override;
  bool Fill(IPdfList* source, CObjectList** target);

  uint32_t kind_;
  CObjectList* pieces_ = nullptr;
  CObjectList* displayPieces_ = nullptr;
};
