#pragma once

// CPdfCommentReply and CPdfReviewState: a reply or a review state of a
// review comment, over its Text annotation object (one reference held).

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_comment_replies.h"

// The slots a reply and a review state answer alike, each over the Text
// annotation (through its markup view for the markup entries).
template <class Interface>
class CPdfCommentEntry : public CPdfRefCounted<Interface> {
 public:
  // Takes over the caller's reference.
  explicit CPdfCommentEntry(IPdfAnnotation* annotation) : annotation_(annotation) {}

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
  int32_t Reserved() override;
  IPdfAnnotation* GetAnnotation() override;

 protected:
  ~CPdfCommentEntry() override;

  IPdfAnnotation* annotation_;
};

extern template class CPdfCommentEntry<IPdfCommentReply>;
extern template class CPdfCommentEntry<IPdfReviewState>;

class CPdfCommentReply final : public CPdfCommentEntry<IPdfCommentReply> {
 public:
  using CPdfCommentEntry::CPdfCommentEntry;

  IPdfCommentReplies* GetReplies() override;
  int32_t SetReplies(IPdfCommentReplies* replies) override;

 private:
  ~CPdfCommentReply() override = default;
};

class CPdfReviewState final : public CPdfCommentEntry<IPdfReviewState> {
 public:
  using CPdfCommentEntry::CPdfCommentEntry;

  int32_t GetState() override;

 private:
  ~CPdfReviewState() override = default;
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
