#pragma once

// The review comments a page-list position hands out: CPdfSingleComment
// over one annotation object, CPdfCaretStrikeOutComment over a Caret and
// its grouped StrikeOut. Both hold a reference on their annotation objects.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_comment.h"

class CEngineDocument;

// The PdfAnnotKind of a PdfAnnotType; 0 for types that cannot be created.
int32_t CommentKindOfAnnotType(int32_t type);

template <class Interface>
class CPdfCommentBase : public CPdfRefCounted<Interface> {
 public:
  CPdfCommentBase(CEngineDocument* document, IPdfAnnotation* annotation);

  uint32_t GetObjectNumber() override;
  IPdfAnnotation* GetAnnotation() override;
  IPdfPopupAnnotation* GetPopup() override;
  IPdfCommentReplies* GetReplies() override;
  int32_t SetReplies(IPdfCommentReplies* replies) override;
  IPdfReviewStates* GetReviewStates() override;
  int32_t SetReviewStates(IPdfReviewStates* states) override;

 protected:
  ~CPdfCommentBase() override;

  CEngineDocument* document_;
  IPdfAnnotation* annotation_;
};

class CPdfSingleComment final : public CPdfCommentBase<IPdfComment> {
 public:
  using CPdfCommentBase::CPdfCommentBase;
  int32_t GetKind() override;
  IPdfComment* Clone() override;
  IPdfBuffer* Serialize() override;

 private:
  ~CPdfSingleComment() override = default;
};

class CPdfCaretStrikeOutComment final : public CPdfCommentBase<IPdfCaretStrikeOutComment> {
 public:
  // Takes over a reference on each.
  CPdfCaretStrikeOutComment(CEngineDocument* document, IPdfAnnotation* caret, IPdfAnnotation* strikeOut);
  int32_t GetKind() override;
  IPdfComment* Clone() override;
  IPdfBuffer* Serialize() override;
  IPdfAnnotation* GetCaret() override;
  IPdfAnnotation* GetStrikeOut() override;

 private:
  ~CPdfCaretStrikeOutComment() override;

  IPdfAnnotation* strikeOut_;
};
