#pragma once

// The document's interactive form as a host sees it (IPdfDocument::GetForm):
// form-level AcroForm entries, the fields as lists of field objects, name
// checks, reset, FDF and XFDF exchange and a bulk read of the values.
// Every operation clears the last error first; a missing form or a null
// required argument answers 0x80004003 unless a slot says otherwise. Hosts
// call the operations by position, so the slot order is fixed.
// Header-only: hosts include it.

#include <cstdint>

#include "pdf_field.h"
#include "pdf_form_font.h"
#include "pdf_string.h"
#include "pdf_unknown.h"

class IPdfDefaultAppearance;
class IPdfFdfDocument;
class IPdfFontObject;
class IPdfProgress;
class IPdfStringMap;

class IPdfFieldEnumerator : public IPdfUnknown {
 public:
  virtual bool MoveNext() = 0;                               // slot 5
  virtual bool MovePrevious() = 0;                           // slot 6
  virtual IPdfField* GetCurrent() = 0;                       // slot 7: a new reference
  virtual bool IsSamePosition(IPdfFieldEnumerator* other) = 0;  // slot 8
  virtual bool SetPosition(IPdfFieldEnumerator* other) = 0;     // slot 9
  virtual IPdfFieldEnumerator* Clone() = 0;                  // slot 10
};

// A read-only list of field objects. Its enumerators are valid while the
// list lives.
class IPdfFieldList : public IPdfUnknown {
 public:
  virtual bool IsEmpty() = 0;                                // slot 5
  virtual IPdfFieldEnumerator* CreateEnumerator() = 0;       // slot 6: before the first
  virtual IPdfFieldEnumerator* CreateEnumeratorAtEnd() = 0;  // slot 7: after the last
  virtual uint64_t GetCount() = 0;                           // slot 8
};

class IPdfForm : public IPdfUnknown {
 public:
  virtual bool IsAppearanceUpdateEnabled() = 0;                                      // slot 5
  virtual bool EnableAppearanceUpdate(bool enabled) = 0;                             // slot 6
  virtual bool GetNeedAppearances() = 0;                                             // slot 7
  virtual bool SetNeedAppearances(bool need) = 0;                                    // slot 8
  virtual IPdfFontObject* AddSystemDefaultFont() = 0;                                // slot 9
  virtual IPdfFontObject* AddSystemFont(IPdfWideString* name, int32_t charset) = 0;  // slot 10
  virtual IPdfFontObject* AddSystemFontA(IPdfByteString* name, int32_t charset) = 0; // slot 11
  virtual IPdfFontObject* AddStandardFont(IPdfByteString* name) = 0;                 // slot 12
  virtual IPdfUnknown* GetNativeFontName(int32_t charset, void* description) = 0;    // slot 13: not supported
  virtual int32_t GetNativeCharset() = 0;                                            // slot 14
  virtual IPdfFontObject* AddNativeFont(int32_t charset) = 0;                        // slot 15
  virtual IPdfFormFont* AddFormFont(IPdfUnknown* font) = 0;                          // slot 16
  virtual IPdfFormFontList* GetFormFonts() = 0;                                      // slot 17
  virtual IPdfFormFont* GetFormFontByNameTag(IPdfByteString* tag) = 0;               // slot 18
  virtual IPdfFormFont* GetFormFontByFontName(IPdfByteString* fontName) = 0;         // slot 19
  virtual IPdfFormFont* GetNativeFormFont() = 0;                                     // slot 20
  virtual IPdfFormFont* GetNativeFormFontByCharset(int32_t charset) = 0;             // slot 21
  virtual IPdfFormFont* FindFormFont(IPdfUnknown* font) = 0;                         // slot 22
  virtual IPdfFormFont* AddNativeFormFontByCharset(int32_t charset) = 0;             // slot 23
  virtual IPdfFormFont* AddNativeFormFont() = 0;                                     // slot 24
  virtual bool RemoveFormFont(IPdfFormFont* font) = 0;                               // slot 25
  // Slot 26. Whether a new field of the PdfFieldType may take the name.
  virtual bool ValidateFieldName(IPdfWideString* name, int32_t fieldType) = 0;
  virtual IPdfFieldList* GetFields() = 0;                                            // slot 27
  virtual IPdfFieldList* GetFieldsByName(IPdfWideString* fullName) = 0;              // slot 28
  virtual IPdfFieldList* GetCalculationOrder() = 0;                                  // slot 29: CO
  virtual bool SetCalculationOrder(IPdfFieldList* fields) = 0;                       // slot 30
  virtual bool HasXfaForm() = 0;                                                     // slot 31
  virtual int32_t GetFormAlignment() = 0;                                            // slot 32: Q
  virtual bool SetFormAlignment(uint32_t quadding) = 0;                              // slot 33: 0 to 2
  virtual IPdfFontObject* GetDefaultFormFont() = 0;                                  // slot 34
  virtual bool SetDefaultFormFont(IPdfUnknown* font) = 0;                            // slot 35
  virtual IPdfFdfDocument* ExportToFdf(IPdfWideString* sourcePath, bool simpleFileSpec) = 0;  // slot 36
  virtual IPdfFdfDocument* ExportFieldsToFdf(IPdfWideString* sourcePath, bool simpleFileSpec,
                                             IPdfFieldList* fields, bool include) = 0;  // slot 37
  virtual bool ImportFromFdf(IPdfFdfDocument* fdf) = 0;                              // slot 38
  virtual bool ResetForm() = 0;                                                      // slot 39
  virtual bool ResetFields(IPdfFieldList* fields, bool include) = 0;                 // slot 40
  virtual IPdfDefaultAppearance* GetDefaultAppearance() = 0;                         // slot 41: DA
  virtual bool SetDefaultAppearance(IPdfDefaultAppearance* appearance) = 0;          // slot 42
  virtual uint32_t GetSigFlags() = 0;                                                // slot 43
  virtual bool SetSigFlags(uint32_t flags) = 0;                                      // slot 44
  // Slot 45. Mode 0: mapping names and values; mode 1: full names and
  // values in page order.
  virtual IPdfStringMap* GetFieldValues(uint32_t mode, IPdfProgress* progress) = 0;
  virtual bool SetExportAnnotationsToFdf(bool exportAnnotations) = 0;                // slot 46
  virtual bool GetExportAnnotationsToFdf() = 0;                                      // slot 47
  virtual bool ExportXfdf(IPdfWideString* outputPath, IPdfWideString* sourcePath, uint32_t exportOption,
                          IPdfFieldList* fields, uint32_t listedOnly, uint8_t includeAnnotations) = 0;  // slot 48
  virtual bool ImportXfdf(IPdfWideString* path) = 0;                                 // slot 49
  // Slot 50. After an ImportXfdf or ImportFromFdf that failed because one
  // of the file's items names a page or field the document lacks, or
  // holds a value longer than its field's MaxLen: that item, named (the
  // document was left unchanged). Empty otherwise; null when out of memory.
  virtual IPdfWideString* GetImportProblem() = 0;
};
