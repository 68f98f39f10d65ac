#pragma once

// CAnnotMKDict: a view of a widget's or screen's MK (appearance
// characteristics) dictionary: rotation, border and background colours,
// captions, icons, icon fit and text position.

#include <cstdint>
#include <vector>

#include "platform/pdf/base/pdfium_wide_string.h"

class CAnnotHandle;
class CEngineDocument;
class CIconFitDict;
class CPdfiumDictionary;
class CPdfiumObjectList;
class CPdfiumStream;

class CAnnotMKDict {
 public:
  explicit CAnnotMKDict(CPdfiumDictionary* dict = nullptr) : dict_(dict) {}
  CPdfiumDictionary* GetDict() const { return dict_; }

  int32_t GetMKRotation() const;
  void SetMKRotation(int32_t rotation);
  // BC and BG: the components by the colour's type (gray 1, RGB 3, CMYK
  // 4, none for other lengths); false when absent.
  bool GetMKBorderColor(std::vector<float>* color) const;
  bool GetMKBackgroundColor(std::vector<float>* color) const;
  // Written as RGB from the first three components (truncated to 8 bits
  // each); nothing with fewer than three.
  void SetMKBorderColor(const std::vector<float>& color);
  void SetMKBackgroundColor(const std::vector<float>& color);
  void RemoveMKBorderColor();
  void RemoveMKBackgroundColor();
  // Captions: "CA" normal, "RC" rollover, "AC" down.
  CPdfiumWideString GetMKCaption(const char* key) const;
  void SetMKCaption(const char* key, const CPdfiumWideString& caption);
  // Icons "I", "RI", "IX": the only image of the icon form's resources,
  // else the form; null when absent.
  CPdfiumStream* GetMKIconImage(const char* key) const;
  // Stores an image (wrapped into a form) or another stream as the icon.
  void SetMKIconImage(const char* key, CPdfiumStream* image, CEngineDocument* document);
  // IF; when absent and `objects` given, over a new indirect dictionary
  // not yet attached.
  CIconFitDict GetMKIconFitDict(CPdfiumObjectList* objects) const;
  void SetMKIconFit(const CIconFitDict& fit, CPdfiumObjectList* objects);
  int32_t GetMKTextPosition() const;
  void SetMKTextPosition(int32_t position);

 private:
  CPdfiumDictionary* dict_;
};

// The annotation's MK; when absent and `objects` given, a new indirect
// dictionary not yet attached (SetMKEntry attaches it).
CAnnotMKDict WrapAnnotMK(const CAnnotHandle* handle, CPdfiumObjectList* objects);
void SetMKEntry(CAnnotHandle* handle, const CAnnotMKDict& mk, CPdfiumObjectList* objects);
// A form XObject drawing an image stream over its Width x Height box; a
// stream that is not an image is returned as it is; null for a null
// stream.
CPdfiumStream* WrapImageAsForm(CPdfiumStream* image, CEngineDocument* document);
