/*
 * Builds one-page PDFs with redaction annotations, runs the applier on them and reads the saved
 * result back as text. A test usually goes from PageWithRedactions to a loaded document, then
 * NewApplier, ApplyPage and SaveToScratch; the path returned there feeds WordsOf or QdfText, whose
 * output QdfPageContents narrows to one page. Failures to save are reported as test expectations
 * inside the helper, while a missing page comes back as -2.
 */
#include "tests/hostapi/redaction/redaction_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_object_collection.h"
#include "api/public/pdf_page.h"
#include "api/public/pdf_save_options.h"
#include "hostapi/redaction/redaction_factory.h"
#include "tests/hostapi/document/shared_storage_stream.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace redaction_test {

namespace {

// %g keeps six significant digits and drops trailing zeros: 14400 stays "14400", while 3e38
// becomes "3e+38".
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// Asks for a plain cross-reference table and no object streams, with objects renumbered on saving.
class FullSaveOptions final : public CPdfRefCounted<IPdfSaveOptions> {
 public:
  int32_t GetSettingCount() override { return 1; }
  bool UseCrossReferenceStream() override { return false; }
  bool CompressCrossReferenceStream() override { return false; }
  bool RenumberObjects() override { return true; }
  uint32_t GetObjectsPerStream() override { return 0; }
  void GetVersion(uint32_t* major, uint32_t* minor) override {
    if (major) *major = 0;
    if (minor) *minor = 0;
  }
};

}  // namespace

// The body at index i becomes object i + 1, so the order of the pushes decides every reference
// written here. Catalog, page tree, page and content take 1 to 4.
std::string PageWithRedactions(const std::string& content, const std::vector<Redact>& redactions,
                               const std::string& resources, const std::vector<std::string>& extra,
                               const std::string& mediaBox) {
  std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "",  // the page, below
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
  };
  for (const std::string& body : extra) bodies.push_back(body);
  std::string annots;
  for (const Redact& r : redactions) {
    // With one extra object there are five bodies, so the first annotation is object 6 and its
    // overlay 7; a second annotation is then 8.
    const size_t number = bodies.size() + 1;
    std::string dict = "<< /Type /Annot /Subtype /" + r.subtype + " /Rect [" + Number(r.rect.left) + " " +
                       Number(r.rect.bottom) + " " + Number(r.rect.right) + " " + Number(r.rect.top) + "]";
    if (!r.quads.empty()) {
      dict += " /QuadPoints [";
      for (float q : r.quads) dict += Number(q) + " ";
      dict += "]";
    }
    if (!r.interior.empty()) dict += " /IC [" + r.interior + "]";
    // Points at an object not yet added. The overlay form must therefore be pushed directly after
    // this dictionary.
    if (r.overlay) dict += " /RO " + std::to_string(number + 1) + " 0 R";
    dict += " >>";
    bodies.push_back(dict);
    annots += std::to_string(number) + " 0 R ";
    if (r.overlay) {
      // The form's box starts at its own origin, so just the size of the rectangle matters, not
      // its place on the page.
      const float w = r.rect.right - r.rect.left, h = r.rect.top - r.rect.bottom;
      const std::string drawing = r.overlayFilled ? "0 g 0 0 " + Number(w) + " " + Number(h) + " re f" : "";
      bodies.push_back("<< /Type /XObject /Subtype /Form /BBox [0 0 " + Number(w) + " " + Number(h) +
                       "] /Resources << >> /Length " + std::to_string(drawing.size()) + " >>\nstream\n" + drawing +
                       "\nendstream");
    }
  }
  // Filled in last because the Annots array needs the numbers handed out in the loop; the empty
  // placeholder kept object 3 reserved.
  bodies[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [" + mediaBox +
              "] /Contents 4 0 R /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
              ">> >> " +
              resources + " >> /Annots [" + annots + "] >>";
  return model_test::BuildPdf(bodies).bytes;
}

PdfRef<IPdfRedactionApplier> NewApplier(IPdfDocument* document) {
  PdfRef<IPdfRedactionFactory> factory(NewRedactionFactory());
  PdfRef<IPdfRedactionApplier> applier(factory ? factory->CreateRedactionApplier(nullptr) : nullptr);
  // A null document is allowed and leaves the applier without one. The result is null when the
  // factory or the applier could not be made.
  if (applier && document) applier->SetDocument(document);
  return applier;
}

int ApplyPage(IPdfRedactionApplier* applier, IPdfPages* pages, int64_t index, bool textOnly) {
  PdfRef<IPdfPage> page(pages->GetPage(index));
  // -2 is this helper's own code, kept apart from the applier's results. Page indexes start at 0
  // here, while WordsOf and QdfPageContents count from 1.
  if (!page) return -2;
  PdfRef<IPdfObjectCollection> annotations(page->GetAnnotations());
  if (!annotations) return -2;
  return applier->ApplyRedactions(page.Get(), annotations.Get(), nullptr, nullptr, textOnly);
}

std::string SaveToScratch(IPdfDocument* document, const std::string& name) {
  PdfRef<pdf_api_test::SharedStorageStream> out(new pdf_api_test::SharedStorageStream(std::string()));
  PdfRef<FullSaveOptions> options(new FullSaveOptions);
  // A failed expectation does not stop the helper, so the path is returned even when saving or
  // writing failed.
  EXPECT_TRUE(document->SaveWithWriter(out.Get(), options.Get(), nullptr, nullptr));
  const std::string path = vantrel::testing::ScratchDir() + "/" + name;
  const std::string bytes = out->Bytes();
  EXPECT_TRUE(vantrel::testing::WriteFileBytes(path, bytes.data(), bytes.size()));
  return path;
}

std::vector<Word> WordsOf(const std::string& path, int page, float pageHeight) {
  const std::string p = std::to_string(page);
  const vantrel::testing::ToolResult result =
      vantrel::testing::RunToolUncached({"pdftotext", "-bbox", "-f", p, "-l", p, path, "-"});
  std::vector<Word> words;
  const std::regex word(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
  for (std::sregex_iterator it(result.output.begin(), result.output.end(), word), end; it != end; ++it) {
    Word w;
    w.text = (*it)[5];
    // pdftotext measures y downwards from the top, so the values are flipped and yMax gives the
    // bottom: on a 400-point page, yMin 180 and yMax 210 become bottom 190 and top 220.
    w.box = {std::stof((*it)[1]), std::stof((*it)[3]), pageHeight - std::stof((*it)[4]),
             pageHeight - std::stof((*it)[2])};
    words.push_back(w);
  }
  return words;
}

std::string QdfText(const std::string& path) {
  // The expanded copy is written next to the input, replacing one left by an earlier call for the
  // same path.
  const std::string out = path + ".qdf";
  vantrel::testing::RunToolUncached({"qpdf", "--qdf", "--object-streams=disable", path, out});
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(out);
  return std::string(bytes.begin(), bytes.end());
}

std::string QdfPageContents(const std::string& qdf, int page) {
  // The newline ends the page number, so the marker for page 1 does not match that of page 10.
  const std::string marker = "%% Contents for page " + std::to_string(page) + "\n";
  std::string contents;
  // qpdf writes the marker before each content stream of a page, so a page with several streams
  // needs the repeated search.
  for (size_t at = qdf.find(marker); at != std::string::npos; at = qdf.find(marker, at + marker.size())) {
    const size_t stream = qdf.find("stream\n", at);
    const size_t end = stream == std::string::npos ? std::string::npos : qdf.find("endstream", stream);
    if (end == std::string::npos) break;
    // The piece keeps its leading "stream" keyword and stops before "endstream". An unknown page
    // yields an empty string.
    contents += qdf.substr(stream, end - stream);
  }
  return contents;
}

}  // namespace redaction_test
