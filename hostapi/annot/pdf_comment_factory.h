#pragma once

// CPdfCommentFactory: makes new replies and review states for a document
// (IPdfObjectFactory slot 12). Borrows the document.

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_comment_replies.h"

class CEngineDocument;

class CPdfCommentFactory final : public CPdfRefCounted<IPdfCommentFactory> {
 public:
  explicit CPdfCommentFactory(CEngineDocument* document) : document_(document) {}

  IPdfCommentReply* NewReply() override;
  IPdfReviewState* NewReviewState(int32_t state) override;

 private:
  ~CPdfCommentFactory() override = default;
  // A new Text annotation of the document on no page, wrapped in an object
  // that owns its handle until a page list takes it.
  IPdfTextAnnotation* NewText();

  CEngineDocument* document_;
};

// The factory of a document; null with 0x80131509 without one, 0x8007000e
// when it cannot be allocated.
IPdfUnknown* NewCommentFactory(CEngineDocument* document);
