#pragma once

// CPdfTextFinder: the text finder of a text page (IPdfTextFinder), made
// over a weak reference to the page's model. Each Find makes a new search
// (CTextSearch), which holds the text page and so keeps the model alive
// while it lives; replacements are the search's.

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_text_finder.h"

class CTextSearch;
class IPdfTextPageRef;

// Private id of the finder: QueryInterface answers true and writes
// nothing.
inline constexpr PdfInterfaceId kPdfTextFinderId = {
    0x2A6F81D4, 0x93C7, 0x4E25, {0xB1, 0x0C, 0x5F, 0x74, 0xE8, 0x39, 0x6D, 0xA2}};

// The longest replacement text the finder takes; longer texts answer no
// step with 0x80131515, like the paragraphs' insertion.
inline constexpr size_t kMaxReplacementChars = 32768;

class CPdfTextFinder final : public CPdfRefCounted<IPdfTextFinder> {
 public:
  explicit CPdfTextFinder(IPdfTextPageRef* page);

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
  ~CPdfTextFinder() override;

  IPdfTextPageRef* page_;
  std::shared_ptr<CTextSearch> search_;
};

// The text page's slot 25: a new finder over `page` (one reference taken
// on it); null with 0x8007000e when memory runs out.
IPdfTextFinder* CreateTextFinder(IPdfTextFinder** out, IPdfTextPageRef* page);
