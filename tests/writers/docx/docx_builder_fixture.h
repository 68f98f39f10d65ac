#pragma once

// The page builder's tests drive the Word writer's layout target as the
// page exporter does (scripted calls on its slots) and read the body back:
// the printed XML of the main document's w:body, the elements below it by
// name, attributes by name, and a saved package read back as files.

#include <rapidxml/rapidxml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "layout/export/graphic_targets.h"
#include "layout/export/layout_target.h"
#include "layout/export/table_targets.h"
#include "layout/export/text_targets.h"
#include "tests/writers/docx/docx_test_package.h"
#include "writers/docx/docx_default_content.h"
#include "writers/docx/docx_document_part.h"
#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/wml/body.h"
#include "writers/docx/wml/document.h"
#include "writers/ooxml/writer_output_sink.h"

namespace vantrel::testing {

// Every element named `name` below `node`, in document order.
inline void CollectElements(XmlNodeRecord* node, std::string_view name,
                            std::vector<XmlNodeRecord*>& found) {
  for (auto* child = node ? node->first_node() : nullptr; child; child = child->next_sibling()) {
    if (child->type() != rapidxml::node_element) continue;
    if (std::string_view(child->name(), child->name_size()) == name) found.push_back(child);
    CollectElements(child, name, found);
  }
}

inline std::vector<XmlNodeRecord*> Elements(XmlNodeRecord* node, std::string_view name) {
  std::vector<XmlNodeRecord*> found;
  CollectElements(node, name, found);
  return found;
}

// The value of attribute `name` of `node`; "<none>" when it has none.
inline std::string Attr(XmlNodeRecord* node, std::string_view name) {
  if (!node) return "<no node>";
  for (auto* a = node->first_attribute(); a; a = a->next_attribute()) {
    if (std::string_view(a->name(), a->name_size()) == name) {
      return std::string(a->value(), a->value_size());
    }
  }
  return "<none>";
}

// The names of the element children of `node`.
inline std::vector<std::string> Children(XmlNodeRecord* node) {
  std::vector<std::string> names;
  for (auto* child = node ? node->first_node() : nullptr; child; child = child->next_sibling()) {
    if (child->type() == rapidxml::node_element) names.emplace_back(child->name(), child->name_size());
  }
  return names;
}

// The text of every node below `node` ("w:t" and the like), joined.
inline std::string TextOf(XmlNodeRecord* node) {
  std::string text;
  for (auto* child = node ? node->first_node() : nullptr; child; child = child->next_sibling()) {
    if (child->type() == rapidxml::node_data) text.append(child->value(), child->value_size());
    if (child->type() == rapidxml::node_element) {
      text += std::string(child->value(), child->value_size());
      text += TextOf(child);
    }
  }
  return text;
}

// A package opened as the writer opens it, and a layout target on it. In
// stream mode every page after the first is appended to the part file; out
// of it the whole body stays in memory for the test to read.
class DocxBuilder {
 public:
  explicit DocxBuilder(bool streamed = false) {
    package = CreateDocxPackage(L"");
    WriteDefaultContent(*package);
    package->SetDefaultAppProperties();
    package->SetDefaultCoreProperties();
    if (streamed) {
      package->SetOption2(true);
      package->SetStreamMode(true);
    }
    target = std::make_shared<CDocxLayoutTarget>(package);
  }

  // A page as the exporter sets it up: vertical first when it is, then
  // size, default margins and distances.
  std::shared_ptr<ILayoutPage> Page(int32_t width = 12240, int32_t height = 15840, bool vertical = false) {
    auto page = target->StartPage();
    if (!page) return page;
    if (vertical) page->SetVertical(1);
    page->SetPageSize({width, height});
    page->SetLeftMargin(1800);
    page->SetRightMargin(1800);
    page->SetTopMargin(1440);
    page->SetBottomMargin(1440);
    page->SetHeaderDistance(851);
    page->SetFooterDistance(992);
    return page;
  }

  XmlNodeRecord* Body() const {
    auto body = package->GetDocumentPart()->GetRoot()->GetBody();
    return body ? body->GetNode() : nullptr;
  }
  std::string BodyXml() const { return PrintedXml(Body()); }
  std::vector<XmlNodeRecord*> Find(std::string_view name) const { return Elements(Body(), name); }

  // Finish, then every part saved into the package folder and zipped; the
  // docx's path.
  std::string Save(const std::string& name) {
    target->Finish();
    if (auto app = package->GetAppProperties()) app->SetPages(static_cast<int32_t>(target->GetPageCount()));
    TestMemoryStream stream;
    class Sink : public CWriterOutputSink {
     public:
      explicit Sink(IPdfStream* stream) { SetStream(stream); }
    } sink(&stream);
    if (!package->SaveToStream(&sink)) return {};
    return WriteDocx(stream.bytes, name);
  }

  std::shared_ptr<CDocxPackage> package;
  std::shared_ptr<CDocxLayoutTarget> target;
};

}  // namespace vantrel::testing
