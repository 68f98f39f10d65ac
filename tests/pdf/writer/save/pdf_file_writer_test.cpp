// The sequential file writer: the bytes of each write, whole files checked
// with qpdf and poppler (also encrypted with a new encryptor), and sinks
// that fail or run past 4 GiB.

#include "pdf/writer/save/pdf_file_writer.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "pdf/writer/buffer_sink.h"
#include "pdf/writer/checked_operations.h"
#include "pdf/writer/memory_source.h"
#include "pdf/writer/object_stream_writer.h"
#include "tests/pdf/writer/limited_sink.h"
#include "tests/pdf/writer/save/save_fixtures.h"
#include "tests/support/oracle.h"
#include "tests/pdf/writer/thrown_text.h"

namespace {

using vantrel::testing::RunToolUncached;

using writer_test::ThrownText;

// The buffer must be declared before the writer, because members are initialised in that order and
// the writer's sink is made from it. The sink fills the same buffer that Bytes reads, so a test
// can look at the output between two writes. The null encryptor leaves everything in clear.
struct MemoryWriter {
  ByteBufferHandle buffer = CByteBuffer::Create(1024);
  CPdfFileWriter writer{MakeBufferSink(buffer), MakeObjectSerializer(), nullptr};
  std::string Bytes() const {
    return std::string(reinterpret_cast<const char*>(CByteBuffer::GetData(buffer)), CByteBuffer::GetSize(buffer));
  }
};

// The source reads from a heap copy that its release callback deletes, so the argument may be a
// temporary.
DataSourceHandle Source(const std::string& bytes) {
  auto* copy = new std::string(bytes);
  return MakeMemorySource(copy->data(), copy->size(), [copy](const void*) { delete copy; });
}

CWriterObject Dict(std::initializer_list<std::pair<const char*, CWriterObject>> entries) {
  CWriterObject dict = MakeDictionaryChecked();
  for (const auto& [key, value] : entries) dict.SetDictElement(key, value);
  return dict;
}

CWriterObject Name(const char* text) { return CWriterObject::NewName(text); }
// The object need not be written yet, which lets a catalog name its pages in advance. The
// generation is 0, so the target must be written with generation 0 as well.
CWriterObject Ref(uint32_t number) { return MakeReferenceChecked(number, 0); }

TEST(PdfFileWriter, HeaderIsVersionLineAndBinaryComment) {
  MemoryWriter out;
  out.writer.WriteHeader(1, 7);
  // Byte 25 is the percent sign, which makes the second line a comment to PDF readers. The five
  // bytes after it are all above 7F and mark the file as binary data.
  EXPECT_EQ(out.Bytes(), std::string("%PDF-1.7\n\x25\xCE\xBC\xE1\xBF\xA6\n\n"));
}

TEST(PdfFileWriter, StreamLengthsByKind) {
  // A reference Length is followed by its object; a missing or wrong direct
  // Length becomes the data size in a copy, the caller's stream unchanged.
  MemoryWriter out;
  CWriterObject deferred = Dict({{"Length", Ref(9)}});
  DataSourceHandle data = Source("abcde");
  uint32_t lengthNumber = 0;
  uint64_t lengthOffset = 0;
  const uint64_t first = out.writer.WriteStreamObject(4, 0, deferred, data, &lengthNumber, &lengthOffset);
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(lengthNumber, 9u);
  const std::string afterFirst = out.Bytes();
  // Comparing everything from the offset to the end shows two things: the offset points at the
  // head of the length object, and nothing comes after that object. Its number is the one named by
  // the reference, and 5 is the size of "abcde".
  EXPECT_EQ(afterFirst.substr(lengthOffset), "9 0 obj\n5\nendobj\n\n");
  EXPECT_NE(afterFirst.find("stream\nabcde\nendstream"), std::string::npos);

  CWriterObject none = Dict({});
  data = Source("xyz");
  // Taken before the call and looked at after it: the Length of 3 must appear in the output but
  // not in this dictionary.
  CWriterObject callers = none;
  out.writer.WriteStreamObject(5, 0, none, data);
  EXPECT_FALSE(callers.GetDictElement("Length").HasObject());
  EXPECT_NE(out.Bytes().find("5 0 obj\n<< /Length 3 >>"), std::string::npos);

  // The stated 1000 disagrees with the 7 bytes of data, and the data wins.
  CWriterObject wrong = Dict({{"Length", CWriterObject::NewInteger(1000)}});
  data = Source("1234567");
  out.writer.WriteStreamObject(6, 0, wrong, data);
  EXPECT_NE(out.Bytes().find("6 0 obj\n<< /Length 7 >>"), std::string::npos);
}

TEST(PdfFileWriter, ObjectStreamWithoutCompressionKeepsItsData) {
  MemoryWriter out;
  CObjectStreamWriter collector(4096);
  std::shared_ptr<CObjectSerializer> serializer = MakeObjectSerializer();
  ASSERT_TRUE(collector.AddObject(serializer.get(), 10, CWriterObject::NewInteger(42)));
  ASSERT_TRUE(collector.AddObject(serializer.get(), 11, Name("N")));
  out.writer.WriteObjectStream(12, 0, collector, false);
  const std::string bytes = out.Bytes();
  EXPECT_EQ(bytes.find("/Filter"), std::string::npos);
  EXPECT_NE(bytes.find("/Type /ObjStm"), std::string::npos);
  // The data begins with pairs of object number and offset, followed by the values. Object 10 is
  // at 0, and "42 " takes 3 bytes, so object 11 is at 3.
  EXPECT_NE(bytes.find("10 0 11 3 42 /N"), std::string::npos) << bytes;
  CObjectStreamWriter empty(16);
  // An object stream without objects is refused with an exception and not written as an empty one.
  EXPECT_EQ(ThrownText([&] { out.writer.WriteObjectStream(13, 0, empty, true); }), "bad exception");
}

TEST(PdfFileWriter, XRefTableEntriesAndEmptyTable) {
  MemoryWriter empty;
  // Without entries the section is "0 0", and startxref is 0 because the table is the first thing
  // in the sink.
  empty.writer.WriteXRefTable(Dict({}), {});
  EXPECT_EQ(empty.Bytes(), "xref\n0 0\ntrailer\n<< >>\nstartxref\n0\n%%EOF\n");

  MemoryWriter out;
  // Ten bytes ahead of the table move it, so startxref must be 10.
  out.writer.Printf("%s", "0123456789");
  // An entry holds its kind, generation and offset, so {1, 0, 15} becomes "0000000015 00000 n".
  // Kind 0 is written as f, both 1 and 'n' as n, and 2 as o. The offset 4294967295 is the largest
  // that 32 bits hold and fills all ten digits.
  out.writer.WriteXRefTable(Dict({{"Size", CWriterObject::NewInteger(4)}}),
                            {{0, 65535, 0}, {1, 0, 15}, {'n', 0, 4294967295u}, {2, 3, 40}});
  EXPECT_EQ(out.Bytes(),
            "0123456789xref\n0 4\n"
            "0000000000 65535 f\r\n0000000015 00000 n\r\n4294967295 00000 n\r\n0000000040 00003 o\r\n"
            "trailer\n<< /Size 4 >>\nstartxref\n10\n%%EOF\n");
}

TEST(PdfFileWriter, FormattedTextIsNotLimitedToAFixedBuffer) {
  MemoryWriter out;
  // Far longer than the 1024 bytes the buffer was created with, so the text must neither be cut
  // while formatting nor by the sink.
  const std::string text(70000, 'x');
  out.writer.Printf("%s", text.c_str());
  EXPECT_EQ(out.Bytes(), text);
}

TEST(PdfFileWriter, HostileSinksFailTheWrite) {
  struct Case {
    const char* what;
    uint64_t base;
    uint64_t room;
  };
  // The first object takes more than 20 bytes, so the first case fails inside it, as does the
  // third, which starts 10 bytes below 4 GiB. Offsets in table entries have 32 bits, so a position
  // from 4 GiB on could not be recorded.
  const Case cases[] = {
      {"refuses after 20 bytes", 0, 20},
      {"already at 4 GiB", uint64_t{1} << 32, 1 << 20},
      {"reaches 4 GiB inside the first object", (uint64_t{1} << 32) - 10, 1 << 20},
  };
  for (const Case& c : cases) {
    CPdfFileWriter writer(std::make_shared<CLimitedSink>(c.base, c.room), MakeObjectSerializer(), nullptr);
    const std::string text = ThrownText([&] {
      CWriterObject first = Dict({{"Type", Name("Catalog")}});
      writer.WriteIndirectObject(1, 0, first);
      CWriterObject second = Dict({{"Type", Name("Pages")}});
      writer.WriteIndirectObject(2, 0, second);
      writer.WriteXRefTable(Dict({}), {{0, 65535, 0}, {1, 0, 0}, {1, 0, 40}});
    });
    EXPECT_EQ(text, "write data error") << c.what;
  }
}

// A one-page file written object by object: catalog, pages, page, a
// content stream with a deferred Length, a font and Info, then a classic
// table. With an encryptor, the Encrypt dictionary goes in clear.
std::string WriteSmallFile(const DocumentEncryptorHandle& encryptor) {
  ByteBufferHandle buffer = CByteBuffer::Create(4096);
  CPdfFileWriter writer(MakeBufferSink(buffer), MakeObjectSerializer(), encryptor);
  // The index of an entry is its object number, with the free entry for object 0 in front. Objects
  // must therefore be written and recorded in the order of their numbers, without gaps.
  std::vector<CCombinerXRefEntry> entries{{0, 65535, 0}};
  auto record = [&](uint64_t offset) { entries.push_back({1, 0, static_cast<uint32_t>(offset)}); };
  writer.WriteHeader(1, 7);
  CWriterObject catalog = Dict({{"Type", Name("Catalog")}, {"Pages", Ref(2)}});
  record(writer.WriteIndirectObject(1, 0, catalog));
  CWriterObject kids = MakeArrayChecked();
  kids.AppendToArray(Ref(3));
  CWriterObject pages = Dict({{"Type", Name("Pages")}, {"Kids", kids}, {"Count", CWriterObject::NewInteger(1)}});
  record(writer.WriteIndirectObject(2, 0, pages));
  CWriterObject box = MakeArrayChecked();
  for (int v : {0, 0, 300, 100}) box.AppendToArray(CWriterObject::NewInteger(v));
  CWriterObject fonts = Dict({{"F1", Ref(6)}});
  CWriterObject page = Dict({{"Type", Name("Page")},
                             {"Parent", Ref(2)},
                             {"MediaBox", box},
                             {"Contents", Ref(4)},
                             {"Resources", Dict({{"Font", fonts}})}});
  record(writer.WriteIndirectObject(3, 0, page));
  CWriterObject content = Dict({{"Length", Ref(5)}});
  DataSourceHandle data = Source("BT /F1 24 Tf 20 40 Td (Hello writer) Tj ET");
  uint64_t lengthOffset = 0;
  // The call also writes object 5, the length, right after the stream. It fills lengthOffset
  // before the next line records it, and that record must come before the one of object 6.
  record(writer.WriteStreamObject(4, 0, content, data, nullptr, &lengthOffset));
  record(lengthOffset);
  CWriterObject font = Dict({{"Type", Name("Font")}, {"Subtype", Name("Type1")}, {"BaseFont", Name("Helvetica")}});
  record(writer.WriteIndirectObject(6, 0, font));
  CWriterObject info = Dict({{"Title", CWriterObject::NewString("Secret title", 12)}});
  record(writer.WriteIndirectObject(7, 0, info));
  CWriterObject trailer = Dict({{"Root", Ref(1)}, {"Info", Ref(7)}});
  if (encryptor) {
    const uint64_t offset = writer.GetPosition();
    // Written raw because a reader needs this dictionary to work out the key, and so must be able
    // to read it before it can decrypt anything.
    writer.WriteIndirectObjectRaw(8, 0, encryptor->GetEncryptDictionary());
    record(offset);
    trailer.SetDictElement("Encrypt", Ref(8));
    // The standard handler can mix the file identifier into the key, so the trailer must carry the
    // one the encryptor has used.
    trailer.SetDictElement("ID", encryptor->GetFileId().CloneDirect());
  }
  // Set last, when all entries are known: 8 without encryption, for objects 0 to 7, and 9 with the
  // Encrypt dictionary.
  trailer.SetDictElement("Size", CWriterObject::NewInteger(static_cast<int32_t>(entries.size())));
  writer.WriteXRefTable(trailer, entries);
  return std::string(reinterpret_cast<const char*>(CByteBuffer::GetData(buffer)), CByteBuffer::GetSize(buffer));
}

TEST(PdfFileWriter, WrittenFilePassesQpdfAndPoppler) {
  const std::string path = save_test::WriteScratch("small.pdf", WriteSmallFile(nullptr));
  EXPECT_EQ(RunToolUncached({"qpdf", "--check", path}).exitCode, 0);
  EXPECT_NE(RunToolUncached({"pdftotext", path, "-"}).output.find("Hello writer"), std::string::npos);
}

TEST(PdfFileWriter, NewEncryptorEncryptsObjectsButNotTheEncryptDictionary) {
  // The handler calls are shared by the whole process, so they are put in place before an
  // encryptor is made.
  save_test::UseLibrarySecurityHandler();
  for (uint32_t method : {1u, 2u, 4u, 6u}) {
    // The 4 and 5 are the lengths of the two passwords and must change with them.
    const DocumentEncryptorHandle encryptor = CreateNewEncryptor(method, "user", 4, "owner", 5, 0xFFFFFFFCu, true);
    ASSERT_TRUE(encryptor) << method;
    const std::string bytes = WriteSmallFile(encryptor);
    // The title is a string and the greeting lies in a stream, so the two checks cover both kinds
    // of encrypted data. The stream has no filter, so its text can be missing only because it was
    // encrypted.
    EXPECT_EQ(bytes.find("Secret title"), std::string::npos) << method;
    EXPECT_EQ(bytes.find("Hello writer"), std::string::npos) << method;
    EXPECT_NE(bytes.find("/Filter /Standard"), std::string::npos) << method;
    const std::string path = save_test::WriteScratch("enc.pdf", bytes);
    EXPECT_EQ(RunToolUncached({"qpdf", "--check", "--password=user", path}).exitCode, 0) << method;
    EXPECT_NE(RunToolUncached({"pdftotext", "-upw", "user", path, "-"}).output.find("Hello writer"),
              std::string::npos)
        << method;
    // Reading the title back with the user password shows that strings decrypt, as pdftotext shows
    // for streams.
    EXPECT_NE(RunToolUncached({"pdfinfo", "-upw", "user", path}).output.find("Secret title"), std::string::npos)
        << method;
  }
}

}  // namespace

namespace {

TEST(SaveOptionDefaults, ResetKeepsVersionAndCrossReferenceForm) {
  // The fields are set to values other than the defaults, so that each check tells whether the
  // call replaced the value or kept it.
  CPdfSaveOptions options;
  options.majorVersion = 2;
  options.minorVersion = 0;
  options.crossReferenceStream = 0;
  options.renumber = 0;
  options.compressCrossReferenceStream = 0;
  options.inMemoryStreamLimit = 5;
  options.objectsPerObjectStream = 99;
  SetSaveOptionDefaults(options);
  EXPECT_EQ(options.majorVersion, 2u);
  EXPECT_EQ(options.minorVersion, 0u);
  EXPECT_EQ(options.crossReferenceStream, 0);
  EXPECT_EQ(options.renumber, 1);
  EXPECT_EQ(options.compressCrossReferenceStream, 1);
  EXPECT_EQ(options.inMemoryStreamLimit, 1048576);
  EXPECT_EQ(options.objectsPerObjectStream, 8u);
  // The test sets no filters itself, so both must have been supplied by the call.
  ASSERT_TRUE(options.streamFilter);
  ASSERT_TRUE(options.objectStreamFilter);
  EXPECT_STREQ(options.streamFilter->GetFilterName().GetNameText(), "FlateDecode");
}

}  // namespace
