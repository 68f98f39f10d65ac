#pragma once

// CSolidConversionFacade: runs one conversion per call through the
// conversion SDK (make the converter of the kind, give it the source, the
// password and the kind's settings, convert to a file or folder, report
// progress). The SDK is initialised with the executable's folder; the
// outcome is one process-wide flag that every facade shares.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "api/pdf_ref_counted.h"
#include "convert/sdk/public/solid_conversion_facade.h"

// The SDK-ready flag every facade shares (1 ready, 0 not).
using SdkReadyFlag = std::shared_ptr<std::atomic<uint8_t>>;

// Runs the SDK's initialisation with the executable's folder and returns a
// shared reference to the process-wide flag, refreshed with the outcome.
SdkReadyFlag InitConversionSdkShared();
// The same initialisation without the flag; true when the SDK is ready.
bool InitConversionSdk();
// The folder of the running executable as wide text; empty when unknown.
std::wstring GetSdkFolder();

class CSolidConversionFacade final : public CPdfRefCounted<ISolidConversionFacade> {
 public:
  // Initialises the SDK (InitConversionSdkShared) and keeps the flag.
  CSolidConversionFacade();

  void Reserved5() override {}
  bool ConvertToWord(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                     int32_t outputType, int32_t reconstructionMode, int32_t imageAnchoringMode,
                     int32_t markupAnnotConversionType, IConversionSdkProgress* progress) override;
  bool ConvertToPowerPoint(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                           int32_t markupAnnotConversionType, IConversionSdkProgress* progress) override;
  bool ConvertToExcel(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                      bool outputTypeFlag, bool keepNonTableContent, int32_t singleTable,
                      bool autoDetectSeparators, int32_t decimalSeparator, int32_t thousandsSeparator,
                      IConversionSdkProgress* progress) override;
  bool ConvertToHtml(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                     bool embedImages, int32_t imageType, bool navigation, int32_t splitting,
                     int32_t headerAndFooterMode, IConversionSdkProgress* progress) override;
  bool ConvertToHtmlFolder(IPdfWideString* source, IPdfWideString* outputFolder, IPdfWideString* password,
                           bool imagesFirstChoice, int32_t imageType, bool imagesSecondChoice, int32_t splitting,
                           int32_t headerAndFooterMode, IConversionSdkProgress* progress) override;
  bool ConvertToText(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                     int32_t encoding, IConversionSdkProgress* progress) override;
  bool ConvertToData(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                     int32_t exportFormat, int32_t singleTable, bool autoDetectSeparators,
                     int32_t decimalSeparator, int32_t thousandsSeparator, int32_t encoding,
                     IConversionSdkProgress* progress) override;
  bool ConvertToImages(IPdfWideString* source, IPdfWideString* outputFolder, IPdfWideString* password,
                       int32_t outputType, int32_t conversionType, int32_t dpi,
                       IConversionSdkProgress* progress) override;
  bool IsReady() override;

 private:
  ~CSolidConversionFacade() override = default;

  SdkReadyFlag ready_;
};
