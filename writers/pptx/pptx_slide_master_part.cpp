/*
 * Builds the slide master part and creates, registers and saves the layouts under it. AddLayout
 * ties each new layout to the master, the master's relationships and the package's content types.
 * The package is held weakly, so a layout can still be made after it has gone, but without a
 * content type entry.
 */
#include "writers/pptx/pptx_slide_master_part.h"

#include "fonts/font_name_helpers.h"
#include "writers/pptx/slide_xml.h"
#include "writers/pptx/pml/part_roots.h"
#include "writers/pptx/pptx_content_types_part.h"
#include "writers/pptx/pptx_package.h"
#include "writers/pptx/pptx_relationships.h"
#include "writers/pptx/pptx_slide_layout_part.h"

CPptxSlideMasterPart::CPptxSlideMasterPart(const std::shared_ptr<CPptxPackage>& package,
                                           const std::wstring& folder, const std::wstring& name)
    : CPptxSlideMasterPart(package, folder, name,
                           std::make_shared<CPptxSlideMasterRelationships>(folder, name)) {}

// The base class is initialised before the members, so it receives its copy of the pointer before
// relationships_ moves it away.
CPptxSlideMasterPart::CPptxSlideMasterPart(
    const std::shared_ptr<CPptxPackage>& package, const std::wstring& folder,
    const std::wstring& name, std::shared_ptr<CPptxSlideMasterRelationships> relationships)
    : COpcPackagePart(folder, name, relationships),
      relationships_(std::move(relationships)),
      root_(std::make_shared<pml::CSlideMaster>(GetDocument())),
      package_(package) {
  AppendRootElement(GetDocument(), *root_);
}

std::shared_ptr<CPptxSlideLayoutPart> CPptxSlideMasterPart::AddLayout() {
  std::wstring folder = GetFolder();
  ReplaceAllWide(&folder, L"slideMasters", L"slideLayouts");
  // Counted before the push below: with two layouts present the new one is slideLayout3.xml.
  std::wstring name = L"slideLayout" + std::to_wstring(layouts_.size() + 1) + L".xml";
  auto layout = std::make_shared<CPptxSlideLayoutPart>(folder, name, shared_from_this());
  layouts_.push_back(layout);
  if (relationships_) relationships_->AddSlideLayout(layout->GetFullPath());
  if (std::shared_ptr<CPptxPackage> package = package_.lock()) {
    if (auto types = package->GetPptxContentTypes()) types->AddSlideLayoutOverride(layout->GetFullPath());
  }
  return layout;
}

bool CPptxSlideMasterPart::Save(const std::wstring& workingFolder) {
  if (!COpcPackagePart::Save(workingFolder)) return false;
  bool saved = true;
  for (const std::shared_ptr<CPptxSlideLayoutPart>& layout : layouts_) {
    // A failed layout does not stop the loop; the remaining ones are still written and the result
    // is false.
    if (layout && !layout->Save(workingFolder)) saved = false;
  }
  return saved;
}
