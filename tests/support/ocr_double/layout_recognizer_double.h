#pragma once

// A scripted recogniser for the layout pipeline's OCR seam: it journals
// every request, starts its engine, recognises page images and loads
// results into pages as scripted, names languages from a table and answers
// region recognition with scripted items.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "layout/model/layout_ocr_recognizer.h"

namespace ocr_double {

class ScriptedLayoutRecognizer final : public ILayoutOcrRecognizer {
 public:
  void SetOutputKind(uint32_t kind) override;
  void SetLayoutFlag(uint8_t flag) override;
  bool EnsureEngine(IPdfUnknown* parameters, uint64_t option) override;
  int RecognizePageImage(const std::wstring& imagePath, std::wstring* resultName, const std::wstring& firstOption,
                         const std::wstring& secondOption, bool copy) override;
  int LoadResultIntoPage(const std::wstring& resultName, int flag, CLayoutPage& page) override;
  std::wstring GetLanguageName(uint32_t code) const override;
  void RecognizeImageRegion(const std::wstring& languages, const std::wstring& imagePath, const CPdfiumRect& region,
                            std::vector<OcrRegionItem>* items) override;

  // Script.
  bool engineStarts = true;
  // What RecognizePageImage answers (1 recognised); it sees the image first.
  int recognizeResult = 1;
  std::function<void(const std::wstring& imagePath)> onPageImage;
  // What LoadResultIntoPage answers for a listed name, and what it puts
  // into the page on 0.
  int loadResult = 0;
  std::function<void(CLayoutPage& page)> fillPage;
  // Language names by code; any other code is "English".
  std::map<uint32_t, std::wstring> languageNames;
  // The items every region recognition gives (pixels of the region).
  std::vector<OcrRegionItem> regionItems;

  // What happened, one line per request.
  std::vector<std::string> journal;
  // The result names handed out.
  std::vector<std::wstring> results;
  // The last region asked for.
  CPdfiumRect lastRegion;
  std::wstring lastLanguages;
};

}  // namespace ocr_double
