#pragma once

// CRichTextStyle: the look of one run of rich text: nine optional
// properties, each with a presence flag. Getters return the stored value
// whether or not it is present; setters store it and mark it present.

#include <array>
#include <cstdint>
#include <string>

// Property indexes, also the order of all output.
enum RichTextProperty : uint32_t {
  kRichTextAlign = 0,
  kRichVerticalAlign = 1,
  kRichColor = 2,
  kRichFontSize = 3,
  kRichFontWeight = 4,
  kRichFontStyle = 5,
  kRichFontFamily = 6,
  kRichTextDecoration = 7,
  kRichFontStretch = 8,
  kRichPropertyCount = 9,
};

enum RichTextAlign : uint32_t {
  kRichAlignLeft = 0,
  kRichAlignRight = 1,
  kRichAlignCenter = 2,
  kRichAlignJustify = 3,
};

// 1 is an underline written "word"; 4 an underline written "underline".
enum RichTextDecoration : uint32_t {
  kRichDecorationNone = 0,
  kRichDecorationWord = 1,
  kRichDecorationLineThrough = 2,
  kRichDecorationWordLineThrough = 3,
  kRichDecorationUnderline = 4,
};

class CRichTextStyle {
 public:
  CRichTextStyle() = default;

  bool IsPresent(uint32_t property) const { return property < kRichPropertyCount && present_[property] != 0; }

  uint32_t GetTextAlign() const { return textAlign_; }
  int32_t GetVerticalAlign() const { return verticalAlign_; }
  // 0xAARRGGBB.
  uint32_t GetColor() const { return color_; }
  float GetFontSize() const { return fontSize_; }
  uint32_t GetFontWeight() const { return fontWeight_; }
  uint32_t GetFontStyle() const { return fontStyle_; }
  std::wstring GetFontFamily() const { return fontFamily_; }
  uint32_t GetTextDecoration() const { return textDecoration_; }
  std::wstring GetFontStretch() const { return fontStretch_; }

  void SetTextAlign(uint32_t value) {
    Mark(kRichTextAlign);
    textAlign_ = value;
  }
  void SetVerticalAlign(int32_t value) {
    Mark(kRichVerticalAlign);
    verticalAlign_ = value;
  }
  void SetColor(uint32_t value) {
    Mark(kRichColor);
    color_ = value;
  }
  void SetFontSize(float value) {
    Mark(kRichFontSize);
    fontSize_ = value;
  }
  void SetFontWeight(uint32_t value) {
    Mark(kRichFontWeight);
    fontWeight_ = value;
  }
  void SetFontStyle(uint32_t value) {
    Mark(kRichFontStyle);
    fontStyle_ = value;
  }
  void SetFontFamily(const std::wstring& value) {
    Mark(kRichFontFamily);
    fontFamily_ = value;
  }
  void SetTextDecoration(uint32_t value) {
    Mark(kRichTextDecoration);
    textDecoration_ = value;
  }
  void SetFontStretch(const std::wstring& value) {
    Mark(kRichFontStretch);
    fontStretch_ = value;
  }

  // All nine values equal (font sizes within 1.1920929e-7); presence flags
  // are not compared.
  bool IsEqual(const CRichTextStyle& other) const;
  // Copies every property present in `other` and absent here.
  void MergeFrom(const CRichTextStyle& other);

 private:
  void Mark(uint32_t property) { present_[property] = 1; }

  uint32_t textAlign_ = 0;
  int32_t verticalAlign_ = 0;
  uint32_t color_ = 0;
  float fontSize_ = 0.0f;
  uint32_t fontWeight_ = 0;
  uint32_t fontStyle_ = 0;
  std::wstring fontFamily_;
  uint32_t textDecoration_ = 0;
  std::wstring fontStretch_;
  std::array<uint32_t, kRichPropertyCount> present_{};
};

// Destroys a style made with new.
void FreeRichTextStyle(CRichTextStyle* style);
