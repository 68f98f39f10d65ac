// Damaged and hostile sources, bad page lists and an output that fails
// mid-append: the combiner answers false or throws a writing-library
// error, never crashes or hangs, and what it completes is a clean file.

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "pdf/writer/buffer_sink.h"
#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/combine/pdf_combiner.h"
#include "pdf/writer/object_serializer.h"
#include "pdf/writer/writer_sink.h"
#include "tests/pdf/writer/limited_sink.h"
#include "tests/pdf/writer/save/save_fixtures.h"
#include "tests/support/mutation.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::RunToolUncached;

std::string Text(const ByteBufferHandle& buffer) {
  return std::string(reinterpret_cast<const char*>(CByteBuffer::GetData(buffer)), CByteBuffer::GetSize(buffer));
}

// A QDF file of the given objects (numbered from 1; object 1 the catalog)
// completed by fix-qdf.
std::string MakeQdf(const std::string& name, const std::vector<std::string>& objects) {
  std::string text = "%PDF-1.7\n%QDF-1.0\n\n";
  for (size_t i = 0; i < objects.size(); ++i) {
    text += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n\n";
  }
  text += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \ntrailer <<\n  /Root 1 0 R\n  /Size " +
          std::to_string(objects.size() + 1) + "\n>>\nstartxref\n0\n%%EOF\n";
  const std::string qdf = save_test::WriteScratch(name + ".qdf", text);
  const std::string pdf = qdf.substr(0, qdf.size() - 4) + ".pdf";
  EXPECT_EQ(RunToolUncached({"sh", "-c", "fix-qdf \"$0\" > \"$1\"", qdf, pdf}).exitCode, 0) << name;
  return pdf;
}

// Appends the whole file (with a title, so outlines are joined) and
// finishes; true when both went through, in which case qpdf must find the
// result clean. A thrown writing-library error is an accepted answer.
bool CombineSurvives(const std::string& path, uint8_t flat = 0) {
  save_test::LoadedFile file(path);
  if (!file.Document()) return false;
  ByteBufferHandle buffer = CByteBuffer::Create(4096);
  CPdfCombiner combiner;
  combiner.Begin(MakeBufferSink(buffer), MakeObjectSerializer(), nullptr);
  combiner.SetFlatFields(flat);
  try {
    if (!combiner.AppendDocument(file.Document(), CWriterObject::NewString("t", 0x80000000u), nullptr, 0, {})) {
      return false;
    }
    combiner.Finish(CWriterObject(), {}, {});
  } catch (const std::runtime_error&) {
    return false;
  }
  const std::string out = save_test::WriteScratch("out.pdf", Text(buffer));
  const auto check = RunToolUncached({"qpdf", "--check", out});
  EXPECT_EQ(check.exitCode, 0) << path << "\n" << check.output;
  return true;
}

const char* kPage = "<< /Type /Page /Parent 2 0 R /MediaBox [ 0 0 200 200 ] >>";

TEST(PdfCombinerDamage, RepairedDamagedSourcesGiveCleanFiles) {
  for (const char* name : {"dmg-bad-length.pdf", "dmg-bad-xref.pdf", "dmg-junk-prefix.pdf", "dmg-no-xref.pdf",
                           "dmg-truncated.pdf", "dmg-empty.pdf", "dmg-not-a-pdf.pdf"}) {
    SCOPED_TRACE(name);
    save_test::LoadedFile file(CorpusPath(name));
    if (!file.Document()) continue;  // refused at loading
    EXPECT_TRUE(CombineSurvives(CorpusPath(name)));
  }
}

TEST(PdfCombinerHostile, OutlineAndNextCycles) {
  // Items 4 and 5 point at each other through Next and Prev, and 5's First
  // leads back to the root.
  const std::string path = MakeQdf("outline-cycle", {
      "<< /Type /Catalog /Pages 2 0 R /Outlines 3 0 R >>",
      "<< /Type /Pages /Kids [ 6 0 R ] /Count 1 >>",
      "<< /Type /Outlines /First 4 0 R /Last 5 0 R /Count 2 >>",
      "<< /Title (a) /Parent 3 0 R /Next 5 0 R /Prev 5 0 R /Dest [ 6 0 R /Fit ] >>",
      "<< /Title (b) /Parent 3 0 R /Next 4 0 R /Prev 4 0 R /First 3 0 R /Last 3 0 R /Count 1 >>",
      kPage,
  });
  EXPECT_TRUE(CombineSurvives(path));
}

TEST(PdfCombinerHostile, FieldParentAndKidsCycles) {
  // Field 4's kid 5 names 4 as kid again; 6 is its own parent; the widget 7
  // hangs below 5.
  const std::string path = MakeQdf("field-cycle", {
      "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [ 4 0 R 6 0 R ] >> >>",
      "<< /Type /Pages /Kids [ 3 0 R ] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [ 0 0 200 200 ] /Annots [ 7 0 R ] >>",
      "<< /T (a) /FT /Tx /Kids [ 5 0 R ] /Parent 5 0 R >>",
      "<< /T (b) /Kids [ 4 0 R 7 0 R ] /Parent 4 0 R >>",
      "<< /T (c) /FT /Btn /Parent 6 0 R /Kids [ 6 0 R ] >>",
      "<< /Type /Annot /Subtype /Widget /Parent 5 0 R /P 3 0 R /Rect [ 0 0 10 10 ] >>",
  });
  EXPECT_TRUE(CombineSurvives(path, 0));
  EXPECT_TRUE(CombineSurvives(path, 1));
}

TEST(PdfCombinerHostile, LongLinkChains) {
  // An outline of 20,000 items linked by Next, and a field nested 2,000
  // deep (far past every nesting limit on the way) whose last kid is the
  // page's widget. (The sanitizer rerun runs this too: a chain five times
  // longer took it over ten minutes there.)
  constexpr int kLinks = 20000;
  constexpr int kDepth = 2000;
  const int firstItem = 5;
  const int firstField = firstItem + kLinks;
  const int widget = firstField + kDepth;
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R /Outlines 4 0 R /AcroForm << /Fields [ " + std::to_string(firstField) +
          " 0 R ] >> >>",
      "<< /Type /Pages /Kids [ 3 0 R ] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [ 0 0 200 200 ] /Annots [ " + std::to_string(widget) + " 0 R ] >>",
      "<< /Type /Outlines /First " + std::to_string(firstItem) + " 0 R /Last " +
          std::to_string(firstItem + kLinks - 1) + " 0 R /Count " + std::to_string(kLinks) + " >>",
  };
  for (int i = 0; i < kLinks; ++i) {
    std::string item = "<< /Title (i) /Parent 4 0 R /Dest [ 3 0 R /Fit ]";
    if (i + 1 < kLinks) item += " /Next " + std::to_string(firstItem + i + 1) + " 0 R";
    objects.push_back(item + " >>");
  }
  for (int i = 0; i < kDepth; ++i) {
    std::string field = "<< /T (f) /FT /Tx /Kids [ " + std::to_string(firstField + i + 1) + " 0 R ]";
    if (i > 0) field += " /Parent " + std::to_string(firstField + i - 1) + " 0 R";
    objects.push_back(field + " >>");
  }
  objects.push_back("<< /Type /Annot /Subtype /Widget /Parent " + std::to_string(widget - 1) +
                    " 0 R /P 3 0 R /Rect [ 0 0 10 10 ] >>");
  const std::string path = MakeQdf("chain", objects);
  CombineSurvives(path);
}

TEST(PdfCombinerHostile, PageListsWithDuplicatesMinusOneOrPastTheEnd) {
  save_test::LoadedFile file(CorpusPath("rl-links-outline.pdf"));  // 5 pages
  ASSERT_NE(file.Document(), nullptr);
  struct Case {
    std::vector<uint32_t> pages;
    bool appended;
    int pagesOut;
  };
  const Case cases[] = {
      {{0, 0, 2}, true, 2},                  // duplicates count once
      {{4, 4, 4, 4, 4}, true, 5},            // as long as the document: every page
      {{0xFFFFFFFFu}, false, 0},             // -1
      {{1, 5}, false, 0},                    // past the end
      {{0, 1, 2, 3, 7}, false, 0},           // past the end in a list of the document's length
  };
  for (const Case& c : cases) {
    ByteBufferHandle buffer = CByteBuffer::Create(4096);
    CPdfCombiner combiner;
    combiner.Begin(MakeBufferSink(buffer), MakeObjectSerializer(), nullptr);
    const uint32_t before = CByteBuffer::GetSize(buffer);
    EXPECT_EQ(combiner.AppendDocument(file.Document(), CWriterObject(), c.pages.data(),
                                      static_cast<uint32_t>(c.pages.size()), {}),
              c.appended)
        << c.pages.size();
    if (!c.appended) {
      EXPECT_EQ(CByteBuffer::GetSize(buffer), before);
    }
    combiner.Finish(CWriterObject(), {}, {});
    const std::string out = save_test::WriteScratch("list.pdf", Text(buffer));
    EXPECT_EQ(RunToolUncached({"qpdf", "--show-npages", out}).output, std::to_string(c.pagesOut) + "\n");
  }
}

TEST(PdfCombinerHostile, OutputFailingMidAppendCannotBeCompleted) {
  save_test::LoadedFile file(CorpusPath("lo-report.pdf"));
  ASSERT_NE(file.Document(), nullptr);
  for (uint32_t limit : {100u, 5000u, 40000u}) {
    CPdfCombiner combiner;
    combiner.Begin(std::make_shared<CLimitedSink>(0, limit), MakeObjectSerializer(), nullptr);
    EXPECT_THROW(combiner.AppendDocument(file.Document(), CWriterObject(), nullptr, 0, {}), std::runtime_error)
        << limit;
    EXPECT_THROW(combiner.Finish(CWriterObject(), {}, {}), std::runtime_error) << limit;
    EXPECT_THROW(combiner.AppendDocument(file.Document(), CWriterObject(), nullptr, 0, {}), std::runtime_error);
  }
}

TEST(PdfCombinerMutation, MutatedSourcesNeverCrash) {
  int flips = 0, truncations = 0;
  vantrel::testing::MutantCounts(6, 4, &flips, &truncations);
  uint32_t seed = 47;
  for (const std::string& name : vantrel::testing::MutationCorpus()) {
    const auto original = vantrel::testing::ReadFileBytes(CorpusPath(name));
    for (const auto& mutant : vantrel::testing::MakeMutants(original, seed++, flips, truncations)) {
      SCOPED_TRACE(name + ": " + mutant.description);
      const std::string path = save_test::WriteScratch("mutant.pdf", std::string(mutant.bytes.begin(), mutant.bytes.end()));
      save_test::LoadedFile loaded(path, "user");
      if (!loaded.Document()) continue;
      ByteBufferHandle buffer = CByteBuffer::Create(4096);
      CPdfCombiner combiner;
      combiner.Begin(MakeBufferSink(buffer), MakeObjectSerializer(), nullptr);
      try {
        if (combiner.AppendDocument(loaded.Document(), CWriterObject::NewString("m", 0x80000000u), nullptr, 0, {})) {
          combiner.Finish(CWriterObject(), {}, {});
        }
      } catch (const std::runtime_error&) {
      }
    }
  }
}

}  // namespace
