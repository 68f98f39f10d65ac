#include "tests/convert/ahead_pages_fixture.h"

#include <thread>

#include "api/public/document_writer.h"
#include "api/public/page_source.h"
#include "api/public/pdf_document.h"
#include "convert/document_object_factory.h"
#include "convert/pdf_page_source.h"
#include "layout/model/layout_page.h"
#include "layout/model/layout_page_object.h"
#include "tests/convert/driver_fixture.h"
#include "tests/convert/test_objects.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/support/test_paths.h"
#include "tests/writers/ooxml/test_memory_stream.h"

namespace convert_test {

using vantrel::testing::CorpusPath;
using vantrel::testing::ScratchDir;
using vantrel::testing::TestMemoryStream;
using vantrel::testing::TestStreamHolder;
using vantrel::testing::TestWideString;

void AheadPagesTest::SetUp() {
  driver_test::UseMakers(BuiltInDocumentObjectMakers());
  library_ = driver_test::LibraryFactory();
}

Parts AheadPagesTest::WritePages(IDocumentWriter& writer, const IAheadPageWriter& ahead, const Run& run) {
  PdfRef<IPdfDocument> document(library_->CreateDocument());
  PdfRef<model_test::MemoryHostStream> input(
      new model_test::MemoryHostStream(vantrel::testing::ReadFileBytes(CorpusPath(run.file))));
  if (!document || document->Load(input.Get(), "", 0) != kPdfLoadSuccess) return {};
  PdfRef<CPdfPageSource> source(new CPdfPageSource());
  if (!source->SetDocument(document.Get()) || !source->SetOutputType(run.outputType)) return {};
  TestWideString folder = vantrel::testing::WidePath(ScratchDir());
  TestMemoryStream stream;
  TestStreamHolder holder(&stream);
  if (!writer.Open(&folder) || !writer.SetOutputStream(&holder) || (run.setUp && !run.setUp())) return {};
  for (int32_t index = 0; index < 40; ++index) {
    ILayoutPageObject* page = source->GetPage(index, nullptr);
    if (!page) break;
    CLayoutPage* layout = GetLayoutPage(page);
    const bool picked = run.which == Prepared::kAll || (run.which == Prepared::kEveryOther && index % 2 == 1);
    if (layout && picked) std::thread([&] { ahead.PreparePage(*layout); }).join();
    CPageWriterAhead* made = layout ? layout->writerAhead.get() : nullptr;
    if (made && !run.keepLayout && ahead.PreparedPageStandsAlone()) layout->KeepOnlyPrepared();
    if (run.beforeWrite) run.beforeWrite(index, picked, made);
    EXPECT_TRUE(writer.WritePage(page, nullptr)) << run.file << " page " << index;
    if (run.afterWrite) run.afterWrite(made);
    page->Release();
  }
  EXPECT_TRUE(writer.Save(nullptr)) << run.file;
  const std::string out = ScratchDir() + "/" + run.saveAs;
  vantrel::testing::WriteFileBytes(out, stream.bytes.data(), stream.bytes.size());
  return PackageParts(out);
}

}  // namespace convert_test
