/*
 * Places content written by a callback in an absolutely positioned box.
 */
#include "writers/web/html/html_element.h"

#include "writers/web/html/html_page_builder.h"

void HtmlPositionedBox(std::wstring& out, const CPdfiumMatrix& matrix, const HtmlPageOptions& options,
                       const CPdfiumRect& rect) {
  if (!options.InlineMode) {
    const CPdfiumRect d = matrix.TransformRect(rect);
    // With y running down on the displayed page, bottom holds the smaller y and so gives CSS its
    // top.
    out += L"<div style=\"position:absolute;top:" + HtmlPixels(d.bottom) + L";left:" + HtmlPixels(d.left) +
           L"\"><nobr>";
  }
  if (options.ContentWriter) options.ContentWriter(out);
  if (!options.InlineMode) out += L"</nobr></div>";
}
