// Stream data of the corpus files through the Flate filter: zlib-flate
// (qpdf's own zlib front end) decompresses what the filter yields back to
// each stream's decoded bytes. Streams without a filter go through
// EncodeStream, whose copy must then name FlateDecode with the right
// Length.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pdf/writer/buffer_source.h"
#include "pdf/writer/document_access.h"
#include "pdf/writer/flate_filter.h"
#include "pdf/writer/flate_level_filter.h"
#include "pdf/writer/stream_encoding.h"
#include "platform/pdf/codec/decode_stream.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/pdf/writer/source_fixtures.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::ScratchDir;

// One instance is passed through every CheckFile call, and the test compares its totals with
// minimums at the end.
struct Counts {
  size_t files = 0;
  size_t streams = 0;
  size_t encodedStreams = 0;  // through EncodeStream
  size_t bytes = 0;
};

// Decompresses with zlib-flate when it is installed, else with zlib.
bool Decompress(const std::string& compressed, bool useTool, std::string* out) {
  // The zlib route has to guess the output size: 100 compressed bytes get 1424 bytes of room
  // first, then 2848 and so on, until uncompress stops reporting a full buffer.
  if (!useTool) {
    out->assign(compressed.size() * 4 + 1024, '\0');
    for (;;) {
      // uncompress takes the room available through size and overwrites it with the bytes
      // produced, so it must be set afresh on each pass.
      uLongf size = static_cast<uLongf>(out->size());
      const int rc = uncompress(reinterpret_cast<Bytef*>(out->data()), &size,
                                reinterpret_cast<const Bytef*>(compressed.data()), static_cast<uLong>(compressed.size()));
      if (rc == Z_BUF_ERROR) {
        out->resize(out->size() * 2);
        continue;
      }
      // Trims the buffer to the bytes really produced, also on an error, so the caller's failure
      // message can show how far decompression got.
      out->resize(size);
      return rc == Z_OK;
    }
  }
  // Every stream reuses this path, so the command text stays the same while the file's content
  // changes. A result remembered by command would belong to an earlier stream.
  const std::string path = ScratchDir() + "/stream.zlib";
  if (!vantrel::testing::WriteFileBytes(path, compressed.data(), compressed.size())) return false;
  // The shell is needed only for the input redirection; exec then replaces it with the tool, whose
  // exit code comes back directly.
  const vantrel::testing::ToolResult result =
      vantrel::testing::RunToolUncached({"sh", "-c", "exec zlib-flate -uncompress < '" + path + "'"});
  *out = result.output;
  return result.exitCode == 0;
}

// Runs each decodable stream of one corpus file through compression and back. The ASSERT macros
// return from this function only, so after such a failure the test still goes on to the next file.
void CheckFile(const std::string& name, bool useTool, Counts* counts) {
  CPdfiumParser parser;
  if (name.rfind("enc-", 0) == 0) parser.SetPassword("user");
  PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(vantrel::testing::CorpusPath(name));
  ASSERT_TRUE(reader);
  // A file that cannot be parsed is left out without a failure and without being counted; the
  // minimums in the test keep such skips from emptying the run.
  if (parser.StartParse(reader.release(), false, true) != kPdfiumParseSuccess) return;
  CPdfiumDocument* document = CPdfiumDocument::FromParser(&parser);
  if (!document) return;
  ++counts->files;
  const auto strict = MakeFlateFilter(false);
  const StreamFilterHandle filters[] = {strict, MakeFlateFilterWithLevel(1, false), MakeFlateFilterWithLevel(9, true)};
  size_t failures = 0;
  // Object numbers start at 1, as number 0 is reserved in PDF, and the last number is included.
  // Numbers without a stream behind them are skipped below.
  for (uint32_t n = 1; n <= document->GetLastObjNum(); ++n) {
    const CWriterObject object = GetIndirectObject(document, n);
    const CPdfiumObject* resolved = object.GetResolvedObject();
    if (!resolved || !resolved->IsStream()) continue;
    const ByteBufferHandle decoded = ReadAllFromSource(LoadFilteredStreamData(document, n), 0);
    if (!decoded) continue;  // image filters and data the platform cannot decode
    const std::string expected(reinterpret_cast<const char*>(CByteBuffer::GetData(decoded)),
                               CByteBuffer::GetSize(decoded));
    std::string compressed;
    // Both branches compress the same decoded bytes. Only this one also yields a stream
    // dictionary, which is why Filter and Length are checked here.
    if (strict->CanApply(object)) {
      const EncodedStreamResult result = EncodeStream(object, MakeBufferSource(decoded), strict, CWriterObject());
      ASSERT_TRUE(result.data) << name << " " << n;
      compressed = writer_test::ReadAll(result.data);
      EXPECT_STREQ(result.stream.GetDictElement("Filter").GetNameText(), "FlateDecode") << name << " " << n;
      EXPECT_EQ(result.stream.GetDictElement("Length").GetResolvedObject()->GetInteger(),
                static_cast<int32_t>(compressed.size()))
          << name << " " << n;
      ++counts->encodedStreams;
    } else {
      // The object number picks the filter, so the choice is the same on every run: object 6 gets
      // the strict one, object 7 level 1 and object 8 level 9.
      const CEncodedStream encoded = filters[n % 3]->Encode(MakeBufferSource(decoded));
      compressed = writer_test::ReadAll(encoded.data);
    }
    ++counts->streams;
    counts->bytes += expected.size();
    std::string back;
    // The increment stands after the comparison, so it runs only for a stream that failed. With
    // five failures, three are described here and the check after the loop reports the total of 5.
    if ((!Decompress(compressed, useTool, &back) || back != expected) && ++failures <= 3) {
      ADD_FAILURE() << name << " object " << n << ": " << expected.size() << " bytes decoded, " << back.size()
                    << " back";
    }
  }
  EXPECT_EQ(failures, 0u) << name;
}

TEST(FlateCorpus, StreamDataDecompressesWithZlibFlate) {
  PdfiumInstallStreamDecoder();
  const bool useTool = vantrel::testing::ToolAvailable("zlib-flate");
  Counts counts;
  for (const std::string& name : vantrel::testing::CorpusPdfNames()) {
    SCOPED_TRACE(name);
    CheckFile(name, useTool, &counts);
  }
  // CheckFile returns quietly for files it cannot open as a document and skips streams it cannot
  // decode, so without these minimums a run that compared nothing would pass.
  EXPECT_GT(counts.files, 30u);
  EXPECT_GT(counts.streams, 400u);
  EXPECT_GT(counts.encodedStreams, 10u);
  std::printf("%zu files, %zu streams (%zu through EncodeStream), %zu bytes, %s\n", counts.files, counts.streams,
              counts.encodedStreams, counts.bytes, useTool ? "zlib-flate" : "zlib");
}

}  // namespace
