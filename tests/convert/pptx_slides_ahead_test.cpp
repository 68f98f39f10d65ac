// Presentation slides built ahead of their turn on another thread, from
// pages laid out by the built-in layout core: written in page order, alone
// or between pages written at their turn, they give the package of writing
// every page at its turn, part for part; a prepared slide whose pictures
// cannot be put in place is exported at its turn instead. Pictures stay in
// memory until the save.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/convert/ahead_pages_fixture.h"
#include "writers/pptx/pptx_slide_ahead.h"
#include "writers/pptx/pptx_writer.h"

namespace {

using convert_test::ExpectSameParts;
using convert_test::Parts;
using convert_test::Prepared;

class PptxSlidesAheadTest : public convert_test::AheadPagesTest {
 protected:
  // The file's first 40 pages laid out for a presentation and written by a
  // new writer, those `which` picks prepared first on a thread of their
  // own and handed to `meddle`; the parts of the saved package. `taken`
  // counts the prepared slides the writer took. With `keepLayout` the
  // prepared pages keep their layout.
  Parts Write(const std::string& file, Prepared which, const std::function<void(CPptxSlideAhead&)>& meddle,
              size_t* taken, bool keepLayout = false) {
    *taken = 0;
    PdfRef<CPptxWriter> writer(static_cast<CPptxWriter*>(NewPptxWriter()));
    Run run(file, 3, "slides.pptx", which);
    run.keepLayout = keepLayout;
    run.beforeWrite = [&](int32_t index, bool picked, CPageWriterAhead* made) {
      auto* slide = dynamic_cast<CPptxSlideAhead*>(made);
      EXPECT_EQ(slide != nullptr, picked) << file << " page " << index;
      if (slide) meddle(*slide);
    };
    // A record the writer took cannot be taken again.
    run.afterWrite = [&](CPageWriterAhead* made) {
      auto* slide = dynamic_cast<CPptxSlideAhead*>(made);
      if (slide && !slide->Take()) ++*taken;
    };
    return WritePages(*writer.Get(), *writer.Get(), run);
  }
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

TEST_F(PptxSlidesAheadTest, HostilePictureLostHasThePageExportedAtItsTurn) {
  const char* file = "real/tug2003-slides.pdf";
  size_t taken = 0;
  const Parts expected = Write(file, Prepared::kNone, Untouched, &taken);
  size_t meddled = 0;
  // The last picture of every slide with pictures loses its bytes, so the
  // ones before it are put in place and taken out again.
  const Parts written = Write(file, Prepared::kAll, [&](CPptxSlideAhead& slide) {
    const CPptxSlideAhead::Link* last = nullptr;
    for (const CPptxSlideAhead::Link& link : slide.GetLinks()) {
      if (link.kind == CPptxSlideAhead::LinkKind::kImage) last = &link;
    }
    if (!last || !last->picture) return;
    last->picture->bytes.clear();
    ++meddled;
  }, &taken, true);
  ASSERT_GT(meddled, 0u);
  ExpectSameParts(expected, written, file);
}

}  // namespace
