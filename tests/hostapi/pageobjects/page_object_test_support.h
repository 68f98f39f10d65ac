#pragma once

// Loading documents and walking page-object lists for the page-object
// tests, through the public objects as a host would.

#include <string>
#include <vector>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_document.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_page_object_list.h"
#include "api/public/pdf_pages.h"
#include "api/public/pdf_path.h"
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

// A host's rectangle path over the box from (left, bottom) to (right, top),
// drawn counter-clockwise from its lower left corner and closed.
class RectPath final : public CPdfRefCounted<IPdfPath> {
 public:
  RectPath(float left, float bottom, float right, float top)
      : points_{{left, bottom}, {right, bottom}, {right, top}, {left, top}} {}
  int32_t GetPointCount() override { return 4; }
  PdfPoint GetPoint(int64_t index) override { return points_[static_cast<size_t>(index)]; }
  int32_t GetPointFlag(int64_t index) override {
    return index == 0 ? kPdfPathPointMoveTo : index == 3 ? kPdfPathPointLineTo | kPdfPathPointClose : kPdfPathPointLineTo;
  }
  IPdfPath* Clone() override { return nullptr; }
  PdfRect GetBoundingBox(IPdfGraphState*) override { return PdfRect{}; }
  bool Transform(const PdfMatrix&) override { return false; }

 private:
  std::vector<PdfPoint> points_;
};

}  // namespace pageobj_test
