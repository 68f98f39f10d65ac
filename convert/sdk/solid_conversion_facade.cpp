#include "convert/sdk/solid_conversion_facade.h"

#include <cwchar>
#include <exception>
#include <functional>
#include <mutex>

#include "api/file_utils.h"
#include "api/utf8_conversion.h"
#include "platform/convsdk/sdk_library.h"

namespace {

std::mutex g_flagMutex;
SdkReadyFlag g_flagHolder;

// The text of a string argument; false for a null object.
bool ReadText(IPdfWideString* text, std::wstring* out) {
  out->clear();
  if (!text) return false;
  const wchar_t* chars = text->GetString();
  uint32_t length = text->GetLength();
  if (chars && length == kPdfLengthToNul) {
    out->assign(chars, std::wcslen(chars));
  } else if (chars && length) {
    out->assign(chars, length);
  }
  return true;
}

// The three texts of a conversion; false without a source or an output.
struct Texts {
  std::wstring source;
  std::wstring output;
  std::wstring password;
};

bool ReadTexts(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password, Texts* texts) {
  if (!ReadText(source, &texts->source) || !ReadText(output, &texts->output)) return false;
  ReadText(password, &texts->password);
  return true;
}

void InstallProgress(convsdk::SdkConverter& converter, IConversionSdkProgress* progress) {
  if (!progress) return;
  converter.SetProgressHandler([progress](const convsdk::ProgressReport& report) {
    if (report.progress > 0 && report.maxProgress > 0)
      progress->OnProgress(static_cast<float>(report.progress) * 100.0f / static_cast<float>(report.maxProgress));
  });
}

bool FinishToFile(convsdk::SdkConverter& converter, const std::wstring& output, IConversionSdkProgress* progress) {
  InstallProgress(converter, progress);
  return converter.ConvertTo(output) == 0;
}

bool FinishToFolder(convsdk::SdkConverter& converter, const std::wstring& folder,
                    IConversionSdkProgress* progress) {
  InstallProgress(converter, progress);
  converter.SetOverwriteMode(1);
  converter.SetOutputDirectory(folder);
  converter.Convert();
  std::optional<int32_t> status = converter.FirstResultStatus();
  return status && *status == 0;
}

void SetPasswordIfAny(convsdk::SdkConverter& converter, const std::wstring& password) {
  if (!password.empty()) converter.SetPassword(password);
}

}  // namespace

std::wstring GetSdkFolder() {
  std::string folder = GetExecutableDirectory();
  std::wstring wide;
  Utf8ToWide(folder.data(), folder.size(), &wide);
  return wide;
}

bool InitConversionSdk() {
  try {
    return convsdk::InitializeSdk(GetSdkFolder());
  } catch (const std::exception&) {
    return false;
  }
}

SdkReadyFlag InitConversionSdkShared() {
  SdkReadyFlag flag;
  {
    std::lock_guard<std::mutex> lock(g_flagMutex);
    if (!g_flagHolder) g_flagHolder = std::make_shared<std::atomic<uint8_t>>(0);
    flag = g_flagHolder;
  }
  flag->store(InitConversionSdk() ? 1 : 0);
  return flag;
}

CSolidConversionFacade::CSolidConversionFacade() : ready_(InitConversionSdkShared()) {}

bool CSolidConversionFacade::IsReady() { return ready_ && ready_->load() != 0; }

namespace {

// Runs one conversion of `className`: false when the SDK is not ready or
// without source or output; any std-family error gives false.
bool RunConversion(bool ready, IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                   const char* className,
                   const std::function<bool(convsdk::SdkConverter&, const Texts&)>& body) {
  if (!ready) return false;
  Texts texts;
  if (!ReadTexts(source, output, password, &texts)) return false;
  try {
    convsdk::SdkConverter converter(className);
    return body(converter, texts);
  } catch (const std::exception&) {
    return false;
  }
}

void SetSeparators(convsdk::SdkConverter& converter, bool autoDetect, int32_t decimal, int32_t thousands) {
  if (autoDetect) {
    converter.SetBool("AutoDetectSeparators", true);
    return;
  }
  converter.SetBool("AutoDetectSeparators", false);
  converter.SetInt("DecimalSeparator", decimal);
  converter.SetInt("ThousandsSeparator", thousands);
}

}  // namespace

bool CSolidConversionFacade::ConvertToWord(IPdfWideString* source, IPdfWideString* output,
                                           IPdfWideString* password, int32_t outputType,
                                           int32_t reconstructionMode, int32_t imageAnchoringMode,
                                           int32_t markupAnnotConversionType, IConversionSdkProgress* progress) {
  return RunConversion(IsReady(), source, output, password, "PdfToWordConverter",
                       [&](convsdk::SdkConverter& c, const Texts& t) {
                         c.SetInt("ReconstructionMode", reconstructionMode);
                         c.SetInt("ImageAnchoringMode", imageAnchoringMode);
                         c.SetInt("MarkupAnnotConversionType", markupAnnotConversionType);
                         c.SetInt("OutputType", outputType);
                         c.AddSourceFile(t.source);
                         SetPasswordIfAny(c, t.password);
                         return FinishToFile(c, t.output, progress);
                       });
}

bool CSolidConversionFacade::ConvertToPowerPoint(IPdfWideString* source, IPdfWideString* output,
                                                 IPdfWideString* password, int32_t markupAnnotConversionType,
                                                 IConversionSdkProgress* progress) {
  return RunConversion(IsReady(), source, output, password, "PdfToPowerPointConverter",
                       [&](convsdk::SdkConverter& c, const Texts& t) {
                         c.AddSourceFile(t.source);
                         c.SetInt("MarkupAnnotConversionType", markupAnnotConversionType);
                         SetPasswordIfAny(c, t.password);
                         return FinishToFile(c, t.output, progress);
                       });
}

bool CSolidConversionFacade::ConvertToExcel(IPdfWideString* source, IPdfWideString* output,
                                            IPdfWideString* password, bool outputTypeFlag,
                                            bool keepNonTableContent, int32_t singleTable,
                                            bool autoDetectSeparators, int32_t decimalSeparator,
                                            int32_t thousandsSeparator, IConversionSdkProgress* progress) {
  return RunConversion(IsReady(), source, output, password, "PdfToExcelConverter",
                       [&](convsdk::SdkConverter& c, const Texts& t) {
                         c.AddSourceFile(t.source);
                         c.SetInt("OutputType", outputTypeFlag ? 1 : 0);
                         if (keepNonTableContent) c.SetBool("KeepNonTableContent", true);
                         c.SetInt("SingleTable", singleTable);
                         SetSeparators(c, autoDetectSeparators, decimalSeparator, thousandsSeparator);
                         SetPasswordIfAny(c, t.password);
                         return FinishToFile(c, t.output, progress);
                       });
}

bool CSolidConversionFacade::ConvertToHtml(IPdfWideString* source, IPdfWideString* output,
                                           IPdfWideString* password, bool embedImages, int32_t imageType,
                                           bool navigation, int32_t splitting, int32_t headerAndFooterMode,
                                           IConversionSdkProgress* progress) {
  return RunConversion(IsReady(), source, output, password, "PdfToHtmlConverter",
                       [&](convsdk::SdkConverter& c, const Texts& t) {
                         c.AddSourceFile(t.source);
                         c.SetInt("Images", embedImages ? 1 : 2);
                         c.SetInt("ImageType", imageType);
                         c.SetInt("HtmlSplittingUsing", splitting);
                         c.SetInt("HtmlNavigation", navigation ? 1 : 0);
                         c.SetInt("HeaderAndFooterMode", headerAndFooterMode);
                         SetPasswordIfAny(c, t.password);
                         return FinishToFile(c, t.output, progress);
                       });
}

bool CSolidConversionFacade::ConvertToHtmlFolder(IPdfWideString* source, IPdfWideString* outputFolder,
                                                 IPdfWideString* password, bool imagesFirstChoice,
                                                 int32_t imageType, bool imagesSecondChoice, int32_t splitting,
                                                 int32_t headerAndFooterMode, IConversionSdkProgress* progress) {
  return RunConversion(IsReady(), source, outputFolder, password, "PdfToHtmlConverter",
                       [&](convsdk::SdkConverter& c, const Texts& t) {
                         c.AddSourceFile(t.source);
                         c.SetInt("Images", imagesFirstChoice ? 1 : imagesSecondChoice ? 2 : 0);
                         c.SetInt("ImageType", imageType);
                         c.SetInt("HtmlNavigation", 2);
                         c.SetInt("HtmlSplittingUsing", splitting);
                         c.SetInt("HeaderAndFooterMode", headerAndFooterMode);
                         SetPasswordIfAny(c, t.password);
                         return FinishToFolder(c, t.output, progress);
                       });
}

bool CSolidConversionFacade::ConvertToText(IPdfWideString* source, IPdfWideString* output,
                                           IPdfWideString* password, int32_t encoding,
                                           IConversionSdkProgress* progress) {
  return RunConversion(IsReady(), source, output, password, "PdfToTextConverter",
                       [&](convsdk::SdkConverter& c, const Texts& t) {
                         c.AddSourceFile(t.source);
                         SetPasswordIfAny(c, t.password);
                         if (encoding != -1) c.CallInt("SetEncoding", encoding);
                         return FinishToFile(c, t.output, progress);
                       });
}

bool CSolidConversionFacade::ConvertToData(IPdfWideString* source, IPdfWideString* output,
                                           IPdfWideString* password, int32_t exportFormat, int32_t singleTable,
                                           bool autoDetectSeparators, int32_t decimalSeparator,
                                           int32_t thousandsSeparator, int32_t encoding,
                                           IConversionSdkProgress* progress) {
  return RunConversion(IsReady(), source, output, password, "PdfToDataConverter",
                       [&](convsdk::SdkConverter& c, const Texts& t) {
                         c.AddSourceFile(t.source);
                         SetPasswordIfAny(c, t.password);
                         if (encoding != -1) c.CallInt("SetEncoding", encoding);
                         c.SetInt("ExportFormat", exportFormat);
                         c.SetInt("SingleTable", singleTable);
                         SetSeparators(c, autoDetectSeparators, decimalSeparator, thousandsSeparator);
                         return FinishToFile(c, t.output, progress);
                       });
}

bool CSolidConversionFacade::ConvertToImages(IPdfWideString* source, IPdfWideString* outputFolder,
                                             IPdfWideString* password, int32_t outputType,
                                             int32_t conversionType, int32_t dpi, IConversionSdkProgress* progress) {
  return RunConversion(IsReady(), source, outputFolder, password, "PdfToImageConverter",
                       [&](convsdk::SdkConverter& c, const Texts& t) {
                         c.AddSourceFile(t.source);
                         SetPasswordIfAny(c, t.password);
                         c.SetInt("OutputType", outputType);
                         c.SetInt("ConversionType", conversionType);
                         if (dpi > 0) c.SetInt("PageDPI", dpi);
                         return FinishToFolder(c, t.output, progress);
                       });
}
