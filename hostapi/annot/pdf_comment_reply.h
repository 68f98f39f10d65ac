#pragma once

// CPdfCommentReply and CPdfReviewState: a reply or a review state of a
// review comment, over its Text annotation object (one reference held).

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_comment_replies.h"

class CPdfCommentReply final : public CPdfRefCounted<IPdfCommentReply> {
 public:
  // Takes over the caller's reference.
  explicit CPdfCommentReply(IPdfAnnotation* annotation) : annotation_(annotation) {}

  uint32_t GetObjectNumber() override;
  IPdfByteString* GetModDate() override;
  bool SetModDate(IPdfByteString* date) override;
  IPdfWideString* GetContents() override;
  bool SetContents(IPdfWideString* text) override;
  IPdfByteString* GetCreationDate() override;
  bool SetCreationDate(IPdfByteString* date) override;
  IPdfWideString* GetTitle() override;
  bool SetTitle(IPdfWideString* text) override;
  IPdfWideString* GetSubject() override;
  bool SetSubject(IPdfWideString* text) override;
  IPdfCommentReplies* GetReplies() override;
  int32_t SetReplies(IPdfCommentReplies* replies) override;
  int32_t Reserved() override;
  IPdfAnnotation* GetAnnotation() override;

 private:
  ~CPdfCommentReply() override;

  IPdfAnnotation* annotation_;
};

class CPdfReviewState final : public CPdfRefCounted<IPdfReviewState> {
 public:
  // Takes over the caller's reference.
  explicit CPdfReviewState(IPdfAnnotation* annotation) : annotation_(annotation) {}

  uint32_t GetObjectNumber() override;
  int32_t GetState() override;
  IPdfByteString* GetModDate() override;
  bool SetModDate(IPdfByteString* date) override;
  IPdfByteString* GetCreationDate() override;
  bool SetCreationDate(IPdfByteString* date) override;
  IPdfWideString* GetTitle() override;
  bool SetTitle(IPdfWideString* text) override;
  IPdfWideString* GetSubject() override;
  bool SetSubject(IPdfWideString* text) override;
  IPdfWideString* GetContents() override;
  bool SetContents(IPdfWideString* text) override;
  int32_t Reserved() override;
  IPdfAnnotation* GetAnnotation() override;

 private:
  ~CPdfReviewState() override;

  IPdfAnnotation* annotation_;
};

// The PdfCommentReviewState of a PdfReviewState; 5 for the others.
int32_t CommentReviewStateOf(int32_t state);
// The PdfReviewState of a PdfCommentReviewState 0..4; 7 (no State) for
// any other code.
int32_t ReviewStateOfComment(int32_t state);

// The answers of `annotation` through its markup view: a new collection
// of its plain replies (reply kind 0) or review states (2); null without
// markup. SetAnswers replaces them: the new ones (taken through the
// collection's cursors, `kind` selecting the element type) are added
// first, then the old ones removed; 0, or the failure code when nothing
// could be added (the old answers then stay).
IPdfCommentReplies* GetCommentReplies(IPdfAnnotation* annotation);
IPdfReviewStates* GetCommentReviewStates(IPdfAnnotation* annotation);
int32_t SetCommentReplies(IPdfAnnotation* annotation, IPdfCommentReplies* replies);
int32_t SetCommentReviewStates(IPdfAnnotation* annotation, IPdfReviewStates* states);
