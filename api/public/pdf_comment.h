#pragma once

// A review comment: a top-level annotation of a page as a page-list
// position hands it out. A Caret with a grouped StrikeOut reply is one
// comment of both (kind 19). Every operation clears the last error first.
// Header-only: hosts include it.

#include <cstdint>

#include "pdf_annotation.h"
#include "pdf_buffer.h"

class IPdfCommentReplies;
class IPdfReviewStates;

class IPdfComment : public IPdfUnknown {
 public:
  virtual uint32_t GetObjectNumber() = 0;              // slot 5: of the annotation (the Caret of a pair)
  // Slot 6. The PdfAnnotKind of the annotation (19 for the pair, 0 for
  // kinds that cannot be created).
  virtual int32_t GetKind() = 0;
  virtual IPdfAnnotation* GetAnnotation() = 0;         // slot 7: a new reference
  // Slot 8. The annotation's pop-up (made when missing); 0x80131509 for an
  // annotation without markup.
  virtual IPdfPopupAnnotation* GetPopup() = 0;
  virtual IPdfCommentReplies* GetReplies() = 0;        // slot 9
  virtual int32_t SetReplies(IPdfCommentReplies* replies) = 0;  // slot 10
  virtual IPdfReviewStates* GetReviewStates() = 0;     // slot 11
  virtual int32_t SetReviewStates(IPdfReviewStates* states) = 0;  // slot 12
  // Slot 13. A copy of the comment in the same document, on no page.
  virtual IPdfComment* Clone() = 0;
  // Slot 14. The annotation and what it refers to as bytes for
  // IPdfPageAnnotations::InsertSerialized; destination pages as indices.
  // 0x80004001 for a Caret and StrikeOut pair.
  virtual IPdfBuffer* Serialize() = 0;
};

// The pair's own operations.
class IPdfCaretStrikeOutComment : public IPdfComment {
 public:
  virtual IPdfAnnotation* GetCaret() = 0;      // slot 15
  virtual IPdfAnnotation* GetStrikeOut() = 0;  // slot 16
};
