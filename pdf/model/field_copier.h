#pragma once

// CFieldCopier: rebuilds a form widget of one document as a control of a
// field of another document's interactive form: a field of the same full
// name and type is made (or joined), and the widget's and field's
// properties, values and appearance streams are copied into it. Also the
// widget tests and field-registration helpers of page copies.

#include <string_view>

#include "pdf/model/object_cloner.h"

class CEngineDocument;
class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumFormControl;
class CPdfiumInterForm;
class CPdfiumObject;

class CFieldCopier {
 public:
  // Copies from `source` into `destination`, whose form is
  // `destinationForm` (none owned). `map` (may be null) is shared with the
  // page copy, so that objects both reach (fonts, appearance streams) are
  // copied once.
  CFieldCopier(CPdfiumDocument* destination, CPdfiumDocument* source, CPdfiumInterForm* destinationForm,
               CloneNumberMap* map = nullptr)
      : destination_(destination), source_(source), destinationForm_(destinationForm), map_(map) {}

  // The destination control rebuilt from `sourceControl`; null for a
  // signed signature, a field the destination form cannot make under that
  // name and type, or missing documents or form.
  CPdfiumFormControl* CopyControl(CPdfiumFormControl* sourceControl);

  // What every control takes along: F, Ff, MK colours and rotation, BS,
  // Border, Rect, A, AA and DA (its font joins the destination's default
  // resources). Nothing when either control is missing.
  void CopyCommonProperties(CPdfiumFormControl* newControl, CPdfiumFormControl* sourceControl);
  // The properties of each field type (after the common ones).
  void CopyPushButton(CPdfiumFormControl* newControl, CPdfiumFormControl* sourceControl);
  void CopyCheckBox(CPdfiumFormControl* newControl, CPdfiumFormControl* sourceControl);
  void CopyRadioButton(CPdfiumFormControl* newControl, CPdfiumFormControl* sourceControl);
  void CopyComboBox(CPdfiumFormControl* newControl, CPdfiumFormControl* sourceControl);
  void CopyListBox(CPdfiumFormControl* newControl, CPdfiumFormControl* sourceControl);
  void CopyTextField(CPdfiumFormControl* newControl, CPdfiumFormControl* sourceControl);
  void CopySignatureField(CPdfiumFormControl* newControl, CPdfiumFormControl* sourceControl);

 private:
  // Stores a copy of `value` (in the destination) under `key`; nothing for
  // null. With `indirect`, the copy is stored as a reference.
  void StoreCopy(CPdfiumDictionary* dict, std::string_view key, const CPdfiumObject* value, bool indirect = false);
  // Appends the source's choice options the destination field lacks
  // (with their selection for list boxes).
  void CopyOptions(CPdfiumFormControl* newControl, CPdfiumFormControl* sourceControl, bool withSelection);
  void CopyDefaultAndValue(CPdfiumFormControl* newControl, CPdfiumFormControl* sourceControl);

  CPdfiumDocument* destination_;
  CPdfiumDocument* source_;
  CPdfiumInterForm* destinationForm_;
  CloneNumberMap* map_;
};

// The value of `key` on `dict` (resolved), else on the nearest ancestor
// up its Parent chain that has it; null when none does or the chain loops
// or runs past the field inheritance limit.
CPdfiumObject* FindInheritableFieldAttribute(CPdfiumDictionary* dict, std::string_view key);
// The nearest dictionary of `widget`'s chain (the widget, then its
// Parents) that has FT; null when none.
CPdfiumDictionary* FindFieldDictionary(CPdfiumDictionary* widget);
// Makes `widget` a control of the field of `fieldDict` in `form`: the
// form's field of that full name, else the field dictionary linked into
// the field tree under it. Null when the dictionary has no FT or full
// name, the document has no AcroForm, or the form refuses the widget.
CPdfiumFormControl* RegisterFieldWidget(CPdfiumInterForm* form, CPdfiumDictionary* fieldDict,
                                        CPdfiumDictionary* widget);
// Has the form of `document` take in the widgets of page `pageIndex` and
// registers each control on the page with its field again.
void RegisterPageFieldWidgets(CEngineDocument* document, int pageIndex);
// Deletes the controls of the document's form whose widgets no page lists.
void RemoveControlsWithoutPage(CEngineDocument* document);

// Widget tests; each false for null. Type Annot and Subtype Widget.
bool IsWidgetAnnotation(const CPdfiumDictionary* dict);
// Type Annot, Subtype Widget and FT Sig on the dictionary itself.
bool IsSignatureWidget(const CPdfiumDictionary* dict);
// Type Sig.
bool IsSignatureDictionary(const CPdfiumDictionary* dict);
