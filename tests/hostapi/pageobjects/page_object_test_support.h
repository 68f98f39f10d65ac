#pragma once

// Loading documents and walking page-object lists for the page-object
// tests, through the public objects as a host would.

#include <string>
#include <vector>

#include "api/public/pdf_document.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_ref.h"

namespace pageobj_test {

struct Loaded {
  PdfRef<IPdfDocument> document;
  PdfRef<IPdfPages> pages;
};

// Loads bytes or a corpus file (the library wired as lib/ wires it).
Loaded LoadBytes(const std::string& bytes);
Loaded LoadCorpus(const std::string& name);
// A one-page document (400 x 400) whose content stream is `content`.
std::string OnePage(const std::string& content);
// The same with a shading resource /Sh1 (the shading object's text).
std::string OnePageWithShading(const std::string& content, const std::string& shading);
// The same with a form XObject /Fm1 (BBox [0 0 100 100]) whose content is
// `form`.
std::string OnePageWithForm(const std::string& content, const std::string& form);
// The page's object list.
PdfRef<IPdfPageObjectList> ListOf(IPdfPages* pages, int64_t index);
// The objects of a list, front to back.
std::vector<PdfRef<IPdfPageObjectMain>> Objects(IPdfPageObjectList* list);
// The document saved into memory.
std::string Saved(IPdfDocument* document);
// The document saved to `path`, rewritten by qpdf with uncompressed streams
// and no object streams; the rewrite's text.
std::string SavedAsQdf(IPdfDocument* document, const std::string& path);

}  // namespace pageobj_test
