#pragma once

// CPdfiumFormControl: one widget of a form field: its rectangle, check
// state and export value (buttons), highlighting mode, appearance
// characteristics (MK) and default appearance. The widget dictionary may
// be the field dictionary itself (a field with one widget merged into it).

#include <cstdint>
#include <string_view>

#include "platform/pdf/annot/pdfium_appearance_settings.h"
#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/base/pdfium_wide_string.h"
#include "platform/pdf/form/pdfium_default_appearance.h"
#include "platform/pdf/form/pdfium_form_field.h"

class CPdfiumDictionary;
class CPdfiumFont;
class CPdfiumStream;

// The highlighting mode of H: 0 N, 1 I, 2 O, 3 P, 4 T.
enum class PdfiumHighlightingMode : int {
  kNone = 0,     // N
  kInvert = 1,   // I, also for an absent or unknown H
  kOutline = 2,  // O
  kPush = 3,     // P
  kToggle = 4,   // T
};

class CPdfiumFormControl {
 public:
  // The control of `widget` (not owned) in `field`.
  CPdfiumFormControl(CPdfiumFormField* field, CPdfiumDictionary* widget);
  ~CPdfiumFormControl();
  CPdfiumFormControl(const CPdfiumFormControl&) = delete;
  CPdfiumFormControl& operator=(const CPdfiumFormControl&) = delete;

  // The field, the widget dictionary and the field's engine type.
  CPdfiumFormField* GetField() const { return field_; }
  CPdfiumDictionary* GetWidget() const { return widget_; }
  PdfiumFieldType GetType() const { return field_->GetType(); }

  // Rect, normalised.
  CPdfiumRect GetRect() const;

  // Buttons. The on-state: the first key of AP N that is not "Off"; empty
  // when there is none.
  CPdfiumByteString GetOnStateName() const;
  // The state AS takes when the control is checked: with an Opt array the
  // control's index in decimal when AP N has that state, else the on-state
  // name; "Yes" when that is empty.
  CPdfiumByteString GetCheckedAPState() const;
  // The export value: the field's Opt entry at the control's index when
  // Opt is an array, else the on-state name; "Yes" when empty.
  CPdfiumWideString GetExportValue() const;
  // AS equals the (non-empty) on-state name.
  bool IsChecked() const;
  // The field's DV names this control's on-state.
  bool IsDefaultChecked() const;
  // Sets AS to the checked state or "Off" (nothing else changes).
  void SetChecked(bool checked);

  // H, and the one-letter name of a mode.
  PdfiumHighlightingMode GetHighlightingMode() const;
  static std::string_view HighlightingModeName(PdfiumHighlightingMode mode);

  // MK and its entries; every getter gives the empty value without MK.
  CPdfiumAppearanceSettings GetMK() const;
  bool HasMKEntry(std::string_view key) const { return GetMK().HasMKEntry(key); }
  int GetRotation() const { return GetMK().GetRotation(); }
  // BG and BC as 0xFFRRGGBB, with their colour type; 0 when transparent.
  uint32_t GetBackgroundColor(PdfiumMKColorType* type = nullptr) const { return GetMK().GetColorARGB("BG", type); }
  uint32_t GetBorderColor(PdfiumMKColorType* type = nullptr) const { return GetMK().GetColorARGB("BC", type); }
  CPdfiumWideString GetNormalCaption() const { return GetMK().GetCaption("CA"); }
  CPdfiumWideString GetRolloverCaption() const { return GetMK().GetCaption("RC"); }
  CPdfiumWideString GetDownCaption() const { return GetMK().GetCaption("AC"); }
  CPdfiumStream* GetNormalIcon() const { return GetMK().GetIcon("I"); }
  CPdfiumStream* GetRolloverIcon() const { return GetMK().GetIcon("RI"); }
  CPdfiumStream* GetDownIcon() const { return GetMK().GetIcon("IX"); }
  CPdfiumIconFit GetIconFit() const { return GetMK().GetIconFit(); }
  int GetTextPosition() const { return GetMK().GetTextPosition(); }

  // The default appearance: DA of the widget, else of its field chain,
  // else of the AcroForm dictionary; empty when none has one.
  CPdfiumDefaultAppearance GetDefaultAppearance() const;
  // The font the default appearance names: from the AcroForm's DR, else
  // from the resources of the widget's page (P); null when not found.
  CPdfiumFont* GetDefaultControlFont() const;
  // Q of the widget, else of its field chain, else of the AcroForm; 0
  // when none.
  int GetControlAlignment() const;

 private:
  // The form moves a control to another dictionary when it splits or
  // folds a field and its widget.
  friend class CPdfiumInterForm;

  CPdfiumFormField* field_;
  CPdfiumDictionary* widget_;
};
