// Presentation slides built ahead of their turn on another thread, from
// pages laid out by the built-in layout core: written in page order, alone
// or between pages written at their turn, they give the package of writing
// every page at its turn, part for part; a prepared slide whose pictures
// cannot be put in place is exported at its turn instead.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "api/utf8_conversion.h"
#include "convert/document_object_factory.h"
#include "convert/pdf_page_source.h"
#include "layout/model/ahead_page_writer.h"
#include "layout/model/layout_page.h"
#include "layout/model/layout_page_object.h"
#include "tests/convert/driver_fixture.h"
#include "tests/convert/package_parts.h"
#include "tests/convert/test_objects.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/support/test_paths.h"
#include "tests/writers/ooxml/test_memory_stream.h"
#include "writers/pptx/pptx_slide_ahead.h"
#include "writers/pptx/pptx_writer.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::ScratchDir;
using vantrel::testing::TestMemoryStream;
using vantrel::testing::TestStreamHolder;
using vantrel::testing::TestWideString;

using convert_test::ExpectSameParts;
using convert_test::PackageParts;
using convert_test::Parts;

enum class Prepared { kNone, kAll, kEveryOther };

class PptxSlidesAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver_test::UseMakers(BuiltInDocumentObjectMakers());
    library_ = driver_test::LibraryFactory();
  }

  // The file's first 40 pages laid out for a presentation and written by a
  // new writer, those `which` picks prepared first on a thread of their
  // own and handed to `meddle`; the parts of the saved package. `taken`
  // counts the prepared slides the writer took.
  Parts Write(const std::string& file, Prepared which, const std::function<void(CPptxSlideAhead&)>& meddle,
              size_t* taken) {
    *taken = 0;
    PdfRef<IPdfDocument> document(library_->CreateDocument());
    PdfRef<model_test::MemoryHostStream> input(
        new model_test::MemoryHostStream(vantrel::testing::ReadFileBytes(CorpusPath(file))));
    if (!document || document->Load(input.Get(), "", 0) != kPdfLoadSuccess) return {};
    PdfRef<CPdfPageSource> source(new CPdfPageSource());
    if (!source->SetDocument(document.Get()) || !source->SetOutputType(3)) return {};
    PdfRef<CPptxWriter> writer(static_cast<CPptxWriter*>(NewPptxWriter()));
    TestWideString folder = vantrel::testing::WidePath(ScratchDir());
    TestMemoryStream stream;
    TestStreamHolder holder(&stream);
    if (!writer->Open(&folder) || !writer->SetOutputStream(&holder)) return {};
    for (int32_t index = 0; index < 40; ++index) {
      ILayoutPageObject* page = source->GetPage(index, nullptr);
      if (!page) break;
      CLayoutPage* layout = GetLayoutPage(page);
      const bool picked = which == Prepared::kAll || (which == Prepared::kEveryOther && index % 2 == 1);
      if (layout && picked) std::thread([&] { writer->PreparePage(*layout); }).join();
      auto* slide = layout ? dynamic_cast<CPptxSlideAhead*>(layout->writerAhead.get()) : nullptr;
      EXPECT_EQ(slide != nullptr, picked) << file << " page " << index;
      if (slide) meddle(*slide);
      EXPECT_TRUE(writer->WritePage(page, nullptr)) << file << " page " << index;
      // A record the writer took cannot be taken again.
      if (slide && !slide->Take()) ++*taken;
      page->Release();
    }
    EXPECT_TRUE(writer->Save(nullptr)) << file;
    const std::string out = ScratchDir() + "/slides.pptx";
    vantrel::testing::WriteFileBytes(out, stream.bytes.data(), stream.bytes.size());
    return PackageParts(out);
  }

  PdfRef<IPdfFactory> library_;
  // Slides are built ahead from kWholePagesAheadFromThreads threads on.
  convert_test::ScopedThreadCount threads_{std::to_string(kWholePagesAheadFromThreads).c_str()};
};

void Untouched(CPptxSlideAhead&) {}

TEST_F(PptxSlidesAheadTest, SlidesPreparedAheadGiveTheSlidesWrittenAtTheirTurn) {
  bool sawPicture = false;
  bool sawJump = false;
  bool sawLink = false;
  // Slides with pictures and jumps between them; links to web addresses
  // and an outline; annotations.
  for (const char* file : {"real/tug2003-slides.pdf", "rl-links-outline.pdf", "mu-annots.pdf"}) {
    size_t taken = 0;
    const Parts expected = Write(file, Prepared::kNone, Untouched, &taken);
    for (const auto& [name, data] : expected) {
      if (name.rfind("ppt/media/", 0) == 0) sawPicture = true;
      if (name.rfind("ppt/slides/_rels/", 0) != 0) continue;
      if (data.find("relationships/slide\"") != std::string::npos) sawJump = true;
      if (data.find("TargetMode=\"External\"") != std::string::npos) sawLink = true;
    }
    for (Prepared which : {Prepared::kAll, Prepared::kEveryOther}) {
      const std::string what = std::string(file) + (which == Prepared::kAll ? ", all" : ", every other");
      const Parts written = Write(file, which, Untouched, &taken);
      EXPECT_GT(taken, 0u) << what;
      ExpectSameParts(expected, written, what);
    }
  }
  EXPECT_TRUE(sawPicture) << "no slide with a picture";
  EXPECT_TRUE(sawJump) << "no jump between slides";
  EXPECT_TRUE(sawLink) << "no web link";
}

TEST_F(PptxSlidesAheadTest, HostileStagedPictureGoneHasThePageExportedAtItsTurn) {
  const char* file = "real/tug2003-slides.pdf";
  size_t taken = 0;
  const Parts expected = Write(file, Prepared::kNone, Untouched, &taken);
  size_t meddled = 0;
  // The last staged picture of every slide with pictures goes missing, so
  // the ones before it are put in place and taken out again.
  const Parts written = Write(file, Prepared::kAll, [&](CPptxSlideAhead& slide) {
    const CPptxSlideAhead::Link* last = nullptr;
    for (const CPptxSlideAhead::Link& link : slide.GetLinks()) {
      if (link.kind == CPptxSlideAhead::LinkKind::kImage) last = &link;
    }
    if (!last) return;
    std::string path;
    WideToUtf8(last->target.data(), last->target.size(), &path);
    EXPECT_EQ(std::remove(path.c_str()), 0) << path;
    ++meddled;
  }, &taken);
  ASSERT_GT(meddled, 0u);
  ExpectSameParts(expected, written, file);
}

}  // namespace
