#include "hostapi/base/pdf_permissions.h"

uint32_t NormalisePermissions(uint32_t p, uint32_t method) {
  if (p & 0x10) p |= 0x200;
  if (p & 0x8) p |= 0x400 | 0x20 | 0x100;
  else if (p & 0x20) p |= 0x100;
  if (method < 2) {
    // The older meaning: high-quality printing goes with printing,
    // accessibility extraction with copying, assembly and form filling with
    // modifying (form filling also with annotations).
    p = (p & 0x4) ? (p | 0x800) : (p & ~uint32_t{0x800});
    p = (p & 0x10) ? (p | 0x200) : (p & ~uint32_t{0x200});
    if (!(p & 0x8)) {
      p &= ~uint32_t{0x400};
      if (!(p & 0x20)) p &= ~uint32_t{0x100};
    }
  }
  return p;
}

CPdfPermissions::CPdfPermissions(uint32_t permissions, uint32_t method, bool encryptMetadata) {
  permissions_ = (method >= 1 && method <= 7) ? NormalisePermissions(permissions, method) : 0xFFFFFFFEu;
  if (!(permissions_ & 0x4)) printLevel_ = 0;
  else printLevel_ = (permissions_ & 0x800) ? 2 : 1;
  if (permissions_ & 0x8) changeLevel_ = 4;
  else if (permissions_ & 0x20) changeLevel_ = 3;
  else if (permissions_ & 0x100) changeLevel_ = 2;
  else if (permissions_ & 0x400) changeLevel_ = 1;
  else changeLevel_ = 0;
}

void CPdfPermissions::SetPrintLevel(uint32_t level) {
  switch (level) {
    case 0: permissions_ &= ~uint32_t{0x804}; break;
    case 1: permissions_ = (permissions_ | 0x4) & ~uint32_t{0x800}; break;
    case 2: permissions_ |= 0x804; break;
    default: return;
  }
  printLevel_ = level;
}

void CPdfPermissions::SetChangeLevel(uint32_t level) {
  static constexpr uint32_t kChangeBits = 0x528;
  static constexpr uint32_t kLevelBits[] = {0, 0x400, 0x100, 0x120, 0x528};
  if (level > 4) return;
  permissions_ = (permissions_ & ~kChangeBits) | kLevelBits[level];
  changeLevel_ = level;
}

bool CPdfPermissions::HasPermission(uint32_t kind) {
  static constexpr uint32_t kKindBits[] = {0x2, 0x4, 0x8, 0x10, 0x28, 0, 0, 0x128, 0x210, 0x408, 0x800};
  if (kind < 2 || kind > 12) return false;
  return (permissions_ & kKindBits[kind - 2]) != 0;
}
