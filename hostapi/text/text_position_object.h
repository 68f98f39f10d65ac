#pragma once

// CPdfTextPosition: the host's IPdfTextPosition, a copy of an engine caret
// (CTextCursor) with the document its attribute objects wrap fonts of. It
// remembers the model's edit count; once the model has been edited or
// released every slot refuses with 0x80131509, and GetTextCursor hands out
// no cursor, since the caret may name records that moved or went.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_text_position.h"
#include "textedit/layout/engine/text_cursor.h"
#include "hostapi/text/model_stamp.h"

class CEngineDocument;

// The private id a position answers: the address of its cursor
// (textedit::CTextCursor*), null once the cursor's model has changed.
inline constexpr PdfInterfaceId kTextPositionCursorId = {
    0x3A8C47E1, 0x5B2D, 0x4C7F, {0x8E, 0x13, 0xA4, 0x6B, 0x90, 0x2F, 0xD5, 0x17}};

class CPdfTextPosition final : public CPdfRefCounted<IPdfTextPosition> {
 public:
  CPdfTextPosition(CEngineDocument* document, const textedit::CTextCursor& cursor);

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  // Takes the model's present edit as the one the cursor was taken at
  // (RenewTextPosition, after an edit slot moved this cursor).
  void RenewStamp() { stamp_.Renew(); }
  bool MoveNext() override;
  bool MovePrevious() override;
  bool IsSamePosition(IPdfTextPosition* other) override;
  bool SetPosition(IPdfTextPosition* other) override;
  IPdfTextPosition* Clone() override;
  ITextAttributes* GetAttributesBefore() override;
  ITextAttributes* GetAttributesAfter() override;
  bool MoveTo(uint32_t unit) override;
  bool MoveToPoint(PdfPoint point) override;
  float GetCaretPoint(PdfPoint* point) override;
  void GetCaretLine(PdfPoint* bottom, PdfPoint* top, float scale) override;
  bool IsBefore(IPdfTextPosition* other) override;
  int64_t GetDistance(IPdfTextPosition* other) override;
  int64_t Move(int64_t count) override;
  int64_t MoveForward(int64_t count) override;
  int64_t MoveBackward(int64_t count) override;
  bool IsValid() override;
  int32_t GetGapSpaceCount() override;
  IPdfTextBlock* GetBlock() override;
  IPdfTextEditor* GetParagraph() override;
  IPdfTextLine* GetLine() override;
  void GetCaretLineAt(PdfPoint* bottom, PdfPoint* top, uint32_t usePrevious, float scale) override;

 private:
  ~CPdfTextPosition() override = default;

  // Sets the last error to 0, or to 0x80131509 and answers false when the
  // model has changed since the cursor was taken.
  bool Enter() const;
  // The other position's cursor; null with the error GetTextCursor gives.
  static const textedit::CTextCursor* Other(IPdfTextPosition* other);

  CEngineDocument* document_;
  textedit::CTextCursor cursor_;
  CModelStamp stamp_;
};
