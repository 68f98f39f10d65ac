#pragma once

// Fixtures and checks of the redaction tests: one-page documents with
// Redact annotations, applying them through the public objects, and
// reading the result back with the Debian tools.

#include <string>
#include <vector>

#include "api/public/pdf_document.h"
#include "api/public/pdf_geometry.h"
#include "api/public/pdf_redaction.h"
#include "api/public/pdf_ref.h"
#include "tests/hostapi/pageobjects/page_object_test_support.h"

namespace redaction_test {

// One Redact annotation of a fixture.
struct Redact {
  PdfRect rect;                  // Rect
  std::vector<float> quads;      // QuadPoints (none when empty)
  std::string interior;          // IC array body, e.g. "1 0 0" (none when empty)
  bool overlay = true;           // an RO form
  bool overlayFilled = false;    // the RO fills its box with black, else draws nothing
  std::string subtype = "Redact";
};

// A 400 x 400 page with Helvetica as /F1, the resources given (the body
// of the Resources dictionary besides the font, e.g. "/XObject << ... >>"),
// the extra objects (numbered from 5 on; the content is object 4) and the
// annotations (numbered after the extra objects).
std::string PageWithRedactions(const std::string& content, const std::vector<Redact>& redactions,
                               const std::string& resources = "", const std::vector<std::string>& extra = {},
                               const std::string& mediaBox = "0 0 400 400");

// An applier holding the document.
PdfRef<IPdfRedactionApplier> NewApplier(IPdfDocument* document);

// Applies every annotation of page `index` through ApplyRedactions; its
// result.
int ApplyPage(IPdfRedactionApplier* applier, IPdfPages* pages, int64_t index, bool textOnly = false);

// The document saved in full (unused objects dropped) into a scratch file;
// its path.
std::string SaveToScratch(IPdfDocument* document, const std::string& name);

// The words pdftotext -bbox reports, with their boxes in PDF space
// (origin lower left) of a page of height `pageHeight`.
struct Word {
  std::string text;
  PdfRect box;
};
std::vector<Word> WordsOf(const std::string& path, int page, float pageHeight);

// qpdf --qdf --object-streams=disable output of a file.
std::string QdfText(const std::string& path);
// The content streams of page `page` in `qdf` (QdfText), one after the
// other: what the page draws, without the file's other bytes (its random
// /ID among them).
std::string QdfPageContents(const std::string& qdf, int page);

}  // namespace redaction_test
