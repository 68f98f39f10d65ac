#pragma once

// CDocumentFormAccess: the platform interactive form of an engine document
// for the length of one operation (a page copy, a page removal): the form
// of the document's form model when the annotation layer provides one,
// else a form made over the document's AcroForm for this access alone and
// destroyed with it.

#include <memory>

class CEngineDocument;
class CPdfiumInterForm;

class CDocumentFormAccess {
 public:
  // The form of `document` (may be null: then there is no form).
  explicit CDocumentFormAccess(CEngineDocument* document);
  ~CDocumentFormAccess();
  CDocumentFormAccess(const CDocumentFormAccess&) = delete;
  CDocumentFormAccess& operator=(const CDocumentFormAccess&) = delete;

  // The form; null without a document.
  CPdfiumInterForm* Get() const { return form_; }

 private:
  std::unique_ptr<CPdfiumInterForm> own_;
  CPdfiumInterForm* form_ = nullptr;
};
