#pragma once

// CFormControlRecord: one widget of a form field, over the platform's
// form control: check state and on-state, visibility, printing and lock
// flags, the highlighting mode, the check-box style caption of MK, the
// widget's page, and the preparation of button states. A record that sits
// in a field's detached controls owns its platform control, which the
// platform form no longer holds.

#include <cstdint>
#include <memory>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_rect.h"
#include "platform/pdf/base/pdfium_wide_string.h"

class CAnnotHandle;
class CAnnotMKDict;
class CEngineDocument;
class CFormFieldRecord;
class CFormModel;
class CIconFitDict;
class CPageAnnotList;
class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumFont;
class CPdfiumFormControl;
class CPdfiumObjectList;
class CPdfiumStream;

// The highlighting mode of a widget's H: 0 N, 1 I, 2 O, 3 P, 4 T.
enum class ControlHighlightMode : int { kNone = 0, kInvert = 1, kOutline = 2, kPush = 3, kToggle = 4 };

class CFormControlRecord {
 public:
  explicit CFormControlRecord(CPdfiumFormControl* control);
  ~CFormControlRecord();
  CFormControlRecord(const CFormControlRecord&) = delete;
  CFormControlRecord& operator=(const CFormControlRecord&) = delete;

  CPdfiumFormControl* GetPlatformControl() const { return control_; }
  void SetPlatformControl(CPdfiumFormControl* control) { control_ = control; }
  CPdfiumDictionary* GetWidget() const;

  // The detached mark; a detached record takes ownership of its platform
  // control when it is handed one.
  bool IsDetached() const { return detached_; }
  void SetDetached(bool detached) { detached_ = detached; }
  void TakePlatformControl(std::unique_ptr<CPdfiumFormControl> control);

  uint32_t GetControlWidgetObjNum() const;
  // The public field type code (0 to 7) of the control's field.
  int GetControlFieldType() const;
  // The field record of the model that holds this control (attached, else
  // detached); null when none.
  std::shared_ptr<CFormFieldRecord> FindFieldRecordOfControl(CFormModel* model) const;

  CPdfiumRect GetControlRect() const;
  // Check boxes and radio buttons only (empty or false otherwise).
  CPdfiumByteString GetControlCheckedState() const;
  CPdfiumByteString GetControlOnStateName() const;
  CPdfiumWideString GetControlExportValue() const;
  bool IsControlChecked() const;
  bool IsControlDefaultChecked() const;

  ControlHighlightMode GetControlHighlighting() const;
  // Writes H only when the mode changes.
  void SetControlHighlighting(ControlHighlightMode mode);

  bool IsControlVisible() const;
  // Hiding a printable widget sets only NoView, so that it still prints.
  void SetControlVisible(bool visible);
  bool IsControlPrintable() const;
  void SetControlPrintable(bool printable);
  bool IsControlLocked() const;
  void SetControlLocked(bool locked);

  // The check-box style: the caption "4 l u 8 n H" (styles 0 to 5) of MK
  // CA. The getter gives 0 for a check box, 1 for a radio button and 6
  // otherwise when no caption matches.
  int GetCheckBoxStyle() const;
  void SetCheckBoxStyle(int style);
  // MK R and TP; 0 when absent. The setters create MK when needed.
  int GetControlRotation() const;
  void SetControlRotation(int rotation);
  int GetControlTextPosition() const;
  void SetControlTextPosition(int position);

  // The font the widget's DA names (form DR, then the page's resources);
  // the setter adds the font to the form's DR and rewrites the widget's DA
  // with its resource name, keeping size and colours.
  CPdfiumFont* GetControlDAFont() const;
  void SetControlDefaultAppearance(CFormModel* model, CPdfiumFont* font);
  // Draws the widget's normal appearance again from its field's value, DA,
  // Q, MK and flags, as a viewer does after a change; a check box or radio
  // button keeps an appearance that has both its states and gets one
  // otherwise. False when the widget cannot be drawn (no Rect, a signature
  // or unknown kind, or characters of the value that its font cannot
  // show).
  bool UpdateControlAppearance(CFormModel* model) const;
  // The icons of MK I, RI and IX, reduced to the single image of their
  // resources when they hold just that; null without icon.
  CPdfiumStream* GetControlNormalIcon() const;
  CPdfiumStream* GetControlRolloverIcon() const;
  CPdfiumStream* GetControlDownIcon() const;

  // Stores an icon form made over `image` under MK I, RI or IX (MK made
  // when absent); nothing without image or document.
  void SetControlNormalIcon(CPdfiumStream* image, CEngineDocument* document);
  void SetControlRolloverIcon(CPdfiumStream* image, CEngineDocument* document);
  void SetControlDownIcon(CPdfiumStream* image, CEngineDocument* document);

  // MK as a record: with `objects`, over the widget's MK (no dictionary
  // when absent); an empty record otherwise. The setter stores the
  // record's dictionary as MK; nothing without objects or dictionary.
  CAnnotMKDict GetControlMK(CPdfiumObjectList* objects) const;
  void SetControlMK(const CAnnotMKDict& mk, CPdfiumObjectList* objects);
  // IF of MK; when absent and `objects` given, a new indirect dictionary
  // that only SetControlIconFit attaches. The setter stores IF in MK (made
  // when absent) and MK in the widget.
  CIconFitDict GetControlIconFit(CPdfiumObjectList* objects) const;
  void SetControlIconFit(const CIconFitDict& fit, CPdfiumObjectList* objects);

  // The annotation handle of the widget: the list's handle when `list`
  // holds the widget, else the kept handle (made on first request, owning
  // its platform annotation; made again when the widget changed). Null
  // without widget.
  CAnnotHandle* GetControlAnnotHandle(CPageAnnotList* list);

  // P of the widget; nothing for a direct page dictionary.
  void SetControlPage(CPdfiumDictionary* pageDict, CPdfiumObjectList* objects);
  // The index of the page P refers to; -1 when none.
  int GetControlPageIndex(CPdfiumDocument* document) const;

  // A copy of the widget in the same field (not for signatures); null
  // when it cannot be made.
  std::shared_ptr<CFormControlRecord> DuplicateControl(CFormModel* model) const;

 private:
  int ReadFlags() const;
  void WriteFlags(int flags);

  void SetIcon(const char* key, CPdfiumStream* image, CEngineDocument* document);

  CPdfiumFormControl* control_;
  std::unique_ptr<CPdfiumFormControl> owned_;
  CAnnotHandle* handle_ = nullptr;
  bool detached_ = false;
};

// Renames the on-states of every kid of a button field to decimal
// indices and records their export values in the parent's Opt. Mode 3
// treats the N, D and R appearances, modes 0, 1 and 2 only one of them.
void PrepareButtonState(CPdfiumDictionary* widget, int mode);
