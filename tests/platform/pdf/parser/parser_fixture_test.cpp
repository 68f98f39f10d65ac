// CPdfiumParser on small hand-made files: cross-reference streams, object
// streams, hybrid files, incremental updates, the hostile-input guards,
// the public section readers and trailer list, object sizes, re-parse and
// standard security.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_serializer.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/parser/pdfium_object_stream.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "platform/pdf/security/pdfium_standard_security_handler.h"
#include "tests/platform/pdf/parser/test_pdf_builder.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using parser_test::BuildPdf;
using parser_test::NewReader;

const char* const kCatalog = "<< /Type /Catalog /Pages 2 0 R >>";
const char* const kPages = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
const char* const kPage = "<< /Type /Page /Parent 2 0 R >>";

// Writes a file piece by piece, remembering where objects start.
struct Writer {
  std::string bytes = "%PDF-1.5\n";
  std::map<uint32_t, size_t> at;

  void Object(uint32_t number, const std::string& body) {
    at[number] = bytes.size();
    bytes += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
  }
  // An object stream holding `members` ({number, text}).
  void ObjectStream(uint32_t number, const std::vector<std::pair<uint32_t, std::string>>& members,
                    const std::string& extra = "", const std::string& type = "ObjStm") {
    std::string head;
    std::string data;
    for (const auto& [member, text] : members) {
      head += std::to_string(member) + " " + std::to_string(data.size()) + " ";
      data += text + "\n";
    }
    Object(number, "<< /Type /" + type + " /N " + std::to_string(members.size()) + " /First " +
                       std::to_string(head.size()) + " /Length " + std::to_string(head.size() + data.size()) + extra +
                       " >>\nstream\n" + head + data + "\nendstream");
  }
  // A cross-reference stream with W [1 4 2] over rows {type, field 2,
  // field 3}, numbered from `first`; returns its offset.
  size_t XRefStream(uint32_t number, uint32_t first, const std::vector<std::array<uint32_t, 3>>& rows,
                    const std::string& extra) {
    std::string data;
    for (const auto& row : rows) {
      data += static_cast<char>(row[0]);
      for (int shift = 24; shift >= 0; shift -= 8) data += static_cast<char>((row[1] >> shift) & 0xFF);
      data += static_cast<char>((row[2] >> 8) & 0xFF);
      data += static_cast<char>(row[2] & 0xFF);
    }
    const size_t offset = bytes.size();
    Object(number, "<< /Type /XRef /W [1 4 2] /Index [" + std::to_string(first) + " " + std::to_string(rows.size()) +
                       "] /Size " + std::to_string(first + rows.size()) + " /Length " + std::to_string(data.size()) +
                       " " + extra + " >>\nstream\n" + data + "\nendstream");
    return offset;
  }
  void StartXRef(size_t offset) { bytes += "startxref\n" + std::to_string(offset) + "\n%%EOF\n"; }
};

struct Loaded {
  CPdfiumParser parser;
  int status = -1;
  CPdfiumDocument* doc = nullptr;
  explicit Loaded(const std::string& bytes) {
    status = parser.StartParse(NewReader(bytes), false, true);
    doc = CPdfiumDocument::FromParser(&parser);
  }
  CPdfiumObject* Get(uint32_t number) { return doc ? doc->GetOrParseIndirectObject(number) : nullptr; }
};

TEST(Parser, CrossReferenceStreamWithObjectStream) {
  // The stream lists itself, so its offset is taken before it is written.
  Writer v;
  v.Object(1, kCatalog);
  v.ObjectStream(4, {{2, kPages}, {3, kPage}, {6, "(in a stream)"}});
  const size_t real = v.bytes.size();
  v.XRefStream(5, 0,
               {{0, 0, 65535}, {1, static_cast<uint32_t>(v.at[1]), 0}, {2, 4, 0}, {2, 4, 1},
                {1, static_cast<uint32_t>(v.at[4]), 0}, {1, static_cast<uint32_t>(real), 0}, {2, 4, 2}},
               "/Root 1 0 R");
  v.StartXRef(real);
  Loaded file(v.bytes);
  ASSERT_EQ(file.status, kPdfiumParseSuccess);
  EXPECT_TRUE(file.parser.IsXRefStream());
  EXPECT_FALSE(file.parser.IsRebuilt());
  EXPECT_EQ(file.doc->GetPageCount(), 1);
  EXPECT_EQ(file.parser.GetEntryType(2), PdfiumXRefType::kCompressed);
  EXPECT_EQ(file.parser.GetEntryType(6), PdfiumXRefType::kCompressed);
  ASSERT_NE(file.Get(6), nullptr);
  EXPECT_EQ(file.Get(6)->GetString(), "in a stream");
  EXPECT_EQ(file.doc->GetIndirectType(3), static_cast<uint32_t>(PdfiumObjectKind::kDictionary));
  // The stream's dictionary is the trailer; compressed objects report the
  // offset of their object stream.
  EXPECT_EQ(file.parser.GetTrailer()->GetNameFor("Type"), "XRef");
  EXPECT_EQ(file.parser.GetObjectOffset(6), static_cast<int64_t>(v.at[4]));
  EXPECT_EQ(file.parser.GetFileVersion(), 15);
}

TEST(Parser, PagesInAnObjectStreamAreReadWhenFirstAsked) {
  // Root 2 holds page 3, node 4 (pages 5 and 6), page 3 again (counted
  // again, through a copy made object 13), page 7 (no Type, no Kids: a
  // page), page 8 (damaged) and page 9, whose Type is indirect (10).
  Writer v;
  v.Object(1, kCatalog);
  v.ObjectStream(11, {{2, "<< /Type /Pages /Kids [3 0 R 4 0 R 3 0 R 7 0 R 8 0 R 9 0 R] /Count 7 >>"},
                      {3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] >>"},
                      {4, "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R 6 0 R] /Count 2 >>"},
                      {5, "<< /Type /Page /Parent 4 0 R /Rotate 90 >>"},
                      {6, "<< /Type /Page /Parent 4 0 R /T (a (nested) string) >>"},
                      {7, "<< /Parent 2 0 R /MediaBox [0 0 10 20] >>"},
                      {8, "<< /Type /Page /Parent 2 0 R /T (unclosed"},
                      {9, "<< /Type 10 0 R /Parent 2 0 R >>"},
                      {10, "/Page"}});
  const size_t real = v.bytes.size();
  std::vector<std::array<uint32_t, 3>> rows = {{0, 0, 65535}, {1, static_cast<uint32_t>(v.at[1]), 0}};
  for (uint32_t index = 0; index < 9; ++index) rows.push_back({2, 11, index});
  rows.push_back({1, static_cast<uint32_t>(v.at[11]), 0});
  rows.push_back({1, static_cast<uint32_t>(real), 0});
  v.XRefStream(12, 0, rows, "/Root 1 0 R");
  v.StartXRef(real);
  Loaded file(v.bytes);
  ASSERT_EQ(file.status, kPdfiumParseSuccess);
  // The walk read the nodes, the page listed twice (for its copy) and what
  // the scan could not vouch for only.
  for (uint32_t number : {5u, 6u, 7u}) EXPECT_EQ(file.doc->GetIndirectObject(number), nullptr) << number;
  for (uint32_t number : {2u, 3u, 4u, 8u, 9u}) EXPECT_NE(file.doc->GetIndirectObject(number), nullptr) << number;
  std::vector<uint32_t> pages;
  for (int i = 0; i < file.doc->GetPageCount(); ++i) pages.push_back(file.doc->GetPageDictionary(i)->GetObjNum());
  EXPECT_EQ(pages, (std::vector<uint32_t>{3, 5, 6, 13, 7, 8, 9}));
  EXPECT_EQ(file.doc->GetPageIndex(6), 2);
  // Read when asked for, with what the file says.
  EXPECT_EQ(file.doc->GetPageDictionary(0)->GetRectFor("MediaBox").Width(), 300.0f);
  EXPECT_EQ(file.doc->GetPageDictionary(1)->GetIntegerFor("Rotate"), 90);
  EXPECT_EQ(file.doc->GetPageDictionary(2)->GetStringFor("T"), "a (nested) string");
  EXPECT_EQ(file.doc->GetPageDictionary(3)->GetRectFor("MediaBox").Width(), 300.0f);
  EXPECT_EQ(file.doc->GetPageDictionary(5)->GetNameFor("Type"), "Page");
  EXPECT_EQ(file.doc->GetPageDictionary(6)->GetNameFor("Type"), "Page");

  // A second walk finds the same pages, and a walk after pages were read
  // too.
  ASSERT_TRUE(file.doc->RebuildPageList());
  std::vector<uint32_t> again;
  for (int i = 0; i < file.doc->GetPageCount(); ++i) again.push_back(file.doc->GetPageDictionary(i)->GetObjNum());
  EXPECT_EQ(again, pages);
}

TEST(Parser, AnObjectStreamWithAnotherTypeIsTakenAsOne) {
  // The table names stream 5 the holder of the tree; its Type is a slip.
  for (const char* type : {"Potato", "ObjStm", "XRef"}) {
    SCOPED_TRACE(type);
    Writer v;
    v.Object(1, kCatalog);
    v.ObjectStream(5, {{2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>"},
                       {3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] >>"}},
                   "", type);
    const size_t real = v.bytes.size();
    v.XRefStream(6, 0,
                 {{0, 0, 65535}, {1, static_cast<uint32_t>(v.at[1]), 0}, {2, 5, 0}, {2, 5, 1}, {0, 0, 0},
                  {1, static_cast<uint32_t>(v.at[5]), 0}, {1, static_cast<uint32_t>(real), 0}},
                 "/Root 1 0 R");
    v.StartXRef(real);
    Loaded file(v.bytes);
    if (std::string_view(type) == "XRef") {
      // A cross-reference stream holds no objects: the tree is lost.
      EXPECT_NE(file.status, kPdfiumParseSuccess);
      continue;
    }
    ASSERT_EQ(file.status, kPdfiumParseSuccess);
    ASSERT_EQ(file.doc->GetPageCount(), 1);
    EXPECT_EQ(file.doc->GetPageDictionary(0)->GetRectFor("MediaBox").Width(), 300.0f);
  }
}

TEST(Parser, PagesInAnObjectStreamAreLeftUnreadByTheWalk) {
  Writer v;
  v.Object(1, kCatalog);
  v.ObjectStream(4, {{2, kPages}, {3, kPage}});
  const size_t real = v.bytes.size();
  v.XRefStream(5, 0,
               {{0, 0, 65535}, {1, static_cast<uint32_t>(v.at[1]), 0}, {2, 4, 0}, {2, 4, 1},
                {1, static_cast<uint32_t>(v.at[4]), 0}, {1, static_cast<uint32_t>(real), 0}},
               "/Root 1 0 R");
  v.StartXRef(real);
  Loaded file(v.bytes);
  ASSERT_EQ(file.status, kPdfiumParseSuccess);
  ASSERT_EQ(file.doc->GetPageCount(), 1);
  EXPECT_NE(file.doc->GetIndirectObject(2), nullptr);
  EXPECT_EQ(file.doc->GetIndirectObject(3), nullptr);
  ASSERT_NE(file.doc->GetPageDictionary(0), nullptr);
  EXPECT_NE(file.doc->GetIndirectObject(3), nullptr);
}

TEST(Parser, ObjectStreamsBeyondTheCacheAreDecodedAgain) {
  // 300 object streams of one member each, past the count the parser keeps
  // and, with the five large ones, past its byte budget: members read
  // round-robin, twice, each answer from its own stream.
  Writer w;
  w.Object(1, kCatalog);
  w.Object(2, kPages);
  w.Object(3, kPage);
  constexpr uint32_t kStreams = 300;
  const std::string large(1 << 20, 'x');
  std::vector<std::array<uint32_t, 3>> rows = {{0, 0, 65535}};
  for (uint32_t n = 1; n <= 3; ++n) rows.push_back({1, static_cast<uint32_t>(w.at[n]), 0});
  // Streams are objects 4 to 303, their members 304 to 603.
  for (uint32_t i = 0; i < kStreams; ++i) {
    const std::string member = i % 60 == 7 ? "(" + large + std::to_string(i) + ")" : "(m" + std::to_string(i) + ")";
    w.ObjectStream(4 + i, {{4 + kStreams + i, member}});
    rows.push_back({1, static_cast<uint32_t>(w.at[4 + i]), 0});
  }
  for (uint32_t i = 0; i < kStreams; ++i) rows.push_back({2, 4 + i, 0});
  const size_t xref = w.bytes.size();
  rows.push_back({1, static_cast<uint32_t>(xref), 0});
  w.XRefStream(4 + 2 * kStreams, 0, rows, "/Root 1 0 R");
  w.StartXRef(xref);
  Loaded file(w.bytes);
  ASSERT_EQ(file.status, kPdfiumParseSuccess);
  for (int pass = 0; pass < 2; ++pass) {
    for (uint32_t step = 0; step < kStreams; ++step) {
      const uint32_t i = (step * 7 + static_cast<uint32_t>(pass) * 13) % kStreams;  // 7 is prime to 300
      const std::span<const uint8_t> data = file.parser.GetCompressedObjectData(4 + kStreams + i);
      const std::string text(data.begin(), data.end());
      const std::string tail = (i % 60 == 7 ? "" : "m") + std::to_string(i) + ")\n";
      ASSERT_GE(text.size(), tail.size()) << i;
      EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << i;
      EXPECT_EQ(text.size(), i % 60 == 7 ? large.size() + tail.size() + 1 : tail.size() + 1) << i;
    }
  }
  for (uint32_t i : {0u, 7u, 299u}) {
    CPdfiumObject* member = file.Get(4 + kStreams + i);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->GetString().GetLength(), i % 60 == 7 ? large.size() + 1 : std::to_string(i).size() + 1);
  }
}

TEST(Parser, DamagedObjectStreamKeepsTheMembersThatParse) {
  // One damaged token in an object stream's table loses its pair only, and
  // a member whose offset is damaged is found right after the one before.
  struct Case {
    const char* table;  // pairs for members 6 "(six)" at 0 and 7 "(seven)" at 6
    bool six;
    bool seven;
  };
  const Case cases[] = {
      {"6 0 7 6 ", true, true},
      {"\xec 0 7 6 ", false, true},  // a damaged number
      {"6 \xec 7 6 ", false, true},  // a damaged offset
      {"6 0 7 2 ", true, true},       // member 7's offset points into member 6
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const std::string head = c.table;
    const std::string data = "(six)\n(seven)\n";
    Writer w;
    w.Object(1, kCatalog);
    w.Object(2, kPages);
    w.Object(3, kPage);
    w.Object(4, "<< /Type /ObjStm /N 2 /First " + std::to_string(head.size()) + " /Length " +
                    std::to_string(head.size() + data.size()) + " >>\nstream\n" + head + data + "\nendstream");
    const size_t real = w.bytes.size();
    w.XRefStream(5, 0,
                 {{0, 0, 65535}, {1, static_cast<uint32_t>(w.at[1]), 0}, {1, static_cast<uint32_t>(w.at[2]), 0},
                  {1, static_cast<uint32_t>(w.at[3]), 0}, {1, static_cast<uint32_t>(w.at[4]), 0},
                  {1, static_cast<uint32_t>(real), 0}, {2, 4, 0}, {2, 4, 1}},
                 "/Root 1 0 R");
    w.StartXRef(real);
    Loaded file(w.bytes);
    ASSERT_EQ(file.status, kPdfiumParseSuccess);
    CPdfiumObject* six = file.Get(6);
    CPdfiumObject* seven = file.Get(7);
    EXPECT_EQ(six != nullptr, c.six);
    EXPECT_EQ(seven != nullptr, c.seven);
    EXPECT_EQ(six ? six->GetString() : CPdfiumByteString("six"), "six");
    EXPECT_EQ(seven ? seven->GetString() : CPdfiumByteString("seven"), "seven");
  }
}

TEST(Parser, HostileCrossReferenceStreams) {
  // W wider than 8 bytes, and an object stream whose N does not fit its
  // First: both refused, so the file is rebuilt (and the object stream's
  // objects stay unknown).
  Writer w;
  w.Object(1, kCatalog);
  w.Object(2, kPages);
  w.Object(3, kPage);
  w.Object(4, "<< /Type /ObjStm /N 1000 /First 4 /Length 8 >>\nstream\n7 0 (x)\nendstream");
  const size_t xref = w.bytes.size();
  w.Object(5, "<< /Type /XRef /W [1 9 2] /Size 6 /Root 1 0 R /Length 0 >>\nstream\n\nendstream");
  w.StartXRef(xref);
  Loaded file(w.bytes);
  ASSERT_EQ(file.status, kPdfiumParseSuccess);
  EXPECT_TRUE(file.parser.IsRebuilt());
  EXPECT_EQ(file.doc->GetPageCount(), 1);
  EXPECT_EQ(file.Get(7), nullptr);
  const CPdfiumStream* objStm = file.Get(4)->AsStream();
  EXPECT_EQ(CPdfiumObjectStream::Create(*objStm), nullptr);
}

TEST(Parser, NestedObjectStreamsAndStreamsInsideAreRefused) {
  Writer w;
  w.Object(1, kCatalog);
  w.Object(2, kPages);
  w.Object(3, kPage);
  // 5 lies in object stream 4; 6 claims to lie in 5; 7 is a stream in 4.
  w.ObjectStream(4, {{5, "<< /Type /ObjStm /N 1 /First 4 >>"}, {7, "<< /Length 2 >> stream\nab\nendstream"}});
  const size_t xref = w.bytes.size();
  w.bytes += "xref\n0 8\n0000000000 65535 f \n";
  for (uint32_t n : {1u, 2u, 3u, 4u}) {
    char entry[32];
    snprintf(entry, sizeof entry, "%010zu 00000 n \n", w.at[n]);
    w.bytes += entry;
  }
  w.bytes += "0000000000 00000 f \n0000000000 00000 f \n0000000000 00000 f \ntrailer\n<< /Size 8 /Root 1 0 R >>\n";
  w.StartXRef(xref);
  Loaded file(w.bytes);
  ASSERT_EQ(file.status, kPdfiumParseSuccess);
  file.parser.GetCrossRef().SetCompressed(5, 4, 0);
  file.parser.GetCrossRef().SetCompressed(6, 5, 0);
  file.parser.GetCrossRef().SetCompressed(7, 4, 1);
  EXPECT_NE(file.Get(5), nullptr);
  EXPECT_EQ(file.parser.GetObjectStream(5), nullptr);
  EXPECT_EQ(file.Get(6), nullptr);
  EXPECT_EQ(file.Get(7), nullptr);
}

TEST(Parser, ClassicTableGuards) {
  struct Case {
    const char* what;
    std::string from, to;
    uint32_t size;
  };
  const std::vector<Case> cases = {
      {"a Size beyond the entries present", "/Size 4 ", "/Size 99999999 ", 4},
      {"a subsection longer than the file", "0 4\n", "0 400000000\n", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = BuildPdf({kCatalog, kPages, kPage}).bytes;
    const size_t at = bytes.find(c.from);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, c.from.size(), c.to);
    // The replacement moves "startxref"'s target only when it lies before
    // the table; both edits are inside the table or trailer.
    Loaded file(bytes);
    EXPECT_EQ(file.status, kPdfiumParseSuccess);
    EXPECT_FALSE(file.parser.IsRebuilt());
    EXPECT_EQ(file.parser.GetXRefSize(), c.size);
    EXPECT_EQ(file.doc->GetPageCount(), 1);
  }
}

TEST(Parser, OffsetsBeyondTheEndAreUnknown) {
  std::string bytes = BuildPdf({kCatalog, kPages, kPage, "(four)"}).bytes;
  const size_t entry = bytes.find("xref\n") + 5 + 4 + 20 * 4;
  bytes.replace(entry, 10, "0999999999");
  Loaded file(bytes);
  ASSERT_EQ(file.status, kPdfiumParseSuccess);
  EXPECT_EQ(file.parser.GetEntryType(4), PdfiumXRefType::kFree);
  EXPECT_EQ(file.Get(4), nullptr);
}

TEST(Parser, LengthThatNamesItsOwnStream) {
  parser_test::BuiltPdf pdf =
      BuildPdf({kCatalog, kPages, kPage, "<< /Length 4 0 R >>\nstream\nhello world\nendstream"});
  Loaded file(pdf.bytes);
  ASSERT_EQ(file.status, kPdfiumParseSuccess);
  CPdfiumStream* stream = file.Get(4)->AsStream();
  ASSERT_NE(stream, nullptr);
  std::vector<uint8_t> data;
  ASSERT_TRUE(stream->GetRawData(&data));
  EXPECT_EQ(std::string(data.begin(), data.end()), "hello world");
  EXPECT_EQ(stream->GetDict()->GetIntegerFor("Length"), 11);
}

// The base file plus an update that replaces object 3 and adds 4.
std::string IncrementalFile(const std::string& prevText) {
  parser_test::BuiltPdf base = BuildPdf({kCatalog, kPages, "<< /Type /Page /Parent 2 0 R /Rotate 0 >>"});
  std::string bytes = base.bytes;
  const size_t three = bytes.size();
  bytes += "3 0 obj\n<< /Type /Page /Parent 2 0 R /Rotate 90 >>\nendobj\n";
  const size_t four = bytes.size();
  bytes += "4 0 obj\n(added)\nendobj\n";
  const size_t xref = bytes.size();
  char table[128];
  snprintf(table, sizeof table, "xref\n3 2\n%010zu 00000 n \n%010zu 00000 n \n", three, four);
  bytes += table;
  bytes += "trailer\n<< /Size 5 /Root 1 0 R /Prev " + (prevText.empty() ? std::to_string(base.xrefOffset) : prevText) +
           " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return bytes;
}

TEST(Parser, IncrementalUpdateWinsAndKeepsTheOlderTrailer) {
  Loaded file(IncrementalFile(""));
  ASSERT_EQ(file.status, kPdfiumParseSuccess);
  EXPECT_EQ(file.doc->GetPageDictionary(0)->GetIntegerFor("Rotate"), 90);
  EXPECT_EQ(file.Get(4)->GetString(), "added");
  EXPECT_EQ(file.parser.GetXRefSize(), 5u);
  ASSERT_EQ(file.parser.GetTrailers().size(), 1u);
  EXPECT_FALSE(file.parser.GetTrailers()[0]->KeyExist("Prev"));
  EXPECT_TRUE(file.parser.GetTrailer()->KeyExist("Prev"));
  EXPECT_EQ(file.parser.GetSectionOffsets().size(), 2u);
}

TEST(Parser, PrevLoopsEnd) {
  // Prev naming the section itself: read once.
  std::string bytes = IncrementalFile("");
  const size_t startxref = bytes.rfind("startxref\n") + 10;
  const std::string self = bytes.substr(startxref, bytes.find('\n', startxref) - startxref);
  std::string looped = IncrementalFile(self);
  Loaded file(looped);
  ASSERT_EQ(file.status, kPdfiumParseSuccess);
  EXPECT_EQ(file.parser.GetTrailers().size(), 0u);
  EXPECT_EQ(file.doc->GetPageDictionary(0)->GetIntegerFor("Rotate"), 90);
}

TEST(Parser, MuAnnotsPrevChain) {
  // An incremental update by mutool: the chain has two sections, and the
  // update's objects replace the older ones, as qpdf reads them.
  const std::string path = vantrel::testing::CorpusPath("mu-annots.pdf");
  CPdfiumParser parser;
  ASSERT_EQ(parser.StartParse(CPdfiumPathFileRead::Open(path).release(), false, true), kPdfiumParseSuccess);
  EXPECT_EQ(parser.GetTrailers().size(), 1u);
  EXPECT_EQ(parser.GetSectionOffsets().size(), 2u);
  const std::string xref = vantrel::testing::RunTool({"qpdf", "--show-xref", path}).output;
  size_t entries = 0;
  for (size_t at = 0; (at = xref.find("uncompressed; offset = ", at)) != std::string::npos; ++at) {
    const size_t line = xref.rfind('\n', at) + 1;
    const uint32_t number = static_cast<uint32_t>(std::stoul(xref.substr(line)));
    EXPECT_EQ(parser.GetObjectOffset(number), std::stoll(xref.substr(at + 23))) << number;
    ++entries;
  }
  EXPECT_GT(entries, 40u);
}

TEST(Parser, HybridFileUsesXRefStm) {
  Writer w;
  w.Object(1, kCatalog);
  w.Object(2, kPages);
  w.ObjectStream(4, {{3, kPage}});
  const size_t stm = w.bytes.size();
  w.XRefStream(5, 3, {{2, 4, 0}}, "");
  const size_t xref = w.bytes.size();
  char table[256];
  snprintf(table, sizeof table,
           "xref\n0 6\n0000000000 65535 f \n%010zu 00000 n \n%010zu 00000 n \n0000000000 00000 f \n%010zu 00000 n \n"
           "%010zu 00000 n \n",
           w.at[1], w.at[2], w.at[4], stm);
  w.bytes += table;
  w.bytes += "trailer\n<< /Size 6 /Root 1 0 R /XRefStm " + std::to_string(stm) + " >>\n";
  w.StartXRef(xref);
  Loaded file(w.bytes);
  ASSERT_EQ(file.status, kPdfiumParseSuccess);
  EXPECT_FALSE(file.parser.IsXRefStream());
  EXPECT_EQ(file.parser.GetEntryType(3), PdfiumXRefType::kCompressed);
  EXPECT_EQ(file.doc->GetPageCount(), 1);
}

TEST(Parser, SectionReadersAndTrailerList) {
  parser_test::BuiltPdf pdf = BuildPdf({kCatalog, kPages, kPage});
  CPdfiumParser parser;
  IPdfiumFileRead* reader = NewReader(pdf.bytes);
  ASSERT_EQ(CPdfiumParser::FindHeaderOffset(reader), 0);
  ASSERT_TRUE(parser.InitSyntax(reader, 0, true));
  EXPECT_EQ(parser.GetFileVersion(), 17);
  parser.CreateDocument();
  // A check leaves the tables alone and the reader before "trailer".
  ASSERT_TRUE(parser.LoadCrossRefTable(static_cast<int64_t>(pdf.xrefOffset), 0, true));
  EXPECT_EQ(parser.GetXRefSize(), 0u);
  std::unique_ptr<CPdfiumDictionary> trailer = parser.LoadTrailer();
  ASSERT_NE(trailer, nullptr);
  EXPECT_EQ(trailer->GetIntegerFor("Size"), 4);
  ASSERT_TRUE(parser.LoadCrossRefTable(static_cast<int64_t>(pdf.xrefOffset), 0, false));
  EXPECT_EQ(parser.GetXRefSize(), 4u);
  EXPECT_EQ(parser.GetObjectOffset(2), static_cast<int64_t>(pdf.offsets[2]));
  // Sizes run to the next object, the last to the table.
  EXPECT_EQ(parser.GetObjectSize(2), static_cast<int64_t>(pdf.offsets[3] - pdf.offsets[2]));
  EXPECT_EQ(parser.GetObjectSize(3), static_cast<int64_t>(pdf.xrefOffset - pdf.offsets[3]));
  EXPECT_EQ(parser.GetObjectSize(9), 0);
  EXPECT_FALSE(parser.LoadCrossRefTable(5, 0, true));
  EXPECT_FALSE(parser.LoadCrossRefStream(static_cast<int64_t>(pdf.xrefOffset), nullptr));
  parser.SetTrailer(std::move(trailer));
  EXPECT_EQ(parser.GetRootObjNum(), 1u);
  parser.PushTrailer(std::make_unique<CPdfiumDictionary>());
  EXPECT_EQ(parser.GetTrailers().size(), 1u);
  EXPECT_NE(parser.PopTrailer(), nullptr);
  EXPECT_EQ(parser.PopTrailer(), nullptr);
  // Sorted section offsets, compared three ways.
  parser.GetSectionOffsets() = {30, 10, 20, 10};
  parser.SortOffsets();
  EXPECT_EQ(parser.GetSectionOffsets(), (std::vector<int64_t>{10, 20, 30}));
  const int64_t a = 1LL << 40, b = 5;
  EXPECT_EQ(CompareFileOffsets(&a, &b), 1);
  EXPECT_EQ(CompareFileOffsets(&b, &a), -1);
  EXPECT_EQ(CompareFileOffsets(&a, &a), 0);
}

TEST(Parser, HeaderSearch) {
  const parser_test::BuiltPdf first = BuildPdf({kCatalog, kPages, kPage});
  const std::string& plain = first.bytes;
  struct Case {
    size_t junk;
    int status;
    bool rebuilt;
  };
  // Past the reach of the header search the file is read from its first
  // byte, as other readers read a file without a header: by a scan.
  for (const Case& c : {Case{0, kPdfiumParseSuccess, false}, Case{1024, kPdfiumParseSuccess, true},
                        Case{1025, kPdfiumParseSuccess, true}}) {
    SCOPED_TRACE(c.junk);
    Loaded file(std::string(c.junk, 'J') + plain);
    EXPECT_EQ(file.status, c.status);
    EXPECT_EQ(file.parser.IsRebuilt(), c.rebuilt);
    EXPECT_EQ(file.parser.GetSyntax()->GetHeaderOffset(), static_cast<int64_t>(c.junk <= 1024 ? c.junk : 0));
    EXPECT_EQ(file.doc->GetPageCount(), 1);
  }
  // Bytes without a header and without objects are no PDF.
  Loaded junk(std::string(4096, 'J'));
  EXPECT_EQ(junk.status, kPdfiumParseFormatError);
  CPdfiumParser parser;
  EXPECT_EQ(parser.StartParse(nullptr, false, false), kPdfiumParseFileError);
}

// A plain file with an update that adds an Encrypt entry no password
// opens, its startxref lost: rebuilt and read as it began, as qpdf reads
// it. Given a password, or with its chain intact, the entry stands.
TEST(Parser, AnEncryptEntryAddedToAPlainFileThatIsRebuilt) {
  const parser_test::BuiltPdf first = BuildPdf({kCatalog, kPages, kPage});
  const std::string& plain = first.bytes;
  const std::string update = "4 0 obj\n<< /Filter /Standard /V 2 /R 3 /Length 128 /P -4 /O <" + std::string(64, 'A') +
                             "> /U <" + std::string(64, 'B') + "> >>\nendobj\n";
  const size_t at = plain.size();
  char entry[32];
  snprintf(entry, sizeof entry, "%010zu 00000 n \n", at);
  const std::string tail = "xref\n4 1\n" + std::string(entry) +
                           "trailer\n<< /Size 5 /Root 1 0 R /Encrypt 4 0 R /ID [<0102> <0102>] /Prev " +
                           std::to_string(first.xrefOffset) + " >>\nstartxref\n";
  const size_t xref = at + update.size();
  for (const bool intact : {false, true}) {
    SCOPED_TRACE(intact ? "intact" : "startxref lost");
    const std::string bytes = plain + update + tail + std::to_string(intact ? xref : xref + 7) + "\n%%EOF\n";
    Loaded file(bytes);
    if (intact) {
      EXPECT_EQ(file.status, kPdfiumParsePasswordError);
      continue;
    }
    ASSERT_EQ(file.status, kPdfiumParseSuccess);
    EXPECT_TRUE(file.parser.IsRebuilt());
    EXPECT_EQ(file.parser.GetEncryptDict(), nullptr);
    EXPECT_EQ(file.doc->GetPageCount(), 1);
    CPdfiumParser withPassword;
    withPassword.SetPassword("secret");
    EXPECT_EQ(withPassword.StartParse(NewReader(bytes), false, true), kPdfiumParsePasswordError);
  }
}

TEST(Parser, ReparseRefillsTheSameDocument) {
  std::string first = BuildPdf({kCatalog, kPages, kPage}).bytes;
  CPdfiumParser parser;
  ASSERT_EQ(parser.StartParse(NewReader(first), false, true), kPdfiumParseSuccess);
  CPdfiumParsedDocument* doc = parser.GetDocument();
  CPdfiumObject* page = doc->GetOrParseIndirectObject(3);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(parser.StartParse(NewReader(IncrementalFile("")), true, true), kPdfiumParseSuccess);
  EXPECT_EQ(parser.GetDocument(), doc);
  // Objects read before stay (the caller releases what changed).
  EXPECT_EQ(doc->GetOrParseIndirectObject(3), page);
  EXPECT_TRUE(doc->ReleaseIndirectObject(3));
  EXPECT_EQ(doc->GetOrParseIndirectObject(3)->GetDict()->GetIntegerFor("Rotate"), 90);
  parser.CloseParser(false);
  EXPECT_EQ(parser.GetDocument(), nullptr);
}

TEST(Parser, SavedUpdateReadThroughAnotherSyntaxReader) {
  // After an incremental save, the appended section is read from the saved
  // file while objects still come from the loaded one.
  const std::string base = BuildPdf({kCatalog, kPages, "<< /Type /Page /Parent 2 0 R /Rotate 0 >>"}).bytes;
  const std::string saved = IncrementalFile("");
  CPdfiumParser parser;
  ASSERT_EQ(parser.StartParse(NewReader(base), false, true), kPdfiumParseSuccess);
  CPdfiumMemoryFileRead savedReader(saved.data(), saved.size());
  std::unique_ptr<CPdfiumSyntaxParser> loaded =
      parser.ReplaceSyntax(std::make_unique<CPdfiumSyntaxParser>(&savedReader, 0));
  int64_t xref = 0;
  ASSERT_TRUE(parser.FindStartXRef(&xref));
  parser.PushTrailer(std::unique_ptr<CPdfiumDictionary>(static_cast<CPdfiumDictionary*>(parser.GetTrailer()->Clone().release())));
  ASSERT_TRUE(parser.LoadCrossRefTable(xref, 0, true));
  std::unique_ptr<CPdfiumDictionary> trailer = parser.LoadTrailer();
  ASSERT_NE(trailer, nullptr);
  ASSERT_TRUE(parser.LoadCrossRefTable(xref, 0, false));
  parser.SetTrailer(std::move(trailer));
  parser.SetLastXRefOffset(xref);
  parser.ReplaceSyntax(std::move(loaded));
  EXPECT_EQ(parser.GetXRefSize(), 5u);
  EXPECT_EQ(parser.GetTrailers().size(), 1u);
  EXPECT_EQ(parser.GetTrailer()->GetIntegerFor("Size"), 5);
  // The new entry points into the saved file, the old ones stay.
  EXPECT_EQ(parser.GetObjectOffset(4), static_cast<int64_t>(saved.find("4 0 obj")));
  EXPECT_EQ(parser.GetObjectOffset(1), static_cast<int64_t>(base.find("1 0 obj")));
}

// A hand-made file under the standard handler (RC4, 128-bit key, user
// password "secret", owner password "owner"): the page's Title and the
// stream's data are encrypted, the Encrypt dictionary's own string is not.
std::string StandardEncryptedPdf() {
  auto encrypt = std::make_unique<CPdfiumDictionary>();
  encrypt->SetNewFor<CPdfiumName>("Filter", CPdfiumByteString("Standard"));
  encrypt->SetNewFor<CPdfiumNumber>("V", 2);
  encrypt->SetNewFor<CPdfiumNumber>("R", 3);
  encrypt->SetNewFor<CPdfiumNumber>("Length", 128);
  encrypt->SetNewFor<CPdfiumNumber>("P", static_cast<int32_t>(0xFFFFF0C4u));
  encrypt->SetNewFor<CPdfiumString>("Secret", CPdfiumByteString("xyz"));
  CPdfiumStandardSecurityHandler handler;
  const std::string id = "id";
  EXPECT_TRUE(handler.OnCreate(encrypt.get(), {reinterpret_cast<const uint8_t*>(id.data()), id.size()},
                               {reinterpret_cast<const uint8_t*>("secret"), 6},
                               {reinterpret_cast<const uint8_t*>("owner"), 5}));
  CPdfiumByteString title("abc");
  EXPECT_TRUE(handler.EncryptString(3, 0, &title));
  std::vector<uint8_t> data;
  EXPECT_TRUE(handler.EncryptStreamData(CPdfiumDictionary::Empty(), 5, 0, reinterpret_cast<const uint8_t*>("abc"), 3,
                                        &data));
  std::string titleText, encryptText;
  PdfiumAppendString(title.AsView(), true, &titleText);
  PdfiumSerializeObject(encrypt.get(), &encryptText);
  return BuildPdf({kCatalog, kPages, "<< /Type /Page /Parent 2 0 R /Title " + titleText + " >>", encryptText,
                   "<< /Length 3 >>\nstream\n" + std::string(data.begin(), data.end()) + "\nendstream"},
                  "/Root 1 0 R /Encrypt 4 0 R /ID [(id) (id)]")
      .bytes;
}

TEST(Parser, StandardSecurity) {
  const std::string bytes = StandardEncryptedPdf();
  std::string other = bytes;
  other.replace(other.find("/Standard"), 9, "/Other");
  {
    // Without the password the file stays closed; another handler is
    // unsupported.
    Loaded file(bytes);
    EXPECT_EQ(file.status, kPdfiumParsePasswordError);
    Loaded unknown(other);
    EXPECT_EQ(unknown.status, kPdfiumParseHandlerError);
  }
  {
    CPdfiumParser parser;
    parser.SetPassword("secret");
    ASSERT_EQ(parser.StartParse(NewReader(bytes), false, true), kPdfiumParseSuccess);
    CPdfiumDocument* doc = CPdfiumDocument::FromParser(&parser);
    EXPECT_EQ(doc->GetPageDictionary(0)->GetStringFor("Title"), "abc");
    EXPECT_EQ(doc->GetOrParseIndirectObject(4)->GetDict()->GetStringFor("Secret"), "xyz");
    std::vector<uint8_t> data;
    ASSERT_TRUE(doc->GetOrParseIndirectObject(5)->AsStream()->GetRawData(&data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "abc");
    EXPECT_EQ(parser.GetPermissions(), 0xFFFFF0C4u);
    EXPECT_FALSE(parser.IsOwner());
    EXPECT_EQ(parser.GetPassword(), "secret");
    ASSERT_NE(parser.GetSecurityHandler(), nullptr);
    EXPECT_NE(parser.GetSecurityHandler()->GetStandardHandler(), nullptr);
  }
  {
    CPdfiumParser parser;
    parser.SetPassword("owner");
    ASSERT_EQ(parser.StartParse(NewReader(bytes), false, true), kPdfiumParseSuccess);
    EXPECT_TRUE(parser.IsOwner());
  }
  {
    CPdfiumParser parser;
    parser.SetPassword("owner");
    EXPECT_EQ(parser.StartParse(NewReader(other), false, true), kPdfiumParseHandlerError);
  }
}

}  // namespace
