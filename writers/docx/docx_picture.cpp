/*
 * Places one picture as a VML image shape and ties it to its stored bytes by relationship number.
 * The shape goes into the document first and the bytes into the package second, so a failed store
 * has to take the shape out again. Bounds and z-index are read while the style is written, so they
 * must be set before the image is. On a page built ahead, storing is left to the page's deferrals.
 */
#include "writers/docx/docx_picture.h"

#include "api/binary_stream.h"
#include "writers/docx/docx_layout_target.h"
#include "writers/docx/docx_package.h"
#include "writers/docx/docx_page_deferrals.h"
#include "writers/docx/docx_shape_anchor.h"
#include "writers/docx/docx_vml_units.h"
#include "writers/docx/docx_wml_values.h"
#include "writers/docx/limits.h"
#include "writers/docx/vml/group.h"
#include "writers/docx/vml/picture.h"
#include "writers/docx/vml/shape.h"
#include "writers/docx/wml/paragraph.h"
#include "writers/docx/wml/run.h"
#include "writers/docx/wml/run_properties.h"
#include "writers/ooxml/number_text.h"

CDocxPicture::CDocxPicture(std::weak_ptr<CDocxLayoutTarget> target) : target_(std::move(target)) {}

CDocxPicture::CDocxPicture(std::weak_ptr<CDocxLayoutTarget> target, const LayoutRect& groupBounds)
    : target_(std::move(target)), groupBounds_(groupBounds), inGroup_(true) {}

void CDocxPicture::SetImage(std::shared_ptr<IBinaryStream> stream, uint32_t, uint32_t) { Write(stream); }

bool CDocxPicture::Write(const std::shared_ptr<IBinaryStream>& stream) {
  auto target = target_.lock();
  auto package = target ? target->GetPackage() : nullptr;
  auto paragraph = target ? target->GetCurrentParagraph() : nullptr;
  if (!package || !paragraph) return false;
  if (!stream) return false;
  const int64_t size = stream->GetSize();
  // An empty or oversized stream is turned away before any node is added, so there is nothing to
  // undo here.
  if (size <= 0 || size > docx_limits::kMaxPictureBytes) return false;

  // The shape, and the node that leaves the document again when the
  // picture cannot be stored.
  std::shared_ptr<vml::CShape> shape;
  // In a group this is the shape itself, on the page the whole w:pict, so that unlinking it leaves
  // no empty w:pict behind.
  CXmlNode placed;
  if (inGroup_) {
    auto group = CurrentGroup(paragraph.get());
    if (!group) return true;
    shape = group->AddShape();
    if (shape) placed = *shape;
  } else {
    auto run = AnchorRun(paragraph.get());
    if (!run) return true;
    MarkDrawingRun(*run);
    auto pict = AddPict(*run);
    if (!pict) return true;
    placed = *pict;
    shape = pict->AddShape();
  }
  if (!shape) {
    UnlinkNode(placed);
    return true;
  }

  CDocxPageDeferrals* deferrals = target->GetDeferrals();
  // A page built ahead stores its pictures at its turn, in page order.
  const uint64_t number = deferrals ? 0 : package->AddScratchImage(*stream, docx_limits::kMaxPictureBytes);
  // Zero means failure only when the picture is stored at once; with deferrals it is just the
  // number not yet known.
  if (number == 0 && !deferrals) {
    UnlinkNode(placed);
    target->NotePictureNotStored();
    return false;
  }
  // Number 7 gives the relationship "rId7" and, below, the shape id "imagerId7".
  const std::string relationship = "rId" + ULongToString(number);
  shape->SetType("#_x0000_t75");
  // The picture-frame type is built into Word, which draws it without line
  // or fill; said on the shape, other readers draw it so too.
  shape->SetStroked(false);
  shape->SetFilled(false);
  shape->SetId(L"image" + std::wstring(relationship.begin(), relationship.end()));
  shape->SetStyle(inGroup_ ? GroupMemberStyle("", bounds_, groupBounds_, zIndex_,
                                              VmlMinimumSize::kNone)
                           : PageShapeStyle("", bounds_, zIndex_, VmlMinimumSize::kNone));
  CXmlNode data(shape->GetDocument(), shape->AddChild("v:imagedata", true));
  data.SetAttributeString("r:id", relationship);
  data.SetAttributeString("o:title", "");
  // The deferrals get the stream together with the two nodes whose attributes contain the number,
  // and the node that a failed store would unlink.
  if (deferrals) deferrals->AddPicture(stream, shape->GetNode(), data.GetNode(), placed.GetNode());
  return true;
}
