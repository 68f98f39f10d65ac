#pragma once

// CPdfPageTextFinder: the page text finder (IPdfPageTextFinder, page slot
// 46). One entry per content stream: the page's own content first, then
// each form XObject reached from it (a form drawn twice counts once), each
// entered after the forms nested in it, with its own text page and text
// finder and the matrix from its space to page space. The searches run
// over every entry's finder; the current entry walks across them. An entry
// a replacement changed writes its content back from its page objects when
// the finder is released.

#include <memory>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_form_xobject.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_text_finder.h"
#include "api/public/pdf_ref.h"
#include "api/public/pdf_text_finder.h"
#include "api/public/pdf_text_page.h"

// Private id of the page text finder: QueryInterface answers true and
// writes nothing.
inline constexpr PdfInterfaceId kPdfPageTextFinderId = {
    0x5C19E27B, 0x4D0A, 0x4B63, {0x8E, 0x52, 0x13, 0xA7, 0xF0, 0x6C, 0x94, 0x3D}};

// One content stream of the page.
struct CFinderEntry {
  PdfRef<IPdfTextPage> textPage;
  PdfRef<IPdfTextFinder> finder;
  PdfMatrix matrix;  // content space to page space
  bool modified = false;
  IPdfPage* page = nullptr;      // the page entry's owner, not referenced
  PdfRef<IPdfFormXObject> form;  // a form entry's owner

  // Writes a changed content back, then lets the finder, the text page
  // and the form go.
  ~CFinderEntry();
};

class CPdfPageTextFinder final : public CPdfRefCounted<IPdfPageTextFinder> {
 public:
  CPdfPageTextFinder() = default;

  // Fills the entries from the page; false when its content cannot be
  // walked (a form object without a form, or nested content that fails).
  bool Fill(IPdfPage* page);
  size_t GetEntryCount() const { return entries_.size(); }
  // Entry `index` in entry order; null past the last.
  const CFinderEntry* GetEntry(size_t index) const {
    return index < entries_.size() ? entries_[index].get() : nullptr;
  }

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  bool Find(IPdfWideString* text, uint32_t matchCase, uint32_t wholeWord, int32_t direction) override;
  bool FindNext() override;
  bool FindPrevious() override;
  uint32_t GetMatchQuadCount() override;
  PdfRect GetMatchQuadRect(int32_t index) override;
  IPdfWideString* GetMatchText(int32_t startShift, int32_t endShift) override;
  int32_t ReservedSlot11() override { return 0; }
  IPdfEditStep* Replace(IPdfWideString* text) override;
  IPdfEditStep* ReplaceAll(IPdfWideString* text) override;

 private:
  ~CPdfPageTextFinder() override;

  CFinderEntry* CurrentEntry() const;
  bool Walk(IPdfPageObjectList* list, const PdfMatrix& matrix, int depth, std::vector<const void*>* visited);

  std::vector<std::shared_ptr<CFinderEntry>> entries_;
  int32_t current_ = -1;
};

// Page slot 46: a new page text finder over `page`, stored in *out (when
// given) and answered; null with 0x8007000e when memory runs out, and
// null without an error code when the page's content cannot be walked.
IPdfPageTextFinder* CreatePageTextFinder(IPdfPageTextFinder** out, IPdfPage* page);
