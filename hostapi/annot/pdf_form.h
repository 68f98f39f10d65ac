#pragma once

// CPdfForm: the document's interactive form as a host sees it, over the
// document's form model (not owned; valid while the document is open).
// Every operation clears the last error and forwards to the form model.
// Fonts come back as font objects (null, without error, when the platform
// gives no font: it offers no system or native fonts of its own) and as
// entries of the default resources with their resource names.

#include <cstdint>

#include "api/pdf_ref_counted.h"
#include "api/public/pdf_form.h"

class CEngineDocument;
class CFormModel;
class CPdfiumFont;
struct FormFontEntry;

class CPdfForm final : public CPdfRefCounted<IPdfForm> {
 public:
  explicit CPdfForm(CFormModel* model) : model_(model) {}

  bool IsAppearanceUpdateEnabled() override;
  bool EnableAppearanceUpdate(bool enabled) override;
  bool GetNeedAppearances() override;
  bool SetNeedAppearances(bool need) override;
  IPdfFontObject* AddSystemDefaultFont() override;
  IPdfFontObject* AddSystemFont(IPdfWideString* name, int32_t charset) override;
  IPdfFontObject* AddSystemFontA(IPdfByteString* name, int32_t charset) override;
  IPdfFontObject* AddStandardFont(IPdfByteString* name) override;
  IPdfUnknown* GetNativeFontName(int32_t charset, void* description) override;
  int32_t GetNativeCharset() override;
  IPdfFontObject* AddNativeFont(int32_t charset) override;
  IPdfFormFont* AddFormFont(IPdfUnknown* font) override;
  IPdfFormFontList* GetFormFonts() override;
  IPdfFormFont* GetFormFontByNameTag(IPdfByteString* tag) override;
  IPdfFormFont* GetFormFontByFontName(IPdfByteString* fontName) override;
  IPdfFormFont* GetNativeFormFont() override;
  IPdfFormFont* GetNativeFormFontByCharset(int32_t charset) override;
  IPdfFormFont* FindFormFont(IPdfUnknown* font) override;
  IPdfFormFont* AddNativeFormFontByCharset(int32_t charset) override;
  IPdfFormFont* AddNativeFormFont() override;
  bool RemoveFormFont(IPdfFormFont* font) override;
  bool ValidateFieldName(IPdfWideString* name, int32_t fieldType) override;
  IPdfFieldList* GetFields() override;
  IPdfFieldList* GetFieldsByName(IPdfWideString* fullName) override;
  IPdfFieldList* GetCalculationOrder() override;
  bool SetCalculationOrder(IPdfFieldList* fields) override;
  bool HasXfaForm() override;
  int32_t GetFormAlignment() override;
  bool SetFormAlignment(uint32_t quadding) override;
  IPdfFontObject* GetDefaultFormFont() override;
  bool SetDefaultFormFont(IPdfUnknown* font) override;
  IPdfFdfDocument* ExportToFdf(IPdfWideString* sourcePath, bool simpleFileSpec) override;
  IPdfFdfDocument* ExportFieldsToFdf(IPdfWideString* sourcePath, bool simpleFileSpec, IPdfFieldList* fields,
                                     bool include) override;
  bool ImportFromFdf(IPdfFdfDocument* fdf) override;
  bool ResetForm() override;
  bool ResetFields(IPdfFieldList* fields, bool include) override;
  IPdfDefaultAppearance* GetDefaultAppearance() override;
  bool SetDefaultAppearance(IPdfDefaultAppearance* appearance) override;
  uint32_t GetSigFlags() override;
  bool SetSigFlags(uint32_t flags) override;
  IPdfStringMap* GetFieldValues(uint32_t mode, IPdfProgress* progress) override;
  bool SetExportAnnotationsToFdf(bool exportAnnotations) override;
  bool GetExportAnnotationsToFdf() override;
  bool ExportXfdf(IPdfWideString* outputPath, IPdfWideString* sourcePath, uint32_t exportOption,
                  IPdfFieldList* fields, uint32_t listedOnly, uint8_t includeAnnotations) override;
  bool ImportXfdf(IPdfWideString* path) override;
  IPdfWideString* GetImportProblem() override;

 private:
  ~CPdfForm() override = default;
  // Clears the last error; false with 0x80004003 without a form model.
  bool Enter() const;
  // The font object of the form model's document over `font`.
  IPdfFontObject* FontObject(CPdfiumFont* font) const;
  // A new entry of the form model's document.
  IPdfFormFont* Entry(const FormFontEntry& entry) const;

  CFormModel* model_;
};

// The form object of the document's form model; null with 0x80131509 when
// the document has none, 0x8007000e when out of memory.
IPdfForm* NewPdfForm(CEngineDocument* document);
