/*
 * Answers a save's security options in one of four ways, all starting from the document's own
 * security object: it is handed back untouched, has a removal recorded on it, has new security
 * recorded on it, or creates a separate object. Removal is tested first, so it wins over an
 * encrypt method set at the same time. A step that fails returns a null reference with *error
 * written; on success *error is left alone.
 */
#include "tools/vantrel/save_security.h"

#include <string>

#include "api/public/pdf_error_code.h"
#include "api/public/pdf_permissions.h"
#include "tools/vantrel/host_library.h"
#include "tools/vantrel/messages.h"

PdfRef<IPdfSecurity> SaveSecurity(IPdfDocument* document, const CommandLine& line, const HostLibrary& library,
                                  std::string* error) {
  PdfRef<IPdfSecurity> security(document->GetSecurity());
  if (!security) {
    *error = WithPdfError("the library gave no security object for " + line.input, library.getLastError());
    return PdfRef<IPdfSecurity>();
  }
  // Used only for the wording of errors: when the input is already encrypted, a refusal of new
  // security can be put down to the owner password.
  const bool encrypted = security->GetEncryptionMethod() != kPdfEncryptNone;
  if (line.decrypt) {
    if (!security->SetSecurity(line.password.data(), line.password.size(), 0, kPdfEncryptNone, nullptr,
                               kPdfNoPassword, nullptr, kPdfNoPassword, 0, true)) {
      *error = "removing the security of " + line.input + " needs its owner password (--password)";
      return PdfRef<IPdfSecurity>();
    }
    return security;
  }
  if (line.encryptMethod == 0) return security;
  PdfRef<IPdfPermissions> rights(security->GetPermissionsEditor());
  if (!rights) {
    *error = WithPdfError("the library gave no permission editor", library.getLastError());
    return PdfRef<IPdfSecurity>();
  }
  // The setters run before GetPermissionBits, whose result both ways of making new security pass
  // on.
  rights->SetPrintLevel(line.printLevel);
  rights->SetChangeLevel(line.changeLevel);
  rights->SetCanCopy(!line.noCopy);
  if (line.engineSave) {
    // The document's own writer takes the new security as settings
    // recorded on the document's security object.
    if (!security->SetSecurity(line.password.data(), line.password.size(), 0, line.encryptMethod,
                               line.userPassword.data(), line.userPassword.size(), line.ownerPassword.data(),
                               line.ownerPassword.size(), rights->GetPermissionBits(), true)) {
      const uint32_t code = library.getLastError();
      *error = encrypted ? "new security for " + line.input + " needs its owner password (--password)"
                         : WithPdfError("the library could not record the new security", code);
      return PdfRef<IPdfSecurity>();
    }
    return security;
  }
  PdfRef<IPdfSecurity> created(security->CreateSecurity(
      line.password.data(), line.password.size(), 0, line.encryptMethod, line.userPassword.data(),
      line.userPassword.size(), line.ownerPassword.data(), line.ownerPassword.size(), rights->GetPermissionBits(),
      true));
  if (!created) {
    // Only an invalid argument on an encrypted input is blamed on the password; other codes keep
    // the library's own error.
    const uint32_t code = library.getLastError();
    *error = encrypted && code == PdfErrorCode::kInvalidArgument
                 ? "new security for " + line.input + " needs its owner password (--password)"
                 : WithPdfError("the library could not make the new security", code);
    return PdfRef<IPdfSecurity>();
  }
  return created;
}
