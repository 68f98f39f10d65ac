#pragma once

// CPageRenderRecord: what the page image builder renders a page with: the
// platform render context with the page's layers (whose keep list names the
// page objects that must stay) and whether Type 3 text stays when text is
// taken out of the layers.

#include <memory>
#include <vector>

#include "platform/pdf/render/pdfium_render_context.h"

struct CPageRenderRecord {
  std::unique_ptr<CPdfiumRenderContext> context;
  bool keepType3Text = false;

  // The context's keep list; empty without a context.
  const std::vector<CPdfiumPageObject*>& GetKeepList() const;
};
