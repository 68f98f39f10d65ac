#pragma once

// CPdfMarkup: the markup view of an annotation, a second object over the
// same engine handle that it never owns.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_markup.h"

class CAnnotHandle;
class CEngineDocument;
class CPageAnnotList;

class CPdfMarkup final : public CPdfRefCounted<IPdfMarkup> {
 public:
  CPdfMarkup(CEngineDocument* document, CAnnotHandle* handle) : handle_(handle), document_(document) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  IPdfByteString* GetCreationDate() override;
  bool SetCreationDate(IPdfByteString* date) override;
  IPdfWideString* GetTitle() override;
  bool SetTitle(IPdfWideString* text) override;
  IPdfWideString* GetSubject() override;
  bool SetSubject(IPdfWideString* text) override;
  IPdfPopupAnnotation* GetPopup() override;
  bool SetPopup(IPdfAnnotation* popup) override;
  IPdfAnnotationEnumerator* GetReplies() override;
  bool RemoveReplies(int32_t kind) override;
  bool AddReplies(int32_t kind, IPdfAnnotationEnumerator* replies) override;
  int32_t GetReplyKind() override;

  // Removes one reply of this annotation from the page, after its own
  // replies of `kind`; false when it is not on this annotation's page.
  bool RemoveReply(CAnnotHandle* reply, int32_t kind);

 private:
  ~CPdfMarkup() override = default;
  // Clears the last error; false with 0x80131509 without a handle (and,
  // with `needsDocument`, without a document).
  bool Enter(bool needsDocument) const;
  // The page list of the page P names; null with 0x80131509.
  CPageAnnotList* PageList() const;

  CAnnotHandle* handle_;
  CEngineDocument* document_;
};

// A new markup view; null with 0x8007000e when it cannot be allocated.
IPdfMarkup* NewPdfMarkup(CEngineDocument* document, CAnnotHandle* handle);

// The page list of the annotation's own page; null without one.
CPageAnnotList* GetAnnotPageList(CAnnotHandle* handle, CEngineDocument* document);

// The library's markup view behind `markup`; null for any other object.
CPdfMarkup* GetPdfMarkupImpl(IPdfMarkup* markup);
