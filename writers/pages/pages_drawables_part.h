#pragma once

// CPagesDrawablesPart: "drawables.xml", the sl:drawables of the document
// with one sl:page-group per page. Each page group is built in the node
// pool while its page is exported and printed and freed when the next
// page begins (the last one when the part closes). The drawable writers
// read the model's current geometry and graphic records: pictures
// (sf:media, the data saved as "picture-N.jpg" beside index.xml), shapes
// and text boxes (sf:drawable-shape). Geometry IDs run over the whole
// document from 1.

#include <memory>
#include <string>

#include "writers/pages/pages_content_part.h"
#include "writers/pages/pages_path_builder.h"

class IBinaryStream;

namespace pages {
class CPagesTabularModel;
}

namespace pages {

struct PagesBox {
  float left = 0, top = 0, right = 0, bottom = 0;
};

inline constexpr char kPagesDrawablesStart[] = "<sl:drawables>\n";
inline constexpr char kPagesDrawablesTail[] = "</sl:drawables>";

// Brings an angle in degrees to 0, 90, 180 or 270 (the nearest quarter
// turn, halves rounded up); not-a-number and infinities give 0.
float SnapQuarterTurn(float angle);

class CPagesDrawablesPart : public CPagesContentPart {
 public:
  explicit CPagesDrawablesPart(CPagesStyleSheetPart* styles) : CPagesContentPart(styles) {}

  bool Write(CPagesDocumentModel* model);
  bool BeginPage(uint32_t pageIndex);
  void Release() { ResetPool(); }

  // The picture saved as the next picture file, then placed; false
  // without a page group (the file stays) or a model.
  bool WriteImage(const std::shared_ptr<IBinaryStream>& stream, CPagesDocumentModel* model);
  bool WriteShape(const PagesBox& box, const std::string& path, CPagesDocumentModel* model);
  // A text box; its sf:text-body, or no node.
  CXmlNode WriteTextBox(CPagesDocumentModel* model);
  // A table placed with the geometry record: its model, or none without a
  // model or page group.
  std::shared_ptr<CPagesTabularModel> WriteTable(CPagesDocumentModel* model);
  bool HasPageGroup() const { return pageGroup_ != nullptr; }
  int32_t GetGeometryCounter() const { return geometryCounter_; }

 protected:
  void OnFinish() override { FlushPage(); }

 private:
  void FlushPage();
  CXmlNode Group() { return CXmlNode(&GetPool(), pageGroup_); }
  CXmlNode AddGeometry(CXmlNode parent);
  void WriteStyleRef(int32_t kind, CPagesDocumentModel* model, CXmlNode parent);
  static void WritePathString(const std::string& path, CXmlNode parent);

  XmlNodeRecord* pageGroup_ = nullptr;
  CPagesPathBuilder path_;
  int32_t geometryCounter_ = 0;
};

}  // namespace pages
