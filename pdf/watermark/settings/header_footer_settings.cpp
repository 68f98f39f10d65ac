/*
 * Manages the life, comparison and copying of the settings record that owns nine header/footer
 * parts. Copying goes through Clone, because the copy constructor is deleted and the parts need
 * deep copies. ReleaseParts, Destroy and the destructor each free the parts, and since released
 * slots become null, a repeat does nothing.
 */
#include "pdf/watermark/settings/header_footer_settings.h"

#include <new>

CHeaderFooterSettings::CHeaderFooterSettings() : CElementSettings(1) {
  isText = true;
  scale = 1.0f;
}

CHeaderFooterSettings::~CHeaderFooterSettings() { ReleasePositions(&positions); }

void CHeaderFooterSettings::Destroy() {
  ReleasePositions(&positions);
  delete this;
}

bool CHeaderFooterSettings::Equals(const CElementSettings& other) const {
  if (other.kind != 1) return false;
  // The kind number alone does not prove the type, so the cast is checked before any member of
  // this class is read.
  const auto* record = dynamic_cast<const CHeaderFooterSettings*>(&other);
  if (record == nullptr) return false;
  return font == record->font && pageRange == record->pageRange &&
         appearance == record->appearance && SettingsFloatsEqual(marginLeft, record->marginLeft) &&
         SettingsFloatsEqual(marginRight, record->marginRight) &&
         SettingsFloatsEqual(marginBottom, record->marginBottom) &&
         SettingsFloatsEqual(marginTop, record->marginTop) && color == record->color &&
         PositionsEqual(positions, record->positions) && bates == record->bates &&
         hasBates == record->hasBates && rotation == record->rotation &&
         isText == record->isText && SettingsFloatsEqual(opacity, record->opacity);
}

CElementSettings* CHeaderFooterSettings::Clone() const {
  CHeaderFooterSettings* copy = new (std::nothrow) CHeaderFooterSettings();
  if (copy == nullptr) return nullptr;
  try {
    copy->appearance = appearance;
    copy->pageRange = pageRange;
    copy->font = font;
    copy->color = color;
    copy->marginLeft = marginLeft;
    copy->marginRight = marginRight;
    copy->marginBottom = marginBottom;
    copy->marginTop = marginTop;
    copy->marginUnit = marginUnit;
    // The new record's slots start out null, which matters because ClonePositionPart writes a slot
    // only for a part that exists.
    ClonePositions(&copy->positions, positions);
    copy->dateItems = dateItems;
    copy->pageItems = pageItems;
    copy->bates = bates;
    copy->hasBates = hasBates;
    copy->opacity = opacity;
    copy->rotation = rotation;
    copy->isText = isText;
  } catch (...) {
    // A string or list copy threw; the half-filled record owns the parts cloned so far, and
    // Destroy frees them with it.
    copy->Destroy();
    return nullptr;
  }
  return copy;
}

void CHeaderFooterSettings::ReleaseParts() { ReleasePositions(&positions); }
