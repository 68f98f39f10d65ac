// Every indirect object of every corpus file that loads, written through
// the serializer and read back by the platform's parser, equals its
// source: the serializer's text is PDF the platform reads as the same
// objects. Streams are written with their stored (decrypted) bytes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/writer/buffer_sink.h"
#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/object_serializer.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/object/pdfium_deep_equal.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/support/test_paths.h"

namespace {

struct Counts {
  size_t files = 0;
  size_t objects = 0;
  size_t streams = 0;
};

// Writes object `number` of `document` into a fresh buffer and parses it
// back; true when the result equals the source.
bool RoundTrips(CPdfiumDocument* document, uint32_t number, const CPdfiumObject* source, std::string* why) {
  auto serializer = MakeObjectSerializer();
  ByteBufferHandle out = CByteBuffer::Create(256);
  auto sink = MakeBufferSink(out);
  const CWriterObject handle = MakeWriterObject(const_cast<CPdfiumObject*>(source), false);
  std::unique_ptr<CPdfiumObject> copy;
  bool written = false;
  if (const CPdfiumStream* stream = source->AsStream()) {
    std::vector<uint8_t> raw;
    if (!stream->GetRawData(&raw)) return true;  // data the platform itself cannot read
    ByteBufferHandle data = CByteBuffer::CreateFrom(raw.data(), static_cast<uint32_t>(raw.size()));
    // The stored bytes of an encrypted stream lose their cipher padding
    // once decrypted: the caller sets Length to what is written, and the
    // source with that Length is what must come back.
    const CPdfiumDictionary* dict = stream->GetDict();
    if (dict->GetIntegerFor("Length") != static_cast<int32_t>(raw.size())) {
      copy = stream->Clone();
      copy->GetDict()->SetNewFor<CPdfiumNumber>("Length", static_cast<int32_t>(raw.size()));
      source = copy.get();
    }
    written = serializer->WriteStreamObject(sink.get(), number, 0, MakeWriterObject(const_cast<CPdfiumObject*>(source), false), data);
  } else {
    written = serializer->WriteIndirectObject(sink.get(), number, 0, handle);
  }
  if (!written) {
    *why = "not written";
    return false;
  }
  const uint8_t* text = CByteBuffer::GetData(out);
  const uint32_t size = CByteBuffer::GetSize(out);
  CPdfiumSyntaxParser parser(text, size);
  PdfiumIndirectObject parsed = parser.ParseIndirectObjectAt(0, document);
  if (!parsed.object || !PdfiumDeepEqual(source, parsed.object.get())) {
    *why = std::string(reinterpret_cast<const char*>(text), std::min<uint32_t>(size, 400));
    return false;
  }
  return true;
}

void CheckFile(const std::string& path, Counts* counts) {
  const std::string name = path.substr(path.rfind('/') + 1);
  CPdfiumParser parser;
  if (name.rfind("enc-", 0) == 0) parser.SetPassword("user");
  PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(path);
  ASSERT_TRUE(reader) << path;
  if (parser.StartParse(reader.release(), false, true) != kPdfiumParseSuccess) return;
  CPdfiumDocument* document = CPdfiumDocument::FromParser(&parser);
  if (!document) return;
  ++counts->files;
  size_t failures = 0;
  const uint32_t last = document->GetLastObjNum();
  for (uint32_t n = 1; n <= last; ++n) {
    const CPdfiumObject* object = document->GetOrParseIndirectObject(n);
    if (!object) continue;
    ++counts->objects;
    if (object->IsStream()) ++counts->streams;
    std::string why;
    if (!RoundTrips(document, n, object, &why) && ++failures <= 3) {
      ADD_FAILURE() << name << " object " << n << ": " << why;
    }
  }
  EXPECT_EQ(failures, 0u) << name;
}

TEST(SerializerCorpus, EveryIndirectObjectReadsBackEqual) {
  Counts counts;
  std::vector<std::string> paths;
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) paths.push_back(vantrel::testing::CorpusPath(name));
  for (const char* name : {"real/luatex.pdf", "real/test-word-latinmodern_math.pdf", "real/tug2003-slides.pdf"}) {
    paths.push_back(vantrel::testing::CorpusPath(name));
  }
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    CheckFile(path, &counts);
  }
  EXPECT_GT(counts.files, 30u);
  EXPECT_GT(counts.streams, 0u);
  RecordProperty("objects", static_cast<int>(counts.objects));
  std::printf("%zu files, %zu objects, %zu streams\n", counts.files, counts.objects, counts.streams);
}

}  // namespace
