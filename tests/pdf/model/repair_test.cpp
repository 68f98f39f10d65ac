// The document's own cross-reference repair: files without trailer or
// cross-reference, wrong offsets, objects defined twice, hostile object
// numbers, objects inside object streams, broken objects in small files,
// and page trees and trailers that loop.

#include <gtest/gtest.h>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "platform/pdf/base/limits.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/pdf_builder.h"

namespace {

using model_test::BuildPdf;
using model_test::LoadBytes;
using model_test::PdfParts;
using model_test::SimplePages;

// The status of the platform parser alone, to show that the repair is the
// document's own.
int ParserStatus(const std::string& bytes) {
  CPdfiumParser parser;
  return parser.StartParse(new CPdfiumMemoryFileRead(bytes.data(), bytes.size()), false, true);
}

uint32_t TrailerRef(const CEngineDocument& document, const char* key) {
  const CPdfiumObject* value = document.GetParser()->GetTrailer()->GetObjectFor(key);
  return value && value->IsReference() ? value->AsReference()->GetRefObjNum() : 0;
}

TEST(Repair, FileWithoutTrailerTakesTheLastCatalogAndInfo) {
  PdfParts parts;
  parts.noXRef = true;
  parts.bodies = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
      "<< /Producer (first) >>",
      "<< /Type /Catalog /Pages 6 0 R >>",
      "<< /Type /Pages /Kids [7 0 R 8 0 R] /Count 2 >>",
      "<< /Type /Page /Parent 6 0 R /MediaBox [0 0 100 100] >>",
      "<< /Type /Page /Parent 6 0 R /MediaBox [0 0 100 100] >>",
      "<< /Creator (last) >>",
  };
  const std::string bytes = BuildPdf(parts).bytes;
  // The platform parser's rebuild takes the last catalog and information
  // dictionary itself.
  EXPECT_EQ(ParserStatus(bytes), kPdfiumParseSuccess);
  CEngineDocument document;
  ASSERT_EQ(LoadBytes(document, bytes), kEngineLoadSuccess);
  EXPECT_EQ(document.GetRepaired(), 1u);
  EXPECT_EQ(document.GetPageCount(), 2);
  EXPECT_EQ(TrailerRef(document, "Root"), 5u);
  EXPECT_EQ(TrailerRef(document, "Info"), 9u);
  EXPECT_EQ(document.GetInfo().GetCreator().ToUTF8(), "last");
  EXPECT_EQ(document.GetParser()->GetTrailer()->GetIntegerFor("Size"), 10);
}

TEST(Repair, RebuildFindsEveryObjectAtItsHeader) {
  PdfParts parts;
  parts.bodies = SimplePages(2);
  parts.bodies.push_back("<< /Length 10 >>\nstream\n1 0 obj <<\nendstream");
  parts.offsetShift = 7;
  const model_test::BuiltPdf pdf = BuildPdf(parts);
  CEngineDocument document;
  ASSERT_EQ(LoadBytes(document, pdf.bytes), kEngineLoadSuccess);
  EXPECT_EQ(document.GetRepaired(), 1u);
  EXPECT_EQ(document.GetPageCount(), 2);

  ASSERT_TRUE(document.RebuildCrossReference());
  const CPdfiumCrossRefTable& table = document.GetParser()->GetCrossRef();
  EXPECT_EQ(table.GetSize(), 6u);
  EXPECT_EQ(table.GetType(0), PdfiumXRefType::kFree);
  for (uint32_t objNum = 1; objNum <= 5; ++objNum) {
    EXPECT_EQ(table.GetType(objNum), PdfiumXRefType::kFile) << objNum;
    EXPECT_EQ(table.Get(objNum).pos, static_cast<int64_t>(pdf.offsets[objNum])) << objNum;
  }
  EXPECT_EQ(TrailerRef(document, "Root"), 1u);
  EXPECT_EQ(document.GetParser()->GetTrailer()->GetIntegerFor("Size"), 6);
  ASSERT_TRUE(document.RepairTrailer());
  ASSERT_TRUE(document.GetPdfDocument()->LoadDoc());
  EXPECT_EQ(document.GetPlatformPageCount(), 2);
}

TEST(Repair, LaterDefinitionWinsAndHostileNumbersAreIgnored) {
  PdfParts parts;
  parts.noXRef = true;
  parts.bodies = SimplePages(1);
  std::string bytes = BuildPdf(parts).bytes;
  bytes += "3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 200] >>\nendobj\n";
  bytes += "999999999 0 obj\n<< /Type /Catalog >>\nendobj\n";
  bytes += "trailer\n<< /Root 1 0 R >>\n%%EOF\n";
  CEngineDocument document;
  ASSERT_EQ(LoadBytes(document, bytes), kEngineLoadSuccess);
  ASSERT_TRUE(document.RebuildCrossReference());
  EXPECT_EQ(document.GetParser()->GetCrossRef().GetSize(), 4u);
  ASSERT_TRUE(document.RepairTrailer());
  document.GetPdfDocument()->ReleaseIndirectObject(3);
  ASSERT_TRUE(document.GetPdfDocument()->LoadDoc());
  EXPECT_EQ(document.GetPage(0)->GetMediaBox(), CPdfiumRect::FromPdfArray(0, 0, 100, 200));
  EXPECT_EQ(document.GetPdfDocument()->GetLastObjNum() < 1000u, true);
}

// Objects 3 (Pages) and 4 (Page) live in object stream 2; the file has no
// cross-reference or trailer.
std::string ObjectStreamFile(int count) {
  const std::string pages = "<< /Type /Pages /Kids [4 0 R] /Count 1 >>";
  const std::string page = "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 200 300] >>";
  const std::string pairs = "3 0 4 " + std::to_string(pages.size() + 1) + " ";
  const std::string data = pairs + pages + " " + page;
  PdfParts parts;
  parts.noXRef = true;
  parts.bodies = {
      "<< /Type /Catalog /Pages 3 0 R >>",
      "<< /Type /ObjStm /N " + std::to_string(count) + " /First " + std::to_string(pairs.size()) + " /Length " +
          std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream",
  };
  return BuildPdf(parts).bytes;
}

TEST(Repair, ObjectsInObjectStreamsAreEntered) {
  CEngineDocument document;
  ASSERT_EQ(LoadBytes(document, ObjectStreamFile(2)), kEngineLoadSuccess);
  EXPECT_EQ(document.GetRepaired(), 1u);
  ASSERT_EQ(document.GetPageCount(), 1);
  EXPECT_EQ(document.GetPage(0)->GetMediaBox(), CPdfiumRect::FromPdfArray(0, 0, 200, 300));
  CPdfiumCrossRefTable& table = document.GetParser()->GetCrossRef();
  EXPECT_EQ(table.GetType(2), PdfiumXRefType::kObjectStream);
  EXPECT_EQ(table.GetType(3), PdfiumXRefType::kCompressed);
  EXPECT_EQ(table.Get(4).pos, 2);
  EXPECT_EQ(table.Get(4).index, 1u);

  // A compressed entry that names no object stream.
  table.SetCompressed(9, 7, 0);
  EXPECT_FALSE(document.RegisterObjectStreams());
  // A stream whose table runs out before N pairs.
  EXPECT_FALSE(document.RegisterObjectStream(1));
}

TEST(Repair, ObjectStreamWithShortTable) {
  CEngineDocument document;
  ASSERT_EQ(LoadBytes(document, ObjectStreamFile(50)), kEngineLoadFormatError);
  EXPECT_EQ(document.GetPdfDocument(), nullptr);
}

TEST(Repair, SmallFilesWithBrokenObjectsAreRepaired) {
  // The parser accepts the table (every header is where it says), but
  // object 5 does not parse.
  std::vector<std::string> bodies = SimplePages(2);
  bodies.push_back(")");
  const std::string bytes = BuildPdf(bodies).bytes;
  CPdfiumParser parser;
  ASSERT_EQ(parser.StartParse(new CPdfiumMemoryFileRead(bytes.data(), bytes.size()), false, true),
            kPdfiumParseSuccess);
  EXPECT_FALSE(parser.IsRebuilt());
  CEngineDocument document;
  ASSERT_EQ(LoadBytes(document, bytes), kEngineLoadSuccess);
  EXPECT_EQ(document.GetRepaired(), 1u);
  EXPECT_EQ(document.GetPageCount(), 2);
  EXPECT_FALSE(document.IsObjectTableSound());
}

TEST(Repair, LargeFilesAreNotChecked) {
  // 150 objects: pages load, one listed object does not parse.
  std::vector<std::string> bodies = SimplePages(1);
  while (bodies.size() < 149) bodies.push_back("<< /Filler true >>");
  bodies.push_back(")");
  CEngineDocument document;
  ASSERT_EQ(LoadBytes(document, BuildPdf(bodies).bytes), kEngineLoadSuccess);
  EXPECT_EQ(document.GetRepaired(), 0u);
  EXPECT_TRUE(document.IsObjectTableSound());
}

TEST(Repair, LoopingAndDeepStructuresEnd) {
  struct Case {
    const char* what;
    std::vector<std::string> bodies;
    std::string trailer;
    int result;
    int pages;
  };
  std::vector<std::string> deep = {"<< /Type /Catalog /Pages 2 0 R >>"};
  const int levels = pdfium_limits::kMaxPageTreeDepth + 10;
  for (int i = 0; i < levels; ++i) {
    deep.push_back("<< /Type /Pages /Kids [" + std::to_string(i + 3) + " 0 R] /Count 1 >>");
  }
  deep.push_back("<< /Type /Page /MediaBox [0 0 10 10] >>");
  std::vector<std::string> cycle = SimplePages(1);
  cycle[2] = "<< /Type /Pages /Parent 2 0 R /Kids [2 0 R 3 0 R] /Count 1 >>";
  std::vector<std::string> parentLoop = SimplePages(1);
  parentLoop[1] = "<< /Type /Pages /Kids [3 0 R] /Count 1 /Parent 4 0 R >>";
  parentLoop.push_back("<< /Type /Pages /Parent 2 0 R /Rotate 90 >>");
  const Case cases[] = {
      {"kids cycle", cycle, "/Root 1 0 R", kEngineLoadFormatError, 0},
      // The walk stops at the depth limit; the file's one page is found by
      // the scan for pages, as other readers find it.
      {"deep tree", deep, "/Root 1 0 R", kEngineLoadSuccess, 1},
      {"parent loop", parentLoop, "/Root 1 0 R", kEngineLoadSuccess, 1},
      {"root is a page", SimplePages(1), "/Root 3 0 R", kEngineLoadFormatError, 0},
      {"prev names itself", SimplePages(1), "/Root 1 0 R /Prev 9", kEngineLoadSuccess, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model_test::BuiltPdf pdf = BuildPdf(c.bodies, c.trailer);
    if (std::string(c.what) == "prev names itself") {
      pdf = BuildPdf(c.bodies, "/Root 1 0 R /Prev " + std::to_string(BuildPdf(c.bodies).xrefOffset));
    }
    CEngineDocument document;
    ASSERT_EQ(LoadBytes(document, pdf.bytes), c.result);
    EXPECT_EQ(document.GetPageCount(), c.pages);
    for (int i = 0; i < c.pages; ++i) {
      std::shared_ptr<CEnginePage> page = document.GetPage(i);
      ASSERT_TRUE(page);
      page->GetRotate();
      page->GetUserUnit();
      page->GetMediaBox();
    }
  }
}

}  // namespace
