#pragma once

// Starting and stopping the OCR engine. The engine comes from a provider:
// Tesseract, loaded at run time, unless another provider (the tests'
// scripted engine) is installed.

#include <string>

#include "platform/ocr/ocr_engine.h"

namespace ocr {

class IOcrProvider {
 public:
  virtual ~IOcrProvider() = default;
  // Starts the engine from the framework folder and hands it out with one
  // reference; a failure leaves a text in the thread's engine error.
  virtual OcrResult Initialize(const wchar_t* folder, IOcrEngine** engine) = 0;
  // Stops it once its last object is released; 0 on success.
  virtual OcrResult Deinitialize() = 0;
};

// Installs the provider InitializeOcrEngine asks (not owned); null restores
// Tesseract.
void SetOcrProvider(IOcrProvider* provider);

// The installed provider's start and stop.
OcrResult InitializeOcrEngine(const wchar_t* folder, IOcrEngine** engine);
OcrResult DeinitializeOcrEngine();

// The folder the engine framework is installed in (Tesseract's language
// models), fixed when the library is built.
std::wstring OcrEngineFolder();

}  // namespace ocr
