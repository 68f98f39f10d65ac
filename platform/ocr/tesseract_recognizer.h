#pragma once

// CTesseractRecognizer: one Tesseract instance, initialised for a set of
// language models, that recognises 8-bit gray page images into the
// engine's page model under a progress monitor. Tesseract is loaded once
// per process by dlopen (libtesseract.so.5); without it nothing can be made
// and the error text says "OCR engine library not found".

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ocr/ocr_page_model.h"

namespace ocr {

// An 8-bit gray page image, rows top down.
struct OcrGrayImage {
  int32_t width = 0;
  int32_t height = 0;
  int32_t xDpi = 0;
  int32_t yDpi = 0;
  int32_t stride = 0;
  // The pixels: `owned` when the image holds them, else `bits` (the
  // caller's, which outlive the image).
  std::vector<uint8_t> owned;
  const uint8_t* bits = nullptr;

  const uint8_t* Pixels() const { return owned.empty() ? bits : owned.data(); }
  bool Empty() const { return width <= 0 || height <= 0 || !Pixels(); }
};

// Answers the monitor during recognition: the percentage done (0 to 100);
// true stops the recognition.
using OcrMonitor = std::function<bool(int32_t percentage)>;

class CTesseractRecognizer {
 public:
  ~CTesseractRecognizer();
  CTesseractRecognizer(const CTesseractRecognizer&) = delete;
  CTesseractRecognizer& operator=(const CTesseractRecognizer&) = delete;

  // True when the library was loaded (once per process); otherwise false
  // with the reason in *error.
  static bool LibraryAvailable(std::wstring* error);
  // True when `model` (a Tesseract language such as "eng") is installed
  // in the framework folder.
  static bool ModelInstalled(const std::string& model);

  // A recogniser for `models` ("eng+chi_sim") over the models of
  // `folder`; null with the reason in *error.
  static std::unique_ptr<CTesseractRecognizer> Create(const std::string& folder, const std::string& models,
                                                      std::wstring* error);

  const std::string& Models() const { return models_; }

  // Recognises `image` into *page (replaced); with `detectOrientation`
  // the page's orientation is found first. kOcrAborted when the monitor
  // stopped it, another failure with the reason in *error.
  OcrResult Recognize(const OcrGrayImage& image, bool detectOrientation, const OcrMonitor& monitor,
                      OcrPageModel* page, std::wstring* error);

 private:
  CTesseractRecognizer() = default;

  void* api_ = nullptr;
  std::string models_;
};

}  // namespace ocr
