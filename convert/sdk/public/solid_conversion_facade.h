#pragma once

// The conversion-SDK facade the page source makes: each call runs one whole
// conversion of a PDF file through the external conversion SDK. Text
// arguments are string objects (source and output must not be null; a null
// password means none). Header-only: hosts include it.

#include <cstdint>

#include "api/public/pdf_string.h"
#include "api/public/pdf_unknown.h"

// The caller's progress sink: slot 5 receives the progress in percent.
class IConversionSdkProgress : public IPdfUnknown {
 public:
  virtual void OnProgress(float percent) = 0;
};

class ISolidConversionFacade : public IPdfUnknown {
 public:
  // Slot 5. Does nothing.
  virtual void Reserved5() = 0;
  // Slots 6 to 13: one conversion each; true when the SDK reported success.
  virtual bool ConvertToWord(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                             int32_t outputType, int32_t reconstructionMode, int32_t imageAnchoringMode,
                             int32_t markupAnnotConversionType, IConversionSdkProgress* progress) = 0;
  virtual bool ConvertToPowerPoint(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                                   int32_t markupAnnotConversionType, IConversionSdkProgress* progress) = 0;
  virtual bool ConvertToExcel(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                              bool outputTypeFlag, bool keepNonTableContent, int32_t singleTable,
                              bool autoDetectSeparators, int32_t decimalSeparator, int32_t thousandsSeparator,
                              IConversionSdkProgress* progress) = 0;
  virtual bool ConvertToHtml(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                             bool embedImages, int32_t imageType, bool navigation, int32_t splitting,
                             int32_t headerAndFooterMode, IConversionSdkProgress* progress) = 0;
  virtual bool ConvertToHtmlFolder(IPdfWideString* source, IPdfWideString* outputFolder,
                                   IPdfWideString* password, bool imagesFirstChoice, int32_t imageType,
                                   bool imagesSecondChoice, int32_t splitting, int32_t headerAndFooterMode,
                                   IConversionSdkProgress* progress) = 0;
  // `encoding` -1 leaves the SDK's default.
  virtual bool ConvertToText(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                             int32_t encoding, IConversionSdkProgress* progress) = 0;
  virtual bool ConvertToData(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                             int32_t exportFormat, int32_t singleTable, bool autoDetectSeparators,
                             int32_t decimalSeparator, int32_t thousandsSeparator, int32_t encoding,
                             IConversionSdkProgress* progress) = 0;
  // `dpi` 0 or less leaves the SDK's default.
  virtual bool ConvertToImages(IPdfWideString* source, IPdfWideString* outputFolder, IPdfWideString* password,
                               int32_t outputType, int32_t conversionType, int32_t dpi,
                               IConversionSdkProgress* progress) = 0;
  // Slot 14. Whether the SDK was ready when the facade was made.
  virtual bool IsReady() = 0;
};
