#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_deep_equal.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_object_list.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_serializer.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/object/pdfium_syntax_parser.h"
#include "tests/platform/pdf/object/json_value.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using pdfium_test::JsonValue;

// Offsets of every "N G obj" that starts a line, by object number.
std::map<uint32_t, int64_t> ScanObjects(const std::vector<uint8_t>& bytes) {
  std::map<uint32_t, int64_t> offsets;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0 && bytes[i - 1] != '\n' && bytes[i - 1] != '\r') continue;
    size_t j = i;
    uint64_t num = 0;
    while (j < bytes.size() && bytes[j] >= '0' && bytes[j] <= '9') num = num * 10 + (bytes[j++] - '0');
    if (j == i || j >= bytes.size() || bytes[j] != ' ') continue;
    size_t k = ++j;
    while (j < bytes.size() && bytes[j] >= '0' && bytes[j] <= '9') ++j;
    if (j == k || std::string(bytes.begin() + j, bytes.begin() + std::min(bytes.size(), j + 4)) != " obj") continue;
    offsets[static_cast<uint32_t>(num)] = static_cast<int64_t>(i);
  }
  return offsets;
}

// Loads objects of one file by the offsets the scan found.
class ScanLoader : public IPdfiumObjectLoader {
 public:
  ScanLoader(IPdfiumFileRead* file, std::map<uint32_t, int64_t> offsets, CPdfiumObjectList* list)
      : parser_(file), offsets_(std::move(offsets)), list_(list) {}
  std::unique_ptr<CPdfiumObject> LoadIndirectObject(uint32_t objNum) override {
    auto it = offsets_.find(objNum);
    if (it == offsets_.end()) return nullptr;
    CPdfiumSyntaxParser::State state = parser_.SaveState();
    PdfiumIndirectObject parsed = parser_.ParseIndirectObjectAt(it->second, list_);
    parser_.RestoreState(state);
    return parsed.objNum == objNum ? std::move(parsed.object) : nullptr;
  }
  uint32_t GetIndirectObjectKind(uint32_t objNum) override {
    auto it = offsets_.find(objNum);
    if (it == offsets_.end()) return 0;
    uint32_t num = 0;
    uint32_t gen = 0;
    parser_.SetPos(it->second);
    return parser_.ReadIndirectObjectHeader(&num, &gen) ? parser_.GetObjectTypeOnly() : 0;
  }
  const std::map<uint32_t, int64_t>& offsets() const { return offsets_; }

 private:
  CPdfiumSyntaxParser parser_;
  std::map<uint32_t, int64_t> offsets_;
  CPdfiumObjectList* list_;
};

struct CorpusFile {
  PdfiumFileReadPtr reader;
  CPdfiumObjectList list;
  std::unique_ptr<ScanLoader> loader;

  explicit CorpusFile(const std::string& name) {
    std::string path = vantrel::testing::CorpusPath(name);
    reader = CPdfiumPathFileRead::Open(path);
    loader = std::make_unique<ScanLoader>(reader.get(), ScanObjects(vantrel::testing::ReadFileBytes(path)), &list);
    list.SetLoader(loader.get());
  }
};

std::string Hex(const CPdfiumByteString& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (char c : bytes.AsView()) {
    out.push_back(kDigits[static_cast<uint8_t>(c) >> 4]);
    out.push_back(kDigits[static_cast<uint8_t>(c) & 15]);
  }
  return out;
}

// Compares one of our objects with qpdf's JSON form of it; records the
// first difference in *why.
bool SameAsQpdf(const JsonValue& json, const CPdfiumObject* object, std::string* why) {
  auto fail = [why](const std::string& what) {
    *why = what;
    return false;
  };
  if (!object) return fail("missing object");
  switch (json.kind) {
    case JsonValue::Kind::kNull:
      return object->IsNull() || fail("not null");
    case JsonValue::Kind::kBool:
      return (object->IsBoolean() && object->AsBoolean()->GetValue() == json.boolean) || fail("boolean differs");
    case JsonValue::Kind::kNumber: {
      if (!object->IsNumber()) return fail("not a number: " + json.text);
      bool real = json.text.find_first_of(".eE") != std::string::npos;
      if (real) {
        return (!object->AsNumber()->IsInteger() && object->GetNumber() == std::strtof(json.text.c_str(), nullptr)) ||
               fail("real differs: " + json.text);
      }
      return (object->AsNumber()->IsInteger() && object->GetInteger() == std::atoi(json.text.c_str())) ||
             fail("integer differs: " + json.text);
    }
    case JsonValue::Kind::kString: {
      const std::string& s = json.text;
      if (s.rfind("u:", 0) == 0) {
        return (object->IsString() && object->GetUnicodeText().ToUTF8() == s.substr(2)) || fail("text differs: " + s);
      }
      if (s.rfind("b:", 0) == 0) {
        return (object->IsString() && Hex(object->AsString()->GetBytes()) == s.substr(2)) || fail("bytes differ: " + s);
      }
      if (s.rfind("/", 0) == 0) {
        return (object->IsName() && object->AsName()->GetName() == CPdfiumSyntaxParser::DecodeName(s.substr(1))) ||
               fail("name differs: " + s);
      }
      if (!object->IsReference()) return fail("not a reference: " + s);
      const CPdfiumReference* ref = object->AsReference();
      return s == std::to_string(ref->GetRefObjNum()) + " " + std::to_string(ref->GetRefGenNum()) + " R" ||
             fail("reference differs: " + s);
    }
    case JsonValue::Kind::kArray: {
      const CPdfiumArray* array = object->AsArray();
      if (!array || array->GetCount() != json.items.size()) return fail("array shape differs");
      for (size_t i = 0; i < json.items.size(); ++i) {
        if (!SameAsQpdf(json.items[i], array->GetObjectAt(i), why)) return false;
      }
      return true;
    }
    case JsonValue::Kind::kObject: {
      const CPdfiumDictionary* dict = object->GetDict();
      if (!dict || dict->GetCount() != json.members.size()) return fail("dictionary shape differs");
      for (const auto& [key, value] : json.members) {
        std::string name = CPdfiumSyntaxParser::DecodeName(key.substr(1)).ToStdString();
        if (!SameAsQpdf(value, dict->GetObjectFor(name), why)) return false;
      }
      return true;
    }
  }
  return fail("unknown JSON");
}

}  // namespace

const char* const kPlainFiles[] = {"qpdf-uncompressed.pdf", "qpdf-linearized.pdf", "gs-manpage.pdf",
                                   "gs-pdfa2.pdf", "lo-cjk.pdf", "lo-report.pdf", "lo-slides.pdf",
                                   "mu-annots.pdf", "rl-cjk.pdf", "rl-form.pdf", "rl-graphics.pdf",
                                   "rl-images.pdf", "rl-links-outline.pdf", "rl-truetype.pdf",
                                   "scan-ccitt-g4.pdf", "scan-jpx.pdf"};

// Files whose every real has at most six significant digits, so that the
// round trip is exact.
bool SixDigitReals(const std::string& name) {
  for (const char* exact : {"qpdf-uncompressed.pdf", "qpdf-linearized.pdf", "gs-manpage.pdf", "gs-pdfa2.pdf",
                            "lo-cjk.pdf", "lo-report.pdf", "scan-ccitt-g4.pdf", "scan-jpx.pdf"}) {
    if (name == exact) return true;
  }
  return false;
}

// Both tests run over files whose objects all stand in the file itself (no
// object streams, no encryption), so that the scan finds every object.
class RoundTripTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RoundTripTest, EveryObjectSerialisesAndParsesBackEqual) {
  CorpusFile file(GetParam());
  ASSERT_TRUE(file.reader);
  ASSERT_GT(file.loader->offsets().size(), 5u);
  CPdfiumObjectList reparsedList;
  int streams = 0;
  for (const auto& [number, offset] : file.loader->offsets()) {
    SCOPED_TRACE("object " + std::to_string(number));
    CPdfiumObject* object = file.list.GetOrParseIndirectObject(number);
    ASSERT_TRUE(object);
    std::string text;
    ASSERT_TRUE(PdfiumSerializeIndirectObject(*object, number, object->GetGenNum(), &text));
    CPdfiumSyntaxParser again(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    PdfiumIndirectObject reparsed = again.ParseIndirectObjectAt(0, &file.list);
    ASSERT_TRUE(reparsed.object) << text;
    EXPECT_EQ(reparsed.objNum, number);
    EXPECT_EQ(reparsed.end, static_cast<int64_t>(text.size()) - 2);  // all but the last CR LF
    // Reals are written with six significant digits: files whose reals
    // have more read back within that precision, and the text is stable.
    std::string rewritten;
    ASSERT_TRUE(PdfiumSerializeIndirectObject(*reparsed.object, number, reparsed.genNum, &rewritten));
    EXPECT_EQ(rewritten, text);
    if (SixDigitReals(GetParam())) {
      EXPECT_TRUE(PdfiumDeepEqual(object, reparsed.object.get())) << text.substr(0, 400);
    }
    if (object->IsStream()) {
      ++streams;
      std::vector<uint8_t> before;
      std::vector<uint8_t> after;
      ASSERT_TRUE(object->AsStream()->GetRawData(&before));
      ASSERT_TRUE(reparsed.object->AsStream()->GetRawData(&after));
      EXPECT_EQ(before, after);
      EXPECT_EQ(object->AsStream()->GetRawSize(), object->AsStream()->GetDict()->GetIntegerFor("Length"));
    }
    // Type-only parsing agrees with the full parse.
    CPdfiumObjectList fresh;
    ScanLoader typeLoader(file.reader.get(), file.loader->offsets(), &fresh);
    fresh.SetLoader(&typeLoader);
    EXPECT_EQ(fresh.GetIndirectType(number), static_cast<uint32_t>(object->GetKind()));
  }
  EXPECT_GT(streams, 0);
}

class QpdfJsonTest : public ::testing::TestWithParam<const char*> {};

TEST_P(QpdfJsonTest, KindsAndValuesAgreeWithQpdfJson) {
  const std::string path = vantrel::testing::CorpusPath(GetParam());
  vantrel::testing::ToolResult qpdf = vantrel::testing::RunTool({"qpdf", "--json=2", path});
  ASSERT_EQ(qpdf.exitCode, 0);
  JsonValue json;
  ASSERT_TRUE(pdfium_test::ParseJson(qpdf.output, &json));
  const JsonValue* qpdfArray = json.Find("qpdf");
  ASSERT_TRUE(qpdfArray && qpdfArray->items.size() == 2);
  const JsonValue& objects = qpdfArray->items[1];

  CorpusFile file(GetParam());
  size_t compared = 0;
  for (const auto& [key, entry] : objects.members) {
    if (key.rfind("obj:", 0) != 0) continue;  // the trailer has no object number
    SCOPED_TRACE(key);
    uint32_t number = static_cast<uint32_t>(std::atoi(key.c_str() + 4));
    CPdfiumObject* object = file.list.GetOrParseIndirectObject(number);
    ASSERT_TRUE(object);
    std::string why;
    if (const JsonValue* value = entry.Find("value")) {
      EXPECT_TRUE(SameAsQpdf(*value, object, &why)) << why;
    } else {
      const JsonValue* stream = entry.Find("stream");
      ASSERT_TRUE(stream && stream->Find("dict"));
      ASSERT_TRUE(object->IsStream());
      EXPECT_TRUE(SameAsQpdf(*stream->Find("dict"), object, &why)) << why;
    }
    ++compared;
  }
  EXPECT_EQ(compared, file.loader->offsets().size());
}

std::string FileTestName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Corpus, RoundTripTest, ::testing::ValuesIn(kPlainFiles), FileTestName);
INSTANTIATE_TEST_SUITE_P(Corpus, QpdfJsonTest, ::testing::ValuesIn(kPlainFiles), FileTestName);
