#pragma once

// A scripted OCR engine for tests. It journals every named operation with
// its arguments ("CreateDocument", "AddImageFile(path, -, [0,2])",
// "Process", "Export(path, 6, text 17=1)", "Page.RecognizeBlocks", ...),
// hands out scripted page layouts, plays scripted progress while it
// recognises (giving up with kOcrAborted, journaled as "Process cancelled
// at N", when an advised callback cancels), fails or throws at named
// operations on request, and writes a small file at every export path.
// Installed with ScopedEngine, it is the engine the framework starts.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ocr/ocr_engine.h"
#include "platform/ocr/ocr_page_model.h"

namespace ocr_double {

// A scripted failure: the result and the engine error text; `onCall` 0
// fails every call of the operation, n only its n-th call (from 1).
struct Failure {
  ocr::OcrResult result = ocr::kOcrFail;
  std::wstring text = L"scripted failure";
  int onCall = 0;
};

class ScriptedOcrEngine final : public ocr::IOcrEngine {
 public:
  ScriptedOcrEngine();
  ~ScriptedOcrEngine() override = default;

  int32_t AddRef() override { return ++refs; }
  int32_t Release() override { return --refs; }

  ocr::OcrResult CreateDocument(ocr::IOcrDocument** document) override;
  ocr::OcrResult CreateParams(ocr::OcrParamsKind kind, ocr::IOcrParams** parameters) override;
  ocr::OcrResult CreateLanguageFactory(ocr::IOcrLanguageFactory** factory) override;
  ocr::OcrResult CreateIntCollection(ocr::IOcrIntCollection** collection) override;
  ocr::OcrResult CreateCharParams(ocr::IOcrCharParams** params) override;
  ocr::OcrResult OpenBitmapBits(int32_t format, int32_t width, int32_t height, int32_t stride, int32_t xDpi,
                                int32_t yDpi, const uint8_t* bits, int32_t flags,
                                ocr::IOcrImageDocument** image) override;
  ocr::OcrResult QueryFile(const wchar_t* path, ocr::IOcrPasswordCallback* callback, int32_t* value) override;

  // Script. Page n (from 0) of every document gets layouts[n]; pages past
  // the list get an empty 300-dpi letter page.
  std::vector<std::shared_ptr<ocr::OcrPageModel>> layouts;
  // When listed, the n-th bitmap added to any document (from 0, over the
  // engine's life) gets bitmapLayouts[n] in place of layouts.
  std::vector<std::shared_ptr<ocr::OcrPageModel>> bitmapLayouts;
  int bitmapsAdded = 0;
  // The pages a file holds (1 unless listed), by UTF-8 path.
  std::map<std::string, int32_t> pageCounts;
  // Progress played on each page by Process.
  std::vector<int32_t> progress = {0, 50, 100};
  // Failures and throws (std::runtime_error) by operation name; layout
  // operations are named as their layout objects name them
  // ("Word.GetText", "Blocks.GetItem", ...); "Process.Page" is asked
  // before each page Process recognises.
  std::map<std::string, Failure> failures;
  std::vector<std::string> throwing;
  // Passwords the files need, by UTF-8 path: an add without the right one
  // fails (a callback is asked first).
  std::map<std::string, std::wstring> passwords;
  // Journal the layout objects' operations too.
  bool journalLayout = false;

  // What happened, one line per operation.
  std::vector<std::string> journal;
  // Documents, pages and bitmaps made and not yet released.
  int live = 0;
  int32_t refs = 1;

  // Used by the engine's objects: journals `line` (when `journaled`) and
  // answers whether the operation fails (throws for a throwing one).
  bool Fails(const std::string& operation, ocr::OcrResult* result);
  void Log(const std::string& line) { journal.push_back(line); }
  std::shared_ptr<const ocr::OcrPageModel> PageModel(size_t index) const;
  std::shared_ptr<ocr::IOcrOperationHook> LayoutHook();

 private:
  std::map<std::string, int> calls_;
  std::shared_ptr<ocr::IOcrOperationHook> hook_;
};

// While it lives, the framework starts `engine` (journaling
// "InitializeEngine" and, at the last stop, "DeinitializeEngine"; both can
// be failed by name).
class ScopedEngine {
 public:
  explicit ScopedEngine(ScriptedOcrEngine* engine);
  ~ScopedEngine();
  ScopedEngine(const ScopedEngine&) = delete;
  ScopedEngine& operator=(const ScopedEngine&) = delete;

 private:
  class Provider;
  std::unique_ptr<Provider> provider_;
};

// The journal lines that start with `prefix`.
std::vector<std::string> Lines(const ScriptedOcrEngine& engine, const std::string& prefix);

// A page model with one text block per entry of `blocks`: each a list of
// lines of words, every word 100 pixels wide, 40 high, 20 apart, lines 60
// apart from `top`, blocks placed one above the other.
std::shared_ptr<ocr::OcrPageModel> TextPage(const std::vector<std::vector<std::vector<std::wstring>>>& blocks,
                                            int32_t dpi = 300);

}  // namespace ocr_double
