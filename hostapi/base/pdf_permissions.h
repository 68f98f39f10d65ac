#pragma once

// CPdfPermissions: the permission editor. It holds a copy of the bits P of
// a security object, normalised for its method, and the print and change
// levels read from them; the setters change the bits and the stored level.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_permissions.h"

// The permission bits P with the implications of the method applied:
// copying brings extraction for accessibility, modifying brings assembly,
// annotations and form filling, annotations bring form filling, and for
// methods below 2 (none, RC4 40-bit) the older meaning of the bits.
uint32_t NormalisePermissions(uint32_t permissions, uint32_t method);

class CPdfPermissions final : public CPdfRefCounted<IPdfPermissions> {
 public:
  // Filled from the bits and the method of a security object (its metadata
  // flag changes no permission); methods outside 1 to 7 give P 0xFFFFFFFE.
  CPdfPermissions(uint32_t permissions, uint32_t method, bool encryptMetadata);

  uint32_t GetPrintLevel() override { return printLevel_; }
  void SetPrintLevel(uint32_t level) override;
  uint32_t GetChangeLevel() override { return changeLevel_; }
  void SetChangeLevel(uint32_t level) override;
  bool CanCopy() override { return (permissions_ & 0x10) != 0; }
  void SetCanCopy(bool allowed) override { SetBits(0x10, allowed); }
  bool CanExtractForAccessibility() override { return (permissions_ & 0x210) != 0; }
  void SetExtractForAccessibility(bool allowed) override { SetBits(0x200, allowed); }
  bool HasPermission(uint32_t kind) override;
  uint32_t GetPermissionBits() override { return permissions_ | ~uint32_t{0xF3F}; }

 private:
  void SetBits(uint32_t bits, bool on) { permissions_ = on ? (permissions_ | bits) : (permissions_ & ~bits); }

  uint32_t permissions_ = 0;
  uint32_t printLevel_ = 0;
  uint32_t changeLevel_ = 0;
};
