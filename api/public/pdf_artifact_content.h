#pragma once

// Content objects: what a background, header and footer, Bates number or
// watermark is, before it is placed. They hold values only, copy
// themselves (custom data not copied) and compare with each other. The
// watermark creator makes them. Property operations clear the last error
// first; IsEqual and the custom-data operations leave it as it was. Hosts
// call the operations by position, so the slot order is fixed.
// Header-only: hosts include it.

#include <cstdint>

#include "pdf_list.h"
#include "pdf_string.h"
#include "pdf_unknown.h"
#include "pdf_watermark_source.h"

// Content types (IPdfArtifactContent slot 5).
enum PdfArtifactContentType : uint32_t {
  kPdfWatermarkContent = 0,
  kPdfBackgroundContent = 2,
  kPdfHeaderFooterContent = 3,
  kPdfBatesContent = 4,
};

// Margins in a unit (1 inch, 2 point, 3 cm, 4 mm, 5 pica).
class IPdfMargins : public IPdfUnknown {
 public:
  virtual float GetLeft() = 0;     // slot 5
  virtual float GetRight() = 0;    // slot 6
  virtual float GetTop() = 0;      // slot 7
  virtual float GetBottom() = 0;   // slot 8
  virtual uint32_t GetUnit() = 0;  // slot 9
};

class IPdfArtifactContent : public IPdfUnknown {
 public:
  // Slot 5. The PdfArtifactContentType.
  virtual uint32_t GetContentType() = 0;
  // Slots 6-7. First page and end page (0-based, end excluded, -1 for the
  // first page and the page count) and the even and odd switches; stored
  // unchecked.
  virtual bool GetPageRange(int64_t* first, int64_t* end, bool* even, bool* odd) = 0;
  virtual bool SetPageRange(int64_t first, int64_t end, bool even, bool odd) = 0;
  // Slot 8. The chosen pages (a list of 64-bit values, ascending, each once)
  // shared with clones; null when none.
  virtual IPdfList* GetPages() = 0;
  // Slot 9. The pages `pages` enumerates; null removes the choice.
  virtual bool SetPages(IPdfList* pages) = 0;
  // Slot 10. A copy without custom data; null with 0x80004003.
  virtual IPdfArtifactContent* Clone() = 0;
  // Slot 11. True for a content of the same type with the same values
  // (pages and custom data not compared).
  virtual bool IsEqual(IPdfArtifactContent* other) = 0;
  // Slots 12-14. Custom data by byte-string key (null: empty); reading a
  // missing key adds it with an empty value.
  virtual bool HasCustomData(IPdfByteString* key) = 0;
  virtual bool SetCustomData(IPdfByteString* key, IPdfByteString* value) = 0;
  virtual IPdfByteString* GetCustomData(IPdfByteString* key) = 0;
};

// Alignment codes: horizontal 0, 1, 2; vertical 3, 1, 4 (top, middle,
// bottom); 1 by default on both.
class IPdfWatermarkContentBase : public IPdfArtifactContent {
 public:
  virtual float GetOpacity() = 0;                        // slot 15
  virtual bool SetOpacity(float opacity) = 0;            // slot 16
  virtual float GetScale() = 0;                          // slot 17
  virtual bool SetScale(float scale) = 0;                // slot 18
  virtual uint32_t GetRotation() = 0;                    // slot 19
  virtual bool SetRotation(uint32_t rotation) = 0;       // slot 20
  virtual bool GetAlignment(uint32_t* unit, uint32_t* vertical, uint32_t* horizontal, float* verticalOffset,
                            float* horizontalOffset) = 0;  // slot 21
  virtual bool SetAlignment(uint32_t unit, uint32_t vertical, uint32_t horizontal, float verticalOffset,
                            float horizontalOffset) = 0;   // slot 22
  virtual bool GetOnScreen() = 0;                        // slot 23
  virtual bool SetOnScreen(bool onScreen) = 0;           // slot 24
  virtual bool GetOnPrint() = 0;                         // slot 25
  virtual bool SetOnPrint(bool onPrint) = 0;             // slot 26
  // Slot 27. Keeps a reference to `source` (null: none).
  virtual bool SetSource(IPdfWatermarkSource* source) = 0;
  // Slot 28. The source with a reference added; null when none.
  virtual IPdfWatermarkSource* GetSource() = 0;
};

class IPdfBackgroundContent : public IPdfWatermarkContentBase {};

class IPdfWatermarkSettings : public IPdfWatermarkContentBase {
 public:
  virtual bool GetOnTop() = 0;                      // slot 29
  virtual bool SetOnTop(bool onTop) = 0;            // slot 30
  virtual bool GetFixedPrint() = 0;                 // slot 31
  virtual bool SetFixedPrint(bool fixedPrint) = 0;  // slot 32
  virtual bool GetTiled() = 0;                      // slot 33
  virtual bool SetTiled(bool tiled) = 0;            // slot 34
  virtual uint32_t GetTileXStep() = 0;              // slot 35
  virtual bool SetTileXStep(uint32_t step) = 0;     // slot 36
  virtual uint32_t GetTileYStep() = 0;              // slot 37
  virtual bool SetTileYStep(uint32_t step) = 0;     // slot 38
};

// The nine positions (header, footer, waister; left, center, right) hold
// sources, in practice text sources; getters add a reference, setters
// keep one (null empties the position).
class IPdfHeaderFooterContentBase : public IPdfArtifactContent {
 public:
  // Slot 15. The margins with a reference added; null when none.
  virtual IPdfMargins* GetMargins() = 0;
  // Slot 16. Copies the values of `margins`; false with 0x80070057 for null.
  virtual bool SetMargins(IPdfMargins* margins) = 0;
  virtual float GetOpacity() = 0;                   // slot 17
  virtual bool SetOpacity(float opacity) = 0;       // slot 18
  virtual uint32_t GetRotation() = 0;               // slot 19
  virtual bool SetRotation(uint32_t rotation) = 0;  // slot 20
  virtual bool GetExtraFlag() = 0;                  // slot 21
  virtual bool SetExtraFlag(bool flag) = 0;         // slot 22
  virtual bool GetFixedPrint() = 0;                 // slot 23
  virtual bool SetFixedPrint(bool fixedPrint) = 0;  // slot 24
  virtual IPdfWatermarkSource* GetHeaderLeft() = 0;                   // slot 25
  virtual bool SetHeaderLeft(IPdfWatermarkSource* source) = 0;        // slot 26
  virtual IPdfWatermarkSource* GetHeaderCenter() = 0;                 // slot 27
  virtual bool SetHeaderCenter(IPdfWatermarkSource* source) = 0;      // slot 28
  virtual IPdfWatermarkSource* GetHeaderRight() = 0;                  // slot 29
  virtual bool SetHeaderRight(IPdfWatermarkSource* source) = 0;       // slot 30
  virtual IPdfWatermarkSource* GetFooterLeft() = 0;                   // slot 31
  virtual bool SetFooterLeft(IPdfWatermarkSource* source) = 0;        // slot 32
  virtual IPdfWatermarkSource* GetFooterCenter() = 0;                 // slot 33
  virtual bool SetFooterCenter(IPdfWatermarkSource* source) = 0;      // slot 34
  virtual IPdfWatermarkSource* GetFooterRight() = 0;                  // slot 35
  virtual bool SetFooterRight(IPdfWatermarkSource* source) = 0;       // slot 36
  virtual IPdfWatermarkSource* GetWaisterLeft() = 0;                  // slot 37
  virtual bool SetWaisterLeft(IPdfWatermarkSource* source) = 0;       // slot 38
  virtual IPdfWatermarkSource* GetWaisterCenter() = 0;                // slot 39
  virtual bool SetWaisterCenter(IPdfWatermarkSource* source) = 0;     // slot 40
  virtual IPdfWatermarkSource* GetWaisterRight() = 0;                 // slot 41
  virtual bool SetWaisterRight(IPdfWatermarkSource* source) = 0;      // slot 42
  virtual bool ClearPositions() = 0;                                  // slot 43
  virtual bool SetStartNumber(uint32_t number) = 0;                   // slot 44
  virtual uint32_t GetStartNumber() = 0;                              // slot 45
};

class IPdfHeaderFooterContent : public IPdfHeaderFooterContentBase {};

class IPdfBatesContent : public IPdfHeaderFooterContentBase {
 public:
  virtual uint32_t GetDigitCount() = 0;            // slot 46
  virtual bool SetDigitCount(uint32_t count) = 0;  // slot 47
  virtual bool SetEveryPage(bool everyPage) = 0;   // slot 48
  virtual bool GetEveryPage() = 0;                 // slot 49
  virtual bool SetIncrement(bool increment) = 0;   // slot 50
  virtual bool GetIncrement() = 0;                 // slot 51
  virtual IPdfWideString* GetSuffix() = 0;         // slot 52
  // Slot 53. False with 0x80070057 for null.
  virtual bool SetSuffix(IPdfWideString* suffix) = 0;
  virtual IPdfWideString* GetPrefix() = 0;         // slot 54
  // Slot 55. False with 0x80070057 for null.
  virtual bool SetPrefix(IPdfWideString* prefix) = 0;
  virtual bool SetDecrement(bool decrement) = 0;   // slot 56
  virtual bool GetDecrement() = 0;                 // slot 57
};
