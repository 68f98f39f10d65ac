// The LibreOffice fixtures copied stream by stream through a new storage
// (mode 52), as the Office 97 saves carry template streams over: olefile
// reads the copies without a defect, with the same streams, and LibreOffice
// prints each copy as it prints the original.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "writers/office97/storage/compound_entry.h"
#include "writers/office97/storage/compound_storage.h"
#include "writers/office97/storage/compound_storage_factory.h"
#include "writers/office97/storage/storage_streams.h"
#include "tests/support/office_tools.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using office97::CCompoundEntry;
using office97::CCompoundStorage;
using vantrel::testing::ScratchDir;
using vantrel::testing::SourcePath;

// Walks `from` depth first and recreates each stream at the same path in `to`. The root is passed
// as "" and listed as "/", so that a child's path becomes "/Name" and not "//Name".
void CopyFolder(CCompoundStorage& from, const std::shared_ptr<CCompoundStorage>& to, const std::string& folder) {
  std::vector<std::shared_ptr<CCompoundEntry>> entries;
  from.ListEntries(folder.empty() ? "/" : folder, &entries);
  for (const auto& entry : entries) {
    const std::string path = folder + "/" + entry->GetPath();
    // Opening as a storage is the test for a folder: an entry that opens is walked, and one that
    // does not is copied as a stream.
    if (from.OpenStorage(path)) {
      CopyFolder(from, to, path);
      continue;
    }
    auto source = from.OpenStream(path);
    auto target = office97::CreateStreamAtPath(to, path);
    // A fatal failure returns from this call alone; the callers up the recursion go on with their
    // next entry.
    ASSERT_TRUE(source && target) << path;
    EXPECT_TRUE(office97::CopyBinaryStream(source, target, false)) << path;
    EXPECT_TRUE(target->Flush()) << path;
  }
}

std::vector<std::string> Listing(const std::string& path) {
  // The word "sh" after the command fills $0, so "$@" holds the script, "list" and the path, with
  // spaces in them kept.
  auto result = vantrel::testing::RunToolUncached(
      {"sh", "-c", "/usr/bin/python3 \"$@\"", "sh", SourcePath("tests/support/office97_check.py"), "list", path});
  EXPECT_EQ(result.exitCode, 0) << "olefile found a defect in " << path;
  std::vector<std::string> lines;
  std::istringstream in(result.output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Sorted because the copy may hold its entries in another order than the original.
  std::sort(lines.begin(), lines.end());
  return lines;
}

TEST(CompoundStorageRealFiles, CopiesReadAndPrintLikeTheOriginals) {
  for (const char* name : {"lo-report.doc", "lo-cjk.doc", "lo-landscape.doc", "lo-sheet.xls", "lo-slides.ppt"}) {
    SCOPED_TRACE(name);
    const std::string original = SourcePath(std::string("tests/corpus/office97/") + name);
    const std::string copy = ScratchDir() + "/" + name;
    {
      // Both storages live in this block alone, so the test's handles to them are gone before the
      // copy is read back.
      auto from = office97::CreateCompoundStorage(0, original, 12);
      ASSERT_TRUE(from->IsOpen());
      auto to = office97::CreateCompoundStorage(0, copy, 52);
      ASSERT_TRUE(to->IsOpen());
      CopyFolder(*from, to, "");
    }
    EXPECT_EQ(Listing(copy), Listing(original));
    const std::string printedOriginal = vantrel::testing::ConvertWithLibreOffice(original);
    const std::string printedCopy = vantrel::testing::ConvertWithLibreOffice(copy);
    // Two failed conversions would otherwise compare equal below.
    ASSERT_FALSE(printedOriginal.empty() || printedCopy.empty());
    EXPECT_EQ(vantrel::testing::PdfPageCount(printedCopy), vantrel::testing::PdfPageCount(printedOriginal));
    const std::string text = vantrel::testing::PdfText(printedOriginal);
    // Guards the next comparison, which two empty texts would pass.
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(vantrel::testing::PdfText(printedCopy), text);
  }
}

}  // namespace
