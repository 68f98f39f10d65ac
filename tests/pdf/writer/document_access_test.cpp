// Document access and the cross-reference section, on a document built
// from nothing and on corpus files checked against qpdf.

#include "pdf/writer/document_access.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/data_source.h"
#include "pdf/writer/memory_source.h"
#include "pdf/writer/xref_section.h"
#include "platform/pdf/codec/decode_stream.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::RunTool;

// Keeps the parser next to the document obtained from it, so both last for the whole test.
// document stays null when the file cannot be opened or parsed, which the tests must check before
// using it.
struct LoadedFile {
  CPdfiumParser parser;
  CPdfiumDocument* document = nullptr;
  explicit LoadedFile(const std::string& name) {
    PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(CorpusPath(name));
    if (reader && parser.StartParse(reader.release(), false, true) == kPdfiumParseSuccess) {
      document = CPdfiumDocument::FromParser(&parser);
    }
  }
};

// The marker keeps a missing buffer apart from an empty one, which would give an empty string.
std::string ReadAll(const DataSourceHandle& source) {
  ByteBufferHandle buffer = ReadAllFromSource(source, 0);
  if (!buffer) return "<none>";
  return std::string(reinterpret_cast<const char*>(CByteBuffer::GetData(buffer)), CByteBuffer::GetSize(buffer));
}

TEST(DocumentAccess, DocumentBuiltFromNothing) {
  CPdfiumDocument document;
  const uint32_t kept = document.AddIndirectObject(std::make_unique<CPdfiumDictionary>());  // 1, modified
  const uint32_t clean = document.AddIndirectObject(std::make_unique<CPdfiumNumber>(3));    // 2
  // A newly added object counts as modified. Clearing the flag makes number 2 the one object that
  // needs no update.
  document.GetIndirectObject(clean)->SetModified(0);
  document.SetLastObjNum(4);  // 3 and 4 have no object

  EXPECT_TRUE(GetTrailerDict(&document).IsEmpty());
  EXPECT_EQ(GetLastXRefOffset(&document), 0);
  EXPECT_EQ(GetLastXRefFirstNumber(&document), -1);
  auto update = GetUpdateObjects(&document);
  ASSERT_TRUE(update);
  // The update list holds modified objects and also numbers without an object: 1 is modified, 3
  // and 4 are vacant, and 2 is left out.
  EXPECT_EQ(*update, (std::vector<uint32_t>{kept, 3, 4}));

  CXRefSection section(&document);
  // Entries run from number 0 to the last number, 4, so there are five.
  ASSERT_EQ(section.GetCount(), 5);
  CXRefEntry entry = section.GetEntry(2);
  EXPECT_EQ(entry.GetNumber(), 2u);
  // The object exists only in memory, so it has no file offset, yet its type is that of an object
  // in use.
  EXPECT_EQ(entry.GetOffset(), -1);
  EXPECT_EQ(entry.GetType(), 'n');
  EXPECT_FALSE(entry.NeedsWriting());
  EXPECT_TRUE(section.GetEntry(1).NeedsWriting());
  EXPECT_TRUE(section.GetEntry(3).NeedsWriting());
  // A number without an object has no type either, although it still needs writing.
  EXPECT_EQ(section.GetEntry(3).GetType(), -1);
  // An index outside the section, below or above, gives a detached entry with neutral answers and
  // no document.
  CXRefEntry outside = section.GetEntry(-1);
  EXPECT_EQ(outside.GetDocument(), nullptr);
  EXPECT_EQ(outside.GetNumber(), 0u);
  EXPECT_EQ(outside.GetOffset(), -1);
  EXPECT_EQ(outside.GetType(), -1);
  EXPECT_EQ(section.GetEntry(5).GetDocument(), nullptr);

  // Objects added after the snapshot are not in it.
  document.AddIndirectObject(std::make_unique<CPdfiumNumber>(1));
  EXPECT_EQ(section.GetCount(), 5);
}

// Each function takes a null document and answers with its own form of nothing: an empty object,
// an empty handle, false or a count of 0.
TEST(DocumentAccess, NoDocument) {
  EXPECT_TRUE(GetTrailerDict(nullptr).IsEmpty());
  EXPECT_TRUE(GetRootDict(nullptr).IsEmpty());
  EXPECT_TRUE(GetIndirectObject(nullptr, 1).IsEmpty());
  EXPECT_FALSE(LoadRawStreamData(nullptr, 1));
  EXPECT_FALSE(GetUpdateObjects(nullptr));
  EXPECT_FALSE(MakeDocumentSecurityHandler(nullptr));
  EXPECT_TRUE(AddIndirectObject(nullptr, CWriterObject::NewInteger(1)).IsEmpty());
  EXPECT_TRUE(GetPageReference(nullptr, 0).IsEmpty());
  EXPECT_FALSE(DeleteDocumentPage(nullptr, 0));
  EXPECT_EQ(CXRefSection(nullptr).GetCount(), 0);
}

TEST(DocumentAccess, AddAndReplaceIndirectObjects) {
  CPdfiumDocument document;
  // Moves the last number to 6 without creating objects, so the next one added becomes 7 and
  // numbers 3 to 5 stay free for the replacements below.
  document.SetLastObjNum(6);
  CWriterObject dict = CWriterObject::NewDictionary();
  CWriterObject added = AddIndirectObject(&document, dict);
  // The result shares its holder with the handle passed in, so dict itself learns its new number.
  // The document stores that very object and not a copy, so later changes through dict reach the
  // document.
  EXPECT_EQ(added.GetHolder(), dict.GetHolder());
  EXPECT_EQ(dict.GetHolder()->objectNumber, 7u);
  EXPECT_EQ(document.GetIndirectObject(7), dict.GetObject());
  // Already numbered: returned unchanged, nothing added.
  EXPECT_EQ(AddIndirectObject(&document, dict).GetObjectNumber(), 7u);
  EXPECT_EQ(document.GetLastObjNum(), 7u);
  // An element of a container cannot become indirect by itself.
  CWriterObject array = CWriterObject::NewArray();
  ASSERT_TRUE(array.AppendToArray(CWriterObject::NewInteger(1)));
  EXPECT_TRUE(AddIndirectObject(&document, array.GetArrayElement(0)).IsEmpty());

  // The number the handle already has: nothing changes, not the flag.
  dict.GetObject()->SetModified(0);
  // The flag was cleared just before, so a needless replacement would show up as a modified
  // object.
  ReplaceIndirectObject(&document, 7, dict);
  EXPECT_EQ(dict.GetObject()->GetModified(), 0u);
  // Another number: the object there is replaced and marked modified.
  CWriterObject value = CWriterObject::NewInteger(12);
  ReplaceIndirectObject(&document, 3, value);
  ASSERT_NE(document.GetIndirectObject(3), nullptr);
  EXPECT_EQ(document.GetIndirectObject(3)->GetInteger(), 12);
  EXPECT_EQ(document.GetIndirectObject(3)->GetModified(), 1u);
  // An indirect object placed under a second number is copied there.
  ReplaceIndirectObject(&document, 4, dict);
  // An object has one number, so dict stays object 7 and number 4 gets a separate object of the
  // same type.
  EXPECT_NE(document.GetIndirectObject(4), dict.GetObject());
  EXPECT_TRUE(document.GetIndirectObject(4)->IsDictionary());

  const std::string bytes = "some stream bytes";
  ReplaceWithStreamObject(&document, 5, MakeMemorySource(bytes.data(), bytes.size()));
  const CPdfiumObject* stream = document.GetIndirectObject(5);
  ASSERT_TRUE(stream && stream->IsStream());
  // Unlike ReplaceIndirectObject, this leaves the new object unmarked, so code that looks for
  // modified objects will not pick it up by its flag.
  EXPECT_EQ(stream->GetModified(), 0u);
  EXPECT_EQ(stream->GetDict()->GetIntegerFor("Length"), static_cast<int32_t>(bytes.size()));
  EXPECT_EQ(ReadAll(LoadRawStreamData(&document, 5)), bytes);
  EXPECT_FALSE(LoadRawStreamData(&document, 3));  // no stream
  EXPECT_FALSE(LoadRawStreamData(&document, 99));
}

TEST(DocumentAccess, LastSectionFirstNumber) {
  struct Case {
    const char* file;
    int32_t first;
  } cases[] = {{"qpdf-uncompressed.pdf", 0}, {"mu-annots.pdf", 7}, {"qpdf-objstm.pdf", -1}};
  // The first number is -1 for the file with object streams although its section offset is
  // positive. A caller must therefore not take -1 to mean that the file has no section.
  for (const Case& c : cases) {
    LoadedFile file(c.file);
    ASSERT_TRUE(file.document) << c.file;
    EXPECT_EQ(GetLastXRefFirstNumber(file.document), c.first) << c.file;
    EXPECT_GT(GetLastXRefOffset(file.document), 0) << c.file;
    EXPECT_TRUE(GetTrailerDict(file.document).GetDictElement("Root").IsReference()) << c.file;
    EXPECT_STREQ(GetRootDict(file.document).GetDictElement("Type").GetNameText(), "Catalog") << c.file;
  }
}

// Types and offsets against qpdf --show-xref ("N/0: uncompressed; offset =
// X" or "compressed; stream = S, index = I").
TEST(DocumentAccess, EntriesAgreeWithQpdf) {
  const std::string path = CorpusPath("qpdf-objstm.pdf");
  LoadedFile file("qpdf-objstm.pdf");
  ASSERT_TRUE(file.document);
  CXRefSection section(file.document);
  // qpdf's listing is the reference. Lines that match neither form are skipped, so the loop checks
  // nothing at all if the tool gives no output.
  std::istringstream lines(RunTool({"qpdf", "--show-xref", path}).output);
  std::string line;
  int checked = 0;
  while (std::getline(lines, line)) {
    unsigned number = 0;
    long long value = 0;
    unsigned index = 0;
    CXRefEntry entry;
    if (std::sscanf(line.c_str(), "%u/0: uncompressed; offset = %lld", &number, &value) == 2) {
      entry = section.GetEntry(static_cast<int32_t>(number));
      EXPECT_EQ(entry.GetType(), 'n') << line;
    } else if (std::sscanf(line.c_str(), "%u/0: compressed; stream = %lld, index = %u", &number, &value, &index) == 3) {
      entry = section.GetEntry(static_cast<int32_t>(number));
      EXPECT_EQ(entry.GetType(), 'o') << line;
    } else {
      continue;
    }
    EXPECT_EQ(entry.GetOffset(), value) << line;
    EXPECT_FALSE(entry.NeedsWriting()) << line;
    ++checked;
  }
  // Fails the test if hardly any line was recognised, which the loop alone would let pass.
  EXPECT_GT(checked, 10);
  EXPECT_EQ(section.GetEntry(0).GetType(), 'f');
  auto update = GetUpdateObjects(file.document);
  ASSERT_TRUE(update);
  // A document that was just loaded and not changed has nothing to write, but the list itself
  // exists. Only a missing document gives no list.
  EXPECT_TRUE(update->empty());
}

// The stored and the decoded bytes of a Flate stream against qpdf.
TEST(DocumentAccess, StreamDataRawAndFiltered) {
  PdfiumInstallStreamDecoder();  // what the codec module's start does
  LoadedFile file("lo-report.pdf");
  ASSERT_TRUE(file.document);
  const std::string reportPath = CorpusPath("lo-report.pdf");
  int checked = 0;
  // Two streams are enough, since each one costs two runs of the tool. The final check on the
  // count makes sure that two were found.
  for (uint32_t n = 1; n <= file.document->GetLastObjNum() && checked < 2; ++n) {
    const CPdfiumObject* object = file.document->GetOrParseIndirectObject(n);
    if (!object || !object->IsStream() || object->GetDict()->GetNameFor("Filter") != "FlateDecode") continue;
    const std::string number = std::to_string(n);
    EXPECT_EQ(ReadAll(LoadRawStreamData(file.document, n)),
              RunTool({"qpdf", "--show-object=" + number, "--raw-stream-data", reportPath}).output);
    EXPECT_EQ(ReadAll(LoadFilteredStreamData(file.document, n)),
              RunTool({"qpdf", "--show-object=" + number, "--filtered-stream-data", reportPath}).output);
    ++checked;
  }
  EXPECT_EQ(checked, 2);
}

// Flate data cut short decode as far as they go; that part is given only
// to a caller that asks for it, and it is said to be damaged.
TEST(DocumentAccess, DamagedFlateDataIsReportedAsDamaged) {
  PdfiumInstallStreamDecoder();
  // 20 lines of "BT /F1 12 Tf (damaged flate) Tj ET", deflated.
  const std::vector<uint8_t> whole = {
      0x78, 0x9c, 0x73, 0x0a, 0x51, 0xd0, 0x77, 0x33, 0x54, 0x30, 0x34, 0x52, 0x08, 0x49, 0x53, 0xd0, 0x48,
      0x49, 0xcc, 0x4d, 0x4c, 0x4f, 0x4d, 0x51, 0x48, 0xcb, 0x49, 0x2c, 0x49, 0xd5, 0x54, 0x08, 0xc9, 0x52,
      0x70, 0x0d, 0xe1, 0x72, 0x1a, 0x55, 0x32, 0xaa, 0x64, 0x30, 0x2a, 0x01, 0x00, 0xde, 0x7b, 0xc2, 0x89};
  std::string expected;
  for (int i = 0; i < 20; ++i) expected += "BT /F1 12 Tf (damaged flate) Tj ET\n";
  CPdfiumDocument document;
  // Stores data that are already compressed and names the filter, so the document holds the bytes
  // as given and decodes them on request.
  auto addStream = [&document](const std::vector<uint8_t>& data) {
    auto stream = std::make_unique<CPdfiumStream>();
    stream->GetDict()->SetNewFor<CPdfiumName>("Filter", "FlateDecode");
    stream->SetData(data.data(), data.size(), true);
    return document.AddIndirectObject(std::move(stream));
  };
  const uint32_t sound = addStream(whole);
  // 40 of the 51 bytes remain, so the checksum and the end of the compressed data are missing.
  const uint32_t cut = addStream(std::vector<uint8_t>(whole.begin(), whole.begin() + 40));

  // Starts as true so that the check below proves the call resets it for sound data.
  bool damaged = true;
  EXPECT_EQ(ReadAll(LoadFilteredStreamData(&document, sound, &damaged)), expected);
  EXPECT_FALSE(damaged);
  EXPECT_EQ(ReadAll(LoadFilteredStreamData(&document, sound)), expected);

  // Without the flag argument there is no way to report the damage, so the caller gets nothing
  // instead of a partial result.
  EXPECT_EQ(LoadFilteredStreamData(&document, cut), nullptr);
  const std::string partial = ReadAll(LoadFilteredStreamData(&document, cut, &damaged));
  EXPECT_TRUE(damaged);
  ASSERT_FALSE(partial.empty());
  EXPECT_LT(partial.size(), expected.size());
  // What was decoded must be an exact beginning of the text. The checks above rule out an empty
  // part, which would match trivially, and a complete one.
  EXPECT_EQ(expected.compare(0, partial.size(), partial), 0);
  // The stored bytes are there as they are.
  EXPECT_EQ(ReadAll(LoadRawStreamData(&document, cut)).size(), 40u);
}

// Page indexes start at 0, so the page count itself is the first index out of range and gives an
// empty object.
TEST(DocumentAccess, PagesWithoutEngineDocument) {
  LoadedFile file("qpdf-uncompressed.pdf");
  ASSERT_TRUE(file.document);
  const int pages = file.document->GetPageCount();
  ASSERT_GT(pages, 1);
  CWriterObject first = GetPageReference(file.document, 0);
  ASSERT_TRUE(first.IsReference());
  EXPECT_EQ(first.GetObjectNumber(), 3u);  // qpdf --show-pages: page 1 is object 3
  // The element is read through the reference, which is resolved to the page dictionary on the
  // way.
  EXPECT_STREQ(first.GetDictElement("Type").GetNameText(), "Page");
  EXPECT_TRUE(GetPageReference(file.document, static_cast<uint32_t>(pages)).IsEmpty());
  EXPECT_TRUE(DeleteDocumentPage(file.document, 0));
  // The page list is rebuilt between the deletion and the count, so the count has to reflect the
  // changed document.
  file.document->RebuildPageList();
  EXPECT_EQ(file.document->GetPageCount(), pages - 1);
}

}  // namespace
