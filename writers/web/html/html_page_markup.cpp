/*
 * Splits page markup into a build that records picture positions as text offsets and a later write
 * that splices the pictures in. The records hold bare pointers, so the page's pictures must
 * outlive them.
 */
#include "writers/web/html/html_page_markup.h"

#include "layout/model/layout_page.h"
#include "writers/web/html/html_page_builder.h"
#include "writers/web/html/html_picture_element.h"

std::unique_ptr<CHtmlPageMarkup> CHtmlPageMarkup::Build(CLayoutPage& page, bool inlineMode) {
  std::unique_ptr<CHtmlPageMarkup> markup(new CHtmlPageMarkup());
  markup->inlineMode_ = inlineMode;
  HtmlPageOptions options;
  options.InlineMode = inlineMode;
  CHtmlPageMarkup* self = markup.get();
  options.PicturePlace = [self](const std::wstring& out, const CPageElement& picture) {
    self->pictures_.emplace_back(out.size(), &picture);
  };
  CHtmlPageBuilder::Build(markup->text_, page, options);
  return markup;
}

void CHtmlPageMarkup::Write(std::wstring& out, CLayoutPage& page, const HtmlPageOptions& options) const {
  out.reserve(out.size() + text_.size());
  size_t written = 0;
  for (const auto& [at, picture] : pictures_) {
    // Offsets must not decrease: with pictures at 10, 10 and 25, this copies 10, 0 and 15
    // characters.
    out.append(text_, written, at - written);
    written = at;
    CHtmlPictureElement element(page, *picture);
    element.Update();
    element.Write(out, options);
  }
  out.append(text_, written, std::wstring::npos);
}

void WriteHtmlPageMarkup(std::wstring& out, CLayoutPage& page, const HtmlPageOptions& options) {
  // An empty or differently typed writerAhead casts to null, which leads to a direct build.
  const auto* markup = dynamic_cast<const CHtmlPageMarkup*>(page.writerAhead.get());
  if (!markup || markup->InlineMode() != options.InlineMode) {
    CHtmlPageBuilder::Build(out, page, options);
    return;
  }
  markup->Write(out, page, options);
  // Released only after Write, because markup points into it; a repeated call builds directly.
  page.writerAhead.reset();
}
