#pragma once

// COcrFileConverter: the page source's whole-file OCR converter. It owns one
// OCR engine converter made over an OCR parameter object's engine and
// recognition settings and forwards its ten operations to it, turning the
// string objects into wide texts. Each conversion writes into a staged file
// beside its output, put in place only when the engine's conversion
// succeeded. No exception leaves it: one answers false.

#include <memory>

#include "api/pdf_ref_counted.h"
#include "api/public/page_source.h"
#include "ocr/whole_file/fr_engine_converter.h"

class COcrFileConverter final : public CPdfRefCounted<IOcrFileConverter> {
 public:
  explicit COcrFileConverter(std::unique_ptr<CFREngineConverter> converter)
      : converter_(std::move(converter)) {}

  void Cancel() override;
  bool ConvertToDocx(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                     IOcrConversionProgress* progress) override;
  bool ConvertToPptx(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                     IOcrConversionProgress* progress) override;
  // The engine converter takes the flags in the order b, c, a.
  bool ConvertToSpreadsheet(IPdfWideString* source, IPdfWideString* output, uint8_t flagA, uint8_t flagB,
                            uint8_t flagC, IPdfWideString* password, IOcrConversionProgress* progress) override;
  bool ConvertToRtf(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                    IOcrConversionProgress* progress) override;
  bool ConvertToHtml(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                     IOcrConversionProgress* progress) override;
  bool ConvertToText(IPdfWideString* source, IPdfWideString* output, uint8_t flagA, uint8_t flagB,
                     IPdfWideString* password, IOcrConversionProgress* progress) override;
  bool ConvertToKind12(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                       IOcrConversionProgress* progress) override;
  bool ConvertToKind14(IPdfWideString* source, IPdfWideString* output, IPdfWideString* password,
                       IOcrConversionProgress* progress) override;
  bool ConvertToKind15(IPdfWideString* source, IPdfWideString* output, uint32_t value, IPdfWideString* password,
                       IOcrConversionProgress* progress) override;

 private:
  ~COcrFileConverter() override = default;

  std::unique_ptr<CFREngineConverter> converter_;
};
