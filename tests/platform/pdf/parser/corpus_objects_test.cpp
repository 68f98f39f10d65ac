// Every object of every loadable corpus file against qpdf: the object
// numbers, each object's kind, its dictionary keys and its top-level scalar
// values (qpdf --json=2), and the decoded data of streams whose filters
// are all generic (qpdf --filtered-stream-data).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "platform/pdf/codec/decode_stream.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_number.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "tests/platform/pdf/object/json_value.h"
#include "tests/platform/pdf/parser/corpus_files.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using pdfium_test::JsonValue;

// The kind qpdf's JSON form of a value stands for.
PdfiumObjectKind JsonKind(const JsonValue& value) {
  switch (value.kind) {
    case JsonValue::Kind::kNull: return PdfiumObjectKind::kNull;
    case JsonValue::Kind::kBool: return PdfiumObjectKind::kBoolean;
    case JsonValue::Kind::kNumber: return PdfiumObjectKind::kNumber;
    case JsonValue::Kind::kArray: return PdfiumObjectKind::kArray;
    case JsonValue::Kind::kObject: return PdfiumObjectKind::kDictionary;
    case JsonValue::Kind::kString:
      break;
  }
  const std::string& t = value.text;
  if (!t.empty() && t[0] == '/') return PdfiumObjectKind::kName;
  if (t.size() > 2 && t.compare(t.size() - 2, 2, " R") == 0) return PdfiumObjectKind::kReference;
  return PdfiumObjectKind::kString;
}

// A name as qpdf writes it: a slash, then #xx for bytes outside the
// printable range and for '#'.
std::string QpdfName(const CPdfiumByteString& name) {
  std::string out = "/";
  for (unsigned char c : name) {
    if (c < 0x21 || c > 0x7E || c == '#') {
      char hex[4];
      snprintf(hex, sizeof hex, "#%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

void CompareScalar(const CPdfiumObject* ours, const JsonValue& theirs, const std::string& where) {
  SCOPED_TRACE(where);
  ASSERT_NE(ours, nullptr);
  ASSERT_EQ(ours->GetKind(), JsonKind(theirs));
  switch (ours->GetKind()) {
    case PdfiumObjectKind::kName:
      EXPECT_EQ(QpdfName(ours->AsName()->GetName()), theirs.text);
      break;
    case PdfiumObjectKind::kNumber:
      EXPECT_NEAR(ours->GetNumber(), std::stod(theirs.text), 1e-3 + std::fabs(std::stod(theirs.text)) * 1e-5);
      break;
    case PdfiumObjectKind::kBoolean:
      EXPECT_EQ(ours->AsBoolean()->GetValue(), theirs.boolean);
      break;
    case PdfiumObjectKind::kReference: {
      char text[64];
      snprintf(text, sizeof text, "%u %u R", ours->AsReference()->GetRefObjNum(), ours->AsReference()->GetRefGenNum());
      EXPECT_EQ(text, theirs.text);
      break;
    }
    default:
      break;
  }
}

void CompareDictionary(const CPdfiumDictionary& ours, const JsonValue& theirs, const std::string& where) {
  std::set<std::string> ourKeys;
  for (size_t i = 0; i < ours.GetCount(); ++i) ourKeys.insert(QpdfName(ours.GetKeyAt(i)));
  std::set<std::string> theirKeys;
  for (const auto& member : theirs.members) theirKeys.insert(member.name);
  EXPECT_EQ(ourKeys, theirKeys) << where;
  for (size_t i = 0; i < ours.GetCount(); ++i) {
    const std::string key = QpdfName(ours.GetKeyAt(i));
    const JsonValue* value = theirs.Find(key);
    // Lengths are repaired where the file's are wrong.
    if (!value || key == "/Length") continue;
    CompareScalar(ours.GetValueAt(i), *value, where + " " + key);
  }
}

struct Loaded {
  CPdfiumParser parser;
  CPdfiumDocument* document = nullptr;
};

bool Load(const std::string& path, Loaded* loaded) {
  PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(path);
  if (!reader || loaded->parser.StartParse(reader.release(), false, true) != kPdfiumParseSuccess) return false;
  loaded->document = CPdfiumDocument::FromParser(&loaded->parser);
  return loaded->document != nullptr;
}

// The file qpdf is asked about: dmg-bad-length is qpdf-uncompressed with
// broken stream lengths, and qpdf's own recovery keeps the end of line
// before "endstream" in the data; the intact original is the reference.
std::string OraclePath(const std::string& name) {
  return vantrel::testing::CorpusPath(name == "dmg-bad-length.pdf" ? "qpdf-uncompressed.pdf" : name);
}

class CorpusObjects : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusObjects, ObjectsKindsAndKeysMatchQpdf) {
  const std::string path = vantrel::testing::CorpusPath(GetParam());
  Loaded loaded;
  ASSERT_TRUE(Load(path, &loaded));
  vantrel::testing::ToolResult json =
      vantrel::testing::RunTool({"qpdf", "--json=2", "--json-key=qpdf", OraclePath(GetParam())});
  JsonValue root;
  ASSERT_TRUE(pdfium_test::ParseJson(json.output, &root));
  const JsonValue* qpdf = root.Find("qpdf");
  ASSERT_TRUE(qpdf && qpdf->items.size() == 2);
  const JsonValue& objects = qpdf->items[1];

  std::set<uint32_t> theirNumbers;
  for (const auto& member : objects.members) {
    const JsonValue& value = member.value;
    unsigned number = 0;
    unsigned gen = 0;
    if (sscanf(member.name.c_str(), "obj:%u %u R", &number, &gen) != 2) continue;
    theirNumbers.insert(number);
    const std::string where = GetParam() + " object " + std::to_string(number);
    CPdfiumObject* ours = loaded.document->GetOrParseIndirectObject(number);
    ASSERT_NE(ours, nullptr) << where;
    if (const JsonValue* stream = value.Find("stream")) {
      ASSERT_TRUE(ours->IsStream()) << where;
      CompareDictionary(*ours->GetDict(), *stream->Find("dict"), where);
      continue;
    }
    const JsonValue& v = *value.Find("value");
    if (v.kind == JsonValue::Kind::kObject) {
      ASSERT_TRUE(ours->IsDictionary()) << where;
      CompareDictionary(*ours->AsDictionary(), v, where);
    } else if (v.kind == JsonValue::Kind::kArray) {
      ASSERT_TRUE(ours->IsArray()) << where;
      ASSERT_EQ(ours->AsArray()->GetCount(), v.items.size()) << where;
      for (size_t i = 0; i < v.items.size(); ++i) {
        CompareScalar(ours->AsArray()->GetObjectAt(i), v.items[i], where + " [" + std::to_string(i) + "]");
      }
    } else {
      CompareScalar(ours, v, where);
    }
  }
  std::set<uint32_t> ourNumbers;
  loaded.parser.GetCrossRef().ForEach([&](uint32_t objNum, const PdfiumXRefEntry& entry) {
    if (entry.IsInUse() && objNum != 0) ourNumbers.insert(objNum);
  });
  EXPECT_EQ(ourNumbers, theirNumbers);
}

TEST_P(CorpusObjects, DecodedStreamsMatchQpdf) {
  const std::string path = vantrel::testing::CorpusPath(GetParam());
  Loaded loaded;
  ASSERT_TRUE(Load(path, &loaded));
  // The big manual is sampled, so that the suite stays quick.
  const uint32_t step = GetParam() == "real/luatex.pdf" ? 25 : 1;
  int compared = 0;
  for (uint32_t number = 1; number < loaded.parser.GetXRefSize(); number += step) {
    CPdfiumObject* object = loaded.document->GetOrParseIndirectObject(number);
    if (!object || !object->IsStream()) continue;
    std::vector<PdfiumFilterSpec> filters;
    ASSERT_TRUE(PdfiumReadStreamFilters(*object->GetDict(), &filters));
    bool generic = true;
    for (const PdfiumFilterSpec& filter : filters) generic &= PdfiumClassifyFilter(filter.name) == PdfiumFilterKind::kGeneric;
    if (!generic) continue;
    PdfiumDecodeResult ours = PdfiumDecodeStream(*object->AsStream());
    ASSERT_EQ(ours.status, PdfiumDecodeStatus::kOk) << number;
    vantrel::testing::ToolResult theirs = vantrel::testing::RunTool(
        {"qpdf", "--show-object=" + std::to_string(number), "--filtered-stream-data", OraclePath(GetParam())});
    ASSERT_EQ(theirs.exitCode == 0 || theirs.exitCode == 3, true) << number;
    std::string expected = theirs.output;
    // Without a usable Length the end of line before "endstream" cannot be
    // told from the data; the repaired length leaves it out.
    if (GetParam() == "dmg-bad-length.pdf" && !object->AsStream()->HasFilter() && ours.data.size() + 1 == expected.size() &&
        expected.back() == '\n') {
      expected.pop_back();
    }
    EXPECT_TRUE(std::string(ours.data.begin(), ours.data.end()) == expected) << GetParam() << " object " << number << ": " << ours.data.size() << " bytes, qpdf " << theirs.output.size();
    ++compared;
  }
  EXPECT_GT(compared, 0);
}

TEST_P(CorpusObjects, CrossReferenceMatchesQpdf) {
  // Damaged files are rebuilt by both readers, each in its own way.
  if (GetParam().rfind("dmg-", 0) == 0) GTEST_SKIP();
  const std::string path = vantrel::testing::CorpusPath(GetParam());
  Loaded loaded;
  ASSERT_TRUE(Load(path, &loaded));
  std::istringstream lines(vantrel::testing::RunTool({"qpdf", "--show-xref", path}).output);
  std::string line;
  int entries = 0;
  while (std::getline(lines, line)) {
    unsigned number = 0, gen = 0, stream = 0, index = 0;
    long long offset = 0;
    if (sscanf(line.c_str(), "%u/%u: uncompressed; offset = %lld", &number, &gen, &offset) == 3) {
      const PdfiumXRefEntry entry = loaded.parser.GetCrossRef().Get(number);
      EXPECT_TRUE(entry.IsInFile()) << line;
      EXPECT_EQ(entry.pos, offset) << line;
      EXPECT_EQ(entry.gen, gen) << line;
      ++entries;
    } else if (sscanf(line.c_str(), "%u/%u: compressed; stream = %u, index = %u", &number, &gen, &stream, &index) ==
               4) {
      const PdfiumXRefEntry entry = loaded.parser.GetCrossRef().Get(number);
      EXPECT_EQ(entry.type, PdfiumXRefType::kCompressed) << line;
      EXPECT_EQ(entry.pos, stream) << line;
      EXPECT_EQ(entry.index, index) << line;
      ++entries;
    }
  }
  EXPECT_EQ(static_cast<size_t>(entries), loaded.parser.GetCrossRef().GetInUseCount());
}

INSTANTIATE_TEST_SUITE_P(AllFiles, CorpusObjects, ::testing::ValuesIn(parser_test::LoadableCorpusFiles()),
                         parser_test::CorpusTestName);

}  // namespace
