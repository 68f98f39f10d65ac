#pragma once

// Shared helpers of the render tests: the running platform, documents
// opened from the corpus or from bytes, parsed pages, page renders into
// bitmaps, pdftoppm's images and the expectations on their comparison.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/base/pdfium_matrix.h"
#include "platform/pdf/base/pdfium_module_manager.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/support/raster_compare.h"

class CPdfiumBitmap;
class CPdfiumDocument;
class CPdfiumRenderDevice;
struct CPdfiumRenderOptions;

namespace rendertest {

// The PDF platform (codecs, fonts, CMaps, page and render modules) runs
// for the whole test binary, started by a test environment here.

// The password that opens a corpus file ("user" for the encrypted ones
// that have a user password).
std::string CorpusPassword(const std::string& name);
// A test name made of a corpus file name.
std::string CorpusTestName(const std::string& name);

// A document and its parser.
struct OpenedDocument {
  std::unique_ptr<CPdfiumParser> parser;
  CPdfiumDocument* document = nullptr;
  int status = -1;
};

// Opens a file (password may be empty) or bytes; document is null unless
// the status is 0.
std::unique_ptr<OpenedDocument> OpenFile(const std::string& path, const std::string& password = "");
std::unique_ptr<OpenedDocument> OpenBytes(const std::string& bytes, const std::string& password = "");

// A page of a document with its content parsed.
class ParsedPage : public CPdfiumPage {
 public:
  ParsedPage(CPdfiumDocument* document, int index);
  const CPdfiumPageGeometry& Geometry() const { return *this; }
  // The display matrix onto a width x height pixel area.
  CPdfiumMatrix DisplayMatrix(int width, int height) const;
};

// The page's size in pixels at `dpi`, as pdftoppm makes it.
void PagePixelSize(const ParsedPage& page, double dpi, int* width, int* height);

// Renders a page onto a new white bitmap of `format` (0x020 unless given)
// and the given size; annotations are drawn as on screen unless
// `annotations` is false. Null when the bitmap cannot be made.
std::unique_ptr<CPdfiumBitmap> RenderPage(ParsedPage* page, int width, int height, uint32_t format = 0x020,
                                          const CPdfiumRenderOptions* options = nullptr, bool annotations = true);

using vantrel::testing::RgbImage;
using vantrel::testing::ReadPpm;
// A bitmap's pixels as RGB.
RgbImage FromBitmap(const CPdfiumBitmap& bitmap);
// Writes an image as PNG (for looking at failures); false on failure.
bool WritePng(const RgbImage& image, const std::string& path);

using vantrel::testing::Comparison;
using vantrel::testing::CompareImages;
using vantrel::testing::CheckInk;
using vantrel::testing::InkCheck;
using vantrel::testing::JudgeRender;
using vantrel::testing::RenderVerdict;

// Expects a page image to match the reference's: the pixel comparison
// both ways round and the ink check (at least `inkFloor` of the
// reference's dark pixels kept; a lower floor is an exception its caller
// gives the reason for). On a failure both images are written to the
// scratch folder as `name`-ours.png and `name`-reference.png.
void ExpectMatchesReference(const RgbImage& ours, const RgbImage& reference, const std::string& name,
                            double inkFloor = 0.95);

using vantrel::testing::PdftoppmPage;
// mutool's image of one page (1-based) at `dpi`, turned `degrees`
// clockwise.
RgbImage MutoolPage(const std::string& path, int page, int dpi, int degrees = 0, const std::string& password = "");

}  // namespace rendertest
