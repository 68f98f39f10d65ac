#pragma once

// CFormModel: the engine model of one document's interactive form. Made
// once per document by NewFormModel, it repairs the AcroForm and its field
// tree (form_normalization.h), builds the platform form over it with
// appearance generation off, and keeps one shared field record per
// terminal field. Operations report failure by their results only (null
// record, empty list, 0 or false); without a platform form (a document
// without catalog) every operation fails that way.
//
// Reads change nothing in the document: loading skips widgets without
// Rect and fields without FT instead of removing them, and getters never
// add entries.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/pdf/base/pdfium_byte_string.h"
#include "platform/pdf/base/pdfium_wide_string.h"

struct CDAString;
class CEngineDocument;
class CEnginePage;
class CFormControlRecord;
class CFormFieldRecord;
class CPdfiumDictionary;
class CPdfiumDocument;
class CPdfiumFdfDocument;
class CProgressAdapter;
class CPdfiumFont;
class CPdfiumFormControl;
class CPdfiumFormField;
class CPdfiumInterForm;
class CPdfiumObjectList;

// A font of the form's default resources with its resource name.
struct FormFontEntry {
  CPdfiumFont* font = nullptr;
  CPdfiumByteString tag;
};

class CFormModel {
 public:
  using FieldList = std::vector<std::shared_ptr<CFormFieldRecord>>;
  using ControlList = std::vector<std::shared_ptr<CFormControlRecord>>;

  explicit CFormModel(CEngineDocument* document);
  ~CFormModel();
  CFormModel(const CFormModel&) = delete;
  CFormModel& operator=(const CFormModel&) = delete;

  CPdfiumInterForm* GetPlatformForm() const { return m_platformForm.get(); }
  CEngineDocument* GetDocument() const { return m_document; }
  CPdfiumDocument* GetPdfDocument() const;
  const FieldList& GetFields() const { return m_fields; }
  const FieldList& GetRemovedFields() const { return m_removedFields; }

  // Builds the field records from the platform form (once, after
  // construction).
  void LoadFormFields();

  // Form fonts. There are no system or native fonts: those three give
  // null. The standard font is added with WinAnsiEncoding (ZapfDingbats
  // without encoding); null for an empty name.
  CPdfiumFont* AddDefaultSystemFont();
  CPdfiumFont* AddSystemFontByName(const CPdfiumWideString& name, uint8_t charset);
  CPdfiumFont* AddSystemFontByName(const CPdfiumByteString& name, uint8_t charset);
  CPdfiumFont* AddStandardFormFont(const CPdfiumByteString& name);
  CPdfiumFont* AddNativeFontForCharset(uint8_t charset);

  // Form-level settings. The appearance switch is process-wide.
  static bool IsAppearanceUpdateEnabled();
  static void EnableAppearanceUpdate(bool enabled);
  bool GetNeedAppearances() const;
  void SetNeedAppearances(bool need);
  uint8_t GetNativeCharset() const { return 0; }
  bool HasXfaForm() const;
  int GetFormAlignment() const;
  void SetFormAlignment(int alignment);
  CPdfiumFont* GetDefaultFormFont() const;
  void SetDefaultFormFont(CPdfiumFont* font);
  // A new DA record of the AcroForm's DA (free with FreeDAString); null
  // without a platform form.
  CDAString* GetDefaultAppearance() const;
  void SetDefaultAppearance(const CDAString* record);
  uint32_t GetSigFlags() const;
  // Only when the AcroForm exists.
  void SetSigFlags(uint32_t flags);

  // Field lookups (the first match in list order; fields compare by the
  // object number of their dictionary).
  FieldList FindFieldsByName(const CPdfiumWideString& name) const;
  void GetAllFields(FieldList* out) const;
  std::vector<CPdfiumWideString> GetAllFieldNames() const;
  std::shared_ptr<CFormFieldRecord> FindFieldByDict(const CPdfiumDictionary* dict) const;
  std::shared_ptr<CFormFieldRecord> FindFieldOfPlatformField(const CPdfiumFormField* field) const;
  std::shared_ptr<CFormFieldRecord> FindRemovedFieldByDict(const CPdfiumFormField* field) const;
  std::shared_ptr<CFormFieldRecord> FindFieldByWidget(const CPdfiumDictionary* widget) const;
  std::shared_ptr<CFormFieldRecord> FindRemovedFieldByWidget(const CPdfiumDictionary* widget) const;
  std::shared_ptr<CFormControlRecord> FindControlForPlatformControl(const CPdfiumFormControl* control) const;
  void FindControlsByName(const CPdfiumWideString& name, ControlList* out) const;
  void FindControlsOnPage(CEnginePage* page, ControlList* out) const;
  std::shared_ptr<CFormControlRecord> FindControlAtPoint(CEnginePage* page, float x, float y) const;

  // Field names.
  bool ValidateNewFieldName(int type, const CPdfiumWideString& name) const;
  bool ValidateFieldRename(const std::shared_ptr<CFormFieldRecord>& field, CPdfiumWideString* name) const;
  bool ValidateControlRename(const std::shared_ptr<CFormControlRecord>& control, CPdfiumWideString* name) const;

  // Calculation order (CO).
  void GetCalculationOrder(FieldList* out) const;
  int SetCalculationOrder(const FieldList& fields);

  // Form fonts of DR.
  void GetFormFonts(std::vector<FormFontEntry>* out) const;
  FormFontEntry GetFormFontByTag(const CPdfiumByteString& tag) const;
  FormFontEntry GetFormFontByName(const CPdfiumByteString& fontName) const;
  FormFontEntry FindFormFontByName(const CPdfiumWideString& fontName) const;
  FormFontEntry GetNativeFormFontForCharset(uint8_t charset) const;
  FormFontEntry GetNativeFormFont() const { return GetNativeFormFontForCharset(GetNativeCharset()); }
  FormFontEntry FindFormFontTag(CPdfiumFont* font) const;
  CPdfiumByteString AddFormFont(CPdfiumFont* font);
  FormFontEntry AddNativeFormFontForCharset(uint8_t charset);
  FormFontEntry AddNativeFormFont() { return AddNativeFormFontForCharset(GetNativeCharset()); }
  void RemoveFormFont(const FormFontEntry& entry);

  // Reset and checks.
  bool ResetForm();
  bool ResetFields(const FieldList& fields, bool include);
  void ReloadForm();
  std::shared_ptr<CFormFieldRecord> CheckRequiredFields(const FieldList& fields, bool include) const;
  void ToPlatformFieldArray(const FieldList& fields, std::vector<CPdfiumFormField*>* out) const;
  // A Widget with FT on itself or an ancestor.
  static bool IsFieldWidget(const CPdfiumDictionary* dict);
  // Registers the page's widgets in the field tree and gives each field
  // that has none a record. Widgets that belong to no field are skipped,
  // not removed.
  void FixPageFields(CEnginePage* page);

  // Lifecycle (names, creation, registration, detaching, restoring and
  // moving widgets between fields).
  CPdfiumWideString MakeFieldName(const CPdfiumWideString& name, bool makeUnique);
  std::shared_ptr<CFormControlRecord> CreateField(const CPdfiumWideString& name, int type, bool makeUnique,
                                                  uint8_t platformFlag);
  std::shared_ptr<CFormFieldRecord> AddFieldByDict(CPdfiumDictionary* dict, const CPdfiumWideString& name);
  std::shared_ptr<CFormFieldRecord> AddFieldRecord(CPdfiumFormField* field);
  const std::shared_ptr<CFormFieldRecord>& DropAcroFormParent(const std::shared_ptr<CFormFieldRecord>& record);
  bool DetachWidgetControl(const std::shared_ptr<CFormControlRecord>& control, const CPdfiumWideString& name);
  bool MoveFieldToRemoved(const std::shared_ptr<CFormFieldRecord>& record);
  std::shared_ptr<CFormControlRecord> FindFieldOfWidgetAnywhere(const CPdfiumDictionary* widget) const;
  bool ReattachWidget(bool fromRemoved, std::shared_ptr<CFormControlRecord>* control);
  bool RestoreWidget(std::shared_ptr<CFormControlRecord>* control);
  std::shared_ptr<CFormControlRecord> AddWidgetToField(const std::shared_ptr<CFormFieldRecord>& record,
                                                       CPdfiumDictionary* widget);
  std::shared_ptr<CFormControlRecord> MoveWidgetToField(const std::shared_ptr<CFormControlRecord>& control,
                                                        const CPdfiumWideString& name);
  // Page steps: the widget annotation in the page's annotation list.
  // PlaceWidgetOnPage inserts the widget at *index (-1 front, -2 end) and
  // stores the index used; without `newHandle` a handle the list keeps
  // aside for the widget comes back.
  bool PlaceWidgetOnPage(CEnginePage* page, int32_t* index, const std::shared_ptr<CFormControlRecord>& control,
                         bool newHandle);
  // Puts the widget of a control of this form's fields on the page (its
  // annotation list and Annots, appended) unless the page lists it
  // already, then refreshes the field's widget list. False without page
  // or annotation list, for a control of another form, a widget no field
  // holds or one that another page lists (its P page), and when the list
  // takes nothing.
  bool AddFieldWidget(CEnginePage* page, const std::shared_ptr<CFormControlRecord>& control);
  // CreateField, then PlaceWidgetOnPage with a new handle; null when
  // either fails (the field stays in the form).
  std::shared_ptr<CFormControlRecord> CreateFieldOnPage(CEnginePage* page, int32_t* index,
                                                        const CPdfiumWideString& name, int type, bool makeUnique,
                                                        uint8_t platformFlag);
  // A field made from serialised widget bytes (SaveAnnotToBuffer of a
  // widget that carries FT and T itself, as a copied field does), under a
  // unique form of its T, placed at *index; null when the bytes give no
  // field widget.
  std::shared_ptr<CFormControlRecord> PasteFieldOnPage(CEnginePage* page, int32_t* index, const uint8_t* bytes,
                                                       size_t count);
  std::shared_ptr<CFormControlRecord> PasteField(const std::vector<uint8_t>& buffer);
  // The widget of another document's form copied into this form (with the
  // field entries it inherits) and placed at *index; null for a control of
  // this form.
  std::shared_ptr<CFormControlRecord> CopyControlToPage(CEnginePage* page, int32_t* index,
                                                        const std::shared_ptr<CFormControlRecord>& control);
  std::shared_ptr<CFormControlRecord> ImportControl(const std::shared_ptr<CFormControlRecord>& control);
  // Removes the widget's annotation from the page, then detaches the
  // control; RemoveWidgetAnnotation is the first half alone.
  bool RemoveFieldWidget(CEnginePage* page, const std::shared_ptr<CFormControlRecord>& control);
  bool RemoveWidgetAnnotation(CEnginePage* page, const std::shared_ptr<CFormControlRecord>& control);
  // Brings a removed widget back into its field (or a field of the name it
  // left) and, with a page, onto the page at *index.
  std::shared_ptr<CFormControlRecord> RestoreWidgetOnPage(CEnginePage* page, int32_t* index,
                                                          CPdfiumDictionary* widget);
  // Seats the page's entry of the old widget on the new widget's
  // dictionary and points the new widget's P at the page.
  bool ReplaceWidgetAnnotation(CEnginePage* page, const std::shared_ptr<CFormControlRecord>& oldControl,
                               const std::shared_ptr<CFormControlRecord>& newControl);
  std::shared_ptr<CFormControlRecord> FindMovedControl(const std::shared_ptr<CFormControlRecord>& control) const;
  CPdfiumWideString GetRemovedWidgetName(uint32_t widgetObjNum) const;

  // FDF exchange. The exports answer a new FDF document of all fields (or
  // of the listed fields with `include`, of the others without), with the
  // pages' markup annotations and their pop-ups in Annots (each with Page,
  // 0-based) when GetExportAnnotsToFdf is set; null without platform form
  // or when a page cannot be loaded.
  std::unique_ptr<CPdfiumFdfDocument> ExportFdf(const CPdfiumWideString& pdfPath, bool simpleFileSpec);
  std::unique_ptr<CPdfiumFdfDocument> ExportFdfFields(const CPdfiumWideString& pdfPath, const FieldList& fields,
                                                      bool include, bool simpleFileSpec);
  bool ExportAnnotsToFdf(CPdfiumFdfDocument* fdf);
  // Sets the field values of the FDF, then appends its annotations (not
  // widgets; pop-ups come with their parents) to their pages. Work done
  // before a failure stays.
  bool ImportFdf(const CPdfiumFdfDocument* fdf);
  bool ImportAnnotsFromFdf(const CPdfiumFdfDocument* fdf);
  static bool FdfHasFields(const CPdfiumFdfDocument* fdf);
  // Field names with values: mode 1 in page order (each field once, at its
  // first widget: full name and V), mode 0 every field by name (mapping
  // name TM and V); other modes list nothing. False without platform form
  // or document.
  struct FieldValueEntry {
    CPdfiumWideString name;
    CPdfiumWideString value;
  };
  bool ListFieldValues(int mode, std::vector<FieldValueEntry>* out, CProgressAdapter* progress);

  // What the last import that failed on one of its items stopped at (the
  // item named); empty after an import that did not.
  const std::string& GetImportProblem() const { return m_importProblem; }
  void SetImportProblem(std::string problem) { m_importProblem = std::move(problem); }

  bool GetExportAnnotsToFdf() const { return m_exportAnnotsToFdf; }
  void SetExportAnnotsToFdf(bool exportAnnots) { m_exportAnnotsToFdf = exportAnnots; }

 private:
  friend CFormModel* NewFormModel(CEngineDocument* document);
  void Construct();
  // Runs a platform operation that may make fields again, and lets every
  // record take the new field of its dictionary.
  void KeepingRecordsBound(const std::function<void()>& operation);
  CPdfiumFormField* AddPlatformFieldDict(CPdfiumDictionary* dict, const CPdfiumWideString& name);
  // Registers a stand-alone field widget of this document as a field of a
  // unique form of its T.
  std::shared_ptr<CFormControlRecord> AddCopiedFieldWidget(CPdfiumDictionary* widget);
  CPdfiumDictionary* GetAcroForm() const;
  CPdfiumDictionary* GetOrCreateAcroForm();

  std::unique_ptr<CPdfiumInterForm> m_platformForm;
  std::string m_importProblem;
  CEngineDocument* m_document;
  FieldList m_fields;
  FieldList m_removedFields;
  std::map<uint32_t, CPdfiumWideString> m_widgetFieldNames;
  std::map<std::shared_ptr<CFormControlRecord>, std::shared_ptr<CFormControlRecord>> m_movedControls;
  std::map<CPdfiumWideString, uint32_t> m_nameCounters;
  bool m_exportAnnotsToFdf = false;
};

// Makes the model of `document`, repairs its form and loads the fields.
CFormModel* NewFormModel(CEngineDocument* document);

// A new dictionary (added to `objects`) holding the widget's entries
// merged with its ancestors' up to the field that carries FT; null for a
// missing argument.
CPdfiumDictionary* LoadFieldTree(CPdfiumDictionary* widget, CPdfiumObjectList* objects);
// Copies entries but T, Parent, Kids, AA and P, and merges AA.
void MergeFieldAttributes(const CPdfiumDictionary* source, CPdfiumDictionary* target, CPdfiumObjectList* objects);
// Copies entries not excluded; AP and MK given by reference get a new
// indirect copy of their dictionary.
void CopyWidgetEntries(const CPdfiumDictionary* source, CPdfiumDictionary* target, CPdfiumObjectList* objects,
                       const char* const* excluded, size_t excludedCount);
