#pragma once

// CPdfPageObjectColor: the library's IPdfColor over an engine colour: a
// view of a colour that belongs to a page object's colour state (valid only
// while that state is), or a colour of its own (clones).

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_color.h"

class CPdfiumColor;

class CPdfPageObjectColor final : public CPdfRefCounted<IPdfColor> {
 public:
  CPdfPageObjectColor(const CPdfiumColor* color, bool owned) : color_(color), owned_(owned) {}

  bool QueryInterface(const PdfInterfaceId& id, void** out) override;
  IPdfColorSpace* GetColorSpace() override;
  IPdfColor* Clone() override;
  int32_t GetComponentCount() override;
  bool GetComponents(float* components) override;

 private:
  ~CPdfPageObjectColor() override;

  const CPdfiumColor* color_;
  bool owned_;
};

// A colour object over `color` (owned when `owned`); null stays null; null
// with 0x8007000e when memory runs out (an owned colour is then freed).
IPdfColor* CreatePageObjectColor(const CPdfiumColor* color, bool owned);

// An engine colour for any IPdfColor: a library colour's own (not owned),
// or a new one read from a host's colour: the stock space of the family
// its space names and the components it gives. Empty for null, a host
// colour without space or stock space, or one that claims more components
// than its space has.
struct EngineColor {
  const CPdfiumColor* color = nullptr;
  std::unique_ptr<CPdfiumColor> owned;
};
EngineColor GetEngineColor(IPdfColor* color);

// A new DeviceRGB colour of its own with components `rgb` (each 0 to 1);
// null with 0x8007000e when memory runs out.
IPdfColor* CreateRgbColor(const float rgb[3]);
// The red, green and blue (each 0 to 1) of any colour GetEngineColor
// reads; false when it has none.
bool ReadRgbColor(IPdfColor* color, float rgb[3]);
