#pragma once

// The save interface of a public document (IPdfDocument::GetSaveInterface):
// a work stream that collects incremental updates, their commit into the
// loaded file, and full saves with the document's reopen options. It shares
// the document's reference count. Hosts call the operations by position, so
// the slot order is fixed. Header-only: hosts include it.

#include "pdf_progress.h"
#include "pdf_security.h"
#include "pdf_stream.h"
#include "pdf_unknown.h"

class IPdfDocumentSave : public IPdfUnknown {
 public:
  // Slot 5. Makes `stream` (readable and writable) the work stream that
  // collects incremental updates; updates already collected are copied into
  // it first. False with 0x80131509 when nothing is loaded, 0x80070057 for a
  // stream that is null or not both readable and writable, 0x80131620 when
  // the copy fails (the old work stream stays).
  virtual bool SetWorkStream(IPdfStream* stream) = 0;
  // Slot 6. Whether a full save re-opens the document on its output and an
  // incremental save takes up the saved update; last error 0.
  virtual void SetReopenAfterSave(bool reopen) = 0;
  // Slot 7. Appends the document's changes to the work stream as one
  // incremental update; false with 0x80131509 without a work stream.
  virtual bool AppendIncrement(IPdfProgress* progress) = 0;
  // Slot 8. Appends the work stream's updates to `stream`, which must be a
  // second stream over the loaded file (the same size and storage), and
  // empties the work stream. 0x80131509 when the sizes differ; 0x80131620
  // when `stream` does not share the loaded file's storage (it is then cut
  // back and the work stream keeps its updates).
  virtual bool CommitIncrements(IPdfStream* stream, IPdfProgress* progress) = 0;
  // Slot 9. A full save into `stream` with the stored reopen options.
  virtual bool SaveAs(IPdfStream* stream, IPdfProgress* progress) = 0;
  // Slot 10. A full save with the security of `security` (may be null).
  virtual bool SaveAsSecured(IPdfStream* stream, IPdfSecurity* security, IPdfProgress* progress) = 0;
  // Slot 11. The loaded file with the changes appended as an incremental
  // update, into `stream` (IPdfDocument slot 25 is the same operation).
  virtual bool SaveIncremental(IPdfStream* stream, IPdfProgress* progress) = 0;
  // Slot 12. Whether a re-open after a save drops the cached page resources
  // and render data; last error 0.
  virtual void SetFlushCachesOnReopen(bool flush) = 0;
};
