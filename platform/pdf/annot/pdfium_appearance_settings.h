#pragma once

// CPdfiumAppearanceSettings: a view of a widget's appearance
// characteristics dictionary (MK): rotation, border and background colours,
// captions, icons, icon fit and text position. It reads a dictionary that
// may be null (every getter then gives its empty value) and writes colours
// as RGB arrays.

#include <cstdint>
#include <string_view>

#include "platform/pdf/annot/pdfium_icon_fit.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CPdfiumDictionary;
class CPdfiumStream;

// The colour types of an MK colour array, by its number of components.
enum class PdfiumMKColorType : int {
  kTransparent = 0,  // no components
  kGray = 1,         // one
  kRGB = 2,          // three
  kCMYK = 3,         // four
};

class CPdfiumAppearanceSettings {
 public:
  // A view of `mk` (not owned; may be null).
  explicit CPdfiumAppearanceSettings(const CPdfiumDictionary* mk) : mk_(mk) {}

  // The MK dictionary; null when there is none.
  const CPdfiumDictionary* GetDict() const { return mk_; }
  // True when MK has `key`.
  bool HasMKEntry(std::string_view key) const;

  // R, 0 when absent.
  int GetRotation() const;

  // The type of the colour array under `key` (BC, BG): by its length 1, 3
  // or 4; kTransparent for other lengths and when absent.
  PdfiumMKColorType GetColorType(std::string_view key) const;
  // Component `index` of that array; 0 past its end.
  float GetColorComponent(std::string_view key, int index) const;
  // The colour as 0xFFRRGGBB (gray and CMYK converted); *type (optional)
  // receives its type. 0 for a transparent or absent colour.
  uint32_t GetColorARGB(std::string_view key, PdfiumMKColorType* type = nullptr) const;
  // Writes the colour under `key` of `mk` as the RGB array of an
  // 0xAARRGGBB value (each channel / 255; alpha is not written). Nothing
  // for a null dictionary.
  static void SetColor(CPdfiumDictionary* mk, std::string_view key, uint32_t argb);

  // Captions CA, RC, AC; empty when absent.
  CPdfiumWideString GetCaption(std::string_view key) const;
  // Icons I, RI, IX: the stream; null when absent.
  CPdfiumStream* GetIcon(std::string_view key) const;
  // IF, which may be absent.
  CPdfiumIconFit GetIconFit() const;
  // TP, 0 (caption only) when absent.
  int GetTextPosition() const;

 private:
  const CPdfiumDictionary* mk_;
};
