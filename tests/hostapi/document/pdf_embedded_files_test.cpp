// The attachments of a document through its public objects: the name list
// in code-unit order over a real name tree, replacing on a repeated name,
// file specifications of both kinds, embedded-file data and parameters, the
// resource fork, and name trees that loop or carry bad Limits.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_object_factory.h"
#include "api/pdf_ref_counted.h"
#include "api/public/pdf_ref.h"
#include "lib/library_wiring.h"
#include "hostapi/document/pdf_document.h"
#include "hostapi/base/pdf_embedded_file.h"
#include "hostapi/base/pdf_embedded_files.h"
#include "hostapi/base/pdf_file_description.h"
#include "api/std_wide_string.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "tests/hostapi/document/load_document_bytes.h"
#include "tests/hostapi/document/shared_storage_stream.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/pdf/model/pdf_builder.h"

namespace {

using model_test::MemoryHostStream;
using pdf_api_test::SharedStorageStream;

// Shared helpers for the tests below. Text, Bytes and ReadAll each wrap the pointer they are given
// in a PdfRef, just as the tests do with other getter results, so calls nest as in
// Text(spec->GetFileName()). Pass them a fresh getter result, not the Get() of a reference that is
// held elsewhere.
class EmbeddedFilesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { WireLibrary(); }

  static PdfRef<IPdfDocument> LoadBytes(const std::string& bytes) { return LoadDocumentBytes(bytes); }

  // A one-page document whose catalog's Names holds EmbeddedFiles `tree`
  // (object 4), with the further objects `extra` from 5 on.
  static PdfRef<IPdfDocument> WithTree(const std::string& tree, const std::vector<std::string>& extra = {}) {
    // The position in this vector is the object number: catalog 1, page tree 2, page 3, `tree` 4,
    // and extra[0] becomes 5. A body inserted before `tree` would shift every "n 0 R" written in
    // the tests' literals.
    std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R /Names << /EmbeddedFiles 4 0 R >> >>",
                                       "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>", tree};
    bodies.insert(bodies.end(), extra.begin(), extra.end());
    return LoadBytes(model_test::BuildPdf(bodies).bytes);
  }

  static PdfRef<IPdfDocument> Empty() {
    PdfRef<IPdfDocument> document(NewPdfDocument());
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and so do not
    // compile in a function that returns one.
    EXPECT_TRUE(document->CreateNew());
    return document;
  }

  // A null string becomes L"<null>", which keeps it apart from an empty one and turns a missing
  // value into a readable mismatch instead of a crash. The length is passed explicitly, so
  // embedded nulls survive.
  static std::wstring Text(IPdfWideString* text) {
    PdfRef<IPdfWideString> held(text);
    return held ? std::wstring(held->GetString(), held->GetLength()) : L"<null>";
  }

  static std::string Bytes(IPdfByteString* text) {
    PdfRef<IPdfByteString> held(text);
    return held ? std::string(held->GetString(), held->GetLength()) : "<null>";
  }

  // Goes by index and not by a lookup, so the result shows the order of the list as well as its
  // content. A null name inside the count would appear as L"<null>".
  static std::vector<std::wstring> Names(IPdfEmbeddedFiles* files) {
    std::vector<std::wstring> names;
    const uint32_t count = files->GetCount();
    for (uint32_t i = 0; i < count; ++i) names.push_back(Text(files->GetName(static_cast<int32_t>(i))));
    return names;
  }

  // Reads the whole stream in one call from wherever it stands, without a seek, so it also checks
  // that a getter hands out a stream positioned at its start. An empty stream gives "" and is
  // never read; a null one gives "<null>".
  static std::string ReadAll(IPdfStream* stream) {
    PdfRef<IPdfStream> held(stream);
    if (!held) return "<null>";
    std::string bytes(static_cast<size_t>(held->GetSize()), '\0');
    if (!bytes.empty()) {
      EXPECT_EQ(held->Read(bytes.data(), bytes.size()), bytes.size());
    }
    return bytes;
  }

  // A new file specification named `name` with an embedded file of `data`.
  static PdfRef<IPdfFileSpec> NewSpec(IPdfDocument* document, const std::wstring& name, const std::string& data) {
    // Only the Unicode name is set here; a test that needs the plain name calls SetFileName
    // itself. `data` must not be empty, since SetData refuses an empty stream and the expectation
    // below would fail.
    PdfRef<IPdfObjectFactory> factory(document->GetObjectFactory());
    PdfRef<IPdfFileSpec> spec(factory->CreateFileSpec());
    PdfRef<IPdfWideString> text(NewWideStringFromCString(name));
    EXPECT_TRUE(spec->SetUnicodeFileName(text.Get()));
    PdfRef<IPdfEmbeddedFile> file(spec->CreateEmbeddedFile());
    PdfRef<MemoryHostStream> stream(new MemoryHostStream(data));
    EXPECT_TRUE(file->SetData(stream.Get()));
    return spec;
  }

  static PdfRef<IPdfWideString> Wide(const std::wstring& text) { return PdfRef<IPdfWideString>(NewWideStringFromCString(text)); }
};

// The code units are B = 0x42, a = 0x61 and z = 0x7A, so "B" comes before "a"; an order that
// ignores case would put "a" first. The kid with "z" stands first in Kids, so the expected list
// cannot come from plain tree order.
TEST_F(EmbeddedFilesTest, ListsNamesInCodeUnitOrderAcrossKidsAndSkipsNonDictionaries) {
  // Two kids out of order; "b" has a string value and is not listed.
  PdfRef<IPdfDocument> document =
      WithTree("<< /Kids [5 0 R 6 0 R] >>",
               {"<< /Limits [(z) (z)] /Names [(z) 7 0 R] >>",
                "<< /Limits [(B) (b)] /Names [(B) 7 0 R (a) 7 0 R (b) (not a dictionary)] >>",
                "<< /Type /Filespec /F (x.txt) >>"});
  PdfRef<IPdfEmbeddedFiles> files(document->GetEmbeddedFiles());
  ASSERT_TRUE(files);
  EXPECT_EQ(Names(files.Get()), (std::vector<std::wstring>{L"B", L"a", L"z"}));
  // Index 1 is "a" in the sorted list, whose value is object 7.
  PdfRef<IPdfFileSpec> spec(files->GetFileSpecAt(1));
  ASSERT_TRUE(spec);
  EXPECT_EQ(Text(spec->GetFileName()), L"x.txt");
  // "b" is a key in the tree, but its value is a string, so the lookup by name treats it like a
  // name that is not listed.
  EXPECT_FALSE(files->GetFileSpec(Wide(L"b").Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // Three names are listed, so 3 is the first index past the end and -1 the first one below the
  // start.
  EXPECT_FALSE(files->GetName(3));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_FALSE(files->GetName(-1));
}

// Works on several list objects over one document. Each check after a change uses a newly fetched
// object, so it sees what was written to the tree and not what the changing object remembers.
TEST_F(EmbeddedFilesTest, AddOfAListedNameReplacesItAndAFirstAddKeepsTheOthersListed) {
  PdfRef<IPdfDocument> document = WithTree("<< /Names [(a) 5 0 R (c) 5 0 R] >>", {"<< /Type /Filespec /F (old) >>"});
  PdfRef<IPdfEmbeddedFiles> files(document->GetEmbeddedFiles());
  PdfRef<IPdfFileSpec> spec = NewSpec(document.Get(), L"new", "data");
  // Add as the very first call: the two names already there stay listed.
  ASSERT_TRUE(files->Add(Wide(L"a").Get(), spec.Get()));
  EXPECT_EQ(Names(files.Get()), (std::vector<std::wstring>{L"a", L"c"}));
  // Both names pointed to object 5 before. Reading "new" back shows that the pair of "a" now leads
  // to the added specification.
  PdfRef<IPdfFileSpec> replaced(files->GetFileSpec(Wide(L"a").Get()));
  EXPECT_EQ(Text(replaced->GetUnicodeFileName()), L"new");
  // The tree holds one pair of "a": a fresh object sees the same list.
  PdfRef<IPdfEmbeddedFiles> fresh(document->GetEmbeddedFiles());
  EXPECT_EQ(Names(fresh.Get()), (std::vector<std::wstring>{L"a", L"c"}));
  // Had the replacement left a second pair of "a" behind, this removal would take one and the next
  // list would still show the other.
  EXPECT_TRUE(fresh->Remove(Wide(L"a").Get()));
  PdfRef<IPdfEmbeddedFiles> third(document->GetEmbeddedFiles());
  EXPECT_EQ(Names(third.Get()), (std::vector<std::wstring>{L"c"}));
  // Rename onto a listed name replaces it as well.
  ASSERT_TRUE(files->Rename(Wide(L"c").Get(), Wide(L"a").Get()));
  // `files` was fetched before "a" was removed through `fresh`, so the rename ran on an object
  // older than the last change to the tree. One single "a" must come out of it all the same.
  PdfRef<IPdfEmbeddedFiles> fourth(document->GetEmbeddedFiles());
  EXPECT_EQ(Names(fourth.Get()), (std::vector<std::wstring>{L"a"}));
  EXPECT_TRUE(fourth->RemoveAll());
  // A count of zero from a new object shows that RemoveAll emptied the tree in the document, not
  // just the list held by `fourth`.
  PdfRef<IPdfEmbeddedFiles> fifth(document->GetEmbeddedFiles());
  EXPECT_EQ(fifth->GetCount(), 0u);
}

TEST_F(EmbeddedFilesTest, ErrorsOfTheList) {
  PdfRef<IPdfDocument> document = Empty();
  PdfRef<IPdfEmbeddedFiles> files(document->GetEmbeddedFiles());
  ASSERT_TRUE(files);
  EXPECT_EQ(files->GetCount(), 0u);
  EXPECT_FALSE(files->Add(nullptr, nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // Unknown name: false with no error.
  EXPECT_FALSE(files->Remove(Wide(L"none").Get()));
  // The failed Add above left kInvalidArgument, so kSuccess here also shows that the old error
  // does not linger after a call that fails without one.
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  // The list is empty, so index 0 is already out of range.
  EXPECT_FALSE(files->RemoveAt(0));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // Both arguments are bad here, an unknown name and a null specification, so this check does not
  // tell which of them is refused first.
  EXPECT_FALSE(files->SetFileSpec(Wide(L"none").Get(), nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // A string-kind file specification cannot enter the tree.
  CPdfiumString name(CPdfiumByteString("plain.txt"));
  // The specification is built on a pointer to `name`. Locals are destroyed in reverse order, so
  // `name`, declared first, outlives it; keep that order.
  PdfRef<IPdfFileSpec> stringSpec(NewStringFileSpecObject(&name, GetEngineDocumentWrapper(document.Get())));
  EXPECT_FALSE(files->Add(Wide(L"x").Get(), stringSpec.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // Adding creates Names and the tree.
  PdfRef<IPdfFileSpec> spec = NewSpec(document.Get(), L"f", "x");
  EXPECT_TRUE(files->Add(Wide(L"f").Get(), spec.Get()));
  EXPECT_EQ(files->GetCount(), 1u);
  // Nothing loaded: no object.
  PdfRef<IPdfDocument> unloaded(NewPdfDocument());
  EXPECT_FALSE(unloaded->GetEmbeddedFiles());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidOperation);
}

// A file specification in PDF may be a bare string instead of a dictionary. Such a string has one
// text for both name getters and no room for a description or an embedded file, which is why those
// calls end in kLoadFailed.
TEST_F(EmbeddedFilesTest, StringKindAnswersItsTextAndRefusesDictionaryOperations) {
  PdfRef<IPdfDocument> document = Empty();
  CPdfiumString name(CPdfiumByteString("plain.txt"));
  PdfRef<IPdfFileSpec> spec(NewStringFileSpecObject(&name, GetEngineDocumentWrapper(document.Get())));
  EXPECT_EQ(Text(spec->GetFileName()), L"plain.txt");
  EXPECT_EQ(Text(spec->GetUnicodeFileName()), L"plain.txt");
  // Setting the name is the one change this kind accepts here; the new text is read back from the
  // same object.
  EXPECT_TRUE(spec->SetFileName(Wide(L"other.txt").Get()));
  EXPECT_EQ(Text(spec->GetFileName()), L"other.txt");
  EXPECT_FALSE(spec->GetDescription());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
  EXPECT_FALSE(spec->CreateEmbeddedFile());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
  // A null argument is reported before the kind.
  EXPECT_FALSE(spec->SetDosFileName(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);
}

TEST_F(EmbeddedFilesTest, DictionaryEntriesOfAFileSpecification) {
  PdfRef<IPdfDocument> document = Empty();
  PdfRef<IPdfObjectFactory> factory(document->GetObjectFactory());
  PdfRef<IPdfFileSpec> spec(factory->CreateFileSpec());
  ASSERT_TRUE(spec);
  // Object number 0 is reserved in a PDF, so a nonzero number means the factory made an indirect
  // object, one that a name tree can refer to.
  EXPECT_NE(spec->GetObjectNumber(), 0u);
  // False alone would be ambiguous: it is also what a stored false gives. The error code tells a
  // missing entry from a stored one.
  EXPECT_FALSE(spec->GetVolatile());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
  EXPECT_TRUE(spec->SetVolatile(true));
  EXPECT_TRUE(spec->GetVolatile());
  uint8_t first[16], second[16], a[16], b[16];
  EXPECT_FALSE(spec->GetFileID(a, b));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
  // The halves become 0x00 to 0x0F and 0xF0 to 0xFF. They share no byte, so swapped halves would
  // be noticed, and the leading zero would expose any handling as a C string.
  for (int i = 0; i < 16; ++i) {
    first[i] = static_cast<uint8_t>(i);
    second[i] = static_cast<uint8_t>(0xF0 + i);
  }
  EXPECT_TRUE(spec->SetFileID(first, second));
  ASSERT_TRUE(spec->GetFileID(a, b));
  EXPECT_EQ(std::memcmp(a, first, 16), 0);
  EXPECT_EQ(std::memcmp(b, second, 16), 0);
  EXPECT_TRUE(spec->RemoveFileID());
  // Only the return value counts now, as `a` and `b` may still hold the bytes of the earlier
  // successful call.
  EXPECT_FALSE(spec->GetFileID(a, b));
  PdfRef<IPdfByteString> unix(NewByteStringFromCString("/home/x"));
  EXPECT_TRUE(spec->SetUnixFileName(unix.Get()));
  EXPECT_EQ(Bytes(spec->GetUnixFileName()), "/home/x");
  // An empty name is a value like another: it reads back as "" and not as the "<null>" that Bytes
  // gives for a missing string.
  PdfRef<IPdfByteString> none(NewByteStringFromCString(""));
  EXPECT_TRUE(spec->SetUnixFileName(none.Get()));
  EXPECT_EQ(Bytes(spec->GetUnixFileName()), "");
  // The first letter lies outside ASCII, so the text has to survive being stored as a PDF string.
  EXPECT_TRUE(spec->SetDescription(Wide(L"Überblick").Get()));
  EXPECT_EQ(Text(spec->GetDescription()), L"Überblick");
  // No EF yet: no embedded file and no error.
  EXPECT_FALSE(spec->GetEmbeddedFile());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
}

TEST_F(EmbeddedFilesTest, DataRoundTripsThroughFlateAndEmptyDataIsRefused) {
  PdfRef<IPdfDocument> document = Empty();
  // The length 18 is given because the data starts with a zero byte, at which a plain C string
  // would end: 3 control bytes and the 15 characters of " data data data". The space after \x02
  // also ends the hex escape, which would otherwise swallow the "da".
  PdfRef<IPdfFileSpec> spec = NewSpec(document.Get(), L"f.bin", std::string("\x00\x01\x02 data data data", 18));
  PdfRef<IPdfEmbeddedFile> file(spec->GetEmbeddedFile());
  ASSERT_TRUE(file);
  EXPECT_EQ(ReadAll(file->GetData()), std::string("\x00\x01\x02 data data data", 18));
  EXPECT_EQ(file->GetDataLength(), 18u);
  // An empty stream changes nothing.
  PdfRef<MemoryHostStream> empty(new MemoryHostStream(std::string()));
  EXPECT_FALSE(file->SetData(empty.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
  // The refused call left the earlier 18 bytes in place.
  EXPECT_EQ(file->GetDataLength(), 18u);
  EXPECT_FALSE(file->SetData(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);
  // Params appear with their first entry and go with their last.
  EXPECT_EQ(file->GetSize(), 0xFFFFFFFFu);
  // The size in Params is separate from GetDataLength: after SetData it still read as 0xFFFFFFFF,
  // the answer for "not set", until it is written here.
  EXPECT_TRUE(file->SetSize(18));
  EXPECT_EQ(file->GetSize(), 18u);
  // Writing the "not set" value takes the entry out again. Size was the only entry, so Params has
  // to disappear with it, which is checked on the stored dictionary below.
  EXPECT_TRUE(file->SetSize(0xFFFFFFFF));
  PdfRef<IPdfEmbeddedFile> same(spec->GetEmbeddedFile());
  auto* stream = static_cast<CPdfiumStream*>(nullptr);
  {
    CEngineDocument* engine = GetEngineDocumentWrapper(document.Get());
    // Goes past the public objects to the engine's own stream, found by object number, because the
    // public getters cannot tell a missing Params from an empty one.
    stream = engine->GetPdfDocument()->GetIndirectObject(file->GetObjectNumber())->AsStream();
  }
  ASSERT_TRUE(stream);
  EXPECT_FALSE(stream->GetDict()->KeyExist("Params"));
  EXPECT_EQ(stream->GetDict()->GetNameFor("Type"), "EmbeddedFile");
  // Two bytes are not the length of a real digest, yet they come back as given: the setter stores
  // the checksum and does not compute or check it.
  PdfRef<IPdfByteString> sum(NewByteStringFromCString("\x01\x02"));
  EXPECT_TRUE(file->SetCheckSum(sum.Get()));
  EXPECT_EQ(Bytes(file->GetCheckSum()), "\x01\x02");
  EXPECT_TRUE(file->SetMacCreator(0x54455854));
  EXPECT_EQ(file->GetMacCreator(), 0x54455854u);
}

TEST_F(EmbeddedFilesTest, ResourceForkIsAnIndirectStreamOfTheBytesRead) {
  PdfRef<IPdfDocument> document = Empty();
  PdfRef<IPdfFileSpec> spec = NewSpec(document.Get(), L"f", "x");
  PdfRef<IPdfEmbeddedFile> file(spec->GetEmbeddedFile());
  // A missing fork is not an error: null comes with kSuccess, so callers need the error code to
  // tell absence from failure.
  EXPECT_FALSE(file->GetResourceFork());
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  // A stream that reads back fewer bytes than its size claims: Length
  // follows what was read.
  PdfRef<MemoryHostStream> fork(new MemoryHostStream(std::string("fork bytes")));
  // The stream holds 10 bytes and still reports that size, but from position 5 only "bytes" can be
  // read. The setter therefore reads from the current position and does not rewind.
  fork->Seek(5, 0);
  ASSERT_TRUE(file->SetResourceFork(fork.Get()));
  EXPECT_EQ(ReadAll(file->GetResourceFork()), "bytes");
  CEngineDocument* engine = GetEngineDocumentWrapper(document.Get());
  const CPdfiumStream* stream = engine->GetPdfDocument()->GetIndirectObject(file->GetObjectNumber())->AsStream();
  // The fork sits under Params, then Mac, then ResFork in the dictionary of the embedded file's
  // stream.
  const CPdfiumObject* stored = stream->GetDict()->GetDictFor("Params")->GetDictFor("Mac")->GetObjectFor("ResFork");
  ASSERT_TRUE(stored);
  // PDF streams must be indirect objects, so the entry has to be a reference; GetDirect follows it
  // to the stream. Length must be 5, the bytes read, not the 10 claimed.
  EXPECT_TRUE(stored->IsReference());
  EXPECT_EQ(stored->GetDirect()->AsStream()->GetDict()->GetIntegerFor("Length"), 5);
}

TEST_F(EmbeddedFilesTest, SavedAttachmentsAreReadBack) {
  PdfRef<IPdfDocument> document =
      LoadBytes(model_test::BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"})
                    .bytes);
  PdfRef<IPdfEmbeddedFiles> files(document->GetEmbeddedFiles());
  // "b.txt" is added before "a.txt", so the sorted list after rereading cannot be the order of
  // adding.
  for (const auto& [name, data] : std::vector<std::pair<std::wstring, std::string>>{{L"b.txt", "bee"}, {L"a.txt", "ay"}}) {
    PdfRef<IPdfFileSpec> spec = NewSpec(document.Get(), name, data);
    PdfRef<IPdfWideString> text(NewWideStringFromCString(name));
    ASSERT_TRUE(spec->SetFileName(text.Get()));
    ASSERT_TRUE(files->Add(text.Get(), spec.Get()));
  }
  PdfRef<SharedStorageStream> saved(new SharedStorageStream(std::string()));
  ASSERT_TRUE(document->SaveWithWriter(saved.Get(), nullptr, nullptr, nullptr));
  // A separate document loaded from the saved bytes, so nothing held in memory by the first one
  // can answer for it.
  PdfRef<IPdfDocument> reread = LoadBytes(saved->Bytes());
  PdfRef<IPdfEmbeddedFiles> again(reread->GetEmbeddedFiles());
  ASSERT_TRUE(again);
  EXPECT_EQ(Names(again.Get()), (std::vector<std::wstring>{L"a.txt", L"b.txt"}));
  PdfRef<IPdfFileSpec> spec(again->GetFileSpec(Wide(L"b.txt").Get()));
  PdfRef<IPdfEmbeddedFile> file(spec->GetEmbeddedFile());
  EXPECT_EQ(ReadAll(file->GetData()), "bee");
}

// A host stream that claims a size far beyond what it holds.
class HugeStream final : public CPdfRefCounted<IPdfStream> {
 public:
  bool IsReadable() override { return true; }
  bool IsWritable() override { return false; }
  bool Flush() override { return false; }
  // 2 to the power of 62 is still a positive int64_t, so a check for negative sizes alone would
  // let it through, but no buffer of that size can be allocated.
  int64_t GetSize() override { return int64_t{1} << 62; }
  bool SetSize(int64_t) override { return false; }
  uint64_t Read(void*, uint64_t) override { return 0; }
  int64_t Seek(int64_t, int32_t) override { return 0; }
  int64_t GetPosition() override { return 0; }
  uint64_t Write(const void*, uint64_t) override { return 0; }
};

TEST_F(EmbeddedFilesTest, HostileStreamSizesAreRefusedWithoutAllocating) {
  PdfRef<IPdfDocument> document = Empty();
  PdfRef<IPdfFileSpec> spec = NewSpec(document.Get(), L"f", "x");
  PdfRef<IPdfEmbeddedFile> file(spec->GetEmbeddedFile());
  PdfRef<HugeStream> huge(new HugeStream);
  EXPECT_FALSE(file->SetData(huge.Get()));
  // An empty stream gives kLoadFailed, so kInvalidArgument shows that the claimed size was
  // refused, and not that reading brought nothing.
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_FALSE(file->SetResourceFork(huge.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // The refused calls left the first data in place.
  EXPECT_EQ(ReadAll(file->GetData()), "x");
}

// Name trees that loop back to their root or carry Limits that exclude
// their own names: every operation ends with what the walk could reach.
TEST_F(EmbeddedFilesTest, DamageNameTreeCyclesAndBadLimits) {
  // `tree` becomes object 4 and `extra` the objects from 5 on, as in WithTree; `names` is the list
  // expected in order.
  struct Case {
    const char* tree;
    std::vector<std::string> extra;
    std::vector<std::wstring> names;
  };
  // In turn: a root that is its own kid, and is reached again from object 5, lists "a" once. A
  // pure loop lists nothing. Limits x to y do not hide "a" and "b", so listing does not filter by
  // them. With Limits a number and an odd Names array, the "b" without a value is dropped. Names
  // that is no array lists nothing.
  const std::vector<Case> cases = {
      {"<< /Kids [4 0 R 5 0 R] >>", {"<< /Names [(a) 6 0 R] /Kids [4 0 R] >>", "<< /F (a) >>"}, {L"a"}},
      {"<< /Kids [5 0 R] >>", {"<< /Kids [4 0 R] /Limits [(a) (b)] >>"}, {}},
      {"<< /Kids [5 0 R] >>", {"<< /Limits [(x) (y)] /Names [(a) 6 0 R (b) 6 0 R] >>", "<< /F (a) >>"},
       {L"a", L"b"}},
      {"<< /Kids [5 0 R] >>", {"<< /Limits 7 /Names [(a) 6 0 R (b)] >>", "<< /F (a) >>"}, {L"a"}},
      {"<< /Names (not an array) >>", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tree);
    PdfRef<IPdfDocument> document = WithTree(c.tree, c.extra);
    PdfRef<IPdfEmbeddedFiles> files(document->GetEmbeddedFiles());
    ASSERT_TRUE(files);
    EXPECT_EQ(Names(files.Get()), c.names);
    // Editing a damaged tree ends too, with a result either way.
    PdfRef<IPdfFileSpec> spec = NewSpec(document.Get(), L"new", "n");
    // The results are ignored on purpose, since an edit may succeed or fail on such a tree; what
    // is tested is that the calls return. "a" is not even listed in the second and last case.
    files->Add(Wide(L"c").Get(), spec.Get());
    files->Remove(Wide(L"a").Get());
    files->RemoveAll();
  }
}

}  // namespace
