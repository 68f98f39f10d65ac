/*
 * Writes a PDF appearance object as XML in base64 inside an "appearance" element, reads such
 * payloads back into PDF objects, and compares the two. The helpers wrap each direction: Payload
 * and Decoded lead from an object to its XML, ReadXml and ReadPayload from XML or base64 to an
 * object. The tests cover real annotations, shared and cyclic references, filtered stream data,
 * payloads that must be refused, and nesting beyond the limits.
 */
#include "pdf/annot/xfdf/appearance_source.h"

#include <gtest/gtest.h>
#include <rapidxml/rapidxml.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "api/base64.h"
#include "pdf/annot/engine/annot_handle.h"
#include "pdf/annot/format/base64_codec.h"
#include "tests/pdf/annot/engine/annot_fixture.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_stream.h"

namespace {

using annot_test::AnnotPage;
using annot_test::Document;

// Writes `object` under "AP" into an "appearance" element and returns the
// element's text (the base64 payload).
std::string Payload(CPdfiumObject* object, CPdfiumDocument* pdf, bool* ok = nullptr) {
  XfdfXmlDocument xml;
  XfdfXmlNode* element = xml.allocate_node(rapidxml::node_element, "appearance");
  xml.append_node(element);
  auto source = NewAppearanceSource(object, pdf);
  source->SetKey(CPdfiumByteString("AP"));
  bool written = WriteAppearanceXml(source.get(), &xml, element);
  if (ok != nullptr) *ok = written;
  // An element without a child means that nothing was written, which becomes an empty payload. The
  // text is copied out because the nodes belong to xml, which is destroyed on return.
  XfdfXmlNode* text = element->first_node();
  return text == nullptr ? std::string() : std::string(text->value(), text->value_size());
}

std::string Decoded(const std::string& payload) {
  // Base64 turns four characters into at most three bytes, so a buffer of the payload's length is
  // already enough. The returned count then cuts it to the bytes really decoded.
  std::vector<uint8_t> bytes(payload.size() + 4);
  size_t n = Base64Decode(payload.c_str(), payload.size(), bytes.data());
  return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
}

std::shared_ptr<CAppearanceSource> ReadPayload(const std::string& payload, CPdfiumDocument* pdf) {
  XfdfXmlDocument xml;
  // The node points into this buffer and does not copy it, so the buffer must live until
  // ReadAppearanceSource returns. The final zero matters for an empty payload: rapidxml takes a
  // size of 0 as a request to measure the text up to its terminator.
  std::vector<char> text(payload.begin(), payload.end());
  text.push_back('\0');
  XfdfXmlNode* element = xml.allocate_node(rapidxml::node_element, "appearance", text.data(), 0, payload.size());
  return ReadAppearanceSource(element, pdf);
}

std::shared_ptr<CAppearanceSource> ReadXml(const std::string& xml, CPdfiumDocument* pdf) {
  // Adds the closing zero byte that written payloads also end with.
  return ReadPayload(Base64EncodeString(xml + std::string(1, '\0')), pdf);
}

// Returns the stored bytes with any filter still applied, so a comparison also notices data that
// was decoded and encoded again.
std::vector<uint8_t> Raw(const CPdfiumStream* stream) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(stream->GetRawData(&bytes));
  return bytes;
}

bool XmllintAccepts(const std::string& xml) {
  std::string path = vantrel::testing::ScratchDir() + "/payload.xml";
  std::ofstream(path, std::ios::binary) << xml;
  return vantrel::testing::RunTool({"xmllint", "--noout", path}).exitCode == 0;
}

// Every appearance of mu-annots travels through a payload that xmllint
// accepts and comes back with its streams byte for byte, filters and all.
TEST(AppearanceSource, MuAnnotsAppearancesRoundTrip) {
  auto doc = annot_test::LoadCorpus("mu-annots.pdf");
  ASSERT_EQ(doc->result, 0);
  CPageAnnotList* list = doc->List(0);
  ASSERT_NE(list, nullptr);
  int withAppearance = 0;
  for (int i = 0; i < list->GetAnnotCount(); ++i) {
    CPdfiumDictionary* dict = list->GetAnnotAt(i)->GetDict();
    CPdfiumObject* ap = dict->GetObjectFor("AP");
    // Annotations without an appearance are passed over; the count after the loop makes sure that
    // enough were really tested.
    if (ap == nullptr) continue;
    bool ok = false;
    std::string payload = Payload(ap, doc->pdf(), &ok);
    ASSERT_TRUE(ok) << i;
    std::string xml = Decoded(payload);
    ASSERT_FALSE(xml.empty());
    EXPECT_EQ(xml.back(), '\0');
    // The zero byte belongs to the payload but not to the XML, and xmllint must not see it.
    xml.pop_back();
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(xml.rfind("<DICT KEY=\"AP\">", 0), 0u) << xml.substr(0, 80);
    EXPECT_TRUE(XmllintAccepts(xml)) << i;

    auto read = ReadPayload(payload, doc->pdf());
    ASSERT_TRUE(read) << i;
    EXPECT_EQ(read->GetKey().ToStdString(), "AP");
    ASSERT_TRUE(read->GetObject()->IsDictionary());
    const CPdfiumStream* before = dict->GetDictFor("AP")->GetStreamFor("N");
    const CPdfiumStream* after = read->GetObject()->AsDictionary()->GetStreamFor("N");
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    // The reader must build a new stream; getting the original pointer back would make the byte
    // comparison below meaningless.
    EXPECT_NE(before, after);
    EXPECT_EQ(Raw(after), Raw(before)) << i;
    EXPECT_EQ(after->GetDict()->GetNameFor("Filter"), before->GetDict()->GetNameFor("Filter"));
    // Length must count the stored bytes, filter included, and not the decoded ones.
    EXPECT_EQ(after->GetDict()->GetNumberFor("Length"), static_cast<float>(Raw(before).size()));
    EXPECT_EQ(after->GetDict()->GetRectFor("BBox").right, before->GetDict()->GetRectFor("BBox").right);
    ++withAppearance;
  }
  EXPECT_GE(withAppearance, 15);
}

// Shared and cyclic references are written once; numbers keep their kind.
TEST(AppearanceSource, IndirectObjectsAreWrittenOnce) {
  // The listed objects are numbered from 4: the annotation, its appearance 5, a stream 6 and a
  // dictionary 7. Object 5 points to itself through Self and object 7 points back to it through
  // Back, so a writer that followed every reference would never finish.
  auto doc = AnnotPage("4 0 R", {"<< /Type /Annot /Subtype /Square /Rect [0 0 10 10] /AP 5 0 R >>",
                                 "<< /N 6 0 R /D 6 0 R /X [7 0 R 7 0 R] /Self 5 0 R /I 3 /R 2.5 /B true >>",
                                 "<< /Length 3 >>\nstream\nabc\nendstream",
                                 "<< /Back 5 0 R /Name /Hi /S (text) >>"});
  ASSERT_EQ(doc->result, 0);
  CPdfiumObject* ap = doc->pdf()->GetOrParseIndirectObject(5);
  ASSERT_NE(ap, nullptr);
  std::string xml = Decoded(Payload(ap, doc->pdf()));
  xml.pop_back();
  // The first reference to an object writes it in place and later ones are left out: D, Self, Back
  // and the second item of X are missing. Stream bytes are written as hex, so "abc" becomes
  // 616263, and 2.5 is a FIXED with six decimals.
  EXPECT_EQ(xml,
            "<DICT KEY=\"AP\">\n"
            "\t<STREAM KEY=\"N\" DEFINE=\"\">\n"
            "\t\t<INT KEY=\"Length\" VAL=\"3\"/>\n"
            "\t\t<DATA MODE=\"RAW\" ENCODING=\"HEX\">616263</DATA>\n"
            "\t</STREAM>\n"
            "\t<ARRAY KEY=\"X\">\n"
            "\t\t<DICT>\n"
            "\t\t\t<NAME KEY=\"Name\" VAL=\"Hi\"/>\n"
            "\t\t\t<STRING KEY=\"S\" VAL=\"text\"/>\n"
            "\t\t</DICT>\n"
            "\t</ARRAY>\n"
            "\t<INT KEY=\"I\" VAL=\"3\"/>\n"
            "\t<FIXED KEY=\"R\" VAL=\"2.500000\"/>\n"
            "\t<BOOL KEY=\"B\" VAL=\"true\"/>\n"
            "</DICT>\n\n");
  auto read = ReadXml(xml, doc->pdf());
  ASSERT_TRUE(read);
  const CPdfiumDictionary* back = read->GetObject()->AsDictionary();
  // D pointed to the same stream as N, so it was not written and the sharing is lost on the way
  // back.
  EXPECT_FALSE(back->KeyExist("D"));
  EXPECT_EQ(back->GetArrayFor("X")->GetCount(), 1u);
  // X was a direct array in the source but comes back as a reference to an object of its own.
  EXPECT_TRUE(back->GetObjectFor("X")->IsReference());
  EXPECT_TRUE(back->GetDirectObjectFor("I")->AsNumber()->IsInteger());
  EXPECT_FALSE(back->GetDirectObjectFor("R")->AsNumber()->IsInteger());
  EXPECT_EQ(back->GetNumberFor("R"), 2.5f);
  EXPECT_EQ(Raw(back->GetStreamFor("N")), (std::vector<uint8_t>{'a', 'b', 'c'}));
}

TEST(AppearanceSource, FilteredDataIsStoredAsFlate) {
  auto doc = AnnotPage("", {});
  ASSERT_EQ(doc->result, 0);
  // The data is escaped twice: the XML parser turns "&amp;lt;" into "&lt;", and the reader turns
  // that into "<". FILTERED data is given in decoded form, so the stream is stored under
  // FlateDecode, whatever filter the XML names, and the old DecodeParms must go because they
  // describe the former filter.
  auto read = ReadXml(
      "<STREAM KEY=\"AP\" DEFINE=\"\"><NAME KEY=\"Filter\" VAL=\"LZWDecode\"/>"
      "<DICT KEY=\"DecodeParms\"><INT KEY=\"Predictor\" VAL=\"12\"/></DICT>"
      "<DATA MODE=\"FILTERED\">a&amp;lt;b&amp;gt;</DATA></STREAM>",
      doc->pdf());
  ASSERT_TRUE(read);
  const CPdfiumStream* stream = read->GetObject()->AsStream();
  EXPECT_EQ(stream->GetDict()->GetNameFor("Filter").ToStdString(), "FlateDecode");
  EXPECT_FALSE(stream->GetDict()->KeyExist("DecodeParms"));
  std::vector<uint8_t> decoded;
  ASSERT_TRUE(stream->GetDecodedData(1 << 20, &decoded));
  EXPECT_EQ(std::string(decoded.begin(), decoded.end()), "a<b>");

  // The mode is matched in any case here, and without an ENCODING the data is taken as characters
  // rather than hex. A root without KEY gives an empty key.
  auto plain = ReadXml("<STREAM><DATA MODE=\"raw\">a&amp;lt;b</DATA></STREAM>", doc->pdf());
  ASSERT_TRUE(plain);
  EXPECT_EQ(Raw(plain->GetObject()->AsStream()), (std::vector<uint8_t>{'a', '<', 'b'}));
  EXPECT_TRUE(plain->GetKey().IsEmpty());
}

TEST(AppearanceSource, PayloadsThatGiveNoObject) {
  auto doc = AnnotPage("", {});
  ASSERT_EQ(doc->result, 0);
  // An XML declaration before the root, a tag name in lower case, an unknown root, an unclosed
  // element and text that is no XML are each refused.
  const char* payloads[] = {
      "<?xml version=\"1.0\"?><DICT KEY=\"AP\"/>",
      "<dict KEY=\"AP\"/>",
      "<OTHER/>",
      "<DICT KEY=\"AP\">",
      "not xml at all",
      "",
  };
  for (const char* xml : payloads) EXPECT_FALSE(ReadXml(xml, doc->pdf())) << xml;
  // None of these characters belongs to the base64 alphabet, so there is nothing to decode.
  EXPECT_FALSE(ReadPayload("!!!!", doc->pdf()));
  EXPECT_FALSE(ReadPayload("", doc->pdf()));
  // Unknown members are skipped; a bare value is a root too.
  auto dict = ReadXml("<DICT><FOO KEY=\"A\"/><INT VAL=\"1\"/><INT KEY=\"B\" VAL=\"x\"/></DICT>", doc->pdf());
  ASSERT_TRUE(dict);
  // Of the three members one remains: FOO is an unknown type and the first INT has no key, while B
  // is kept although its value is no number.
  EXPECT_EQ(dict->GetObject()->AsDictionary()->GetCount(), 1u);
  // A BOOL without VAL still gives a boolean object.
  auto boolean = ReadXml("<BOOL KEY=\"AP\"/>", doc->pdf());
  ASSERT_TRUE(boolean);
  EXPECT_TRUE(boolean->GetObject()->IsBoolean());
  EXPECT_NE(boolean->TakeDirectObject(), nullptr);
}

TEST(AppearanceSourceHostile, DeepPayloadsAndGraphs) {
  auto doc = AnnotPage("", {});
  ASSERT_EQ(doc->result, 0);
  std::string deep;
  // Opening and closing tags match, so the refusal comes from the depth and not from the syntax.
  for (int i = 0; i < 100000; ++i) deep += "<ARRAY>";
  for (int i = 0; i < 100000; ++i) deep += "</ARRAY>";
  EXPECT_FALSE(ReadXml(deep, doc->pdf()));

  // A direct nesting deeper than the writer's limit fails the appearance.
  auto root = std::make_unique<CPdfiumArray>();
  CPdfiumArray* at = root.get();
  // AppendNew returns the new child, so each round goes one level deeper, and root ends up owning
  // the whole chain of 1000 arrays.
  for (int i = 0; i < 1000; ++i) at = at->AppendNew<CPdfiumArray>();
  // Starts as true, so the false expected below must come from the write itself.
  bool ok = true;
  std::string payload = Payload(root.get(), doc->pdf(), &ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(payload.empty());

  // Corrupt base64 never reads past the text.
  std::string junk(5000, '\xFF');
  EXPECT_FALSE(ReadPayload(junk, doc->pdf()));
}

}  // namespace
