// The object sweep: Metadata entries, non-ASCII names and disallowed
// filters, with a compression bomb that must fail cleanly.

#include "pdf/security/pdfa/pdfa_object_sweep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/security/pdfa/pdfa_converter.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "tests/pdf/model/pdf_builder.h"
#include "tests/pdf/security/pdfa/pdfa_fixture.h"

namespace {

// PDF LZW with early change: a code takes the bits of the largest code the
// table may hold next, one code sooner; the table restarts before it fills.
template <typename ByteAt>
std::string LzwEncode(size_t size, ByteAt byteAt) {
  std::string out;
  uint32_t acc = 0;
  int accBits = 0;
  // Shifts a code in below the waiting bits and writes out whole bytes, high bits first. The
  // opening 256 in 9 bits is 1 0000 0000: it gives the byte 0x80 and leaves one zero bit waiting.
  auto put = [&](unsigned code, int width) {
    acc = (acc << width) | code;
    accBits += width;
    while (accBits >= 8) {
      accBits -= 8;
      out.push_back(static_cast<char>(acc >> accBits));
    }
    // Drops the bits already written. At most 7 stay behind, so the next code of up to 12 bits
    // fits easily in the 32-bit accumulator.
    acc &= (1u << accBits) - 1;
  };
  auto widthFor = [](unsigned largest) { return largest < 512 ? 9 : largest < 1024 ? 10 : largest < 2048 ? 11 : 12; };
  // The code of (prefix code, byte), -1 when not in the table.
  std::vector<int> children(size_t{4096} * 256, -1);
  // Codes 0 to 255 are the single bytes, 256 clears the table and 257 ends the data, so the first
  // string entry is 258.
  unsigned next = 258;
  put(256, 9);
  int prefix = -1;
  for (size_t i = 0; i < size; ++i) {
    const unsigned char c = byteAt(i);
    if (prefix < 0) {
      prefix = c;
      continue;
    }
    // A reference into the table, so the assignment further down fills the slot for this prefix
    // and byte without a second lookup.
    int& child = children[static_cast<size_t>(prefix) * 256 + c];
    if (child >= 0) {
      prefix = child;
      continue;
    }
    // Taken before the new entry is added: with next at 511 the code still has 9 bits, with next
    // at 512 it has 10. The decoder switches at the same point, so moving this below the increment
    // would garble the data.
    const int width = widthFor(next);
    put(static_cast<unsigned>(prefix), width);
    if (next < 4000) {
      child = static_cast<int>(next++);
    } else {
      // The clear code goes out at the old width, because the decoder only returns to 9 bits after
      // reading it. Entries stop at 3999, below the 4096 codes that 12 bits can hold.
      put(256, width);
      std::fill(children.begin(), children.end(), -1);
      next = 258;
    }
    // The byte that ended the match is not yet written; it starts the next string, also after a
    // table restart.
    prefix = c;
  }
  // The last match is still pending when the input ends. Empty input has none, and its stream is
  // just the clear and end codes.
  if (prefix >= 0) put(static_cast<unsigned>(prefix), widthFor(next));
  // The decoder counts one more entry after the final data code, so the end code is sized for next
  // + 1. With next at 511 the last prefix takes 9 bits and the end code 10.
  put(257, widthFor(next + (prefix >= 0 ? 1 : 0)));
  if (accBits > 0) put(0, 8 - accBits);
  return out;
}

std::string LzwEncode(const std::string& data) {
  return LzwEncode(data.size(), [&](size_t i) { return static_cast<unsigned char>(data[i]); });
}

std::string Stream(const std::string& dict, const std::string& data) { return model_test::StreamObject(dict, data); }

// Loads a one-page file with the given bodies appended as objects 4, 5 and so on. pdf stays null
// when the load fails, so a test must assert it before calling Object(), which dereferences it.
struct SweepFixture {
  CEngineDocument document;
  CPdfiumDocument* pdf = nullptr;
  explicit SweepFixture(const std::vector<std::string>& more, const std::string& catalogExtra = "") {
    std::vector<std::string> bodies = pdfa_test::PageBodies(1, catalogExtra);
    bodies.insert(bodies.end(), more.begin(), more.end());
    const std::string path = pdfa_test::WriteScratch("sweep.pdf", pdfa_test::BuildPdf(bodies));
    if (document.LoadFromPath(path.c_str(), nullptr, 0) == 0) pdf = document.GetPdfDocument();
  }
  CPdfiumObject* Object(uint32_t number) { return pdf->GetOrParseIndirectObject(number); }
};

// A chain containing LZW is decoded completely and loses its Filter entry, while chains of
// permitted filters keep theirs. The kept streams hold only stub data, since nothing here decodes
// them.
TEST(PdfAObjectSweep, FiltersCases) {
  const std::string text = "BT /F1 12 Tf (hello) Tj ET";
  const std::string lzw = LzwEncode(text);
  const struct {
    const char* what;
    std::string stream;
    bool decoded;
  } cases[] = {
      {"LZW", Stream("/Filter /LZWDecode", lzw), true},
      {"ASCII85 then Flate kept", Stream("/Filter [/ASCII85Decode /FlateDecode]", "z~>"), false},
      {"Flate name kept", Stream("/Filter /FlateDecode", "x"), false},
      {"ASCIIHex then LZW", Stream("/Filter [/ASCIIHexDecode /LZWDecode]", [&] {
         std::string hex;
         for (unsigned char c : lzw) {
           const char* digits = "0123456789ABCDEF";
           // High half first: the leading LZW byte 0x80 becomes the text "80". The ">" added at
           // the end is the end mark of ASCIIHex data.
           hex += digits[c >> 4];
           hex += digits[c & 15];
         }
         return hex + ">";
       }()),
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SweepFixture fixture({c.stream});
    ASSERT_TRUE(fixture.pdf);
    CPdfAConverter converter(&fixture.document);
    ASSERT_TRUE(converter.SweepObjects());
    const CPdfiumStream* stream = fixture.Object(4)->AsStream();
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->GetDict()->KeyExist("Filter"), !c.decoded);
    if (c.decoded) {
      std::vector<uint8_t> data;
      ASSERT_TRUE(stream->GetDecodedData(1 << 20, &data));
      EXPECT_EQ(std::string(data.begin(), data.end()), text);
      // Length must follow the rewritten data: 26 bytes of plain text, not the size of the encoded
      // stream.
      EXPECT_EQ(stream->GetDict()->GetIntegerFor("Length"), static_cast<int>(text.size()));
    }
  }
}

// The bodies become objects 4 to 8: font, Separation array, font descriptor, tint function and
// metadata stream. In PDF names #c3#bc is an escape for two raw bytes, so the parsed names are
// non-ASCII although the file text is not.
TEST(PdfAObjectSweep, NonAsciiNamesGetOneGeneratedNamePerDistinctName) {
  SweepFixture fixture({
      "<< /Type /Font /Subtype /TrueType /BaseFont /Gr#c3#bc#c3#9fe /FontDescriptor 6 0 R >>",
      "[/Separation /Gr#c3#bc#c3#9fe /DeviceCMYK 7 0 R /Caf#c3#a9]",
      "<< /Type /FontDescriptor /FontName /Gr#c3#bc#c3#9fe /Metadata 8 0 R /Caf#c3#a9 /Plain >>",
      "<< /FunctionType 2 /Domain [0 1] /N 1 >>",
      Stream("/Type /Metadata /Subtype /XML", "<x/>"),
  });
  ASSERT_TRUE(fixture.pdf);
  CPdfAConverter converter(&fixture.document);
  ASSERT_TRUE(converter.SweepObjects());
  const CPdfiumDictionary* font = fixture.Object(4)->GetDict();
  const CPdfiumArray* separation = fixture.Object(5)->AsArray();
  const CPdfiumDictionary* descriptor = fixture.Object(6)->GetDict();
  const std::string base = font->GetNameFor("BaseFont").ToStdString();
  EXPECT_EQ(base.rfind("Name_", 0), 0u) << base;
  // The same name in three places gets the one replacement.
  EXPECT_EQ(separation->GetNameAt(1).ToStdString(), base);
  EXPECT_EQ(descriptor->GetNameFor("FontName").ToStdString(), base);
  // The second distinct name must get a replacement of its own; sharing one would merge two
  // different colorants.
  const std::string other = separation->GetNameAt(4).ToStdString();
  EXPECT_EQ(other.rfind("Name_", 0), 0u);
  EXPECT_NE(other, base);
  // A key is never renamed; the value under it stays ASCII.
  EXPECT_EQ(descriptor->GetNameFor("Caf\xc3\xa9").ToStdString(), "Plain");
  EXPECT_FALSE(descriptor->KeyExist("Metadata"));
}

// The catalog starts out pointing at object 4. Afterwards it must have a metadata stream under
// another number, which shows that the old stream was not simply kept.
TEST(PdfAObjectSweep, CatalogMetadataIsWrittenAgainAfterTheConversion) {
  SweepFixture fixture({Stream("/Type /Metadata /Subtype /XML", "<x/>")}, "/Metadata 4 0 R");
  ASSERT_TRUE(fixture.pdf);
  CPdfAConverter converter(&fixture.document);
  converter.SetIdentification(2, 'B');
  ASSERT_TRUE(converter.Convert(nullptr));
  const CPdfiumStream* metadata = fixture.pdf->GetRoot()->GetStreamFor("Metadata");
  ASSERT_TRUE(metadata);
  EXPECT_NE(metadata->GetObjNum(), 4u);
}

TEST(PdfAObjectSweep, HostileLzwBombFailsCleanly) {
  // 300 MiB of zeros in about 300 KiB of LZW: the decode cap stops it.
  const std::string bomb = LzwEncode(size_t{300} << 20, [](size_t) { return static_cast<unsigned char>(0); });
  SweepFixture fixture({Stream("/Filter /LZWDecode", bomb)});
  // The load has to succeed, so that the failure expected below comes from the conversion and not
  // from opening the file.
  ASSERT_TRUE(fixture.pdf);
  CPdfAConverter converter(&fixture.document);
  converter.SetIdentification(2, 'B');
  EXPECT_FALSE(converter.Convert(nullptr));
}

// The comparison is case-sensitive and takes full names only: the abbreviations "Fl" and "AHx" are
// refused, as is an empty name.
TEST(PdfAObjectSweep, AllowedFilterNamesAreExact) {
  for (const char* name : {"ASCIIHexDecode", "ASCII85Decode", "FlateDecode", "RunLengthDecode", "CCITTFaxDecode",
                           "JBIG2Decode", "DCTDecode", "JPXDecode", "Crypt"}) {
    EXPECT_TRUE(IsAllowedPdfAFilter(name)) << name;
  }
  for (const char* name : {"LZWDecode", "flatedecode", "Fl", "AHx", ""}) EXPECT_FALSE(IsAllowedPdfAFilter(name)) << name;
}

}  // namespace
