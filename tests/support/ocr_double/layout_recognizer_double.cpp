#include "tests/support/ocr_double/layout_recognizer_double.h"

#include <algorithm>

namespace ocr_double {

void ScriptedLayoutRecognizer::SetOutputKind(uint32_t kind) { journal.push_back("SetOutputKind " + std::to_string(kind)); }

void ScriptedLayoutRecognizer::SetLayoutFlag(uint8_t flag) { journal.push_back("SetLayoutFlag " + std::to_string(flag)); }

bool ScriptedLayoutRecognizer::EnsureEngine(IPdfUnknown* parameters, uint64_t option) {
  journal.push_back(std::string("EnsureEngine ") + (parameters ? "params " : "none ") + std::to_string(option));
  return engineStarts;
}

int ScriptedLayoutRecognizer::RecognizePageImage(const std::wstring& imagePath, std::wstring* resultName,
                                                 const std::wstring&, const std::wstring&, bool copy) {
  journal.push_back(std::string("RecognizePageImage") + (copy ? " copy" : ""));
  if (onPageImage) onPageImage(imagePath);
  if (recognizeResult != 1) return recognizeResult;
  *resultName = L"result-" + std::to_wstring(results.size() + 1);
  results.push_back(*resultName);
  return 1;
}

int ScriptedLayoutRecognizer::LoadResultIntoPage(const std::wstring& resultName, int flag, CLayoutPage& page) {
  journal.push_back("LoadResultIntoPage " + std::to_string(flag));
  if (std::find(results.begin(), results.end(), resultName) == results.end()) return -1;
  if (loadResult != 0) return loadResult;
  if (fillPage) fillPage(page);
  return 0;
}

std::wstring ScriptedLayoutRecognizer::GetLanguageName(uint32_t code) const {
  auto found = languageNames.find(code);
  return found == languageNames.end() ? L"English" : found->second;
}

void ScriptedLayoutRecognizer::RecognizeImageRegion(const std::wstring& languages, const std::wstring&,
                                                    const CPdfiumRect& region, std::vector<OcrRegionItem>* items) {
  journal.push_back("RecognizeImageRegion");
  lastLanguages = languages;
  lastRegion = region;
  items->insert(items->end(), regionItems.begin(), regionItems.end());
}

}  // namespace ocr_double
