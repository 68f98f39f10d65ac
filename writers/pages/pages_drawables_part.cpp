/*
 * Turns pictures, shapes, text boxes and tables into XML elements hung on the current page's
 * group. Write opens the file, BeginPage starts a group, and until then the writers place nothing.
 * Most of them take position, size and order from the model's geometry record, which has to be
 * filled before the call. Nodes handed out, such as a text body or a table's grid, live in the
 * page's pool and must not be used after the page is flushed.
 */
#include "writers/pages/pages_drawables_part.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <vector>

#include "api/binary_stream.h"
#include "api/utf8_conversion.h"
#include "writers/pages/pages_document_model.h"
#include "writers/pages/pages_style_sheet_part.h"
#include "writers/pages/pages_tabular_model.h"
#include "writers/pages/sf/sf_values.h"

namespace pages {

namespace {

constexpr int64_t kCopyBlock = 4096;

// The new element is wrapped with its parent's document, so calls can be nested to build a chain
// of elements in one expression.
CXmlNode Child(CXmlNode parent, std::string_view name) {
  return CXmlNode(parent.GetDocument(), parent.AddChild(name));
}

// Brings a finite angle into the range from 0 up to but not including 360. fmod keeps the sign, so
// -90 stays -90 and then becomes 270. The last test is for tiny negative angles: -0.000001 + 360
// rounds to exactly 360 in a float and has to become 0.
float Normalise(float angle) {
  angle = std::fmod(angle, 360.0f);
  if (angle < 0) angle += 360.0f;
  if (angle >= 360.0f) angle -= 360.0f;
  return angle;
}

// Copies the picture into a new file of the package folder; a link or an
// existing file in its place is refused.
void SavePicture(const std::wstring& path, IBinaryStream* stream) {
  std::string narrow;
  WideToUtf8(path.data(), path.size(), &narrow);
  if (narrow.empty()) return;
  int fd = open(narrow.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return;
  // Without a stream the file is still created, but stays empty.
  if (stream) {
    stream->Seek(0, 0);
    std::vector<char> block(kCopyBlock);
    while (!stream->IsEnd()) {
      int64_t got = stream->Read(block.data(), kCopyBlock);
      if (got <= 0) break;
      if (write(fd, block.data(), static_cast<size_t>(got)) != got) break;
      // A block that is not full is taken as the last one: 10000 bytes arrive as 4096, 4096 and
      // 1808, and the third read ends the loop without asking IsEnd again.
      if (got < kCopyBlock) break;
    }
  }
  close(fd);
}

}  // namespace

// Adding one half before floor rounds to the nearest quarter: 44 gives 0 and 45 gives 90. An angle
// of 315 rounds up to 360, which is why the result is normalised a second time, to 0. Infinities
// are turned away first because fmod would make them NaN.
float SnapQuarterTurn(float angle) {
  if (!std::isfinite(angle)) return 0;
  angle = Normalise(angle);
  angle = 90.0f * std::floor(angle / 90.0f + 0.5f);
  return Normalise(angle);
}

bool CPagesDrawablesPart::Write(CPagesDocumentModel* model) {
  if (!model) return false;
  if (!Open(model->packageFolder + L"drawables.xml")) return false;
  // The base class is named because this class's own Write(model) hides the overload that takes
  // text.
  CPagesXmlPart::Write(kPagesDrawablesStart);
  SetTail(kPagesDrawablesTail);
  return true;
}

// Printing has to come before ResetPool, which frees the group's nodes. Clearing pageGroup_ keeps
// the drawable writers from touching the freed group until BeginPage makes another.
void CPagesDrawablesPart::FlushPage() {
  if (!pageGroup_) return;
  PrintNode(pageGroup_, true);
  pageGroup_ = nullptr;
  ResetPool();
}

bool CPagesDrawablesPart::BeginPage(uint32_t pageIndex) {
  FlushPage();
  CXmlNode group = CXmlNode::NewElement(&GetPool(), "sl:page-group");
  // Page indexes count from 0 and sl:page from 1, so index 0 is written as page 1.
  group.SetAttributeUInt("sl:page", pageIndex + 1);
  pageGroup_ = group.GetNode();
  return true;
}

// The counter is raised before it is used, so the first ID is "sf:geometry-1". Pictures, shapes
// and text boxes share this numbering; tables make their geometry without an ID and don't advance
// it.
CXmlNode CPagesDrawablesPart::AddGeometry(CXmlNode parent) {
  CXmlNode geometry = Child(parent, "sf:geometry");
  // Saturates instead of wrapping in a document of more than 2^31 drawables.
  if (geometryCounter_ < INT32_MAX) ++geometryCounter_;
  geometry.SetAttributeString("sfa:ID", "sf:geometry-" + std::to_string(geometryCounter_));
  geometry.SetAttributeBool("sf:sizesLocked", true);
  return geometry;
}

// When there is no style sheet, the registration fails or the ID comes back empty, the drawable is
// written without an sf:style element.
void CPagesDrawablesPart::WriteStyleRef(int32_t kind, CPagesDocumentModel* model, CXmlNode parent) {
  std::string id;
  if (!GetStyleSheet() || !GetStyleSheet()->RegisterGraphicStyle(kind, model, &id) || id.empty()) return;
  sf::WriteIdRef(Child(parent, "sf:style"), "sf:graphic-style-ref", id);
}

void CPagesDrawablesPart::WritePathString(const std::string& path, CXmlNode parent) {
  Child(Child(Child(parent, "sf:path"), "sf:bezier-path"), "sf:bezier").SetAttributeString("sfa:path", path);
}

bool CPagesDrawablesPart::WriteImage(const std::shared_ptr<IBinaryStream>& stream, CPagesDocumentModel* model) {
  if (!model) return false;
  // The number is taken and the file saved before the page group is tested, so a picture that
  // can't be placed still uses up its number. A counter raised to 3 gives "picture-3.jpg".
  ++model->pictureCounter;
  std::string name = "picture-" + std::to_string(model->pictureCounter) + ".jpg";
  // The name holds only ASCII characters, so widening it one char at a time loses nothing.
  std::wstring wideName(name.begin(), name.end());
  SavePicture(model->packageFolder + wideName, stream.get());
  if (!pageGroup_) return false;
  const PagesDrawableGeometry& g = model->geometry;
  CXmlNode media = Child(Group(), "sf:media");
  media.SetAttributeInt("sl:order", 0);
  CXmlNode geometry = AddGeometry(media);
  // The natural size comes from its own fields and the placed size from the box, so a picture can
  // be shown at another size than its natural one.
  sf::WriteNaturalSize(geometry, g.naturalWidth, g.naturalHeight);
  sf::WriteSize(geometry, g.right - g.left, g.bottom - g.top);
  sf::WritePosition(geometry, g.left, g.top);
  WriteStyleRef(kPagesImageStyle, model, media);
  CXmlNode data = Child(Child(Child(Child(Child(media, "sf:content"), "sf:image-media"), "sf:filtered-image"),
                              "sf:unfiltered"),
                        "sf:data");
  data.SetAttributeString("sf:path", name);
  data.SetAttributeString("sf:displayname", "");
  return true;
}

// Box and path come from the caller and are written as given; the model supplies only the stacking
// order and the data for the style.
bool CPagesDrawablesPart::WriteShape(const PagesBox& box, const std::string& path, CPagesDocumentModel* model) {
  if (!pageGroup_ || !model) return false;
  CXmlNode shape = Child(Group(), "sf:drawable-shape");
  shape.SetAttributeString("sfa:sfclass", "shape");
  shape.SetAttributeInt("sl:order", model->geometry.order);
  CXmlNode geometry = AddGeometry(shape);
  float width = box.right - box.left, height = box.bottom - box.top;
  sf::WriteNaturalSize(geometry, width, height);
  sf::WriteSize(geometry, width, height);
  sf::WritePosition(geometry, box.left, box.top);
  WriteStyleRef(kPagesShapeStyle, model, shape);
  WritePathString(path, shape);
  return true;
}

CXmlNode CPagesDrawablesPart::WriteTextBox(CPagesDocumentModel* model) {
  if (!model || !pageGroup_) return {};
  PagesDrawableGeometry& g = model->geometry;
  // The snapped angle is stored back in the model's record, and so is the box worked out below. A
  // second call with the same record would start from the swapped box.
  g.angle = SnapQuarterTurn(g.angle);
  if (std::fabs(g.angle) >= 0.001f) {
    float radians = g.angle * 3.1415927f / 180.0f;
    float c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    float width = g.right - g.left, height = g.bottom - g.top;
    float cx = (g.left + g.right) / 2, cy = (g.top + g.bottom) / 2;
    // The bounds are those of the turned text, while the element needs its box before turning, so
    // the sides are exchanged about the centre. At 270 degrees a box of 100 by 20 at (0, 0)
    // becomes about 20 by 100 around (50, 10): left 40, right 60, top -40, bottom 60. At 180
    // degrees the size stays as it was.
    float newWidth = width * c + height * s, newHeight = width * s + height * c;
    g.left = cx - newWidth / 2;
    g.right = cx + newWidth / 2;
    g.top = cy - newHeight / 2;
    g.bottom = cy + newHeight / 2;
    g.naturalWidth = newWidth;
    g.naturalHeight = newHeight;
  }
  CXmlNode shape = Child(Group(), "sf:drawable-shape");
  shape.SetAttributeString("sfa:sfclass", "shape");
  shape.SetAttributeInt("sl:order", g.order);
  CXmlNode geometry = AddGeometry(shape);
  if (std::fabs(g.angle) >= 0.001f) geometry.SetAttributeFloat("sf:angle", g.angle);
  float width = g.right - g.left, height = g.bottom - g.top;
  sf::WriteNaturalSize(geometry, width, height);
  sf::WriteSize(geometry, width, height);
  // x and y still hold the corner set before the sides were exchanged, (0, 0) in the example
  // above, whereas the path below uses the exchanged box.
  sf::WritePosition(geometry, g.x, g.y);
  WriteStyleRef(kPagesTextBoxStyle, model, shape);
  WritePathString(path_.RectPath(g.left, g.top, g.right, g.bottom), shape);
  CXmlNode text = Child(shape, "sf:text");
  text.SetAttributeString("sf:layoutstyle", "graphic-text-layout-style-default");
  // The flag belongs to the model, which other writers share, so it is raised only while the text
  // storage is written and then put back to its former value.
  uint8_t saved = model->textBoxFlag;
  model->textBoxFlag = 1;
  CXmlNode body = WriteTextBoxStorage(model, text);
  model->textBoxFlag = saved;
  return body;
}

std::shared_ptr<CPagesTabularModel> CPagesDrawablesPart::WriteTable(CPagesDocumentModel* model) {
  if (!model || !pageGroup_) return nullptr;
  const PagesDrawableGeometry& g = model->geometry;
  CXmlNode info = Child(Group(), "sf:tabular-info");
  info.SetAttributeInt("sl:order", g.order);
  // This geometry is made directly and not through AddGeometry, so it carries no sfa:ID.
  CXmlNode geometry(info.GetDocument(), info.AddChild("sf:geometry", true));
  geometry.SetAttributeBool("sf:sizesLocked", true);
  sf::WriteNaturalSize(geometry, g.right - g.left, g.bottom - g.top);
  sf::WriteSize(geometry, g.right - g.left, g.bottom - g.top);
  sf::WritePosition(geometry, g.left, g.top);
  std::string style;
  if (GetStyleSheet() && GetStyleSheet()->GetTableStyle(model, &style))
    sf::WriteIdRef(CXmlNode(info.GetDocument(), info.AddChild("sf:style", true)), "sf:tabular-style-ref", style);
  CXmlNode tabular(info.GetDocument(), info.AddChild("sf:tabular-model", true));
  tabular.SetAttributeString("sf:name", "Unnamed Table");
  tabular.SetAttributeInt("sf:num-header-rows", 0);
  tabular.SetAttributeInt("sf:num-footer-rows", 0);
  tabular.SetAttributeInt("sf:num-header-columns", 0);
  tabular.SetAttributeString("sf:name-is-visible", "false");
  tabular.SetAttributeString("sf:grouping-enabled", "false");
  tabular.SetAttributeString("sf:header-rows-frozen", "false");
  tabular.SetAttributeString("sf:header-columns-frozen", "false");
  // The ID uses the counter's value before it is raised: at 4 the table is "tabular-model-4" and
  // the next one gets 5.
  tabular.SetAttributeString("sf:id", "tabular-model-" + std::to_string(model->tableCounter));
  if (!style.empty()) sf::WriteIdRef(tabular, "sf:tabular-style-ref", style);
  if (model->tableCounter < INT32_MAX) ++model->tableCounter;
  CXmlNode grid(info.GetDocument(), tabular.AddChild("sf:grid", true));
  // The returned model fills the grid node in this page's pool, so the table has to be completed
  // before the next page begins.
  return std::make_shared<CPagesTabularModel>(GetStyleSheet(), model, grid);
}

}  // namespace pages
