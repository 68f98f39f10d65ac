#pragma once

// The answers of a review comment: plain replies (Text annotations whose
// IRT names the comment, RT R or none, no StateModel) and review states
// (StateModel Review), the filtered collections and cursors that walk
// them, and the factory that makes new ones for IPdfComment::SetReplies and
// SetReviewStates. Every operation clears the last error first; an object
// without its annotation, collection or cursor answers 0x80131509, a null
// argument 0x80070057. Header-only: hosts include it.

#include <cstdint>

#include "pdf_annotation.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

class IPdfCommentReplies;

// What IPdfReviewState::GetState answers.
enum PdfCommentReviewState : int32_t {
  kPdfCommentStateNone = 0,
  kPdfCommentStateAccepted = 1,
  kPdfCommentStateRejected = 2,
  kPdfCommentStateCancelled = 3,
  kPdfCommentStateCompleted = 4,
  kPdfCommentStateOther = 5,  // none of these, or not under the Review model
};

class IPdfCommentReply : public IPdfUnknown {
 public:
  virtual uint32_t GetObjectNumber() = 0;                  // slot 5
  virtual IPdfByteString* GetModDate() = 0;                // slot 6
  virtual bool SetModDate(IPdfByteString* date) = 0;       // slot 7
  virtual IPdfWideString* GetContents() = 0;               // slot 8
  virtual bool SetContents(IPdfWideString* text) = 0;      // slot 9
  virtual IPdfByteString* GetCreationDate() = 0;           // slot 10
  virtual bool SetCreationDate(IPdfByteString* date) = 0;  // slot 11
  virtual IPdfWideString* GetTitle() = 0;                  // slot 12: T, the author
  virtual bool SetTitle(IPdfWideString* text) = 0;         // slot 13
  virtual IPdfWideString* GetSubject() = 0;                // slot 14
  virtual bool SetSubject(IPdfWideString* text) = 0;       // slot 15
  virtual IPdfCommentReplies* GetReplies() = 0;            // slot 16: the reply's own replies
  // Slot 17. Replaces the reply's own plain replies; 0, or 0x80131509 when
  // the new ones cannot be added (the old ones then stay).
  virtual int32_t SetReplies(IPdfCommentReplies* replies) = 0;
  virtual int32_t Reserved() = 0;                          // slot 18: answers 0
  virtual IPdfAnnotation* GetAnnotation() = 0;             // slot 19: the Text annotation
};

class IPdfReviewState : public IPdfUnknown {
 public:
  virtual uint32_t GetObjectNumber() = 0;  // slot 5
  // Slot 6. A PdfCommentReviewState; 5 with 0x80131509 when the annotation
  // is not under the Review model.
  virtual int32_t GetState() = 0;
  virtual IPdfByteString* GetModDate() = 0;                // slot 7
  virtual bool SetModDate(IPdfByteString* date) = 0;       // slot 8
  virtual IPdfByteString* GetCreationDate() = 0;           // slot 9
  virtual bool SetCreationDate(IPdfByteString* date) = 0;  // slot 10
  virtual IPdfWideString* GetTitle() = 0;                  // slot 11
  virtual bool SetTitle(IPdfWideString* text) = 0;         // slot 12
  virtual IPdfWideString* GetSubject() = 0;                // slot 13
  virtual bool SetSubject(IPdfWideString* text) = 0;       // slot 14
  virtual IPdfWideString* GetContents() = 0;               // slot 15
  virtual bool SetContents(IPdfWideString* text) = 0;      // slot 16
  virtual int32_t Reserved() = 0;                          // slot 17: answers 0
  virtual IPdfAnnotation* GetAnnotation() = 0;             // slot 18
};

class IPdfCommentReplyCursor;
class IPdfReviewStateCursor;

// The plain replies among a comment's answers. Cursors made by Assign or
// Clone share the inner position: moving one moves the others.
class IPdfCommentReplies : public IPdfUnknown {
 public:
  virtual bool HasItems() = 0;                   // slot 5
  virtual IPdfCommentReplyCursor* GetHead() = 0;  // slot 6
  virtual IPdfCommentReplyCursor* GetTail() = 0;  // slot 7
};

class IPdfCommentReplyCursor : public IPdfUnknown {
 public:
  virtual bool MoveNext() = 0;                                // slot 5
  virtual bool MovePrevious() = 0;                            // slot 6
  virtual IPdfCommentReply* GetCurrent() = 0;                 // slot 7
  virtual bool IsEqual(IPdfCommentReplyCursor* other) = 0;    // slot 8
  virtual bool Assign(IPdfCommentReplyCursor* other) = 0;     // slot 9
  virtual IPdfCommentReplyCursor* Clone() = 0;                // slot 10
};

// The review states among a comment's answers.
class IPdfReviewStates : public IPdfUnknown {
 public:
  virtual bool HasItems() = 0;                   // slot 5
  virtual IPdfReviewStateCursor* GetHead() = 0;  // slot 6
  virtual IPdfReviewStateCursor* GetTail() = 0;  // slot 7
};

class IPdfReviewStateCursor : public IPdfUnknown {
 public:
  virtual bool MoveNext() = 0;                               // slot 5
  virtual bool MovePrevious() = 0;                           // slot 6
  virtual IPdfReviewState* GetCurrent() = 0;                 // slot 7
  virtual bool IsEqual(IPdfReviewStateCursor* other) = 0;    // slot 8
  virtual bool Assign(IPdfReviewStateCursor* other) = 0;     // slot 9
  virtual IPdfReviewStateCursor* Clone() = 0;                // slot 10
};

// Made by IPdfObjectFactory slot 12. The new Text annotation is on no page
// until a comment's SetReplies or SetReviewStates takes it.
class IPdfCommentFactory : public IPdfUnknown {
 public:
  virtual IPdfCommentReply* NewReply() = 0;                 // slot 5
  // Slot 6. StateModel Review and the State of `state` (0..4); another
  // code writes no State.
  virtual IPdfReviewState* NewReviewState(int32_t state) = 0;
};
