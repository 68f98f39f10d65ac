#pragma once

// The editing layer's side of document security: CSecurityParams, the
// record every public security object keeps; the queries of the security
// handler that the platform parser built when it opened an encrypted file;
// the encoding of password text; and PdfEncryptionMethod, the method code
// the public interface reports and accepts.
//
// Passwords held in a record are never logged and are wiped when the
// record goes or a field is replaced.

#include <cstdint>
#include <memory>

#include "platform/pdf/base/pdfium_byte_string.h"

class CEngineDocument;
class CPdfiumSecurityHandler;
class CStandardSecurityHandler;

// The security method of a document.
enum class PdfEncryptionMethod : int32_t {
  kNone = 0,       // no security
  kRC4_40 = 1,     // RC4, 40-bit key (V 1, R 2)
  kRC4_128 = 2,    // RC4, 128-bit key (V 2, R 3)
  kRC4Filter = 3,  // RC4 through a crypt filter (V 4, R 4)
  kAES128 = 4,     // AES-128 crypt filter AESV2 (V 4, R 4)
  kAES256R5 = 5,   // AES-256 crypt filter AESV3, revision 5
  kAES256R6 = 6,   // AES-256 crypt filter AESV3, revision 6
  kOther = 7,      // any other combination
};

struct CSecurityParams {
  explicit CSecurityParams(CEngineDocument* document = nullptr) : document(document) {}
  CSecurityParams(const CSecurityParams& other) = default;
  CSecurityParams& operator=(const CSecurityParams& other);
  // Wipes both passwords.
  ~CSecurityParams();

  // The user password that last passed VerifyPasswordWithParser, or the
  // new user password the host chose; empty at first.
  CPdfiumByteString userPassword;
  // The same for the owner password.
  CPdfiumByteString ownerPassword;
  // 0 none, 1 RC4, 2 AES: the cipher the host chose.
  int32_t cipher = 0;
  // The key length in bytes for that cipher (5, 16 or 32); -1 until chosen.
  int32_t keyLength = -1;
  // 1 when the host asked for a document without security.
  int32_t removeSecurity = 0;
  int32_t encryptMetadata = 0;
  // The permission bits P the host chose.
  uint32_t permissions = 0;
  int32_t userPasswordPresent = 0;
  int32_t ownerPasswordPresent = 0;
  // 1 once the host chose settings or asked for removal.
  int32_t settingsGiven = 0;
  // The document (not owned; may be null).
  CEngineDocument* document = nullptr;
};

// Replaces a password field, wiping the bytes it held.
void SetSecurityPassword(CPdfiumByteString* field, const uint8_t* bytes, size_t length);

// The parser's security handler; null without a document, a parser, or a
// handler (an unencrypted file).
CPdfiumSecurityHandler* GetParserSecurityHandler(const CSecurityParams& params);

// The parser's cipher: 0 without a document, parser or handler; -1 when the
// handler is not the standard one or holds no key; otherwise 1 RC4, 2 or 3
// AES.
int32_t GetParserCipher(const CSecurityParams& params);

// Checks a password (owner or user) against the parser's standard handler
// without replacing the handler's key; on success the bytes become the
// record's owner or user password with its present flag. False for a wrong
// password, and when there is nothing to check against (no document,
// parser, handler, or a handler that is not the standard one): a password
// is never confirmed unchecked.
bool VerifyPasswordWithParser(CSecurityParams* params, const uint8_t* password, uint32_t length, bool owner);

// The bytes of password text (UTF-32 characters; a negative length runs to
// the NUL): UTF-8 with the flag set; otherwise PDFDocEncoding when every
// character has a code there, else UTF-8. Empty for no text, and when the
// UTF-8 conversion fails.
CPdfiumByteString EncodePasswordText(const wchar_t* text, int32_t length, bool utf8);

// The method of a document: kNone with neither the parser's handler nor a
// writing-library handler; otherwise from the parser's cipher, V and R
// (the cipher of a document without a parser handler is 0, so kNone).
PdfEncryptionMethod GetEncryptionMethod(const CSecurityParams& params,
                                        const std::shared_ptr<CStandardSecurityHandler>& writerHandler);

// What choosing a method stores: the cipher (0 none, 1 RC4, 2 AES) and key
// length in bytes; false for kNone (removal) and for codes outside 1 to 6
// (cipher and length 0).
bool GetEncryptionMethodSettings(PdfEncryptionMethod method, int32_t* cipher, int32_t* keyLength);

// True when password text for the method is encoded as UTF-8 (5, 6 and
// every code outside 1 to 4), false for PDFDocEncoding (1 to 4).
bool EncodesPasswordAsUtf8(PdfEncryptionMethod method);
