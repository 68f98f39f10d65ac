/*
 * Reads the link annotations of one page into a list of records, then ties those records to the
 * words and pictures they cover. TakeoutLinks fills the list; SetTextLink and SetImageLink run
 * over it afterwards and store plain pointers to its records in the page. The list must therefore
 * outlive those pointers, and refilling it destroys the records. Both passes share the record's
 * used flag: a record that one call has attached is skipped by later calls of either.
 */
#include "layout/text/process_link.h"

#include <algorithm>
#include <cwctype>

#include "api/utf8_conversion.h"
#include "layout/model/layout_page.h"
#include "layout/model/text_frame.h"
#include "layout/text/decimal_numbering.h"
#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/pdf_link_list.h"
#include "platform/pdf/document/pdfium_dest.h"
#include "platform/pdf/document/pdfium_named_dests.h"
#include "platform/pdf/object/pdfium_dictionary.h"

namespace {

// Page indices as "%d", at most 10 characters.
std::wstring FormatPageIndex(int index) {
  std::wstring text;
  // Widening to 64 bits before the sign change keeps the smallest int from overflowing.
  if (index < 0)
    text = L"-" + CDecimalNumbering::FormatDecimal(static_cast<uint32_t>(-static_cast<int64_t>(index)));
  else
    text = CDecimalNumbering::FormatDecimal(static_cast<uint32_t>(index));
  return text.substr(0, 10);
}

// The URI's scheme, lower-cased: the letters, digits, "+", "-" and "."
// before the first ":", starting with a letter; empty when there is none.
std::wstring UriScheme(const std::wstring& uri) {
  const size_t colon = uri.find(L':');
  if (colon == std::wstring::npos || colon == 0) return std::wstring();
  std::wstring scheme;
  for (size_t i = 0; i < colon; ++i) {
    const wchar_t c = uri[i];
    const bool letter = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
    const bool other = (c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.';
    // One unfit character rejects the whole prefix, so "a/b:c" has no scheme, nor has "1a:b",
    // which starts with a digit.
    if (!letter && !(other && i > 0)) return std::wstring();
    scheme.push_back(letter ? static_cast<wchar_t>(std::towlower(c)) : c);
  }
  return scheme;
}

// The page index a destination names, in this document.
std::wstring DestinationTarget(CPdfiumArray* destination, CPdfiumDocument* document) {
  return FormatPageIndex(destination ? CPdfiumDest(destination).GetPageIndex(document) : 0);
}

void ReadLink(const CPdfLinkRecord& record, CPdfiumDocument* document, CPdfiumNamedDests* namedDests,
              PageLink* link) {
  link->rect = CPdfLinkList::GetLinkRect(&record);
  auto resolve = [&](CPdfiumObject* value) {
    return namedDests ? CPdfiumDest::Resolve(*namedDests, value) : CPdfiumDest::Resolve(document, value);
  };
  // The link's own destination first.
  CPdfiumDictionary* dict = record.link.GetDict();
  // A missing dictionary, a missing Dest or one that resolves to null falls through to the action
  // below.
  if (CPdfiumArray* own = dict ? resolve(dict->GetObjectFor("Dest")) : nullptr) {
    link->kind = PageLinkKind::kDestination;
    link->target = DestinationTarget(own, document);
    return;
  }
  const CPdfiumAction action = CPdfLinkList::GetLinkAction(&record);
  switch (action.GetType()) {
    case PdfiumActionType::kGoTo:
      link->kind = PageLinkKind::kDestination;
      link->target =
          DestinationTarget(namedDests ? action.GetDest(*namedDests) : action.GetDest(document), document);
      return;
    case PdfiumActionType::kURI: {
      const CPdfiumByteString bytes = action.GetURI();
      std::wstring uri;
      Utf8ToWide(bytes.c_str(), bytes.GetLength(), &uri);
      link->kind = CProcessLink::ClassifyUri(uri, &link->target);
      return;
    }
    default:
      // Launch, remote destinations, scripts and the rest stay plain.
      link->kind = PageLinkKind::kNone;
      link->target.clear();
      return;
  }
}

// The overlap of two extents; 0 or less when they do not meet.
float Overlap(float aLow, float aHigh, float bLow, float bHigh) {
  return std::min(aHigh, bHigh) - std::max(aLow, bLow);
}

}  // namespace

PageLinkKind CProcessLink::ClassifyUri(const std::wstring& uri, std::wstring* target) {
  // The search is case-sensitive and matches at any position; "mailto:abc" leaves "abc" as the
  // target.
  const size_t mail = uri.find(L"mailto:");
  if (mail != std::wstring::npos) {
    *target = uri.substr(mail + 7);
    return PageLinkKind::kMailto;
  }
  const std::wstring scheme = UriScheme(uri);
  // A mailto scheme gets here only in another spelling, such as "MAILTO:abc", since the lower-case
  // one returned above; its target keeps the prefix.
  if (scheme == L"http" || scheme == L"https" || scheme == L"mailto") {
    *target = uri;
    return PageLinkKind::kUri;
  }
  target->clear();
  return PageLinkKind::kNone;
}

void CProcessLink::TakeoutLinks(LinkList* links, CEngineDocument* document, int pageIndex,
                                CPdfiumNamedDests* namedDests) {
  // Clearing comes before the null test, so a call without a document leaves an empty list, not
  // the previous page's records.
  links->clear();
  if (!document) return;
  CPdfLinkList list(document);
  std::vector<CPdfLinkRecord*> records;
  std::shared_ptr<CEnginePage> page = document->GetPage(pageIndex);
  if (page) list.EnumPageLinks(page.get(), &records);
  for (const CPdfLinkRecord* record : records) {
    auto link = std::make_unique<PageLink>();
    // A null record still adds a default PageLink, which keeps the list in step with the
    // enumerated records.
    if (record) ReadLink(*record, document->GetPdfDocument(), namedDests, link.get());
    links->push_back(std::move(link));
  }
}

void CProcessLink::SetTextLink(LinkList* links, CLayoutPage* page) {
  if (!page || page->items.empty() || links->empty()) return;
  for (const auto& record : *links) {
    // The flag is read once per record, before its words are visited, so one record can attach to
    // many words within this call.
    if (!record || record->used) continue;
    CPdfiumRect area = record->rect;
    area.Normalize();
    for (const auto& frame : page->items) {
      if (!frame) continue;
      for (const auto& band : frame->bands) {
        if (!band) continue;
        for (const auto& column : band->columns) {
          for (const auto& paragraph : column->paragraphs) {
            for (const auto& line : paragraph->lines) {
              // Lines that the area misses or merely touches are dropped before their words are
              // measured, which relies on a line's rectangle enclosing its words.
              if (Overlap(area.left, area.right, line->rect.left, line->rect.right) <= 0 ||
                  Overlap(area.bottom, area.top, line->rect.bottom, line->rect.top) <= 0) {
                continue;
              }
              for (const auto& word : line->words) {
                if (!word) continue;
                const CPdfiumRect& r = word->rect;
                const float x = Overlap(area.left, area.right, r.left, r.right);
                const float y = Overlap(area.bottom, area.top, r.bottom, r.top);
                // Both overlaps must be positive first, because two negative ones would multiply
                // to a positive area. For a word 40 by 10 the bar is 200: an overlap of 25 by 10
                // attaches, one of 20 by 10 does not.
                if (x > 0 && y > 0 && x * y > 0.5f * r.Width() * r.Height()) {
                  word->link = record.get();
                  record->used = true;
                }
              }
            }
          }
        }
      }
    }
  }
}

void CProcessLink::SetImageLink(LinkList* links, CLayoutPage* page) {
  if (!page || page->pictureElements.empty()) return;
  for (const auto& record : *links) {
    if (!record || record->used) continue;
    CPdfiumRect grown = record->rect;
    grown.Normalize();
    // A link from 100 to 200 grows to 96.5 to 203.5, so a picture from 97 to 203 counts as inside;
    // shared edges count too.
    grown = CPdfiumRect::FromLRBT(grown.left - 3.5f, grown.right + 3.5f, grown.bottom - 3.5f, grown.top + 3.5f);
    for (const auto& element : page->pictureElements) {
      if (!element) continue;
      CPdfiumRect r = element->rect;
      r.Normalize();
      if (grown.left <= r.left && r.right <= grown.right && grown.bottom <= r.bottom && r.top <= grown.top) {
        element->link = record.get();
        record->used = true;
      }
    }
  }
}
