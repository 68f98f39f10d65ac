// Encrypted files loaded through the parser: the status for each password,
// the encryption parameters, and every object and stream against what qpdf
// decrypts. Besides the corpus files, qpdf encrypts a corpus file in the
// forms the corpus lacks (RC4 through a crypt filter, revision 5, plain
// metadata, object and cross-reference streams).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/pdf/codec/decode_stream.h"
#include "platform/pdf/io/pdfium_memory_file_read.h"
#include "platform/pdf/io/pdfium_path_file_read.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_boolean.h"
#include "platform/pdf/object/pdfium_name.h"
#include "platform/pdf/object/pdfium_reference.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_string.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "platform/pdf/security/pdfium_standard_security_handler.h"
#include "tests/platform/pdf/object/json_value.h"
#include "tests/platform/pdf/security/security_test_util.h"
#include "tests/support/mutation.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using pdfium_test::JsonValue;

// An encrypted test file: a corpus file, or one qpdf makes from
// gs-pdfa2.pdf (which has an XMP Metadata stream) with these options.
struct EncryptedFile {
  const char* name;
  const char* userPassword;  // "" for the owner-only files
  std::vector<std::string> qpdfOptions;
};

const std::vector<EncryptedFile>& Files() {
  static const std::vector<EncryptedFile> files = {
      {"enc-rc4-40.pdf", "user", {}},
      {"enc-rc4-128.pdf", "user", {}},
      {"enc-rc4-128-owneronly.pdf", "", {}},
      {"enc-aes-128.pdf", "user", {}},
      {"enc-aes-256.pdf", "user", {}},
      {"enc-aes-256-owneronly.pdf", "", {}},
      {"made-rc4-crypt-filter", "user", {"128", "--use-aes=n", "--force-V4"}},
      {"made-rc4-40-object-streams", "user", {"40", "--", "--object-streams=generate"}},
      {"made-aes-128-plain-metadata", "user", {"128", "--use-aes=y", "--cleartext-metadata"}},
      {"made-aes-256-r5", "user", {"256", "--force-R5"}},
      {"made-aes-256-plain-metadata-object-streams",
       "user",
       {"256", "--cleartext-metadata", "--", "--object-streams=generate"}},
  };
  return files;
}

// The path of a test file, made by qpdf on first use.
std::string PathOf(const EncryptedFile& file) {
  if (file.qpdfOptions.empty()) return vantrel::testing::CorpusPath(file.name);
  const std::string path = vantrel::testing::ScratchDir() + "/" + file.name + ".pdf";
  std::vector<std::string> argv = {"qpdf", "--allow-weak-crypto", "--encrypt", "user", "owner"};
  bool ended = false;
  for (const std::string& option : file.qpdfOptions) {
    argv.push_back(option);
    ended |= option == "--";
  }
  if (!ended) argv.push_back("--");
  argv.push_back(vantrel::testing::CorpusPath("gs-pdfa2.pdf"));
  argv.push_back(path);
  const vantrel::testing::ToolResult made = vantrel::testing::RunToolUncached(argv);
  EXPECT_EQ(made.exitCode, 0) << file.name;
  return path;
}

// True for files whose metadata qpdf leaves unencrypted.
bool HasPlainMetadata(const EncryptedFile& file) {
  return std::find(file.qpdfOptions.begin(), file.qpdfOptions.end(), "--cleartext-metadata") != file.qpdfOptions.end();
}

int Load(const std::string& path, const char* password, CPdfiumParser* parser) {
  if (password) parser->SetPassword(password);
  PdfiumFileReadPtr reader = CPdfiumPathFileRead::Open(path);
  EXPECT_TRUE(reader) << path;
  return reader ? parser->StartParse(reader.release(), false, true) : -1;
}

JsonValue QpdfJson(const std::string& path, const std::vector<std::string>& options) {
  std::vector<std::string> argv = {"qpdf", "--password=owner", "--json=2"};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back(path);
  JsonValue root;
  EXPECT_TRUE(pdfium_test::ParseJson(vantrel::testing::RunTool(argv).output, &root)) << path;
  return root;
}

double Number(const JsonValue& value) { return std::strtod(value.text.c_str(), nullptr); }

std::string Base64Decode(const std::string& text) {
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z') {
      v = c - 'A';
    } else if (c >= 'a' && c <= 'z') {
      v = c - 'a' + 26;
    } else if (c >= '0' && c <= '9') {
      v = c - '0' + 52;
    } else if (c == '+') {
      v = 62;
    } else if (c == '/') {
      v = 63;
    } else {
      continue;
    }
    bits = bits << 6 | static_cast<uint32_t>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return out;
}

std::string Hex(const CPdfiumByteString& bytes) {
  std::string out;
  char pair[3];
  for (unsigned char c : bytes) {
    snprintf(pair, sizeof pair, "%02x", c);
    out += pair;
  }
  return out;
}

// A name as qpdf writes it: #xx for bytes outside the printable range and
// for '#'.
std::string QpdfName(const CPdfiumByteString& name) {
  std::string out = "/";
  char hex[4];
  for (unsigned char c : name) {
    if (c < 0x21 || c > 0x7E || c == '#') {
      snprintf(hex, sizeof hex, "#%02x", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Compares a whole object tree, strings included, with qpdf's JSON form.
void CompareValue(const CPdfiumObject* ours, const JsonValue& theirs, const std::string& where) {
  ASSERT_NE(ours, nullptr) << where;
  switch (ours->GetKind()) {
    case PdfiumObjectKind::kString: {
      ASSERT_EQ(theirs.kind, JsonValue::Kind::kString) << where;
      const CPdfiumByteString& bytes = ours->AsString()->GetBytes();
      if (theirs.text.rfind("b:", 0) == 0) {
        EXPECT_EQ(Hex(bytes), theirs.text.substr(2)) << where;
      } else {
        EXPECT_EQ("u:" + ours->GetUnicodeText().ToUTF8().ToStdString(), theirs.text) << where;
      }
      break;
    }
    case PdfiumObjectKind::kName:
      EXPECT_EQ(QpdfName(ours->AsName()->GetName()), theirs.text) << where;
      break;
    case PdfiumObjectKind::kNumber:
      EXPECT_NEAR(ours->GetNumber(), Number(theirs), 1e-3 + std::fabs(Number(theirs)) * 1e-5) << where;
      break;
    case PdfiumObjectKind::kBoolean:
      EXPECT_EQ(ours->AsBoolean()->GetValue(), theirs.boolean) << where;
      break;
    case PdfiumObjectKind::kNull:
      EXPECT_EQ(theirs.kind, JsonValue::Kind::kNull) << where;
      break;
    case PdfiumObjectKind::kReference: {
      const std::string text = std::to_string(ours->AsReference()->GetRefObjNum()) + " " +
                               std::to_string(ours->AsReference()->GetRefGenNum()) + " R";
      EXPECT_EQ(text, theirs.text) << where;
      break;
    }
    case PdfiumObjectKind::kArray: {
      const CPdfiumArray* array = ours->AsArray();
      ASSERT_EQ(theirs.kind, JsonValue::Kind::kArray) << where;
      ASSERT_EQ(array->GetCount(), theirs.items.size()) << where;
      for (size_t i = 0; i < array->GetCount(); ++i) {
        CompareValue(array->GetObjectAt(i), theirs.items[i], where + "[" + std::to_string(i) + "]");
      }
      break;
    }
    case PdfiumObjectKind::kDictionary:
    case PdfiumObjectKind::kStream: {
      const CPdfiumDictionary* dict = ours->GetDict();
      ASSERT_EQ(theirs.kind, JsonValue::Kind::kObject) << where;
      EXPECT_EQ(dict->GetCount(), theirs.members.size()) << where;
      for (size_t i = 0; i < dict->GetCount(); ++i) {
        const std::string key = QpdfName(dict->GetKeyAt(i));
        const JsonValue* value = theirs.Find(key);
        ASSERT_NE(value, nullptr) << where << " " << key;
        CompareValue(dict->GetValueAt(i), *value, where + " " + key);
      }
      break;
    }
  }
}

// The objects of qpdf's JSON by number.
std::map<uint32_t, const JsonValue*> JsonObjects(const JsonValue& root) {
  std::map<uint32_t, const JsonValue*> objects;
  const JsonValue* qpdf = root.Find("qpdf");
  if (!qpdf || qpdf->items.size() != 2) return objects;
  for (const pdfium_test::JsonMember& member : qpdf->items[1].members) {
    unsigned number = 0;
    unsigned gen = 0;
    if (sscanf(member.name.c_str(), "obj:%u %u R", &number, &gen) == 2) objects[number] = &member.value;
  }
  return objects;
}

bool AllFiltersGeneric(const CPdfiumStream& stream) {
  std::vector<PdfiumFilterSpec> filters;
  if (!PdfiumReadStreamFilters(*stream.GetDict(), &filters)) return false;
  for (const PdfiumFilterSpec& filter : filters) {
    const PdfiumFilterKind kind = PdfiumClassifyFilter(filter.name);
    if (kind != PdfiumFilterKind::kGeneric && kind != PdfiumFilterKind::kCrypt) return false;
  }
  return true;
}

class EncryptedLoad : public ::testing::TestWithParam<EncryptedFile> {};

TEST_P(EncryptedLoad, EachPasswordGivesItsStatusAndRole) {
  const EncryptedFile& file = GetParam();
  const std::string path = PathOf(file);
  const bool ownerOnly = *file.userPassword == '\0';
  struct Case {
    const char* password;  // null: none set
    int status;
    bool owner;
  } cases[] = {
      {nullptr, ownerOnly ? kPdfiumParseSuccess : kPdfiumParsePasswordError, false},
      {"user", ownerOnly ? kPdfiumParsePasswordError : kPdfiumParseSuccess, false},
      {"", ownerOnly ? kPdfiumParseSuccess : kPdfiumParsePasswordError, false},
      {"owner", kPdfiumParseSuccess, true},
      {"wrong", kPdfiumParsePasswordError, false},
      {"owner ", kPdfiumParsePasswordError, false},
  };
  for (const Case& c : cases) {
    const std::string label = c.password ? std::string("password \"") + c.password + "\"" : "no password";
    CPdfiumParser parser;
    ASSERT_EQ(Load(path, c.password, &parser), c.status) << label;
    if (c.status != kPdfiumParseSuccess) {
      EXPECT_EQ(parser.GetSecurityHandler(), nullptr) << label;
      continue;
    }
    ASSERT_NE(parser.GetSecurityHandler(), nullptr) << label;
    EXPECT_EQ(parser.IsOwner(), c.owner) << label;
    EXPECT_EQ(parser.GetPassword(), c.password ? c.password : "") << label;
    ASSERT_NE(parser.GetDocument()->GetRoot(), nullptr) << label;
  }
  // An over-long password is refused like any wrong one.
  CPdfiumParser parser;
  EXPECT_EQ(Load(path, std::string(300, 'x').c_str(), &parser), kPdfiumParsePasswordError);
}

TEST_P(EncryptedLoad, ParametersAgreeWithQpdf) {
  const EncryptedFile& file = GetParam();
  const std::string path = PathOf(file);
  CPdfiumParser parser;
  ASSERT_EQ(Load(path, file.userPassword, &parser), kPdfiumParseSuccess);
  const CPdfiumStandardSecurityHandler* handler = parser.GetSecurityHandler()->GetStandardHandler();
  ASSERT_NE(handler, nullptr);

  const JsonValue root = QpdfJson(path, {"--json-key=encrypt"});
  const JsonValue* encrypt = root.Find("encrypt");
  ASSERT_TRUE(encrypt && encrypt->Find("parameters"));
  const JsonValue& p = *encrypt->Find("parameters");
  EXPECT_EQ(static_cast<int32_t>(parser.GetPermissions()), static_cast<int32_t>(Number(*p.Find("P"))));
  EXPECT_EQ(handler->GetVersion(), static_cast<int>(Number(*p.Find("V"))));
  EXPECT_EQ(handler->GetRevision(), static_cast<int>(Number(*p.Find("R"))));
  EXPECT_EQ(handler->GetKeyLength() * 8, static_cast<int>(Number(*p.Find("bits"))));
  int cipher = 0;
  const uint8_t* key = nullptr;
  size_t keyLength = 0;
  ASSERT_TRUE(handler->GetCryptInfo(&cipher, &key, &keyLength));
  const std::string method = p.Find("streammethod")->text;
  EXPECT_EQ(cipher, method == "RC4" ? 1 : method == "AESv2" ? 2 : method == "AESv3" ? 3 : -1) << method;
  EXPECT_EQ(keyLength, static_cast<size_t>(handler->GetKeyLength()));
  EXPECT_EQ(handler->GetUserPassword(security_test::Span("owner")).ToStdString(),
            handler->GetRevision() <= 4 ? encrypt->Find("recovereduserpassword")->text : "");
  EXPECT_EQ(parser.GetSecurityHandler()->IsMetadataEncrypted(), !HasPlainMetadata(file));
}

TEST_P(EncryptedLoad, EveryObjectAndStreamAgreesWithQpdf) {
  const EncryptedFile& file = GetParam();
  const std::string path = PathOf(file);
  CPdfiumParser parser;
  ASSERT_EQ(Load(path, file.userPassword, &parser), kPdfiumParseSuccess);
  CPdfiumParsedDocument* document = parser.GetDocument();
  const JsonValue raw = QpdfJson(path, {"--json-key=qpdf", "--json-stream-data=inline", "--decode-level=none"});
  const JsonValue decoded =
      QpdfJson(path, {"--json-key=qpdf", "--json-stream-data=inline", "--decode-level=generalized"});
  const auto rawObjects = JsonObjects(raw);
  const auto decodedObjects = JsonObjects(decoded);
  ASSERT_FALSE(rawObjects.empty());

  const CPdfiumObject* encryptEntry = parser.GetTrailer()->GetObjectFor("Encrypt");
  const uint32_t encryptNumber = encryptEntry && encryptEntry->IsReference() ? encryptEntry->AsReference()->GetRefObjNum() : 0;
  int streams = 0;
  for (const auto& [number, theirs] : rawObjects) {
    const std::string where = std::string(file.name) + " object " + std::to_string(number);
    CPdfiumObject* ours = document->GetOrParseIndirectObject(number);
    ASSERT_NE(ours, nullptr) << where;
    // qpdf shows the Encrypt dictionary decrypted like any object; it is
    // stored, and kept here, as written.
    if (number == encryptNumber) continue;
    const JsonValue* stream = theirs->Find("stream");
    if (!stream) {
      CompareValue(ours, *theirs->Find("value"), where);
      continue;
    }
    ASSERT_TRUE(ours->IsStream()) << where;
    const CPdfiumDictionary* dict = ours->GetDict();
    // Lengths are repaired where they are wrong; compare the other entries.
    for (size_t i = 0; i < dict->GetCount(); ++i) {
      const std::string key = QpdfName(dict->GetKeyAt(i));
      if (key == "/Length") continue;
      const JsonValue* value = stream->Find("dict")->Find(key);
      ASSERT_NE(value, nullptr) << where << " " << key;
      CompareValue(dict->GetValueAt(i), *value, where + " " + key);
    }
    std::vector<uint8_t> data;
    ASSERT_TRUE(ours->AsStream()->GetRawData(&data)) << where;
    EXPECT_TRUE(std::string(data.begin(), data.end()) == Base64Decode(stream->Find("data")->text))
        << where << ": " << data.size() << " bytes";
    if (AllFiltersGeneric(*ours->AsStream())) {
      const PdfiumDecodeResult result = PdfiumDecodeStream(*ours->AsStream());
      ASSERT_EQ(result.status, PdfiumDecodeStatus::kOk) << where;
      const JsonValue* theirDecoded = decodedObjects.at(number)->Find("stream");
      EXPECT_TRUE(std::string(result.data.begin(), result.data.end()) == Base64Decode(theirDecoded->Find("data")->text))
          << where << " decoded";
    }
    ++streams;
  }
  EXPECT_GT(streams, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, EncryptedLoad, ::testing::ValuesIn(Files()), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

TEST(EncryptedLoadMetadata, PlainMetadataIsReadAsStored) {
  int checked = 0;
  for (const EncryptedFile& file : Files()) {
    if (!HasPlainMetadata(file)) continue;
    CPdfiumParser parser;
    ASSERT_EQ(Load(PathOf(file), file.userPassword, &parser), kPdfiumParseSuccess) << file.name;
    EXPECT_NE(parser.GetMetadataObjNum(), 0u) << file.name;
    const CPdfiumStream* metadata = parser.GetDocument()->GetRoot()->GetStreamFor("Metadata");
    ASSERT_NE(metadata, nullptr) << file.name;
    std::vector<uint8_t> data;
    ASSERT_TRUE(metadata->GetRawData(&data)) << file.name;
    EXPECT_NE(std::string(data.begin(), data.end()).find("x:xmpmeta"), std::string::npos) << file.name;
    ++checked;
  }
  EXPECT_EQ(checked, 2);
}

TEST(EncryptedLoadSafety, OtherHandlersAreUnsupportedWhateverThePassword) {
  std::vector<uint8_t> bytes = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath("enc-rc4-40.pdf"));
  std::string text(bytes.begin(), bytes.end());
  const size_t at = text.find("/Filter /Standard");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 17, "/Filter /PubSec00");
  for (const char* password : {"", "user", "owner"}) {
    CPdfiumParser parser;
    parser.SetPassword(password);
    EXPECT_EQ(parser.StartParse(new CPdfiumMemoryFileRead(text.data(), text.size()), false, true),
              kPdfiumParseHandlerError)
        << password;
    EXPECT_EQ(parser.GetSecurityHandler(), nullptr);
  }
}

// Loads a damaged encrypted file with its password and reads every object
// and stream it gives; true when it opened.
bool Exercise(const std::vector<uint8_t>& bytes) {
  CPdfiumParser parser;
  parser.SetPassword("user");
  const int status = parser.StartParse(new CPdfiumMemoryFileRead(bytes.data(), bytes.size()), false, true);
  EXPECT_GE(status, kPdfiumParseSuccess);
  EXPECT_LE(status, kPdfiumParseCertError);
  CPdfiumParsedDocument* document = parser.GetDocument();
  if (status != kPdfiumParseSuccess || !document) return false;
  const uint32_t last = std::min<uint32_t>(parser.GetXRefSize(), 4000);
  for (uint32_t number = 1; number < last; ++number) {
    CPdfiumObject* object = document->GetOrParseIndirectObject(number);
    if (!object || !object->IsStream()) continue;
    std::vector<uint8_t> data;
    (void)object->AsStream()->GetRawData(&data);
    (void)PdfiumDecodeStream(*object->AsStream(), 1 << 22);
  }
  return true;
}

TEST(EncryptedLoadSafety, DamagedEncryptedFilesLoadWithoutCrashing) {
  int flips = 80;
  int truncations = 20;
  if (const char* env = std::getenv("VANTREL_MUTANTS")) {
    char* end = nullptr;
    const long f = std::strtol(env, &end, 10);
    if (end && *end == ',') {
      flips = static_cast<int>(f);
      truncations = static_cast<int>(std::strtol(end + 1, nullptr, 10));
    }
  }
  uint32_t seed = 7001;
  for (const char* name : {"enc-rc4-128.pdf", "enc-aes-128.pdf", "enc-aes-256.pdf"}) {
    const std::vector<uint8_t> original = vantrel::testing::ReadFileBytes(vantrel::testing::CorpusPath(name));
    ASSERT_FALSE(original.empty()) << name;
    int opened = 0;
    for (const vantrel::testing::Mutant& mutant : vantrel::testing::MakeMutants(original, seed++, flips, truncations)) {
      SCOPED_TRACE(std::string(name) + ": " + mutant.description);
      opened += Exercise(mutant.bytes);
    }
    // Most byte flips leave the file loadable, so decryption of damaged
    // data is what the mutants mostly exercise.
    EXPECT_GT(opened, flips / 2) << name;
  }
}

}  // namespace
