// Full saves of every corpus file that loads, checked with qpdf and
// poppler: the output is clean, and keeps the pages and the text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pdf/writer/save/save_fixtures.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::CorpusPdfNames;
using vantrel::testing::RunTool;
using vantrel::testing::RunToolUncached;

struct OptionSet {
  const char* label;
  void (*apply)(CPdfSaveOptions& options);
};

const OptionSet kOptionSets[] = {
    {"defaults", [](CPdfSaveOptions&) {}},
    {"table 1.4, numbers kept",
     [](CPdfSaveOptions& options) {
       options.minorVersion = 4;
       options.crossReferenceStream = 0;
       options.renumber = 0;
     }},
    {"stream uncompressed, numbers kept, 3 per object stream",
     [](CPdfSaveOptions& options) {
       options.compressCrossReferenceStream = 0;
       options.renumber = 0;
       options.objectsPerObjectStream = 3;
     }},
    {"no filters, large streams by indirect Length",
     [](CPdfSaveOptions& options) {
       options.inMemoryStreamLimit = 64;
     }},
};

const char* PasswordFor(const std::string& name) { return name.rfind("enc-", 0) == 0 ? "user" : nullptr; }

std::string Text(const std::string& path) {
  return RunToolUncached({"pdftotext", "-q", "-enc", "UTF-8", path, "-"}).output;
}

TEST(FullSaveCorpus, EveryLoadableFileSavesCleanWithEachOptionSet) {
  size_t saved = 0;
  for (const std::string& name : CorpusPdfNames()) {
    save_test::LoadedFile file(CorpusPath(name), PasswordFor(name));
    if (!file.Document()) continue;
    const std::string sourceText = RunTool({"pdftotext", "-q", "-upw", "user", "-enc", "UTF-8", CorpusPath(name), "-"}).output;
    // Damaged sources: the pages the engine recovered, the text only when
    // poppler reads the source too.
    const std::string sourcePages = std::to_string(file.engine.GetPageCount()) + "\n";
    for (const OptionSet& set : kOptionSets) {
      SCOPED_TRACE(name + " with " + set.label);
      CPdfSaveOptions options = save_test::DefaultOptions();
      set.apply(options);
      int32_t result = 0;
      const std::string bytes = save_test::SaveToText(file.Document(), options, &result);
      ASSERT_EQ(result, 0);
      const std::string path = save_test::WriteScratch("saved.pdf", bytes);
      EXPECT_EQ(RunToolUncached({"qpdf", "--check", path}).exitCode, 0);
      EXPECT_EQ(RunToolUncached({"qpdf", "--show-npages", path}).output, sourcePages);
      if (!sourceText.empty()) {
        EXPECT_TRUE(Text(path) == sourceText) << "the text differs";
      }
    }
    ++saved;
  }
  EXPECT_GT(saved, 30u);
}

}  // namespace

namespace {

// Damaged files that load are saved clean in every form; the others do
// not load, and a save of an empty document fails cleanly.
TEST(FullSaveDamage, DamagedFilesSaveCleanOrFailCleanly) {
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    if (name.rfind("dmg-", 0) != 0) continue;
    SCOPED_TRACE(name);
    save_test::LoadedFile file(vantrel::testing::CorpusPath(name));
    int32_t result = 0;
    const CPdfSaveOptions options = save_test::DefaultOptions();
    if (!file.Document()) {
      EXPECT_EQ(SaveDocument(nullptr, MakeBufferSink(CByteBuffer::Create(16)), MakeObjectSerializer(), nullptr,
                             &options),
                -1);
      continue;
    }
    const std::string bytes = save_test::SaveToText(file.Document(), options, &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(vantrel::testing::RunToolUncached({"qpdf", "--check", save_test::WriteScratch("dmg.pdf", bytes)}).exitCode, 0);
  }
}

}  // namespace
