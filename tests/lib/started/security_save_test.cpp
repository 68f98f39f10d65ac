// Security through the started library: encrypted corpus files loaded by
// the engine document are authenticated with the standard security
// handler (qpdf's key), and corpus files saved by the writing library with
// each of the six presets open in qpdf and pdftotext with either password.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/model/pdf_doc_info.h"
#include "pdf/security/handler/standard_security_handler.h"
#include "pdf/writer/buffer_sink.h"
#include "pdf/writer/byte_buffer.h"
#include "pdf/writer/flate_filter.h"
#include "pdf/writer/object_serializer.h"
#include "pdf/writer/save/document_encryptor.h"
#include "pdf/writer/save/incremental_saver.h"
#include "pdf/writer/save/pdf_saver.h"
#include "platform/pdf/codec/decode_stream.h"
#include "platform/pdf/document/pdfium_document.h"
#include "platform/pdf/object/pdfium_array.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace {

using vantrel::testing::CorpusPath;
using vantrel::testing::RunTool;
using vantrel::testing::RunToolUncached;

std::string Hex(const uint8_t* bytes, size_t size) {
  std::string out;
  char pair[3];
  for (size_t i = 0; i < size; ++i) {
    snprintf(pair, sizeof pair, "%02x", bytes[i]);
    out += pair;
  }
  return out;
}

std::string Field(const std::string& output, const std::string& label) {
  const size_t at = output.find(label + " = ");
  if (at == std::string::npos) return "";
  const size_t start = at + label.size() + 3;
  return output.substr(start, output.find('\n', start) - start);
}

TEST(SecurityStarted, EngineDocumentAuthenticatesTheOpeningPassword) {
  const struct {
    const char* name;
    const char* password;
  } cases[] = {{"enc-rc4-40.pdf", "user"},  {"enc-rc4-128.pdf", "owner"}, {"enc-rc4-128-owneronly.pdf", ""},
               {"enc-aes-128.pdf", "user"}, {"enc-aes-256.pdf", "owner"}, {"enc-aes-256-owneronly.pdf", ""}};
  for (const auto& c : cases) {
    const std::string path = CorpusPath(c.name);
    CEngineDocument document;
    ASSERT_EQ(document.LoadFromPath(path.c_str(), c.password, kPasswordNulTerminated), 0) << c.name;
    const SecurityHandlerHandle& handler = document.GetSecurityHandler();
    ASSERT_TRUE(handler) << c.name;
    const std::string key =
        Field(RunTool({"qpdf", "--show-encryption-key", "--show-encryption", "--password=owner", path}).output,
              "Encryption key");
    const size_t bytes =
        CStandardSecurityHandler::GetRevision(handler) == 2 ? 5 : CStandardSecurityHandler::GetKeyLength(handler) / 8;
    EXPECT_EQ(Hex(CStandardSecurityHandler::GetFileKey(handler), bytes), key) << c.name;
  }
  CEngineDocument plain;
  ASSERT_EQ(plain.LoadFromPath(CorpusPath("lo-report.pdf").c_str(), nullptr, 0), 0);
  EXPECT_FALSE(plain.GetSecurityHandler());
}

using Maker = DocumentEncryptorHandle (*)(const CWriterObject&, uint32_t, const char*, int32_t, const char*, int32_t,
                                          bool);

DocumentEncryptorHandle RC4_40(const CWriterObject& id, uint32_t p, const char* u, int32_t ul, const char* o,
                               int32_t ol, bool) {
  return CreateDocumentEncryptorRC4_40(id, p, u, ul, o, ol);
}
DocumentEncryptorHandle RC4_128(const CWriterObject& id, uint32_t p, const char* u, int32_t ul, const char* o,
                                int32_t ol, bool) {
  return CreateDocumentEncryptorRC4_128(id, p, u, ul, o, ol);
}

struct PresetCase {
  const char* name;
  Maker make;
  int version;
  int revision;
  const char* method;
};

const PresetCase kPresets[] = {
    {"RC4_40", &RC4_40, 1, 2, "RC4"},
    {"RC4_128", &RC4_128, 2, 3, "RC4"},
    {"V4RC4", &CreateDocumentEncryptorV4RC4, 4, 4, "RC4"},
    {"AES128", &CreateDocumentEncryptorAES128, 4, 4, "AESv2"},
    {"AES256R5", &CreateDocumentEncryptorAES256R5, 5, 5, "AESv3"},
    {"AES256R6", &CreateDocumentEncryptorAES256R6, 5, 6, "AESv3"},
};

std::string Text(const std::vector<std::string>& argv) { return RunToolUncached(argv).output; }

// Loads `source` and saves it into `buffer` encrypted with `preset` (user
// password "user", owner password "owner", Flate-compressed streams).
void SaveWithPreset(const std::string& source, const PresetCase& preset, bool encryptMetadata,
                    ByteBufferHandle& buffer) {
  CEngineDocument document;
  ASSERT_EQ(document.LoadFromPath(source.c_str(), nullptr, 0), 0);
  CPdfiumDictionary* trailer = document.GetPdfDocument()->GetTrailer();
  ASSERT_TRUE(trailer && trailer->GetArrayFor("ID"));
  const CWriterObject ids = MakeWriterObject(trailer->GetArrayFor("ID"), false);
  const DocumentEncryptorHandle encryptor =
      preset.make(ids, 0xFFFFF8C4u, "user", 4, "owner", 5, encryptMetadata);
  ASSERT_TRUE(encryptor);
  CPdfSaveOptions options;
  options.streamFilter = MakeFlateFilter(false);
  options.objectStreamFilter = options.streamFilter;
  buffer = CByteBuffer::Create(4096);
  ASSERT_EQ(
      SaveDocument(document.GetPdfDocument(), MakeBufferSink(buffer), MakeObjectSerializer(), encryptor, &options), 0);
}

TEST(SecurityStarted, FilesSavedWithEachPresetOpenWithEitherPassword) {
  PdfiumInstallStreamDecoder();
  for (const char* name : {"lo-report.pdf", "rl-form.pdf", "qpdf-objstm.pdf"}) {
    const std::string source = CorpusPath(name);
    const std::string sourceText = RunTool({"pdftotext", "-q", "-enc", "UTF-8", source, "-"}).output;
    for (const PresetCase& preset : kPresets) {
      SCOPED_TRACE(std::string(name) + " " + preset.name);
      ByteBufferHandle buffer;
      ASSERT_NO_FATAL_FAILURE(SaveWithPreset(source, preset, true, buffer));
      const std::string path = vantrel::testing::ScratchDir() + "/saved-" + preset.name + "-" + std::string(name);
      ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, CByteBuffer::GetData(buffer), CByteBuffer::GetSize(buffer)));
      for (const char* password : {"user", "owner"}) {
        const auto check = RunToolUncached({"qpdf", "--check", std::string("--password=") + password, path});
        EXPECT_EQ(check.exitCode, 0) << password << "\n" << check.output.substr(0, 2000);
        const std::string shown = Text({"qpdf", "--show-encryption", std::string("--password=") + password, path});
        EXPECT_EQ(Field(shown, "R"), std::to_string(preset.revision));
        EXPECT_EQ(Field(shown, "P"), "-1852");
        const size_t at = shown.find("stream encryption method: ");
        const std::string method = at == std::string::npos ? "" : shown.substr(at + 26, shown.find('\n', at) - at - 26);
        EXPECT_EQ(method, preset.version >= 4 ? preset.method : "");
        const std::string option = std::string(password) == "user" ? "-upw" : "-opw";
        EXPECT_EQ(Text({"pdftotext", "-q", option, password, "-enc", "UTF-8", path, "-"}), sourceText) << password;
      }
    }
  }
}

// AES-256 saves name the extension readers recognise them by in the
// catalog; with metadata left unencrypted, the XMP stream stays readable in
// the file's bytes and qpdf still opens the file with either password.
TEST(SecurityStarted, Aes256SavesCarryTheirExtensionAndCanLeaveMetadataInClear) {
  PdfiumInstallStreamDecoder();
  const std::string source = CorpusPath("gs-pdfa2.pdf");
  for (const PresetCase& preset : kPresets) {
    if (preset.version != 5) continue;
    for (bool encryptMetadata : {true, false}) {
      SCOPED_TRACE(std::string(preset.name) + (encryptMetadata ? " metadata encrypted" : " metadata in clear"));
      ByteBufferHandle buffer;
      ASSERT_NO_FATAL_FAILURE(SaveWithPreset(source, preset, encryptMetadata, buffer));
      const std::string bytes(reinterpret_cast<const char*>(CByteBuffer::GetData(buffer)), CByteBuffer::GetSize(buffer));
      const std::string path = vantrel::testing::ScratchDir() + "/meta-" + preset.name +
                               (encryptMetadata ? "-enc" : "-clear") + ".pdf";
      ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, CByteBuffer::GetData(buffer), CByteBuffer::GetSize(buffer)));
      for (const char* password : {"user", "owner"}) {
        EXPECT_EQ(RunToolUncached({"qpdf", "--check", std::string("--password=") + password, path}).exitCode, 0)
            << password;
      }
      const std::string root = Text({"qpdf", "--password=user", "--json=2", "--json-key=qpdf", path});
      EXPECT_NE(root.find("/ADBE"), std::string::npos);
      EXPECT_NE(root.find(preset.revision == 6 ? "\"/ExtensionLevel\": 8" : "\"/ExtensionLevel\": 3"),
                std::string::npos);
      EXPECT_EQ(bytes.find("<x:xmpmeta") != std::string::npos, !encryptMetadata);
    }
  }
}

// An update appended to an encrypted file keeps the file's security: its
// new objects are encrypted with the file's own key, so qpdf opens the
// result with the file's passwords, shows the same key and reads the new
// title.
TEST(SecurityStarted, UpdatesOfEncryptedFilesKeepTheirKey) {
  PdfiumInstallStreamDecoder();
  for (const char* name : {"enc-rc4-40.pdf", "enc-rc4-128.pdf", "enc-aes-128.pdf", "enc-aes-256.pdf"}) {
    SCOPED_TRACE(name);
    const std::string source = CorpusPath(name);
    CEngineDocument document;
    ASSERT_EQ(document.LoadFromPath(source.c_str(), "user", 4), 0);
    CPdfDocInfo(document.GetPdfDocument()).SetTitle(CPdfiumWideString(L"Updated with its key"));
    std::string original;
    {
      FILE* file = std::fopen(source.c_str(), "rb");
      ASSERT_TRUE(file);
      char chunk[65536];
      for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) original.append(chunk, got);
      std::fclose(file);
    }
    ByteBufferHandle buffer = CByteBuffer::CreateFrom(original.data(), static_cast<uint32_t>(original.size()));
    auto sink = MakeBufferSink(buffer);
    bool inFull = true;
    ASSERT_EQ(SaveIncrementalUpdateWithDefaults(document.GetPdfDocument(), sink, nullptr, &inFull), 0);
    EXPECT_FALSE(inFull);
    const ByteBufferHandle& written = sink->GetBuffer();
    const std::string path = vantrel::testing::ScratchDir() + "/updated-" + name;
    ASSERT_TRUE(vantrel::testing::WriteFileBytes(path, CByteBuffer::GetData(written), CByteBuffer::GetSize(written)));
    const auto key = [](const std::string& file) {
      return RunToolUncached({"qpdf", "--password=user", "--show-encryption-key", "--show-encryption", file}).output;
    };
    EXPECT_EQ(RunToolUncached({"qpdf", "--check", "--password=user", path}).exitCode, 0);
    EXPECT_EQ(key(path), key(source));
    EXPECT_NE(RunToolUncached({"pdfinfo", "-upw", "user", path}).output.find("Updated with its key"), std::string::npos);
  }
}

}  // namespace
