/*
 * Asks qpdf for its account of an encrypted file and puts it into plain values, so that tests can
 * set the handler's own numbers and key beside those of an independent reader. Keys on both sides
 * are hex text, which makes them comparable as strings and readable in a failure message. Helpers
 * that meet a failure record it as a non-fatal gtest failure and still return a value, so the
 * caller goes on with defaults unless it checks.
 */
#pragma once

// Helpers of the security handler tests: what qpdf reports about an
// encrypted file, engine documents loaded from the corpus, hex text.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/model/engine_document.h"
#include "pdf/security/handler/standard_security_handler.h"
#include "tests/platform/pdf/object/json_value.h"
#include "tests/support/oracle.h"
#include "tests/support/test_paths.h"

namespace security_handler_test {

// A corpus file encrypted with user password "user" (empty for the
// owner-only files) and owner password "owner".
struct EncryptedCorpusFile {
  const char* name;
  const char* userPassword;
  int method;  // the PdfEncryptionMethod code it reports
};

inline const std::vector<EncryptedCorpusFile>& EncryptedCorpusFiles() {
  static const std::vector<EncryptedCorpusFile> files = {
      {"enc-rc4-40.pdf", "user", 1},  {"enc-rc4-128.pdf", "user", 2}, {"enc-rc4-128-owneronly.pdf", "", 2},
      {"enc-aes-128.pdf", "user", 4}, {"enc-aes-256.pdf", "user", 6}, {"enc-aes-256-owneronly.pdf", "", 6},
  };
  return files;
}

inline std::string Hex(const uint8_t* bytes, size_t size) {
  std::string out;
  // Two digits and the terminating NUL that snprintf writes.
  char pair[3];
  for (size_t i = 0; i < size; ++i) {
    snprintf(pair, sizeof pair, "%02x", bytes[i]);
    out += pair;
  }
  return out;
}

inline std::string Hex(std::string_view bytes) {
  return Hex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The encryption parameters qpdf reads with a password.
struct QpdfEncryption {
  int version = 0;
  int revision = 0;
  int permissions = 0;
  int bits = 0;
  std::string streamMethod;  // "RC4", "AESv2", "AESv3", "none"
  std::string stringMethod;
  std::string key;  // hex
};

// Takes the text after the first "label = " up to the end of that line. For "Encryption key" the
// value starts 14 + 3 characters past the match. Without a closing newline the count stays huge
// and substr stops at the end of the output. A missing label gives an empty string.
inline std::string Field(const std::string& output, const std::string& label) {
  const size_t at = output.find(label + " = ");
  if (at == std::string::npos) return "";
  const size_t start = at + label.size() + 3;
  return output.substr(start, output.find('\n', start) - start);
}

// Runs qpdf twice, as the numbers and method names are read from its JSON and the key from its
// text output.
inline QpdfEncryption QpdfEncryptionOf(const std::string& path, const std::string& password) {
  QpdfEncryption result;
  const std::string pw = "--password=" + password;
  pdfium_test::JsonValue root;
  const auto json = vantrel::testing::RunTool({"qpdf", pw, "--json=2", "--json-key=encrypt", path});
  EXPECT_TRUE(pdfium_test::ParseJson(json.output, &root)) << path;
  const pdfium_test::JsonValue* encrypt = root.Find("encrypt");
  const pdfium_test::JsonValue* parameters = encrypt ? encrypt->Find("parameters") : nullptr;
  if (!parameters) {
    ADD_FAILURE() << "qpdf gave no encryption parameters for " << path;
    return result;
  }
  // A missing entry counts as 0, but std::stoi throws on text that is no number or does not fit an
  // int.
  auto number = [&](const char* key) {
    const pdfium_test::JsonValue* v = parameters->Find(key);
    return v ? std::stoi(v->text) : 0;
  };
  result.version = number("V");
  result.revision = number("R");
  result.permissions = number("P");
  result.bits = number("bits");
  result.streamMethod = parameters->Find("streammethod") ? parameters->Find("streammethod")->text : "";
  result.stringMethod = parameters->Find("stringmethod") ? parameters->Find("stringmethod")->text : "";
  const auto shown = vantrel::testing::RunTool({"qpdf", "--show-encryption-key", "--show-encryption", pw, path});
  result.key = Field(shown.output, "Encryption key");
  return result;
}

// The name qpdf gives a crypt method.
inline std::string QpdfMethodName(CryptMethod method) {
  switch (method) {
    case CryptMethod::kRC4:
      return "RC4";
    case CryptMethod::kAESV2:
      return "AESv2";
    case CryptMethod::kAESV3:
      return "AESv3";
    default:
      return "none";
  }
}

// The significant bytes of a handler's file key, as hex.
inline std::string KeyHex(const SecurityHandlerHandle& handler) {
  const uint32_t bits = CStandardSecurityHandler::GetKeyLength(handler);
  // Revision 2 takes 5 bytes whatever length is reported. Otherwise 128 bits give 16 bytes, and
  // the cap keeps the read inside the 32-byte key.
  const size_t bytes = CStandardSecurityHandler::GetRevision(handler) == 2 ? 5 : std::min<size_t>(bits / 8, 32);
  return Hex(CStandardSecurityHandler::GetFileKey(handler), bytes);
}

// The handle must not be empty: its key pointer would be null, and the loop reads 32 bytes through
// it.
inline bool KeyIsZero(const SecurityHandlerHandle& handler) {
  const uint8_t* key = CStandardSecurityHandler::GetFileKey(handler);
  for (int i = 0; i < 32; ++i) {
    if (key[i] != 0) return false;
  }
  return true;
}

// The document comes back even after a failed load, with the failure recorded.
inline std::unique_ptr<CEngineDocument> LoadEngineDocument(const std::string& path, const char* password) {
  auto document = std::make_unique<CEngineDocument>();
  const int status = document->LoadFromPath(path.c_str(), password, kPasswordNulTerminated);
  EXPECT_EQ(status, 0) << path;
  return document;
}

}  // namespace security_handler_test
