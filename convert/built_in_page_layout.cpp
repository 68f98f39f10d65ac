#include "convert/page_layout_engine.h"

namespace {

// The layout core is not part of this build yet: contexts keep nothing and
// no page can be laid out, so the page source answers null for every page.
class CUnavailableLayoutContext final : public IPageLayoutContext {
 public:
  void OpenDocument(CEngineDocument*) override {}
  void SetDebugFolder(const std::wstring&) override {}
  void SetOutputKind(int32_t) override {}
  void SetLayoutEnabled(uint32_t) override {}
  void SetResolution(int32_t) override {}
  void SetOcrEnabled(uint32_t) override {}
  void SetOcrObject(IPdfUnknown*) override {}
  void SetOcrParams(CProcessParams*) override {}
  void SetLinksEnabled(uint8_t) override {}
  void SetKeepRasters(uint8_t) override {}
  void SetRasterizeTextOption(uint8_t) override {}
};

class CUnavailableLayoutEngine final : public IPageLayoutEngine {
 public:
  std::shared_ptr<IPageLayoutContext> NewContext(const std::vector<std::string>&) override {
    return std::make_shared<CUnavailableLayoutContext>();
  }
  std::shared_ptr<ILaidOutPage> LoadPage(CEngineDocument*, const std::shared_ptr<CEnginePage>&,
                                         const std::shared_ptr<IPageLayoutContext>&) override {
    return nullptr;
  }
};

}  // namespace

IPageLayoutEngine& BuiltInPageLayoutEngine() {
  static CUnavailableLayoutEngine engine;
  return engine;
}
