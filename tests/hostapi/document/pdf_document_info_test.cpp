// The document information setters: the Info entry and the XMP packet kept
// in step (other XMP properties and packets stored since survive), PDF
// dates in their XMP form, the host's metadata packet, RemoveInfo, and
// refused or hostile arguments.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "api/last_error.h"
#include "api/public/pdf_error_code.h"
#include "api/public/pdf_ref.h"
#include "hostapi/document/pdf_document.h"
#include "hostapi/base/pdf_document_info.h"
#include "api/std_wide_string.h"
#include "pdf/model/pdf_doc_info.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/pdf/model/memory_host_stream.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using model_test::MemoryHostStream;
using vantrel::testing::CorpusPath;
using vantrel::testing::ReadFileBytes;

// Opens a corpus file with an empty password given as a pointer plus length 0. The load check is
// non-fatal because a fatal gtest assertion needs a function that returns void, so a failed load
// shows up here and the caller still gets a document. The local input reference ends with this
// call; the stream lives on through the document that loaded it.
PdfRef<IPdfDocument> Loaded(const std::string& name) {
  PdfRef<IPdfDocument> document(NewPdfDocument());
  PdfRef<MemoryHostStream> input(new MemoryHostStream(ReadFileBytes(CorpusPath(name))));
  EXPECT_EQ(document->Load(input.Get(), "", 0), kPdfLoadSuccess);
  return document;
}

// The document's current XMP packet as text.
std::string Packet(IPdfDocument* document) {
  // Reads the packet from the engine's own model, not through the public GetMetadata, so a setter
  // is checked against what was really stored. The info is fetched anew on each call; a packet
  // kept by a test is a snapshot and must be taken again after the next setter.
  const CPdfDocInfo info = GetEngineDocumentWrapper(document)->GetInfo();
  std::vector<uint8_t> bytes;
  const CPdfiumStream* stream = info.GetMetadata();
  // A document without a metadata stream and one whose stream fails to decode both give an empty
  // string.
  if (!stream || !stream->GetDecodedData(0xA00000, &bytes)) return std::string();
  return std::string(bytes.begin(), bytes.end());
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A readable stream that claims `size` bytes and delivers `given`.
class ShortStream final : public CPdfRefCounted<IPdfStream> {
 public:
  // The claimed size and the delivered bytes are independent, which lets a test make GetSize
  // promise more than Read can ever hand out.
  ShortStream(int64_t size, std::string given) : size_(size), given_(std::move(given)) {}
  bool IsReadable() override { return true; }
  bool IsWritable() override { return false; }
  bool Flush() override { return true; }
  int64_t GetSize() override { return size_; }
  bool SetSize(int64_t) override { return false; }
  uint64_t Read(void* buffer, uint64_t count) override {
    // Clamps to what is left: with "<x/>" and a request for 100 bytes the first call copies 4 and
    // the next returns 0. The subtraction cannot wrap, since at_ never passes the end of given_.
    const uint64_t n = std::min<uint64_t>(count, given_.size() - at_);
    std::memcpy(buffer, given_.data() + at_, n);
    at_ += n;
    return n;
  }
  // Does not move at_, so bytes once read cannot be read again and each attempt to store such a
  // stream needs a new instance.
  int64_t Seek(int64_t, int32_t) override { return 0; }
  int64_t GetPosition() override { return static_cast<int64_t>(at_); }
  uint64_t Write(const void*, uint64_t) override { return 0; }

 private:
  int64_t size_;
  std::string given_;
  size_t at_ = 0;
};

// Each case pairs a PDF date with the XMP text expected for it. Missing parts shorten the result,
// except that an hour without minutes gets ":00", and a zone without minutes likewise becomes
// "+08:00". The "D:" prefix may be missing. Twenty letters are long enough for a date but hold no
// digits, and "D:20" is too short for a year, so both give empty text.
TEST(PdfDateToXmp, FormsAndShortDates) {
  const struct {
    const char* pdf;
    const char* xmp;
  } cases[] = {
      {"D:20240501102030+08'00'", "2024-05-01T10:20:30+08:00"},
      {"D:20240501102030-05'30'", "2024-05-01T10:20:30-05:30"},
      {"D:20240501102030Z", "2024-05-01T10:20:30Z"},
      {"D:202405011020", "2024-05-01T10:20"},
      {"D:2024050110", "2024-05-01T10:00"},
      {"D:2024", "2024"},
      {"20240501", "2024-05-01"},
      {"D:20240501102030+08", "2024-05-01T10:20:30+08:00"},
      {"abcdefghijklmnopqrst", ""},
      {"D:20", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PdfDateToXmpText(c.pdf), c.xmp) << c.pdf;
}

// Follows one document through a title, a date, a packet from the host and a subject. Each setter
// has to build on the packet stored at that moment, so the order of the steps matters.
TEST(DocumentInfoSetters, InfoAndXmpInStepOverTheCurrentPacket) {
  PdfRef<IPdfDocument> document = Loaded("gs-pdfa2.pdf");
  PdfRef<IPdfDocumentInfo> info(document->GetInfo());
  PdfRef<IPdfWideString> title(NewWideStringFromCString(L"Neuer Titel"));
  ASSERT_TRUE(info->SetTitle(title.Get()));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kSuccess);
  PdfRef<IPdfWideString> read(info->GetTitle());
  EXPECT_EQ(std::wstring(read->GetString()), L"Neuer Titel");
  std::string packet = Packet(document.Get());
  EXPECT_TRUE(Has(packet, "Neuer Titel"));
  // The file itself carries this property as an attribute, pdfaid:part='2'; after the setter it is
  // found as an element, so the packet was written anew and its content carried over.
  EXPECT_TRUE(Has(packet, "<pdfaid:part>2</pdfaid:part>")) << packet;
  EXPECT_TRUE(Has(packet, "uuid:e076cc37-392b-11fd-0000-159c8b0d2e74"));

  // One setter stores two spellings: the Info entry keeps the bytes as given, while the XMP date
  // turns the zone -05'30' into -05:30.
  PdfRef<CStdByteString> date(new CStdByteString("D:20240501102030-05'30'"));
  ASSERT_TRUE(info->SetModDate(date.Get()));
  PdfRef<IPdfByteString> stored(info->GetModDate());
  EXPECT_EQ(std::string(stored->GetString()), "D:20240501102030-05'30'");
  EXPECT_TRUE(Has(Packet(document.Get()), "<xmp:ModifyDate>2024-05-01T10:20:30-05:30</xmp:ModifyDate>"));

  // A packet the host stored since survives the next setter.
  const std::string host =
      "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xmpmeta xmlns:x='adobe:ns:meta/'>"
      "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description rdf:about='' "
      "xmlns:xmp='http://ns.adobe.com/xap/1.0/'><xmp:Label>Kept</xmp:Label></rdf:Description></rdf:RDF>"
      "</x:xmpmeta><?xpacket end='w'?>";
  PdfRef<MemoryHostStream> stream(new MemoryHostStream(host));
  // The host's packet is stored byte for byte; nothing is merged into it until the next setter
  // runs.
  ASSERT_TRUE(info->SetMetadata(stream.Get()));
  EXPECT_EQ(Packet(document.Get()), host);
  PdfRef<IPdfWideString> subject(NewWideStringFromCString(L"Betreff"));
  // Were the setter to start from a packet remembered from the load, "Kept" would be lost here and
  // "Neuer Titel" would come back.
  ASSERT_TRUE(info->SetSubject(subject.Get()));
  packet = Packet(document.Get());
  EXPECT_TRUE(Has(packet, "Kept")) << packet;
  EXPECT_TRUE(Has(packet, "Betreff"));
  EXPECT_FALSE(Has(packet, "Neuer Titel"));  // the host's packet had no title
}

// gs-pdfa2's own packet stored back through SetMetadata, then a setter:
// the PDF/A identification and the document id stay beside the new title.
TEST(DocumentInfoSetters, OwnPacketStoredBackKeepsItsPropertiesThroughASetter) {
  PdfRef<IPdfDocument> document = Loaded("gs-pdfa2.pdf");
  PdfRef<IPdfDocumentInfo> info(document->GetInfo());
  const std::string original = Packet(document.Get());
  // Guards the premise of the test: if the corpus file lost its PDF/A mark, the checks after the
  // setter would fail for the wrong reason.
  ASSERT_TRUE(Has(original, "pdfaid:part='2'"));
  PdfRef<MemoryHostStream> stream(new MemoryHostStream(original));
  ASSERT_TRUE(info->SetMetadata(stream.Get()));
  PdfRef<IPdfWideString> title(NewWideStringFromCString(L"Zweiter Titel"));
  ASSERT_TRUE(info->SetTitle(title.Get()));
  const std::string packet = Packet(document.Get());
  EXPECT_TRUE(Has(packet, "Zweiter Titel"));
  // As an attribute or as an element: both say the same.
  EXPECT_TRUE(Has(packet, "<pdfaid:part>2</pdfaid:part>") || Has(packet, "pdfaid:part='2'")) << packet;
  EXPECT_TRUE(Has(packet, "<pdfaid:conformance>B</pdfaid:conformance>") || Has(packet, "pdfaid:conformance='B'"))
      << packet;
  EXPECT_TRUE(Has(packet, "uuid:e076cc37-392b-11fd-0000-159c8b0d2e74"));
}

TEST(DocumentInfoSetters, NoPdfDateGivesNoXmpDateButKeepsTheInfoBytes) {
  PdfRef<IPdfDocument> document = Loaded("rl-tables.pdf");
  PdfRef<IPdfDocumentInfo> info(document->GetInfo());
  // The Info setter does not check that the text is a date, so the letters come back unchanged,
  // while the XMP side leaves CreateDate out rather than store something that is no date.
  PdfRef<CStdByteString> letters(new CStdByteString("abcdefghijklmnopqrst"));
  ASSERT_TRUE(info->SetCreationDate(letters.Get()));
  PdfRef<IPdfByteString> stored(info->GetCreationDate());
  EXPECT_EQ(std::string(stored->GetString()), "abcdefghijklmnopqrst");
  EXPECT_FALSE(Has(Packet(document.Get()), "CreateDate"));
  ASSERT_TRUE(info->RemoveInfo());
  // After RemoveInfo the getter still hands out a string object, of length 0, and not null;
  // callers may use it without a check.
  PdfRef<IPdfByteString> gone(info->GetCreationDate());
  EXPECT_EQ(gone->GetLength(), 0u);
}

TEST(DocumentInfoSetters, HostileAndRefusedArguments) {
  PdfRef<IPdfDocument> document = Loaded("rl-tables.pdf");
  PdfRef<IPdfDocumentInfo> info(document->GetInfo());
  EXPECT_FALSE(info->SetAuthor(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  EXPECT_FALSE(info->SetModDate(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
  // A null stream is reported as kNullOutPointer although it is an input, unlike the null strings
  // above, which give kInvalidArgument. Hosts see these codes, so the difference is pinned.
  EXPECT_FALSE(info->SetMetadata(nullptr));
  EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNullOutPointer);
  const std::string before = Packet(document.Get());
  // A stream that claims 4 GiB and delivers a few bytes is refused without
  // a buffer of its claimed size; nothing is stored.
  for (int64_t size : {int64_t{0xFFFFFFFF}, int64_t{100}, int64_t{-5}}) {
    PdfRef<ShortStream> liar(new ShortStream(size, "<x/>"));
    EXPECT_FALSE(info->SetMetadata(liar.Get())) << size;
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kInvalidArgument);
    EXPECT_EQ(Packet(document.Get()), before);
  }
  // A host that reads in small pieces still delivers its whole packet.
  PdfRef<MemoryHostStream> pieces(new MemoryHostStream(std::string(5000, ' ')));
  // With 7 bytes a read, 5000 bytes take 714 full reads and a last one of 2, so a short read must
  // not be taken for the end. The packet is blanks only, which also shows that SetMetadata does
  // not ask for well-formed XML.
  pieces->SetReadChunk(7);
  EXPECT_TRUE(info->SetMetadata(pieces.Get()));
  EXPECT_EQ(Packet(document.Get()).size(), 5000u);
}

TEST(DocumentInfoMetadata, GetMetadataGivesThePacketPdfinfoShows) {
  for (const char* name : {"gs-pdfa2.pdf", "rl-tables.pdf", "tex-article.pdf"}) {
    SCOPED_TRACE(name);
    PdfRef<IPdfDocument> document = Loaded(name);
    PdfRef<IPdfDocumentInfo> info(document->GetInfo());
    const std::string expected = vantrel::testing::RunTool({"pdfinfo", "-meta", CorpusPath(name)}).output;
    // A value no call here would set: finding it afterwards proves that GetMetadata leaves the
    // last error alone, whether or not there is a packet.
    SetPdfLastError(0x1234);
    PdfRef<IPdfStream> stream(info->GetMetadata());
    EXPECT_EQ(GetPdfLastError(), 0x1234u);  // left as it was
    // No output from pdfinfo means the file has no packet, and then the getter must give null and
    // not an empty stream.
    if (expected.empty()) {
      EXPECT_FALSE(stream);
      continue;
    }
    ASSERT_TRUE(stream);
    std::string packet(static_cast<size_t>(stream->GetSize()), '\0');
    // Asks for ten bytes more than the stream holds; the count returned must be the true size, and
    // the read after it must give 0 at the end.
    ASSERT_EQ(stream->Read(packet.data(), packet.size() + 10), packet.size());
    EXPECT_EQ(stream->Read(packet.data(), 1), 0u);
    // pdfinfo ends what it prints with a line break.
    EXPECT_EQ(packet.back() == '\n' ? packet : packet + "\n", expected);
    // A read-only memory stream: positions inside the data only.
    EXPECT_FALSE(stream->IsWritable());
    // The reads left the position at the end, so a refused seek returns that same number; only the
    // last error tells that it was refused. The offset equal to the size already counts as
    // outside.
    EXPECT_EQ(stream->Seek(stream->GetSize(), kPdfSeekStart), stream->GetSize());
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kLoadFailed);
    EXPECT_EQ(stream->Seek(4, kPdfSeekStart), 4);
    EXPECT_EQ(stream->Write("x", 1), 0u);
    EXPECT_EQ(GetPdfLastError(), PdfErrorCode::kNotSupported);
  }
}

}  // namespace
