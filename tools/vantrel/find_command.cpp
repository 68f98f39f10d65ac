/*
 * Prints every match of one search text, page by page, with the page number counted from 1.
 * FindText opens the input and makes a single wide copy of the text that the search of each page
 * reuses; PrintPageMatches then steps through one page from the first match to the last. Lines go
 * out as matches are found, so when a later page cannot be read the command fails with the earlier
 * matches already printed.
 */
#include "tools/vantrel/find_command.h"

#include <cstdio>
#include <string>

#include "api/public/pdf_page_text_search.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/host_library.h"
#include "tools/vantrel/host_objects.h"
#include "tools/vantrel/messages.h"
#include "tools/vantrel/page_commands.h"

namespace {

// Prints every match on one page.
void PrintPageMatches(IPdfPageTextSearch* search, int32_t pageNumber, IPdfWideString* text,
                        const CommandLine& line) {
  for (bool more = search->FindFirst(text, line.matchCase, line.wholeWord, 0); more; more = search->FindNext()) {
    std::string rects;
    const uint32_t count = search->GetRectCount();
    for (uint32_t i = 0; i < count; ++i) {
      const PdfRect r = search->GetRect(i);
      char item[96];
      // The separator goes in front of each rectangle but the first, so none is left trailing.
      std::snprintf(item, sizeof(item), "%s%.2f %.2f %.2f %.2f", i ? "; " : "", r.left, r.bottom, r.right, r.top);
      rects += item;
    }
    PdfRef<IPdfWideString> words(search->GetMatchText(0, 0));
    const std::string excerpt = words ? HostUtf8FromWide(words->GetString(), words->GetLength()) : std::string();
    // One match a line: a match across lines shows each line break as a space.
    std::string shown;
    for (size_t i = 0; i < excerpt.size(); ++i) {
      // Drops the CR of a CR LF pair, leaving its LF to become the one space: "a\r\nb" prints as
      // "a b".
      if (excerpt[i] == '\r' && i + 1 < excerpt.size() && excerpt[i + 1] == '\n') continue;
      shown += excerpt[i] == '\r' || excerpt[i] == '\n' ? ' ' : excerpt[i];
    }
    std::printf("page %d: %s \"%s\"\n", pageNumber, rects.c_str(), shown.c_str());
  }
}

}  // namespace

int FindText(const HostLibrary& library, const CommandLine& line) {
  OpenedInput opened;
  if (int status = OpenInput(library, line, &opened)) return status;
  PdfRef<HostWideString> text(new HostWideString(line.searchText));
  const int32_t count = opened.pages->GetCount();
  for (int32_t index = 0; index < count; ++index) {
    PdfRef<IPdfPage> page(opened.pages->GetPage(index));
    if (!page) return Fail(WithPdfError("the library gave no page " + std::to_string(index + 1), library.getLastError()));
    PdfRef<IPdfPageTextSearch> search(page->GetTextSearch());
    // A page without text has nothing to find.
    if (!search) continue;
    PrintPageMatches(search.Get(), index + 1, text.Get(), line);
  }
  return 0;
}
