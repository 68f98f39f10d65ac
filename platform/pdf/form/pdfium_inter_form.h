#pragma once

// CPdfiumInterForm: the interactive form of a document: the AcroForm
// dictionary, its terminal fields (read from Fields and Kids with a visited
// set and pdfium_limits::kMaxFieldInheritanceDepth levels), their controls,
// the default resources (DR) fonts and the default appearance, reset, the
// calculation order, field creation and name validation, and FDF export
// and import.
//
// Appearances are regenerated after value changes only when both the
// process-wide switch (SetUpdateAP, on at start) and the form's own flag
// (given at construction) are on. The form must not outlive its document.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_point.h"
#include "platform/pdf/base/pdfium_wide_string.h"
#include "platform/pdf/form/pdfium_default_appearance.h"
#include "platform/pdf/form/pdfium_form_control.h"
#include "platform/pdf/form/pdfium_form_field.h"
#include "platform/pdf/form/pdfium_form_notify.h"

class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumFdfDocument;
class CPdfiumFont;

class CPdfiumInterForm {
 public:
  // The form of `document` (may be null, or have no AcroForm: then the
  // form has no fields until some are created).
  CPdfiumInterForm(CPdfiumDocument* document, bool generateAppearances);
  ~CPdfiumInterForm();
  CPdfiumInterForm(const CPdfiumInterForm&) = delete;
  CPdfiumInterForm& operator=(const CPdfiumInterForm&) = delete;

  // The process-wide switch that lets forms regenerate appearances when
  // values change; on at start, shared by all documents.
  static bool IsUpdateAPEnabled();
  static void SetUpdateAP(bool enabled);
  // True when this form regenerates appearances now (both switches on).
  bool GeneratesAppearances() const;

  CPdfiumDocument* GetDocument() const { return document_; }
  // The catalog's AcroForm dictionary; null when absent.
  CPdfiumDictionary* GetFormDict() const;
  // NeedAppearances of the AcroForm; false when absent.
  bool NeedAppearances() const;
  // Q of the AcroForm; 0 when absent.
  int GetFormAlignment() const;

  // The sink for changes made with notification (not owned; null for
  // none).
  void SetNotify(IPdfiumFormNotify* notify) { notify_ = notify; }
  IPdfiumFormNotify* GetNotify() const { return notify_; }
  // Whether the form changed since it was made (or since the flag was
  // last cleared).
  bool IsModified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }

  // Fields. `name` designates a node of the field tree: the fields under
  // it (the field of that full name and those whose full name continues
  // with "."); every field for an empty name. Order: the field tree's,
  // then fields added later.
  size_t CountFields(const CPdfiumWideString& name = CPdfiumWideString()) const;
  CPdfiumFormField* GetField(size_t index, const CPdfiumWideString& name = CPdfiumWideString()) const;
  // The full name of every field, in field order (duplicates kept).
  std::vector<CPdfiumWideString> GetAllFieldNames() const;
  // The field of a field dictionary; null when none.
  CPdfiumFormField* GetFieldByDict(const CPdfiumDictionary* dict) const;

  // Controls. The control of a widget dictionary; null when none.
  CPdfiumFormControl* GetControlByDict(const CPdfiumDictionary* widget) const;
  // The controls whose widgets the page's Annots lists, in that order.
  std::vector<CPdfiumFormControl*> GetControlsOfPage(const CPdfiumDictionary* pageDict) const;
  // The topmost visible control of the page whose Rect holds `point`
  // (page space); *zOrder (optional) gets its index in Annots. Null when
  // none.
  CPdfiumFormControl* GetControlAtPoint(const CPdfiumDictionary* pageDict, const CPdfiumPoint& point,
                                        int* zOrder = nullptr) const;
  // Reads the widgets of the page's Annots and their Parent chains into
  // the field tree: widgets that no field lists yet become controls of
  // their fields (fields are made as needed). Widgets without FT in their
  // chain are skipped.
  void FixPageFields(const CPdfiumDictionary* pageDict);
  // Reads the field tree again from AcroForm Fields; pointers to the old
  // fields and controls become invalid.
  void ReloadForm();

  // Calculation order (CO).
  int CountFieldsInCalculationOrder() const;
  // The field CO lists at `index`; null when the element names no field.
  CPdfiumFormField* GetFieldInCalculationOrder(int index) const;
  int FindFieldInCalculationOrder(const CPdfiumFormField* field) const;

  // Whether a new field of `type` may take the fully qualified `name`: not
  // empty; not the name of a field of another type; neither a proper
  // beginning (up to a ".") of a field's name nor a field's name followed
  // by "." and more. `excludedField` and `excludedControl`'s field (when
  // it has that one control only) take no part.
  bool ValidateFieldName(const CPdfiumWideString& name, PdfiumFieldCode type,
                         const CPdfiumFormField* excludedField = nullptr,
                         const CPdfiumFormControl* excludedControl = nullptr) const;
  // A new field of `type` (codes 1 to 7) under the fully qualified `name`,
  // with FT and Ff set by type; the existing field when one has the name.
  // Null for another type, an empty name, a name refused by validation
  // (with `validate`) or a document without catalog.
  CPdfiumFormField* CreateField(PdfiumFieldCode type, const CPdfiumWideString& name, bool validate = true);
  // A new widget for a field of `type` and `name`: added to the existing
  // field of that name (a field whose dictionary is its widget first gets
  // that widget as a kid of its own), else the first widget of a new field
  // sharing its dictionary. New widgets get Type Annot, Subtype Widget and
  // F 4. Null as for CreateField.
  CPdfiumFormControl* CreateControl(PdfiumFieldCode type, const CPdfiumWideString& name, bool validate = true);
  // Links `dict` into the field tree under the fully qualified `dottedName`
  // (missing intermediate nodes are made; T becomes the last part; a
  // top-level field goes into Fields) and returns its field. A dictionary
  // linked under that name already stays as it is (its field is the one
  // returned); one that is a field elsewhere leaves its old place and its
  // field is made again (pointers to the old field and its controls become
  // invalid).
  // Null for a null dictionary, an empty name or a name below a terminal
  // field.
  CPdfiumFormField* AddFieldDict(CPdfiumDictionary* dict, const CPdfiumWideString& dottedName);
  // Adds `widget` as a control of `field` (as a kid of the field, which
  // first gets its merged widget as a kid when it has one); the existing
  // control when the widget is one already. Null for null arguments or a
  // widget that belongs to another field.
  CPdfiumFormControl* AddControl(CPdfiumFormField* field, CPdfiumDictionary* widget);
  // Takes the control out of its field and hands it to the caller: the
  // widget leaves the field's Kids, and a field left with one kid widget
  // takes that widget's entries into its own dictionary (the page's Annots
  // then names the field dictionary). The widget dictionary itself stays.
  // Null when the control is not this form's.
  std::unique_ptr<CPdfiumFormControl> DeleteControl(CPdfiumFormControl* control);

  // Reset: every field, or the listed ones (`include`) or all but them.
  // False when the notify sink refused.
  bool ResetForm(bool notify = false);
  bool ResetForm(const std::vector<CPdfiumFormField*>& fields, bool include, bool notify = false);
  // The first field among the listed (`include`) or unlisted ones with
  // Required and without NoExport that has no V; push buttons, check
  // boxes and list boxes are never reported. Null when none.
  CPdfiumFormField* CheckRequiredFields(const std::vector<CPdfiumFormField*>& fields, bool include) const;

  // Fonts of the default resources: the DR Font entries whose value is a
  // dictionary with Type Font, in DR order.
  size_t CountFormFonts() const;
  // The font at `index` and its resource name; null past the end.
  CPdfiumFont* GetFormFont(size_t index, CPdfiumByteString* tag) const;
  // The font under the resource name `tag`; null when none.
  CPdfiumFont* GetFormFont(const CPdfiumByteString& tag) const;
  // The first font whose BaseFont is `fontName`, with its tag.
  CPdfiumFont* GetFormFontByName(const CPdfiumByteString& fontName, CPdfiumByteString* tag) const;
  // The first font of the character set (0 ANSI, 2 symbol, 128, 129, 134,
  // 136 for the CJK collections), with its tag.
  CPdfiumFont* GetNativeFormFont(uint8_t charset, CPdfiumByteString* tag) const;
  // The tag under which the font's dictionary stands; false when none.
  bool FindFormFont(const CPdfiumFont* font, CPdfiumByteString* tag) const;
  // Adds the font to DR (creating AcroForm and DR as needed) and returns
  // its tag: the existing one when it is there already, else "Helv" for
  // Helvetica, "ZaDb" for ZapfDingbats and otherwise "F" and the first
  // free number. Empty for a null font or a font without dictionary.
  CPdfiumByteString AddFormFont(const CPdfiumFont* font);
  // Removes the DR entries holding the font, or the entry of the tag.
  void RemoveFormFont(const CPdfiumFont* font);
  void RemoveFormFont(const CPdfiumByteString& tag);
  // The font the AcroForm's DA names in DR; null when none.
  CPdfiumFont* GetDefaultFormFont() const;
  // Adds the font to DR and makes the AcroForm's DA name it (keeping the
  // size). Nothing for a null font.
  void SetDefaultFormFont(const CPdfiumFont* font);
  // The AcroForm's DA; empty when absent.
  CPdfiumDefaultAppearance GetDefaultAppearance() const;
  // Writes the AcroForm's DA, creating the AcroForm when needed.
  void SetDefaultAppearance(const CPdfiumDefaultAppearance& da);

  // Makes sure the document has an AcroForm (`formDict`, or the catalog's,
  // created when missing), whose DR holds Helvetica as "Helv" and whose DA
  // is "/Helv 0 Tf 0 g" when it has none. Returns the AcroForm; null
  // without a catalog.
  static CPdfiumDictionary* InitInterFormDict(CPdfiumDocument* document, CPdfiumDictionary* formDict = nullptr);
  // A standard 14 font of the document: ZapfDingbats without encoding,
  // the others with WinAnsiEncoding (a cached one, else a new font
  // dictionary; the document's font cache keeps it while the document
  // lives). Null for an empty or unknown name.
  static CPdfiumFont* AddStandardFont(CPdfiumDocument* document, const CPdfiumByteString& name);
  // The font of a font dictionary, loaded once per form; null when it
  // makes no font.
  CPdfiumFont* LoadFont(CPdfiumDictionary* fontDict) const;

  // FDF export: a new FDF document whose root's FDF dictionary has F (the
  // PDF's path: a string with `simpleFileSpec`, then also UF; otherwise a
  // file specification dictionary; nothing for an empty path) and Fields,
  // one {T, V} per exported field (not push buttons, not NoExport, listed
  // (`include`) or unlisted ones, Required ones only with a value).
  std::unique_ptr<CPdfiumFdfDocument> ExportToFdf(const CPdfiumWideString& pdfPath, bool simpleFileSpec) const;
  std::unique_ptr<CPdfiumFdfDocument> ExportToFdf(const CPdfiumWideString& pdfPath,
                                                  const std::vector<CPdfiumFormField*>& fields, bool include,
                                                  bool simpleFileSpec) const;
  // Sets each field that the FDF's Fields names (T joined down through
  // Kids) to its V (buttons: the check state and AS). False without an FDF
  // dictionary with Fields, or when the notify sink refused.
  bool ImportFromFdf(const CPdfiumFdfDocument* fdf, bool notify = false);

  // Regenerates the appearance of every widget of `field`, or of every
  // field, whatever the switches say.
  void GenerateAppearance(CPdfiumFormField* field);
  void GenerateAllAppearances();

 private:
  friend class CPdfiumFormField;

  // Field tree loading.
  void LoadFields();
  void LoadField(CPdfiumDictionary* dict, int depth, std::set<const CPdfiumDictionary*>* visited);
  CPdfiumFormField* AddTerminalField(CPdfiumDictionary* dict);
  CPdfiumFormControl* AttachControl(CPdfiumFormField* field, CPdfiumDictionary* widget);
  // The name index, rebuilt when the fields changed.
  const std::map<CPdfiumWideString, std::vector<size_t>>& NameIndex() const;
  void FieldsChanged() { indexValid_ = false; }
  std::vector<CPdfiumFormField*> FieldsUnder(const CPdfiumWideString& name) const;

  // Moves a field's merged widget into a kid of its own, so that more
  // widgets can join; the page's Annots follows.
  void SplitMergedWidget(CPdfiumFormField* field);
  // Repoints the Annots entry of `from` on its page (P) to `to`.
  void ReplaceInPageAnnots(CPdfiumDictionary* from, CPdfiumDictionary* to) const;
  // Takes `dict` out of its parent's Kids or out of Fields.
  void UnlinkFieldDict(CPdfiumDictionary* dict);
  CPdfiumDictionary* GetOrCreateFormDict();
  CPdfiumDictionary* GetFontsOfDR() const;

  // Called by fields after they changed.
  void OnFieldChanged(CPdfiumFormField* field);

  CPdfiumDocument* document_;
  bool generateAppearances_;
  IPdfiumFormNotify* notify_ = nullptr;
  bool modified_ = false;
  std::vector<std::unique_ptr<CPdfiumFormField>> fields_;
  std::unordered_map<const CPdfiumDictionary*, CPdfiumFormControl*> controlMap_;
  size_t controlCount_ = 0;
  mutable std::map<CPdfiumWideString, std::vector<size_t>> nameIndex_;
  mutable bool indexValid_ = false;
  // Fonts loaded through LoadFont, each holding one reference in the
  // document's font cache until the form goes.
  mutable std::map<CPdfiumDictionary*, CPdfiumFont*> fonts_;
};
