#pragma once

// CElementSettings: the settings record every watermark, background and
// header/footer element starts from. It holds plain values only; the
// settings documents write and read it, and the elements turn it into page
// content and back.

#include <cstdint>
#include <map>
#include <string>

#include "pdf/watermark/settings/settings_values.h"

class CElementSettings {
 public:
  // Record kinds: 0 watermark and background records, 1 header/footer.
  explicit CElementSettings(uint32_t kind);
  CElementSettings(const CElementSettings&) = default;
  CElementSettings& operator=(const CElementSettings&) = default;

  // Deletes the record.
  virtual void Destroy();
  // Compares every settings value (floats within 0.01; the page set and the
  // source object's contents are not compared).
  virtual bool Equals(const CElementSettings& other) const;
  // A new record of kind 0 holding a copy of every member, the page set and
  // the custom data included; the source object is shared. Null when memory
  // runs out. The caller frees it with Destroy.
  virtual CElementSettings* Clone() const;
  virtual ~CElementSettings() = default;

  uint32_t kind;
  SettingsPageRange pageRange;
  float opacity = 1.0f;
  float scale = 1.0f;
  int32_t rotation = 0;
  bool onTop;
  SettingsColor color;
  int32_t unit = 0;
  float horizValue = 0.0f;
  float vertValue = 0.0f;
  int32_t horizAlign = 1;
  int32_t vertAlign = 1;
  SettingsAppearance appearance;
  SettingsFont font;
  bool isText = false;
  bool hasSourceObject = false;
  // A code pair the record carries for its host (no element draws it):
  // compared only when set.
  bool hasCodePair = false;
  int32_t codePairFirst = 0;
  uint32_t codePairSecond = 0;
  bool tiled = false;
  int32_t xStep = 0;
  int32_t yStep = 0;
  SettingsColor borderColor;
  SettingsStroke borderStroke;
  SettingsColor fillColor;
  // Host texts keyed by byte-wise order; written as they are, read back the
  // same.
  std::map<std::string, std::string> customData;
  // The identity of the platform object the element was made from; not owned.
  const void* sourceObject = nullptr;
};
