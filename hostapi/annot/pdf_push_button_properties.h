#pragma once

// CPdfPushButtonWidgetProperties: the widget of a push button (kind 20):
// its highlighting, the MK captions, icons (as images and as forms),
// text position and icon fit. The MK operations find the widget's control
// each time and fail with 0x80131509 without one.

#include <cstdint>
#include <memory>

#include "hostapi/annot/pdf_widget_properties.h"

class CPdfiumStream;

class CPdfPushButtonWidgetProperties final : public CPdfWidgetPropertiesBase<IPdfPushButtonWidgetProperties> {
 public:
  using CPdfWidgetPropertiesBase::CPdfWidgetPropertiesBase;

  int32_t GetHighlightMode() override;
  bool SetHighlightMode(int32_t mode) override;
  IPdfWideString* GetCaption() override { return GetCaptionOf("CA"); }
  bool SetCaption(IPdfWideString* caption) override { return SetCaptionOf("CA", caption); }
  IPdfWideString* GetRolloverCaption() override { return GetCaptionOf("RC"); }
  bool SetRolloverCaption(IPdfWideString* caption) override { return SetCaptionOf("RC", caption); }
  IPdfWideString* GetDownCaption() override { return GetCaptionOf("AC"); }
  bool SetDownCaption(IPdfWideString* caption) override { return SetCaptionOf("AC", caption); }
  IPdfImageXObject* GetNormalIcon() override { return GetIconImage("I"); }
  bool SetNormalIcon(IPdfImageXObject* icon) override { return SetIconImage("I", icon); }
  IPdfImageXObject* GetRolloverIcon() override { return GetIconImage("RI"); }
  bool SetRolloverIcon(IPdfImageXObject* icon) override { return SetIconImage("RI", icon); }
  IPdfImageXObject* GetDownIcon() override { return GetIconImage("IX"); }
  bool SetDownIcon(IPdfImageXObject* icon) override { return SetIconImage("IX", icon); }
  uint32_t GetTextPosition() override;
  bool SetTextPosition(uint32_t position) override;
  uint32_t GetScaleMethod() override;
  bool SetScaleMethod(uint32_t method) override;
  bool IsProportional() override;
  bool SetProportional(bool proportional) override;
  bool GetFitBounds() override;
  bool SetFitBounds(bool fit) override;
  float GetIconPositionX() override { return GetIconPosition(false); }
  bool SetIconPositionX(float x) override { return SetIconPosition(false, x); }
  float GetIconPositionY() override { return GetIconPosition(true); }
  bool SetIconPositionY(float y) override { return SetIconPosition(true, y); }
  IPdfFormXObject* GetNormalIconForm() override { return GetIconForm("I"); }
  bool SetNormalIconForm(IPdfFormXObject* form) override { return SetIconForm("I", form); }
  IPdfFormXObject* GetRolloverIconForm() override { return GetIconForm("RI"); }
  bool SetRolloverIconForm(IPdfFormXObject* form) override { return SetIconForm("RI", form); }
  IPdfFormXObject* GetDownIconForm() override { return GetIconForm("IX"); }
  bool SetDownIconForm(IPdfFormXObject* form) override { return SetIconForm("IX", form); }

 private:
  ~CPdfPushButtonWidgetProperties() override = default;

  // The control after clearing the last error; null with 0x80131509.
  std::shared_ptr<CFormControlRecord> EnterControl() const;
  CPdfiumStream* IconStream(const char* key) const;
  IPdfWideString* GetCaptionOf(const char* key);
  bool SetCaptionOf(const char* key, IPdfWideString* caption);
  IPdfImageXObject* GetIconImage(const char* key);
  bool SetIconImage(const char* key, IPdfImageXObject* icon);
  IPdfFormXObject* GetIconForm(const char* key);
  bool SetIconForm(const char* key, IPdfFormXObject* form);
  bool SetIconStream(const char* key, CPdfiumStream* stream);
  float GetIconPosition(bool vertical);
  bool SetIconPosition(bool vertical, float value);
};
