// Saving the engine document: full and incremental saves checked by qpdf,
// the writer flags the document chooses, the purge of deleted pages, the
// progress steps, updates read back as the loaded revision, security
// applied, renewed and removed, and saves that fail.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/engine_progress.h"
#include "pdf/model/pdf_doc_info.h"
#include "pdf/model/save_security_settings.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/io/pdfium_memory_file_write.h"
#include "platform/pdf/io/pdfium_path_file_write.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/pdf/model/recording_progress.h"
#include "tests/pdf/model/model_test_support.h"
#include "tests/pdf/model/page_tree_fixture.h"
#include "tests/pdf/model/qpdf_json_support.h"
#include "tests/pdf/model/save_fixture.h"
#include "tests/pdf/model/recording_progress.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::QpdfCheck;
using model_test::QpdfRun;
using model_test::SaveToBytes;
using model_test::ScratchFile;

std::vector<uint8_t> CorpusBytes(const std::string& name) {
  return vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name));
}

bool Contains(const std::vector<uint8_t>& bytes, const std::string& text, size_t from = 0) {
  return std::search(bytes.begin() + static_cast<ptrdiff_t>(std::min(from, bytes.size())), bytes.end(), text.begin(),
                     text.end()) != bytes.end();
}

bool StartsWith(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

TEST(EngineSaveTest, FullSavesOfEditedDocumentsPassQpdf) {
  struct Case {
    bool noSourceCopy, objectStreams;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    CEngineDocument document;
    model_test::AssembleFivePages(document);
    ASSERT_EQ(document.MovePage(0, 4), 1);
    ASSERT_EQ(document.SwapPages(1, 2), 1);
    document.GetPage(3);
    document.MarkPageDeleted(3);
    std::vector<uint8_t> bytes;
    ASSERT_NE(SaveToBytes(document, &bytes, false, c.noSourceCopy, c.objectStreams), 0);
    // A document made in memory is written without object streams.
    EXPECT_FALSE(Contains(bytes, "/ObjStm"));
    const std::string path = ScratchFile("edited.pdf", bytes);
    std::string report;
    EXPECT_TRUE(QpdfCheck(path, "", &report)) << report;
    model_test::QpdfJson qpdf(path);
    ASSERT_TRUE(qpdf.ok());
    std::string labels;
    for (const std::string& page : qpdf.PageReferences()) {
      labels += model_test::JsonTextString(qpdf.Get(qpdf.Object(page), "/TestLabel"));
    }
    // A B C D E, E moved first, B and A swapped, C deleted.
    EXPECT_EQ(labels, "EBAD");
    EXPECT_EQ(document.GetPlatformPageCount(), document.GetPageCount());
  }
}

TEST(EngineSaveTest, LoadedFilesKeepObjectStreamsWhenAsked) {
  for (const char* file : {"qpdf-objstm.pdf", "rl-form.pdf", "gs-manpage.pdf", "tex-article.pdf"}) {
    CEngineDocument document;
    ASSERT_EQ(model_test::LoadCorpus(document, file), 0);
    document.GetInfo().SetTitle(L"Saved");
    std::vector<uint8_t> bytes;
    ASSERT_NE(SaveToBytes(document, &bytes, false, true, true), 0) << file;
    EXPECT_TRUE(Contains(bytes, "/ObjStm")) << file;
    std::string report;
    EXPECT_TRUE(QpdfCheck(ScratchFile("objstm.pdf", bytes), "", &report)) << file << report;
  }
}

TEST(EngineSaveTest, IncrementalSaveKeepsTheOriginalAsPrefix) {
  struct Case {
    const char* file;
    bool classic;  // the file's last section is a classic table
  };
  for (const Case c : {Case{"rl-links-outline.pdf", true}, Case{"qpdf-objstm.pdf", false}}) {
    const std::vector<uint8_t> original = CorpusBytes(c.file);
    CEngineDocument document;
    ASSERT_EQ(model_test::LoadBytes(document, original), 0);
    document.GetInfo().SetTitle(L"Update");
    ASSERT_TRUE(document.InsertPage(1));
    std::vector<uint8_t> bytes;
    ASSERT_NE(SaveToBytes(document, &bytes, true, false, true), 0) << c.file;
    ASSERT_TRUE(StartsWith(bytes, original)) << c.file;
    // A classic last section drops the object streams: a table follows.
    EXPECT_EQ(Contains(bytes, "\nxref", original.size() - 64), c.classic) << c.file;
    EXPECT_FALSE(c.classic && Contains(bytes, "/ObjStm", original.size())) << c.file;
    const std::string path = ScratchFile("update.pdf", bytes);
    std::string report;
    EXPECT_TRUE(QpdfCheck(path, "", &report)) << c.file << report;
    EXPECT_EQ(model_test::QpdfPageCount(path), document.GetPageCount()) << c.file;
  }
}

TEST(EngineSaveTest, UpdatesReadBackAsTheLoadedRevision) {
  // The updates go into the very stream the document was loaded from, and
  // each is read back either from the whole grown file or from the part
  // the save appended (whose offsets start at the size before that save).
  for (const bool wholeFile : {true, false}) {
    SCOPED_TRACE(wholeFile ? "whole file" : "appended part");
    model_test::SharedFile file(CorpusBytes("rl-links-outline.pdf"));
    CEngineDocument document;
    ASSERT_EQ(document.Load(file.NewReader(), nullptr, 0, true), 0);

    // The first update adds a page (new objects); the later ones change
    // other objects. Without each read back, the next update would point
    // its Prev at an older table and lose what came between.
    const wchar_t* titles[] = {nullptr, L"Second revision", L"Third revision"};
    int64_t previousXRef = -1;
    for (const wchar_t* title : titles) {
      if (title) {
        document.GetInfo().SetTitle(title);
      } else {
        ASSERT_TRUE(document.InsertPage(5));
      }
      const size_t before = file.Bytes().size();
      ASSERT_NE(document.Save(file.Writer(), nullptr, nullptr, true, true, true, nullptr), 0);
      ASSERT_GT(file.Bytes().size(), before);
      const std::string update(file.Bytes().begin() + static_cast<ptrdiff_t>(before), file.Bytes().end());
      if (previousXRef >= 0) {
        EXPECT_NE(update.find("/Prev " + std::to_string(previousXRef)), std::string::npos);
        // Nothing but the changed information dictionary is written again.
        EXPECT_EQ(update.find("/Type /Page"), std::string::npos);
      }
      document.ClearModifiedFlags();
      const std::vector<uint8_t> appended(file.Bytes().begin() + static_cast<ptrdiff_t>(before), file.Bytes().end());
      CPdfiumMemoryFileRead reader(wholeFile ? file.Bytes() : appended);
      ASSERT_NE(document.LoadSavedXRef(&reader, wholeFile), 0);
      const int64_t xref = document.GetParser()->GetLastXRefOffset();
      EXPECT_GT(xref, static_cast<int64_t>(before));
      EXPECT_LT(xref, static_cast<int64_t>(file.Bytes().size()));
      EXPECT_EQ(file.Bytes()[static_cast<size_t>(xref)], 'x');
      previousXRef = xref;
    }

    const std::string path = ScratchFile("three-updates.pdf", file.Bytes());
    std::string report;
    EXPECT_TRUE(QpdfCheck(path, "", &report)) << report;
    EXPECT_EQ(model_test::QpdfPageCount(path), 6);
    model_test::QpdfJson qpdf(path);
    EXPECT_EQ(model_test::JsonTextString(qpdf.Get(qpdf.Get(qpdf.Trailer(), "/Info"), "/Title")), "Third revision");
  }
}

TEST(EngineSaveTest, AppendedSectionAloneIsReadBack) {
  const std::vector<uint8_t> original = CorpusBytes("qpdf-objstm.pdf");
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadBytes(document, original), 0);
  document.GetInfo().SetAuthor(L"Appended");
  std::vector<uint8_t> update;
  ASSERT_NE(SaveToBytes(document, &update, true, true, true), 0);
  ASSERT_FALSE(StartsWith(update, std::vector<uint8_t>(original.begin(), original.begin() + 8)));
  CPdfiumMemoryFileRead appended(update);
  ASSERT_EQ(document.LoadSavedXRef(&appended, false), 1);
  EXPECT_GT(document.GetParser()->GetLastXRefOffset(), static_cast<int64_t>(original.size()));
  // The new trailer chains to the original's last section.
  const std::string text(original.begin(), original.end());
  const int originalXRef = std::stoi(text.substr(text.rfind("startxref") + 9));
  EXPECT_EQ(document.GetParser()->GetTrailer()->GetIntegerFor("Prev"), originalXRef);
  std::vector<uint8_t> joined = original;
  joined.insert(joined.end(), update.begin(), update.end());
  std::string report;
  EXPECT_TRUE(QpdfCheck(ScratchFile("joined.pdf", joined), "", &report)) << report;
}

TEST(EngineSaveTest, DeletedPagesArePurged) {
  CEngineDocument document;
  ASSERT_EQ(model_test::LoadCorpus(document, "rl-links-outline.pdf"), 0);
  document.GetPage(1);
  document.GetPage(3);
  document.MarkPageDeleted(3);
  document.MarkPageDeleted(1);
  EXPECT_EQ(document.GetPlatformPageCount(), 5);
  std::vector<uint8_t> bytes;
  ASSERT_NE(SaveToBytes(document, &bytes, false, true, false), 0);
  EXPECT_EQ(document.GetPlatformPageCount(), 3);
  EXPECT_EQ(document.GetPageCount(), 3);
  EXPECT_EQ(model_test::QpdfPageCount(ScratchFile("purged.pdf", bytes)), 3);
}

TEST(EngineSaveTest, ProgressGrowsByStepsBelowTheCap) {
  // A document of 60,000 objects takes more than 500 writer steps.
  CEngineDocument document;
  document.CreateNew();
  CPdfiumDictionary* catalog = document.GetPdfDocument()->GetRoot();
  auto* list = catalog->SetNewFor<CPdfiumArray>("TestObjects");
  for (int i = 0; i < 60000; ++i) list->Append(document.GetPdfDocument()->NewIndirect<CPdfiumNumber>(i), document.GetPdfDocument());
  model_test::CRecordingProgress progress;
  std::vector<uint8_t> bytes;
  ASSERT_NE(SaveToBytes(document, &bytes, false, true, false, nullptr, &progress), 0);
  ASSERT_EQ(progress.ranges.size(), 1u);
  EXPECT_EQ(progress.ranges[0], std::make_pair(0.0f, 100.0f));
  ASSERT_GT(progress.positions.size(), 400u);
  EXPECT_FLOAT_EQ(progress.positions[0], 1.0f);
  for (size_t i = 1; i < progress.positions.size(); ++i) {
    EXPECT_NEAR(progress.positions[i] - progress.positions[i - 1], 0.2f, 1e-3) << i;
  }
  EXPECT_GE(progress.positions.back(), 99.8f);
  EXPECT_LT(progress.positions.back(), 100.0f);
  EXPECT_LT(progress.positions[progress.positions.size() - 2], 99.8f);

  // A small save reports 1.0 and one step per writer step that paused.
  CEngineDocument small;
  ASSERT_EQ(model_test::LoadCorpus(small, "rl-graphics.pdf"), 0);
  model_test::CRecordingProgress few;
  ASSERT_NE(SaveToBytes(small, &bytes, false, true, false, nullptr, &few), 0);
  ASSERT_GE(few.positions.size(), 3u);
  EXPECT_FLOAT_EQ(few.positions[0], 1.0f);
  EXPECT_FLOAT_EQ(few.positions[1], 1.2f);
  EXPECT_LT(few.positions.back(), 99.8f);
}

}  // namespace
