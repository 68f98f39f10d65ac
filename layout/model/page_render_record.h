#pragma once

// CPageRenderRecord: what the page image builder renders a page with: the
// platform render context with the page's layers (whose keep list names the
// page objects that must stay) and whether Type 3 text stays when text is
// taken out of the layers.

#include <memory>
#include <vector>

#include "platform/pdf/page/pdfium_page_object.h"
#include "platform/pdf/render/pdfium_render_context.h"

struct CPageRenderRecord {
  // Page objects made for the render, which the context's layers draw in
  // place of page objects (declared first: they outlive the context).
  std::vector<std::unique_ptr<CPdfiumPageObject>> ownObjects;
  std::unique_ptr<CPdfiumRenderContext> context;
  bool keepType3Text = false;

  // The context's keep list; empty without a context.
  const std::vector<CPdfiumPageObject*>& GetKeepList() const;
};
