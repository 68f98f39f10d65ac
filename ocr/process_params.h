#pragma once

// CProcessParams: the recognition settings an OCR parameter object embeds
// and the whole-file converter recognises with.

namespace ocr {
class IOcrEngine;
}

struct CProcessParams {
  // Set by Init: the settings are those of page recognition.
  bool pageRecognition = false;
  // Set for a conversion that asked for table detection.
  bool detectTables = false;

  // Prepares the settings for recognising whole pages.
  void Init() { pageRecognition = true; }
};
