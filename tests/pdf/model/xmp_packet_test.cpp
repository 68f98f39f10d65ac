/*
 * Takes XMP packets through ParseXmpPacket and SerializeXmpPacket and checks the outcome with
 * tools that read XMP on their own. Packets come from corpus files by way of pdfinfo, or from
 * short property bodies that Packet wraps, and are parsed into a CXmpMetadata record. Where a
 * record is written back, the bytes either go to a scratch file for exempi and xmllint or are
 * parsed again and compared with the record. The record holds only part of what a packet can
 * carry, so SerializeXmpPacket can also be given the current packet, whose other properties it
 * then keeps.
 */
#include "pdf/model/xmp_packet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::RunTool;
using vantrel::testing::RunToolUncached;
using vantrel::testing::ScratchDir;
using vantrel::testing::ToolResult;
using vantrel::testing::WriteFileBytes;

std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

std::string Text(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Characters outside ASCII become "?", so the comparison with exempi's output works only for
// values in plain ASCII.
std::string Utf8(const std::wstring& wide) {
  std::string out;
  for (wchar_t c : wide) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += '?';
    }
  }
  return out;
}

// A packet holding the given RDF description body.
std::vector<uint8_t> Packet(const std::string& body) {
  // The prefixes used by the test bodies are declared here. A body with a new prefix needs its
  // namespace added, or the packet is no longer namespace-well-formed XML.
  return Bytes(
      "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
      "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
      "<rdf:Description rdf:about=\"\" "
      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
      "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
      "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" "
      "xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\" "
      "xmlns:xmpMM=\"http://ns.adobe.com/xap/1.0/mm/\" "
      "xmlns:stEvt=\"http://ns.adobe.com/xap/1.0/sType/ResourceEvent#\" "
      "xmlns:pdfaExtension=\"http://www.aiim.org/pdfa/ns/extension/\" "
      "xmlns:pdfaSchema=\"http://www.aiim.org/pdfa/ns/schema#\" "
      "xmlns:pdfaType=\"http://www.aiim.org/pdfa/ns/type#\" "
      "xmlns:pdfaField=\"http://www.aiim.org/pdfa/ns/field#\" "
      "xmlns:pdfx=\"http://ns.adobe.com/pdfx/1.3/\">" +
      body + "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>");
}

// The value exempi reads for a property of a packet written to a file.
std::string ExempiValue(const std::string& file, const std::string& property) {
  // The corpus test writes each of its packets to the same file name, so an answer remembered for
  // the same command line could belong to the packet before.
  ToolResult result = RunToolUncached({"exempi", "-X", "-g", property, file});
  // The tool ends its output with a newline, which is no part of the value. The tests take an
  // empty string to mean that the property is absent.
  std::string value = result.output;
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

std::string WritePacket(const std::vector<uint8_t>& packet, const std::string& name) {
  const std::string path = ScratchDir() + "/" + name;
  // A failed write is recorded but does not stop the caller, which still gets the path.
  EXPECT_TRUE(WriteFileBytes(path, packet.data(), packet.size()));
  return path;
}

struct CorpusCase {
  const char* file;
  // pdfx properties of the producer that a rewrite keeps.
  std::vector<std::pair<std::string, std::string>> kept;
};

TEST(XmpPacketTest, CorpusPacketsRewriteToValidPacketsThatExempiReadsBack) {
  const std::vector<CorpusCase> cases = {
      {"gs-pdfa2.pdf", {}},
      {"real/luatex.pdf",
       {{"pdfx:LuaTeX.Version", "1.16"}, {"pdfx:ConTeXt.Jobname", "luatex"}}},
  };
  for (const CorpusCase& c : cases) {
    SCOPED_TRACE(c.file);
    // RunTool hands over the packet as text; it is turned back into bytes because the parser takes
    // a byte vector.
    const std::vector<uint8_t> source = Bytes(RunTool({"pdfinfo", "-meta", CorpusPath(c.file)}).output);
    ASSERT_FALSE(source.empty());
    CXmpMetadata record;
    ParseXmpPacket(&record, source);
    // One field is changed so that the packet cannot pass by being a plain copy of its source.
    record.documentProperties.title = L"Rewritten title";
    // The source goes in as the current packet; without it the producer's pdfx properties listed
    // in the case would be lost, as the record does not hold them.
    const std::vector<uint8_t> packet = SerializeXmpPacket(record, source);
    ASSERT_FALSE(packet.empty());
    const std::string text = Text(packet);
    EXPECT_NE(text.find("<?xpacket end=\"w\"?>"), std::string::npos);
    EXPECT_NE(text.find("\n   <rdf:RDF"), std::string::npos);
    const std::string path = WritePacket(packet, "packet.xmp");
    EXPECT_EQ(RunToolUncached({"xmllint", "--noout", path}).exitCode, 0);

    const CXmpDocumentProperties& doc = record.documentProperties;
    // Most values come from the record, so the same list serves every corpus file. The [1] picks
    // the first entry of the title's language alternatives. VersionID and RenditionClass are fixed
    // because they are expected at their defaults.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"dc:format", Utf8(record.format)},
        {"dc:title[1]", Utf8(doc.title)},
        {"xmp:CreatorTool", Utf8(doc.creatorTool)},
        {"pdf:Producer", Utf8(doc.producer)},
        {"xmp:CreateDate", FormatXmpDateString(doc.createDate)},
        {"xmp:ModifyDate", FormatXmpDateString(doc.modifyDate)},
        {"xmpMM:DocumentID", Utf8(record.mediaManagement.documentID)},
        {"xmpMM:VersionID", "0"},
        {"xmpMM:RenditionClass", "default"},
    };
    for (const auto& [property, value] : rows) {
      EXPECT_EQ(ExempiValue(path, property), value) << property;
    }
    for (const auto& [property, value] : c.kept) {
      EXPECT_EQ(ExempiValue(path, property), value) << property;
    }
    // Read back, the rewritten packet gives the record it was made from.
    CXmpMetadata again;
    // Parsed into an empty record, so that a property missing from the packet shows up as a
    // difference.
    ParseXmpPacket(&again, packet);
    EXPECT_EQ(again, record);
  }
}

TEST(XmpPacketTest, CorpusValuesReadAsTheProducerWroteThem) {
  CXmpMetadata gs;
  ParseXmpPacket(&gs, Bytes(RunTool({"pdfinfo", "-meta", CorpusPath("gs-pdfa2.pdf")}).output));
  EXPECT_EQ(gs.pdfaIdentification.part, 2);
  EXPECT_EQ(gs.pdfaIdentification.conformance, 'B');
  EXPECT_EQ(gs.documentProperties.producer, L"GPL Ghostscript 10.00.0");
  EXPECT_EQ(gs.documentProperties.title, L"Untitled");
  EXPECT_EQ(gs.mediaManagement.documentID, L"uuid:e076cc37-392b-11fd-0000-159c8b0d2e74");
  EXPECT_EQ(FormatXmpDateString(gs.documentProperties.createDate), "2026-12-26T09:32:54Z");

  CXmpMetadata lua;
  ParseXmpPacket(&lua, Bytes(RunTool({"pdfinfo", "-meta", CorpusPath("real/luatex.pdf")}).output));
  EXPECT_EQ(lua.documentProperties.title, L"luatex");
  // The offset is held as a sign and separate parts: +01:00 gives sign 1 and hour 1. It is written
  // out as read, not converted to UTC.
  EXPECT_EQ(lua.documentProperties.createDate.tzSign, 1);
  EXPECT_EQ(lua.documentProperties.createDate.tzHour, 1);
  EXPECT_EQ(FormatXmpDateString(lua.metadataDate), "2023-01-17T18:31:43+01:00");
}

TEST(XmpPacketTest, ReadingRulesOfTheRecordsProperties) {
  struct Case {
    const char* name;
    std::string body;
    CXmpMetadata expected;
  };
  // Builds an expected record by changing just the named fields of a default one. Since whole
  // records are compared, a value read into any other field fails the case as well.
  auto with = [](auto change) {
    CXmpMetadata record;
    change(record);
    return record;
  };
  const std::vector<Case> cases = {
      {"German-only title reads empty",
       "<dc:title><rdf:Alt><rdf:li xml:lang=\"de\">Titel</rdf:li></rdf:Alt></dc:title>",
       CXmpMetadata{}},
      {"first of three creators",
       "<dc:creator><rdf:Seq><rdf:li>A</rdf:li><rdf:li>B</rdf:li><rdf:li>C</rdf:li></rdf:Seq>"
       "</dc:creator>",
       with([](CXmpMetadata& r) { r.documentProperties.creator = L"A"; })},
      {"part 2 conformance B, amd read",
       "<pdfaid:part>2</pdfaid:part><pdfaid:conformance>B</pdfaid:conformance>"
       "<pdfaid:amd>1</pdfaid:amd>",
       with([](CXmpMetadata& r) {
         // Part and amd are numbers while conformance is a single character. The next two cases
         // show that the number must be digits alone: a leading blank or a plus sign leaves it at
         // 0.
         r.pdfaIdentification.part = 2;
         r.pdfaIdentification.conformance = 'B';
         r.pdfaIdentification.amd = 1;
       })},
      {"part with a blank reads 0", "<pdfaid:part> 2</pdfaid:part>", CXmpMetadata{}},
      {"part with a sign reads 0", "<pdfaid:part>+2</pdfaid:part>", CXmpMetadata{}},
      {"rendition class is case-sensitive", "<xmpMM:RenditionClass>Draft</xmpMM:RenditionClass>",
       CXmpMetadata{}},
      {"rendition class proof", "<xmpMM:RenditionClass>proof</xmpMM:RenditionClass>",
       with([](CXmpMetadata& r) { r.renditionClass = kXmpRenditionProof; })},
      {"history event without when",
       "<xmpMM:History><rdf:Seq><rdf:li rdf:parseType=\"Resource\">"
       "<stEvt:action>saved</stEvt:action></rdf:li></rdf:Seq></xmpMM:History>",
       with([](CXmpMetadata& r) { r.history.push_back({L"saved", L"", L"", L"", {}}); })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CXmpMetadata record;
    ParseXmpPacket(&record, Packet(c.body));
    EXPECT_EQ(record, c.expected);
  }
}

// A packet that cannot be parsed must not wipe what the record already holds, and parsing the same
// packet again must replace lists instead of adding to them. Otherwise the second parse would
// leave two history events where the packet has one.
TEST(XmpPacketTest, MalformedPacketLeavesTheRecordAndTwoParsesEqualOne) {
  CXmpMetadata record;
  record.documentProperties.title = L"kept";
  ParseXmpPacket(&record, Bytes("<x:xmpmeta><rdf:RDF><unclosed"));
  EXPECT_EQ(record.documentProperties.title, L"kept");

  const std::vector<uint8_t> packet = Packet(
      "<xmpMM:History><rdf:Seq><rdf:li rdf:parseType=\"Resource\"><stEvt:action>created"
      "</stEvt:action><stEvt:when>2024-05-01T10:20:30+08:00</stEvt:when></rdf:li></rdf:Seq>"
      "</xmpMM:History>"
      "<pdfaExtension:schemas><rdf:Bag><rdf:li rdf:parseType=\"Resource\">"
      "<pdfaSchema:prefix>ex</pdfaSchema:prefix>"
      "<pdfaSchema:valueType><rdf:Seq><rdf:li rdf:parseType=\"Resource\">"
      "<pdfaType:type>Pair</pdfaType:type><pdfaType:field><rdf:Seq>"
      "<rdf:li rdf:parseType=\"Resource\"><pdfaField:name>first</pdfaField:name></rdf:li>"
      "<rdf:li rdf:parseType=\"Resource\"><pdfaField:name>second</pdfaField:name></rdf:li>"
      "</rdf:Seq></pdfaType:field></rdf:li></rdf:Seq></pdfaSchema:valueType>"
      "</rdf:li></rdf:Bag></pdfaExtension:schemas>");
  CXmpMetadata once;
  ParseXmpPacket(&once, packet);
  CXmpMetadata twice;
  ParseXmpPacket(&twice, packet);
  ParseXmpPacket(&twice, packet);
  EXPECT_EQ(twice, once);
  ASSERT_EQ(once.history.size(), 1u);
  // The event keeps its own offset of +08:00 through reading and formatting.
  EXPECT_EQ(FormatXmpDateString(once.history[0].when), "2024-05-01T10:20:30+08:00");
  ASSERT_EQ(once.extensionSchemas.size(), 1u);
  ASSERT_EQ(once.extensionSchemas[0].valueTypes.size(), 1u);
  // The fields sit two lists deep, in a value type inside a schema, so reading them needs the
  // nesting kept and not just the names.
  const auto& fields = once.extensionSchemas[0].valueTypes[0].fields;
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0].name, L"first");
  EXPECT_EQ(fields[1].name, L"second");

  // Both fields go back to the same place, in order.
  const std::vector<uint8_t> rewritten = SerializeXmpPacket(once);
  ASSERT_FALSE(rewritten.empty());
  CXmpMetadata back;
  ParseXmpPacket(&back, rewritten);
  // No current packet was given to the writer, so the history and the nested fields can only have
  // come from the record.
  EXPECT_EQ(back, once);
}

TEST(XmpPacketTest, FreshRecordSerialisesVersionAndRenditionOnly) {
  const std::vector<uint8_t> packet = SerializeXmpPacket(CXmpMetadata{});
  ASSERT_FALSE(packet.empty());
  const std::string path = WritePacket(packet, "fresh.xmp");
  EXPECT_EQ(ExempiValue(path, "xmpMM:VersionID"), "0");
  EXPECT_EQ(ExempiValue(path, "xmpMM:RenditionClass"), "default");
  const std::string text = Text(packet);
  size_t properties = 0;
  for (const char* name : {"dc:", "xmp:", "pdf:", "pdfaid:", "xmpMM:"}) {
    // Only opening tags are counted: a closing tag has a slash after the bracket, and the
    // namespace declarations do not start with one. The two left are VersionID and RenditionClass.
    for (size_t at = text.find(std::string("<") + name); at != std::string::npos;
         at = text.find(std::string("<") + name, at + 1)) {
      ++properties;
    }
  }
  EXPECT_EQ(properties, 2u);
  // 2048 bytes of padding before the closing instruction.
  EXPECT_GE(text.size(), 2048u);
}

// The record has no place for a German title, a second creator or a custom pdfx property, so these
// can survive only by way of the current packet.
TEST(XmpPacketTest, RewriteOverTheCurrentPacketKeepsWhatTheRecordDoesNotHold) {
  const std::vector<uint8_t> current = Packet(
      "<dc:title><rdf:Alt><rdf:li xml:lang=\"de\">Titel</rdf:li></rdf:Alt></dc:title>"
      "<dc:creator><rdf:Seq><rdf:li>A</rdf:li><rdf:li>B</rdf:li></rdf:Seq></dc:creator>"
      "<pdfx:Custom>value</pdfx:Custom><pdfaid:part> 2</pdfaid:part>");
  CXmpMetadata record;
  ParseXmpPacket(&record, current);
  // The title reads as empty, yet writing the record must not erase the German entry from the
  // packet.
  EXPECT_TRUE(record.documentProperties.title.empty());
  // Replaces only the first creator, the one the record holds; "B" stays second in the list.
  record.documentProperties.creator = L"Z";
  const std::string path = WritePacket(SerializeXmpPacket(record, current), "over.xmp");
  EXPECT_EQ(ExempiValue(path, "dc:title[1]"), "Titel");
  EXPECT_EQ(ExempiValue(path, "dc:creator[1]"), "Z");
  EXPECT_EQ(ExempiValue(path, "dc:creator[2]"), "B");
  EXPECT_EQ(ExempiValue(path, "pdfx:Custom"), "value");
  // A part that read as 0 is not carried.
  EXPECT_EQ(ExempiValue(path, "pdfaid:part"), "");

  // Without the current packet only the record's properties are written.
  const std::string alone = WritePacket(SerializeXmpPacket(record), "alone.xmp");
  EXPECT_EQ(ExempiValue(alone, "dc:creator[2]"), "");
  EXPECT_EQ(ExempiValue(alone, "pdfx:Custom"), "");

  // A current packet that does not parse is replaced.
  EXPECT_FALSE(SerializeXmpPacket(record, Bytes("<not xmp")).empty());
}

TEST(XmpPacketTest, DateTextsConvertWithTheFlagsOfTheirParts) {
  struct Case {
    const char* text;
    const char* formatted;
    uint8_t hasTime;
    uint8_t hasTimeZone;
  };
  // Reading stops at the first part that is out of range and keeps what came before, so month 13
  // leaves just the year 2024. Text with no year at all gives an empty date. Fractions of a second
  // and negative offsets come back as written.
  const Case cases[] = {
      {"2024", "2024", 0, 0},
      {"2024-05", "2024-05", 0, 0},
      {"2024-05-01", "2024-05-01", 0, 0},
      {"2024-05-01T10:20", "2024-05-01T10:20", 1, 0},
      {"2024-05-01T10:20:30Z", "2024-05-01T10:20:30Z", 1, 1},
      {"2024-05-01T10:20:30.25-05:30", "2024-05-01T10:20:30.25-05:30", 1, 1},
      {"2024-13-01", "2024", 0, 0},
      {"garbage", "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The flags tell a time left out from midnight, and a missing zone from UTC: "T10:20" sets
    // only the first, while a closing "Z" sets both.
    const CXmpDateTime date = ParseXmpDateString(c.text);
    EXPECT_EQ(FormatXmpDateString(date), c.formatted);
    EXPECT_EQ(date.hasTime, c.hasTime);
    EXPECT_EQ(date.hasTimeZone, c.hasTimeZone);
  }
}

}  // namespace
