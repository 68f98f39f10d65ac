/*
 * Creates, compares, copies and frees the settings record that the elements start from. Records
 * live on the heap: Clone hands out a new one and Destroy ends it. The comparison stops at the
 * first difference and looks at optional values only when their flag is set.
 */
#include "pdf/watermark/settings/element_settings.h"

#include <new>

// Kind 1 records start on top of the page content, all others below it.
CElementSettings::CElementSettings(uint32_t kind) : kind(kind), onTop(kind == 1) {}

// The record must have come from new and must not be used after this call.
void CElementSettings::Destroy() { delete this; }

bool CElementSettings::Equals(const CElementSettings& other) const {
  if (!(pageRange == other.pageRange)) return false;
  if (!SettingsFloatsEqual(opacity, other.opacity) || !SettingsFloatsEqual(scale, other.scale))
    return false;
  if (rotation != other.rotation || onTop != other.onTop) return false;
  if (unit != other.unit || horizAlign != other.horizAlign ||
      !SettingsFloatsEqual(vertValue, other.vertValue) || vertAlign != other.vertAlign ||
      !SettingsFloatsEqual(horizValue, other.horizValue))
    return false;
  if (!(appearance == other.appearance)) return false;
  if (isText != other.isText) return false;
  // Font and text colour count only for text records, so two image records with different leftover
  // fonts can still be equal.
  if (isText && !(font == other.font && font.name == other.font.name)) return false;
  if (hasCodePair != other.hasCodePair) return false;
  if (hasCodePair && (codePairFirst != other.codePairFirst || codePairSecond != other.codePairSecond)) return false;
  if (hasSourceObject != other.hasSourceObject) return false;
  // Compares the pointers, so two separate objects with the same content differ.
  if (hasSourceObject && sourceObject != other.sourceObject) return false;
  if (isText && !(color == other.color)) return false;
  if (tiled != other.tiled || xStep != other.xStep || yStep != other.yStep) return false;
  if (!(borderColor == other.borderColor) || !(borderStroke == other.borderStroke) ||
      !(fillColor == other.fillColor))
    return false;
  return customData == other.customData && kind == other.kind;
}

CElementSettings* CElementSettings::Clone() const {
  try {
    CElementSettings* copy = new (std::nothrow) CElementSettings(0);
    if (copy == nullptr) return nullptr;
    // Copying the strings and the map can throw. The inner handler frees the half-filled copy, and
    // the outer one covers a throwing constructor, so callers see null in both cases.
    try {
      *copy = *this;
    } catch (...) {
      delete copy;
      return nullptr;
    }
    // Must follow the assignment, which copied the source's kind. A clone of a kind 1 record with
    // onTop true has kind 0 but keeps onTop true.
    copy->kind = 0;
    return copy;
  } catch (...) {
    return nullptr;
  }
}
