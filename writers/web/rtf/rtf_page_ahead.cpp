/*
 * Writes a page's content into a memory output sized by its device box, and hands that output over
 * only if the page came through whole.
 */
#include "writers/web/rtf/rtf_page_ahead.h"

#include <utility>

#include "layout/model/layout_page.h"
#include "writers/web/rtf/limits.h"
#include "writers/web/rtf/rtf_page_content.h"

std::unique_ptr<CRtfPageAhead> CRtfPageAhead::Build(const CLayoutPage& page, size_t byteLimit,
                                                    std::shared_ptr<CRtfAheadBudget> budget) {
  const CPdfiumRect box = page.PageToDeviceRect(page.GetPageSize());
  auto output =
      std::make_unique<CRtfPageOutput>(box.right - box.left, box.top - box.bottom, byteLimit, std::move(budget));
  WriteRtfPageContent(output.get(), &page);
  // A table exactly at its limit is refused too: its size cannot show whether another entry was
  // wanted.
  if (output->Failed() || output->OwnFonts().size() >= kMaxRtfFonts || output->OwnColors().size() >= kMaxRtfColors)
    return nullptr;
  return std::unique_ptr<CRtfPageAhead>(new CRtfPageAhead(std::move(output)));
}
