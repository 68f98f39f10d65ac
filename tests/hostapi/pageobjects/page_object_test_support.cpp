/*
 * Builds small PDFs as text, loads them or corpus files through the public document objects, and
 * gives tests the page objects and saved bytes to check. The page builders return bytes meant for
 * LoadBytes, whose pages then go to ListOf and on to Objects. Saving runs the other way:
 * SavedAsQdf takes the bytes from Saved, writes them to disk and reads back what qpdf makes of
 * them. Loading wires the library first, so tests that begin with a load need no setup of their
 * own.
 */
#include "tests/hostapi/pageobjects/page_object_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "api/public/pdf_factory.h"
#include "lib/library_wiring.h"
#include "hostapi/document/pdf_document.h"
#include "tests/hostapi/document/shared_storage_stream.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace pageobj_test {

Loaded LoadBytes(const std::string& bytes) {
  WireLibrary();
  // The library's shared state lives while a factory does: one is held for
  // the whole test process, so that a test releasing its own factory does
  // not stop the library under the tests after it.
  static IPdfFactory* const kHeld = CreateFactory();
  (void)kHeld;
  Loaded loaded;
  loaded.document = PdfRef<IPdfDocument>(NewPdfDocument());
  PdfRef<model_test::MemoryHostStream> stream(new model_test::MemoryHostStream(bytes));
  // EXPECT is used since ASSERT cannot return from a function that yields a value. A failed load
  // is therefore recorded as a test failure and the run goes on to ask for the pages.
  EXPECT_EQ(loaded.document->Load(stream.Get(), "", 0), kPdfLoadSuccess);
  loaded.pages = PdfRef<IPdfPages>(loaded.document->GetPages());
  return loaded;
}

Loaded LoadCorpus(const std::string& name) {
  const std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name));
  return LoadBytes(std::string(bytes.begin(), bytes.end()));
}

// The object numbers in the text follow the order of the strings: catalog 1, page tree 2, page 3,
// content 4. Moving a string breaks the references. Length counts `content` alone, without the
// line break put before endstream.
std::string OnePage(const std::string& content) {
  return model_test::BuildPdf({
                                  "<< /Type /Catalog /Pages 2 0 R >>",
                                  "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Contents 4 0 R >>",
                                  "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                                      "\nendstream",
                              })
      .bytes;
}

// The resource /Sh1 points at object 5, so the shading has to stay the fifth string.
std::string OnePageWithShading(const std::string& content, const std::string& shading) {
  return model_test::BuildPdf({
                                  "<< /Type /Catalog /Pages 2 0 R >>",
                                  "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Contents 4 0 R "
                                  "/Resources << /Shading << /Sh1 5 0 R >> >> >>",
                                  "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                                      "\nendstream",
                                  shading,
                              })
      .bytes;
}

// The form has an empty Resources dictionary of its own, so `form` should stick to operators that
// need no named resource.
std::string OnePageWithForm(const std::string& content, const std::string& form) {
  return model_test::BuildPdf({
                                  "<< /Type /Catalog /Pages 2 0 R >>",
                                  "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Contents 4 0 R "
                                  "/Resources << /XObject << /Fm1 5 0 R >> >> >>",
                                  "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                                      "\nendstream",
                                  "<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << >> /Length " +
                                      std::to_string(form.size()) + " >>\nstream\n" + form + "\nendstream",
                              })
      .bytes;
}

// The index counts from 0. A page that cannot be had gives an empty reference, which callers must
// not walk.
PdfRef<IPdfPageObjectList> ListOf(IPdfPages* pages, int64_t index) {
  PdfRef<IPdfPage> page(pages->GetPage(index));
  if (!page) return PdfRef<IPdfPageObjectList>();
  return PdfRef<IPdfPageObjectList>(page->GetPageObjects());
}

// The position starts before the first object, so it has to move once before anything is read. The
// vector holds a reference to each object, which lets the objects be used after the list and the
// position are let go.
std::vector<PdfRef<IPdfPageObjectMain>> Objects(IPdfPageObjectList* list) {
  std::vector<PdfRef<IPdfPageObjectMain>> objects;
  PdfRef<IPdfPageObjectRef> position(list->GetStart());
  while (position->MoveNext()) objects.emplace_back(position->GetObject());
  return objects;
}

std::string Saved(IPdfDocument* document) {
  PdfRef<pdf_api_test::SharedStorageStream> out(new pdf_api_test::SharedStorageStream(std::string()));
  EXPECT_TRUE(document->Save(out.Get(), nullptr));
  return out->Bytes();
}

// The plain save stays behind at `path`, so a caller can render that same file after searching the
// text.
std::string SavedAsQdf(IPdfDocument* document, const std::string& path) {
  const std::string saved = Saved(document);
  const std::string qdf = path + "-qdf.pdf";
  EXPECT_TRUE(vantrel::testing::WriteFileBytes(path, saved.data(), saved.size()));
  vantrel::testing::RunToolUncached({"qpdf", "--qdf", "--object-streams=disable", path, qdf});
  std::ifstream in(qdf, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // If the qpdf copy cannot be opened, the result is an empty string, and the caller's own
  // searches are what fail.
  return text.str();
}

}  // namespace pageobj_test
