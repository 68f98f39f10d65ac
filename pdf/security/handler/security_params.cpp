#include "pdf/security/handler/security_params.h"

#include <cwchar>
#include <string>
#include <vector>

#include "api/utf8_conversion.h"
#include "pdf/model/engine_document.h"
#include "platform/pdf/object/pdfium_text_string.h"
#include "platform/pdf/parser/pdfium_parser.h"
#include "platform/pdf/security/pdfium_security_handler.h"
#include "platform/pdf/security/pdfium_standard_security_handler.h"
#include "platform/pdf/security/secure_memory.h"

namespace {

// Overwrites the characters of a string this field alone holds; a shared
// buffer is copied first by the string itself, so the other holders keep
// their text.
void WipeString(CPdfiumByteString* text) {
  for (size_t i = 0; i < text->GetLength(); ++i) text->SetAt(i, '\0');
  text->Clear();
}

const CPdfiumStandardSecurityHandler* StandardView(const CSecurityParams& params) {
  const CPdfiumSecurityHandler* handler = GetParserSecurityHandler(params);
  return handler ? handler->GetStandardHandler() : nullptr;
}

}  // namespace

CSecurityParams& CSecurityParams::operator=(const CSecurityParams& other) {
  if (this == &other) return *this;
  WipeString(&userPassword);
  WipeString(&ownerPassword);
  userPassword = other.userPassword;
  ownerPassword = other.ownerPassword;
  cipher = other.cipher;
  keyLength = other.keyLength;
  removeSecurity = other.removeSecurity;
  encryptMetadata = other.encryptMetadata;
  permissions = other.permissions;
  userPasswordPresent = other.userPasswordPresent;
  ownerPasswordPresent = other.ownerPasswordPresent;
  settingsGiven = other.settingsGiven;
  document = other.document;
  return *this;
}

CSecurityParams::~CSecurityParams() {
  WipeString(&userPassword);
  WipeString(&ownerPassword);
}

void SetSecurityPassword(CPdfiumByteString* field, const uint8_t* bytes, size_t length) {
  WipeString(field);
  if (bytes && length > 0) *field = CPdfiumByteString(bytes, length);
}

CPdfiumSecurityHandler* GetParserSecurityHandler(const CSecurityParams& params) {
  if (!params.document) return nullptr;
  const CPdfiumParser* parser = params.document->GetParser();
  return parser ? parser->GetSecurityHandler() : nullptr;
}

int32_t GetParserCipher(const CSecurityParams& params) {
  if (!GetParserSecurityHandler(params)) return 0;
  const CPdfiumStandardSecurityHandler* standard = StandardView(params);
  if (!standard) return -1;
  int cipher = 0;
  const uint8_t* key = nullptr;
  size_t keyLength = 0;
  if (!standard->GetCryptInfo(&cipher, &key, &keyLength)) return -1;
  return cipher;
}

bool VerifyPasswordWithParser(CSecurityParams* params, const uint8_t* password, uint32_t length, bool owner) {
  if (!params) return false;
  const CPdfiumStandardSecurityHandler* standard = StandardView(*params);
  if (!standard) return false;
  int cipher = 0;
  const uint8_t* key = nullptr;
  size_t keyLength = 0;
  if (!standard->GetCryptInfo(&cipher, &key, &keyLength)) return false;
  // The check writes the key the password yields into a scratch copy, so
  // the handler's own key is never replaced here.
  CPdfiumSecretBytes scratch(std::span<const uint8_t>(key, keyLength));
  const uint8_t* bytes = password ? password : reinterpret_cast<const uint8_t*>("");
  const size_t size = password ? length : 0;
  const bool ok = standard->CheckPassword(bytes, size, owner, scratch.GetMutable()->data(), scratch.GetSize());
  if (!ok) return false;
  if (owner) {
    SetSecurityPassword(&params->ownerPassword, bytes, size);
    params->ownerPasswordPresent = 1;
  } else {
    SetSecurityPassword(&params->userPassword, bytes, size);
    params->userPasswordPresent = 1;
  }
  return true;
}

CPdfiumByteString EncodePasswordText(const wchar_t* text, int32_t length, bool utf8) {
  if (!text || length == 0) return CPdfiumByteString();
  const size_t count = length < 0 ? std::wcslen(text) : static_cast<size_t>(length);
  if (count == 0) return CPdfiumByteString();
  const std::wstring_view view(text, count);
  if (!utf8) {
    CPdfiumByteString encoded;
    if (PdfiumEncodePdfDoc(view, &encoded)) return encoded;
  }
  std::string bytes;
  WideToUtf8(view.data(), view.size(), &bytes);
  CPdfiumByteString result(bytes);
  PdfiumSecureZero(bytes.data(), bytes.size());
  return result;
}

PdfEncryptionMethod GetEncryptionMethod(const CSecurityParams& params,
                                        const std::shared_ptr<CStandardSecurityHandler>& writerHandler) {
  if (!GetParserSecurityHandler(params) && !writerHandler) return PdfEncryptionMethod::kNone;
  const int32_t cipher = GetParserCipher(params);
  const CPdfiumStandardSecurityHandler* standard = StandardView(params);
  const int version = standard ? standard->GetVersion() : -1;
  const int revision = standard ? standard->GetRevision() : -1;
  if (cipher == 0) return PdfEncryptionMethod::kNone;
  if (cipher == 1) {
    if (version == 1 && revision == 2) return PdfEncryptionMethod::kRC4_40;
    if (version == 2 && revision == 3) return PdfEncryptionMethod::kRC4_128;
    if (version == 4 && revision == 4) return PdfEncryptionMethod::kRC4Filter;
    return PdfEncryptionMethod::kOther;
  }
  if (cipher == 2 || cipher == 3) {
    if (version == 4 && revision == 4) return PdfEncryptionMethod::kAES128;
    if (version == 5 && revision == 5) return PdfEncryptionMethod::kAES256R5;
    if (version == 5 && revision == 6) return PdfEncryptionMethod::kAES256R6;
  }
  return PdfEncryptionMethod::kOther;
}

bool GetEncryptionMethodSettings(PdfEncryptionMethod method, int32_t* cipher, int32_t* keyLength) {
  int32_t c = 0;
  int32_t length = 0;
  switch (method) {
    case PdfEncryptionMethod::kRC4_40:
      c = 1;
      length = 5;
      break;
    case PdfEncryptionMethod::kRC4_128:
    case PdfEncryptionMethod::kRC4Filter:
      c = 1;
      length = 16;
      break;
    case PdfEncryptionMethod::kAES128:
      c = 2;
      length = 16;
      break;
    case PdfEncryptionMethod::kAES256R5:
    case PdfEncryptionMethod::kAES256R6:
      c = 2;
      length = 32;
      break;
    default:
      break;
  }
  if (cipher) *cipher = c;
  if (keyLength) *keyLength = length;
  return c != 0;
}

bool EncodesPasswordAsUtf8(PdfEncryptionMethod method) {
  const int32_t code = static_cast<int32_t>(method);
  return code < 1 || code > 4;
}
