/*
 * Decides whether an opened document may be changed, or its pages joined to another file, from its
 * encryption method, owner status and permission bits. Both checks return 0 to go on, and
 * otherwise print the reason through Fail and return its status, so callers can pass a nonzero
 * result straight up.
 */
#include "tools/vantrel/edit_permission.h"

#include <cstdint>

#include "api/public/pdf_ref.h"
#include "api/public/pdf_security.h"
#include "tools/vantrel/host_exit.h"
#include "tools/vantrel/output_staging.h"

namespace {

// The PDF standard counts permission bits from 1, so bit n is 1 << (n - 1): bit 4 is 1u << 3, or
// 8.
constexpr uint32_t kModifyBit = 1u << 3;
constexpr uint32_t kAnnotateBit = 1u << 5;
constexpr uint32_t kFillBit = 1u << 8;
constexpr uint32_t kAssembleBit = 1u << 10;

uint32_t PermissionBit(EditPermission permission, bool revisionTwo) {
  switch (permission) {
    case EditPermission::kModify: return kModifyBit;
    case EditPermission::kAnnotate: return kAnnotateBit;
    case EditPermission::kFill: return revisionTwo ? kAnnotateBit : kFillBit;
    case EditPermission::kAssemble: return revisionTwo ? kModifyBit : kAssembleBit;
  }
  return kModifyBit;
}

const char* PermissionName(EditPermission permission) {
  switch (permission) {
    case EditPermission::kModify: return "modify";
    case EditPermission::kAnnotate: return "annotate";
    case EditPermission::kFill: return "fill";
    case EditPermission::kAssemble: return "assemble";
  }
  return "modify";
}

}  // namespace

int RequireEditPermission(IPdfDocument* document, EditPermission permission, const std::string& change) {
  PdfRef<IPdfSecurity> security(document->GetSecurity());
  if (!security) return Fail("the library gave no security object; the document's permissions cannot be read");
  const uint32_t method = security->GetEncryptionMethod();
  if (method == kPdfEncryptNone || security->IsOwner()) return 0;
  // The 40-bit RC4 method stands for revision 2 here. Filling in such a file tests the annotate
  // bit (32) instead of the fill bit (256).
  const uint32_t bit = PermissionBit(permission, method == kPdfEncryptRc4_40);
  if ((security->GetPermissions() & bit) != 0) return 0;
  return Fail(std::string("the document's permissions do not allow ") + change + " (" + PermissionName(permission) +
              "); give the owner password with --password");
}

int RequireFurtherInputMayJoin(IPdfDocument* further, const std::string& path, const std::string& primaryPath,
                               const std::string& option) {
  PdfRef<IPdfSecurity> security(further->GetSecurity());
  if (!security) return Fail("the library gave no security object; the security of " + path + " cannot be read");
  if (security->GetEncryptionMethod() == kPdfEncryptNone || security->IsOwner()) return 0;
  std::string same;
  // The comparison is used in reverse: a result other than kFine means that `path` is the primary
  // input itself, which may join its own pages. The text left in `same` is not shown.
  if (OutputStaging::CheckNotAnInput(primaryPath, {path}, &same) != OutputStaging::Check::kFine) return 0;
  return Fail(path + " is encrypted, and its pages would leave its security behind; give its owner password with " +
              option);
}
