// The Word file object over the blank template and over given storages:
// streams, FIB, loaded entries, the temporary copy's life, and damaged
// WordDocument streams refused with the record format error.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <utility>

#include "api/byte_vector_stream.h"
#include "platform/cfb/compound_file.h"
#include "platform/cfb/compound_stream.h"
#include "tests/support/test_paths.h"
#include "writers/office97/doc/file/blank_word_template.h"
#include "writers/office97/doc/file/word_file.h"
#include "writers/office97/doc/tables/fc_lcb_entries.h"
#include "writers/office97/officeart/format_error.h"
#include "writers/office97/storage/compound_storage.h"
#include "writers/office97/storage/compound_storage_factory.h"

namespace {

using namespace doc97;
using Bytes = std::vector<uint8_t>;

// Loads the Word file object from the built-in template and from storages made by the tests, and
// checks its streams, FIB, entries and temporary copy. CreateWordFile(nullptr) works on a
// temporary copy of the template, while a given storage is used without one. For the given cases,
// TemplateStream takes a stream out of the template, the test may damage its bytes, and WriteDoc
// packs them into a new compound file. FileSize returns -1 for a missing file, which tells it
// apart from an empty one.
int64_t FileSize(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

// Seeks to the start first, since loading may have left the position anywhere; afterwards the
// position is at the end.
Bytes ReadAll(const Stream& stream) {
  Bytes bytes(static_cast<size_t>(stream->GetSize()));
  stream->Seek(0, kBinarySeekStart);
  if (!bytes.empty()) stream->Read(bytes.data(), static_cast<int64_t>(bytes.size()));
  return bytes;
}

TEST(WordFile, TemplateLoadsItsStreamsFibAndEntries) {
  auto file = CreateWordFile(nullptr);
  ASSERT_TRUE(file->storage && file->wordDocument && file->table && file->data);
  EXPECT_TRUE(file->summaryInformation && file->documentSummaryInformation && file->compObj);
  // The object keeps a weak reference to itself, which must lead back to the same shared pointer.
  EXPECT_EQ(file->self.lock(), file);
  EXPECT_EQ(file->table->GetSize(), 4096);
  EXPECT_EQ(file->compObj->GetSize(), 109);
  ASSERT_TRUE(file->fib);
  EXPECT_EQ(file->fib->GetVersion(), 268);
  EXPECT_EQ(file->lastShapeId, 1025u);
  // Collects set and index of every loaded entry and compares the whole collection, so an
  // unexpected extra entry fails just as a missing one does.
  std::set<std::pair<int, uint32_t>> loaded;
  for (int set = kSet97; set <= kSet2007; ++set)
    for (const auto& [index, entry] : file->sets[set])
      if (entry && entry->IsLoaded()) loaded.insert({set, index});
  const std::set<std::pair<int, uint32_t>> expected = {
      {kSet97, 1},  {kSet97, 6},  {kSet97, 12}, {kSet97, 13}, {kSet97, 15},  {kSet97, 24},
      {kSet97, 30}, {kSet97, 31}, {kSet97, 32}, {kSet97, 33}, {kSet97, 50},  {kSet97, 51},
      {kSet97, 55}, {kSet97, 87}, {kSet97, 90}, {kSet2000, 1}, {kSet2000, 5}, {kSet2002, 5}};
  EXPECT_EQ(loaded, expected);
  // The template's drawing has the same last shape id.
  auto art = std::dynamic_pointer_cast<COfficeArtContentEntry>(file->sets[kSet97][kPairDggInfo]);
  EXPECT_EQ(art->data->drawings.at(0).container->drawingData.spidCur, file->lastShapeId);
}

TEST(WordFile, TemporaryCopyIsRemovedAtDestruction) {
  std::string path;
  // Declared outside the inner scope so that it is still alive when the file object is destroyed.
  // The copy must go even while someone holds its storage.
  std::shared_ptr<office97::CCompoundStorage> kept;
  {
    auto file = CreateWordFile(nullptr);
    path = file->GetTemporaryPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(FileSize(path), 24064);
    EXPECT_EQ(FileSize(path), static_cast<int64_t>(kBlankWordTemplateSize));
    kept = file->storage;  // a storage reference that outlives the object
  }
  // stat finds no such path any more, so the copy's name is gone from the directory.
  EXPECT_EQ(FileSize(path), -1);
}

TEST(WordFile, TableStreamRewrittenFromItsEntries) {
  auto file = CreateWordFile(nullptr);
  const Bytes original = ReadAll(file->table);
  auto out = std::make_shared<CByteVectorStream>(0u);
  // Writes the entries into an empty stream and updates the FIB's pairs as it goes, which is why
  // the lengths checked below are read from the FIB afterwards.
  WriteFcLcbEntries(*file->fib, file->sets, out);
  const Bytes rewritten = ReadWrittenBytes(*out);
  // Each kept structure comes back unchanged; the two unkept ones are gone.
  size_t kept = 0;
  for (int set = kSet97; set <= kSet2003; ++set)
    for (const auto& [index, entry] : file->sets[set])
      if (entry && entry->IsLoaded() && !(set == kSet97 && index == kPairModified)) kept += 1;
  // The template loads 18 entries, as the first test lists them; leaving out kPairModified makes
  // 17.
  EXPECT_EQ(kept, 17u);
  // 2312 less the 12 and 36 bytes of the two dropped structures is 2264.
  EXPECT_EQ(rewritten.size(), 2312u - 12 - 36);
  EXPECT_EQ(GetFibPair(*file->fib, kSet97, 86).lcb, 0u);
  EXPECT_EQ(GetFibPair(*file->fib, kSet2003, 12).lcb, 0u);
  EXPECT_EQ(Bytes(rewritten.begin(), rewritten.begin() + 890), Bytes(original.begin(), original.begin() + 890));
}

// Every call writes the same given.doc, so a test must be done with one result before asking for
// the next. An empty byte vector still creates its stream.
std::string WriteDoc(const std::vector<std::pair<std::string, Bytes>>& streams) {
  const std::string path = vantrel::testing::ScratchDir() + "/given.doc";
  auto cfbFile = cfb::CompoundFile::Open(path, true, true);
  for (const auto& [name, bytes] : streams) {
    auto stream = cfbFile->OpenStream(name, true);
    if (!bytes.empty()) stream->Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  }
  cfbFile->Flush();
  return path;
}

// The compound file is opened by path, so the template goes to disk first. It must be closed
// before that, or buffered bytes could be missing from the file.
Bytes TemplateStream(const std::string& name) {
  const std::string path = vantrel::testing::ScratchDir() + "/template.doc";
  FILE* out = std::fopen(path.c_str(), "wb");
  std::fwrite(kBlankWordTemplate, 1, kBlankWordTemplateSize, out);
  std::fclose(out);
  auto cfbFile = cfb::CompoundFile::Open(path, false, false);
  auto stream = cfbFile->OpenStream(name, false);
  Bytes bytes(static_cast<size_t>(stream->Size()));
  stream->Read(bytes.data(), static_cast<int64_t>(bytes.size()));
  return bytes;
}

// Streams that the storage lacks leave their members null, and the given file must still exist
// after the object is destroyed.
TEST(WordFile, GivenStorageMakesNoCopy) {
  const std::string path = WriteDoc({{"/WordDocument", TemplateStream("/WordDocument")},
                                     {"/1Table", TemplateStream("/1Table")}});
  auto storage = office97::CreateCompoundStorage(0, path, 12);
  {
    auto file = CreateWordFile(storage);
    EXPECT_TRUE(file->GetTemporaryPath().empty());
    EXPECT_TRUE(file->table);
    EXPECT_FALSE(file->data);
    EXPECT_FALSE(file->compObj);
    EXPECT_EQ(file->fib->GetVersion(), 268);
  }
  EXPECT_GT(FileSize(path), 0);
}

// A missing WordDocument stream is no error: loading succeeds with null members, so callers have
// to test them. Damaged content, by contrast, throws.
TEST(WordFile, StorageWithoutWordDocumentStaysEmpty) {
  auto storage = office97::CreateCompoundStorage(0, WriteDoc({{"/Other", {1, 2, 3}}}), 12);
  auto file = CreateWordFile(storage);
  EXPECT_FALSE(file->wordDocument);
  EXPECT_FALSE(file->fib);
  EXPECT_FALSE(file->table);
}

TEST(WordFile, CorruptFibIsAFormatError) {
  Bytes word = TemplateStream("/WordDocument");
  struct Case {
    const char* what;
    Bytes bytes;
  };
  Bytes unknown = word;
  unknown[152] = 100;  // cbRgFcLcb 100 and nFib 300: no known version
  // Bytes 2 and 3 hold nFib in little-endian order: 0x012C is 300.
  unknown[2] = 0x2C;
  unknown[3] = 0x01;
  Bytes pastStream = word;
  // The pairs start at offset 154 and take 8 bytes each, position then length. The length of pair
  // 33 is therefore at 154 + 264 + 4 = 422.
  pastStream[154 + 8 * 33 + 4] = 0xFF;  // lcbClx far past 1Table
  // 100 bytes end before the pair count at 152. 1000 bytes end inside pair 105, which covers
  // offsets 994 to 1001.
  for (const Case& c : {Case{"short", Bytes(word.begin(), word.begin() + 100)}, Case{"unknown", unknown},
                        Case{"cut FIB", Bytes(word.begin(), word.begin() + 1000)}, Case{"lcb", pastStream}}) {
    SCOPED_TRACE(c.what);
    // The table stream is the template's own in each case, so the exception has to come from the
    // changed WordDocument.
    auto storage = office97::CreateCompoundStorage(
        0, WriteDoc({{"/WordDocument", c.bytes}, {"/1Table", TemplateStream("/1Table")}}), 12);
    EXPECT_THROW(CreateWordFile(storage), ppt97::CFormatError);
  }
}

}  // namespace
