#pragma once

// The markup view of an annotation (IPdfAnnotation slot 12): author,
// subject, creation date, pop-up and replies. Every operation from slot 5
// on clears the last error first; without a handle (slots 11 to 16: or a
// document) it answers 0x80131509. Replies are looked for and added on the
// annotation's own page only. Header-only: hosts include it.

#include <cstdint>

#include "pdf_annotation.h"

// How a reply relates to the annotation it answers.
enum PdfReplyKind : int32_t {
  kPdfReplyReply = 0,   // RT absent or R, no recognised StateModel
  kPdfReplyGroup = 1,   // RT Group
  kPdfReplyReview = 2,  // StateModel Review
  kPdfReplyMarked = 3,  // StateModel Marked
};

class IPdfMarkup : public IPdfUnknown {
 public:
  virtual IPdfByteString* GetCreationDate() = 0;            // slot 5: as stored
  virtual bool SetCreationDate(IPdfByteString* date) = 0;   // slot 6
  virtual IPdfWideString* GetTitle() = 0;                   // slot 7: T, the author
  virtual bool SetTitle(IPdfWideString* text) = 0;          // slot 8
  virtual IPdfWideString* GetSubject() = 0;                 // slot 9
  virtual bool SetSubject(IPdfWideString* text) = 0;        // slot 10
  // Slot 11. The pop-up, linked both ways; one is made and linked when the
  // annotation has none on its page.
  virtual IPdfPopupAnnotation* GetPopup() = 0;
  // Slot 12. Writes Popup as a reference to `popup`'s dictionary.
  virtual bool SetPopup(IPdfAnnotation* popup) = 0;
  // Slot 13. The annotations of the page whose IRT names this one, in page
  // order; an empty enumerator when there are none.
  virtual IPdfAnnotationEnumerator* GetReplies() = 0;
  // Slot 14. Removes the replies of `kind` (theirs of that kind first).
  virtual bool RemoveReplies(int32_t kind) = 0;
  // Slot 15. Makes each annotation of `replies` a reply of `kind` and puts
  // it on the page; every element is checked before anything changes.
  virtual bool AddReplies(int32_t kind, IPdfAnnotationEnumerator* replies) = 0;
  // Slot 16. This annotation's own PdfReplyKind.
  virtual int32_t GetReplyKind() = 0;
};
