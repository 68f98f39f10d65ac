#pragma once

// A presentation package with the stored templates, its layout target,
// and the builder of its current slide, for the slide item tests.

#include <memory>
#include <string>

#include "layout/export/graphic_targets.h"
#include "layout/export/table_targets.h"
#include "layout/export/text_targets.h"
#include "tests/support/test_paths.h"
#include "tests/writers/docx/docx_test_package.h"
#include "tests/writers/ooxml/xml_test_util.h"
#include "tests/writers/pptx/pptx_test_util.h"
#include "writers/pptx/pml/part_roots.h"
#include "writers/pptx/pptx_layout_page.h"
#include "writers/pptx/pptx_layout_target.h"
#include "writers/pptx/pptx_package.h"
#include "writers/pptx/pptx_slide_part.h"

namespace pptx_test {

struct SlideFixture {
  std::shared_ptr<CPptxPackage> package;
  std::shared_ptr<CPptxLayoutTarget> target;
  std::shared_ptr<CPptxLayoutPage> page;

  // With `holdParts` the package holds its parts in memory, as the writer's
  // does.
  explicit SlideFixture(bool holdParts = false) {
    package = CreatePptxPackage(vantrel::testing::Wide(vantrel::testing::ScratchDir()), holdParts);
    package->LoadTemplates();
    package->LoadThemeTemplate();
    package->SetStreamMode(true);
    package->SetOption2(true);
    target = std::make_shared<CPptxLayoutTarget>(package);
    NextSlide();
  }

  void NextSlide() { page = std::dynamic_pointer_cast<CPptxLayoutPage>(target->StartPage()); }

  // The current slide as printed.
  std::string SlideText() const {
    return vantrel::testing::PrintToString(page->GetSlide()->GetRoot()->GetNode());
  }
  // The current slide's relationships as printed.
  std::string RelationshipsText() const {
    return vantrel::testing::PrintToString(page->GetSlide()->GetRelationships()->GetRoot()->GetNode());
  }
  // The items of the current slide's shape tree.
  std::vector<const XmlNodeRecord*> Items(const ParsedXml& xml) const {
    auto all = xml.All("p:sld/p:cSld/p:spTree/*");
    return all;
  }
};

// The relationship of `id` in a relationships part's text: its type (the
// last path piece), target and target mode; "" when there is none.
inline std::string RelationshipOf(const std::string& rels, const std::string& id) {
  ParsedXml xml(rels);
  for (auto* node : xml.All("Relationships/Relationship")) {
    if (Attr(node, "Id") != id) continue;
    std::string type = Attr(node, "Type");
    type = type.substr(type.rfind('/') + 1);
    std::string mode = Attr(node, "TargetMode");
    return type + " " + Attr(node, "Target") + (mode.empty() ? "" : " " + mode);
  }
  return {};
}

}  // namespace pptx_test
