#include <memory>

#include "api/public/pdf_unknown.h"
#include "convert/page_layout_engine.h"
#include "layout/model/layout_context.h"
#include "layout/model/layout_page.h"
#include "layout/pipeline/page_pipeline.h"
#include "ocr/recognition/ocr_recognizer.h"

namespace {

// A layout context of the layout core with the page pipeline installed.
class CModelLayoutContext final : public IPageLayoutContext {
 public:
  // Each context has its own OCR engine registry.
  CModelLayoutContext() : context_(std::make_shared<CLayoutContext>()) {
    InstallPagePipeline(*context_);
    context_->SetRecognizer(std::make_shared<COcrRecognizer>());
  }

  void OpenDocument(CEngineDocument* document) override { context_->OpenDocument(document); }
  void SetDebugFolder(const std::wstring& folder) override { context_->SetDebugFolder(folder); }
  void SetOutputKind(int32_t kind) override { context_->SetOutputKind(static_cast<uint32_t>(kind)); }
  void SetLayoutEnabled(uint32_t enabled) override { context_->SetLayoutEnabled(enabled); }
  void SetResolution(int32_t dpi) override { context_->resolution = dpi; }
  void SetOcrEnabled(uint32_t enabled) override { context_->ocrEnabled = enabled; }
  void SetOcrObject(IPdfUnknown* object) override { context_->ocrParameters = object; }
  // The recogniser reads the settings from the OCR parameter object itself.
  void SetOcrParams(CProcessParams*) override {}
  void SetLinksEnabled(uint8_t enabled) override { context_->linksEnabled = enabled; }
  void SetKeepRasters(uint8_t keep) override { context_->keepPictures = keep; }
  void SetRasterizeTextOption(uint8_t option) override { context_->SetRasterizeTextOption(option); }
  void SetPagesDone(uint32_t count) override { context_->pageCounter = count; }
  void SetExtractionHooks(std::function<void(uint64_t&)> takeBase, std::function<void(uint64_t)> passCounter) override {
    context_->takeOrderBase = std::move(takeBase);
    context_->passOrderCounter = std::move(passCounter);
  }

  void LetGoOfPageImage() override { context_->imageBuilder.reset(); }

  const std::shared_ptr<CLayoutContext>& Context() const { return context_; }

 private:
  std::shared_ptr<CLayoutContext> context_;
};

class CModelLayoutEngine final : public IPageLayoutEngine {
 public:
  std::shared_ptr<IPageLayoutContext> NewContext(const std::vector<std::string>&) override {
    return std::make_shared<CModelLayoutContext>();
  }
  std::shared_ptr<CLayoutPage> LoadPage(CEngineDocument*, const std::shared_ptr<CEnginePage>& page,
                                        const std::shared_ptr<IPageLayoutContext>& context) override {
    auto layout = std::make_shared<CLayoutPage>();
    auto* model = static_cast<CModelLayoutContext*>(context.get());
    if (!layout->Load(page, model ? model->Context() : nullptr)) return nullptr;
    return layout;
  }
};

}  // namespace

IPageLayoutEngine& BuiltInPageLayoutEngine() {
  static CModelLayoutEngine engine;
  return engine;
}
