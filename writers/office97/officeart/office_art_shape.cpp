/*
 * Edits the property lists of a shape container held through an owner; when the owner cannot be
 * locked, setters do nothing. A free-form path is built in order: ClearPath installs empty vertex
 * and segment arrays, the drawing calls add to them through AppendPath, and Commit ends the path
 * and fills in the counts. Two flags carry state between these calls: whether the path hit the
 * array limit and whether it was closed.
 */
#include "writers/office97/officeart/office_art_shape.h"

#include "api/logger.h"
#include "writers/office97/officeart/limits.h"

namespace officeart {

namespace {

constexpr uint16_t kPropShapePath = 0x0144;
constexpr uint16_t kPropVertices = 0x0145;
constexpr uint16_t kPropSegmentInfo = 0x0146;
constexpr uint16_t kPropGeometryBooleans = 0x017F;
constexpr uint16_t kPropFillColor = 0x0181;
constexpr uint16_t kPropFillOpacity = 0x0182;
constexpr uint16_t kPropFillStyleBooleans = 0x01BF;
constexpr uint16_t kPropLineColor = 0x01C0;
constexpr uint16_t kPropLineWidth = 0x01CB;
constexpr uint16_t kPropLineDashing = 0x01CE;
constexpr uint16_t kPropLineEndCapStyle = 0x01D7;
constexpr uint16_t kPropLineStyleBooleans = 0x01FF;
constexpr int32_t kCapFlat = 2;
constexpr uint16_t kPropLidRegroup = 0x0388;
constexpr uint16_t kPropDhgt = 0x03AA;

constexpr uint16_t kSegMoveTo = 0x4000;
constexpr uint16_t kSegLineTo = 0x0001;
constexpr uint16_t kSegCurveTo = 0x2001;
constexpr uint16_t kSegClose = 0x6001;
constexpr uint16_t kSegEnd = 0x8000;
constexpr uint16_t kSegEscapeLine = 0xAC00;
constexpr uint16_t kSegEscapeCurve = 0xAD00;

// Equals 1584 points at the 12700 units per point that SetLineWidth uses.
constexpr int32_t kMaxLineWidthEmu = 20116800;

// x goes through an unsigned type first, or a negative x would sign-extend over y. Vertex(-1, 2)
// gives 0x00000002FFFFFFFF.
uint64_t Vertex(int32_t x, int32_t y) {
  return static_cast<uint32_t>(x) | (static_cast<uint64_t>(static_cast<uint32_t>(y)) << 32);
}

// Null both when the id has no entry and when its part is absent or of another class, so callers
// must test the result.
template <typename ArrayPart>
std::shared_ptr<ArrayPart> FindArray(CFoptPropertyList& list, uint16_t id) {
  const int64_t index = FindFoptProperty(list, id);
  if (index < 0) return nullptr;
  return std::dynamic_pointer_cast<ArrayPart>(list.complexParts[static_cast<size_t>(index)]);
}

// A dash pattern other than solid.
bool IsDashed(const CFoptPropertyList& list) {
  const int64_t index = FindFoptProperty(list, kPropLineDashing);
  return index >= 0 && list.entries[static_cast<size_t>(index)]->GetValue() != 0;
}

}  // namespace

COfficeArtShape::COfficeArtShape(const std::shared_ptr<CSpContainerData>& owner) : owner_(owner) {}

// Returns -1 for a missing owner or property, which a stored -1 cannot be told from.
int32_t COfficeArtShape::GetZOrder() {
  auto container = LockOwner();
  if (!container) return -1;
  const CFoptPropertyList& list = container->shapeTertiaryOptions1.properties;
  const int64_t index = FindFoptProperty(list, kPropDhgt);
  if (index < 0) return -1;
  return static_cast<int32_t>(list.entries[static_cast<size_t>(index)]->GetValue());
}

void COfficeArtShape::SetZOrder(int32_t zOrder) {
  auto container = LockOwner();
  if (!container) return;
  ppt97::SetRecordHeader(container->shapeTertiaryOptions1.header, 3, 0, kRecTypeTertiaryFopt, 0);
  EnsureFoptProperty(container->shapeTertiaryOptions1.properties, kPropDhgt)->SetValue(static_cast<uint32_t>(zOrder));
}

void COfficeArtShape::SetLineWidth(float points) {
  auto container = LockOwner();
  if (!container) return;
  // For example, 0.75 points gives 9525. The negated test below also sends NaN to 0, since every
  // comparison with NaN is false.
  const float emu = points * 12700.0f;
  int32_t value;
  // Clamped before the conversion, so that no width (infinite or NaN
  // included) converts out of range.
  if (!(emu > 0.0f))
    value = 0;
  else if (emu >= static_cast<float>(kMaxLineWidthEmu))
    value = kMaxLineWidthEmu;
  else
    value = static_cast<int32_t>(emu + 0.5f);
  EnsureFoptProperty(container->shapePrimaryOptions.properties, kPropLineWidth)->SetValue(static_cast<uint32_t>(value));
}

void COfficeArtShape::SetLineCap(int32_t cap) {
  auto container = LockOwner();
  if (!container) return;
  CFoptPropertyList& list = container->shapePrimaryOptions.properties;
  // SetDashStyle applies the same rule from its side, so a dashed line ends up with a flat cap
  // whichever of the two is called first.
  if (IsDashed(list)) cap = kCapFlat;
  EnsureFoptProperty(list, kPropLineEndCapStyle)->SetValue(static_cast<uint32_t>(cap));
}

void COfficeArtShape::SetDashStyle(int32_t style) {
  auto container = LockOwner();
  if (!container) return;
  CFoptPropertyList& list = container->shapePrimaryOptions.properties;
  auto property = EnsureFoptProperty(list, kPropLineDashing);
  // The unsigned cast turns negative styles into large numbers, so one comparison rejects both
  // ends. A rejected style leaves the fresh property at 0, which counts as solid.
  if (static_cast<uint32_t>(style) <= 4) property->SetValue(static_cast<uint32_t>(style));
  const int64_t cap = FindFoptProperty(list, kPropLineEndCapStyle);
  // Only an existing cap is changed here; one set later is flattened by SetLineCap. Going back to
  // solid does not restore the earlier cap.
  if (IsDashed(list) && cap >= 0) list.entries[static_cast<size_t>(cap)]->SetValue(static_cast<uint32_t>(kCapFlat));
}

void COfficeArtShape::SetFillColor(uint8_t red, uint8_t green, uint8_t blue) {
  auto container = LockOwner();
  if (!container) return;
  CFoptPropertyList& list = container->shapePrimaryOptions.properties;
  EnsureFoptProperty(list, kPropFillColor)->SetColor(red, green, blue);
  // Replaces the whole value. ClearPath does the same with this property, so the later of the two
  // calls decides it.
  EnsureFoptProperty(list, kPropFillStyleBooleans)->SetValue(0x00000800);
}

// The integer half stays 0, so 0x8000 is one half and full opacity, 0x10000, is stored as 0xFFFF,
// just below one.
void COfficeArtShape::SetFillOpacity(uint32_t opacity) {
  auto container = LockOwner();
  if (!container) return;
  EnsureFoptProperty(container->shapePrimaryOptions.properties, kPropFillOpacity)
      ->SetFixed(static_cast<uint16_t>(opacity < 0xFFFF ? opacity : 0xFFFF), 0);
}

void COfficeArtShape::SetLineColor(uint8_t red, uint8_t green, uint8_t blue) {
  auto container = LockOwner();
  if (!container) return;
  EnsureFoptProperty(container->shapePrimaryOptions.properties, kPropLineColor)->SetColor(red, green, blue);
}

void COfficeArtShape::ClearPath() {
  auto container = LockOwner();
  if (!container) return;
  OfficeArtFSP& fsp = container->shapeProp;
  // Keeps the low four bits, the record version, and clears the instance above them: 0x0012
  // becomes 0x0002.
  fsp.header.verInstance &= 0x000F;
  // Bit 0 ends up clear and bits 9 and 11 set, whatever they were before; the other flags stay.
  fsp.flags = (fsp.flags & ~0x0A01u) | 0x0A00u;
  CFoptPropertyList& list = container->shapePrimaryOptions.properties;
  EnsureFoptProperty(list, kPropShapePath)->SetValue(4);
  // The fresh entry has no flags, so they are added here, making the opid 0xC145. The array call
  // that follows then finds this entry and replaces only its part. Without the complex flag a
  // reader would not look for the array's data.
  EnsureFoptProperty(list, kPropVertices)->opid |= 0xC000;
  EnsureFoptArrayProperty<CFoptPointArrayPart>(list, kPropVertices)->cbElem = 8;
  EnsureFoptProperty(list, kPropSegmentInfo)->opid |= 0xC000;
  EnsureFoptArrayProperty<CFoptSegmentArrayPart>(list, kPropSegmentInfo)->cbElem = 2;
  EnsureFoptProperty(list, kPropGeometryBooleans)->SetValue(0x00010001);
  EnsureFoptProperty(list, kPropFillStyleBooleans)->SetValue(0x00100000);
  EnsureFoptProperty(list, kPropLineStyleBooleans)->SetValue(0x00100010);
  EnsureFoptProperty(list, kPropLidRegroup)->SetValue(0);
  pathCut_ = false;
}

// A step goes in whole or not at all, which keeps vertices and segments matched. After the first
// step that does not fit, later ones are ignored even if they would fit, so the path ends there
// without a gap.
void COfficeArtShape::AppendPath(CSpContainerData& container, const uint64_t* vertices, size_t vertexCount,
                                 const uint16_t* segments, size_t segmentCount) {
  CFoptPropertyList& list = container.shapePrimaryOptions.properties;
  auto vertexArray = FindArray<CFoptPointArrayPart>(list, kPropVertices);
  auto segmentArray = FindArray<CFoptSegmentArrayPart>(list, kPropSegmentInfo);
  if (pathCut_) return;
  // Two segment entries stay free for the end of the path.
  const bool vertexRoom = !vertexArray || vertexArray->elements.size() + vertexCount <= ppt97::kMaxPathArrayElements;
  const bool segmentRoom =
      !segmentArray || segmentArray->elements.size() + segmentCount + 2 <= ppt97::kMaxPathArrayElements;
  // With 65534 vertices a curve's three would make 65537, so the curve is dropped. With 65531
  // segment entries a line's two still fit, because the reserve brings the sum to exactly 65535.
  // The flag also limits the warning to one per cut.
  if (!vertexRoom || !segmentRoom) {
    pathCut_ = true;
    nsUtility::FormatWarning("free-form path ended at the 65535 entries its arrays can count", nullptr, __FILE__,
                             __func__, __LINE__);
    return;
  }
  if (vertexArray) vertexArray->elements.insert(vertexArray->elements.end(), vertices, vertices + vertexCount);
  if (segmentArray) segmentArray->elements.insert(segmentArray->elements.end(), segments, segments + segmentCount);
}

void COfficeArtShape::MoveTo(int32_t x, int32_t y) {
  auto container = LockOwner();
  if (!container) return;
  const uint64_t vertex = Vertex(x, y);
  const uint16_t segment = kSegMoveTo;
  AppendPath(*container, &vertex, 1, &segment, 1);
}

// One vertex takes two segment entries, the escape and then the line itself.
void COfficeArtShape::LineTo(int32_t x, int32_t y) {
  auto container = LockOwner();
  if (!container) return;
  const uint64_t vertex = Vertex(x, y);
  const uint16_t segments[2] = {kSegEscapeLine, kSegLineTo};
  AppendPath(*container, &vertex, 1, segments, 2);
}

// The three points are passed in a single call, so the limit cannot leave part of a curve behind.
void COfficeArtShape::CurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
  auto container = LockOwner();
  if (!container) return;
  const uint64_t vertices[3] = {Vertex(x1, y1), Vertex(x2, y2), Vertex(x3, y3)};
  const uint16_t segments[2] = {kSegEscapeCurve, kSegCurveTo};
  AppendPath(*container, vertices, 3, segments, 2);
}

void COfficeArtShape::ClosePath() {
  auto container = LockOwner();
  if (!container) return;
  const uint16_t segments[2] = {kSegEscapeLine, kSegClose};
  const bool wasCut = pathCut_;
  AppendPath(*container, nullptr, 0, segments, 2);
  // Set only if the closing entries really went in, because Commit then leaves out its own escape
  // entry.
  if (!wasCut && !pathCut_) pathClosed_ = true;
}

// Meant to run once per path, after the last drawing call, since it appends the end entries. The
// drawing calls grow only the element vectors, so nElems and nElemsAlloc are out of date until
// this runs.
void COfficeArtShape::Commit() {
  auto container = LockOwner();
  if (!container) return;
  CFoptPropertyList& list = container->shapePrimaryOptions.properties;
  if (auto vertices = FindArray<CFoptPointArrayPart>(list, kPropVertices)) {
    vertices->nElems = vertices->nElemsAlloc = static_cast<uint16_t>(vertices->elements.size());
    // An array in the truncated form keeps its marker, as cbElem decides how the elements are
    // written.
    if (vertices->cbElem != kTruncatedArrayElement) vertices->cbElem = 8;
  }
  auto segments = FindArray<CFoptSegmentArrayPart>(list, kPropSegmentInfo);
  if (!segments) return;
  // An array read from a file may already be full; the count never wraps.
  const size_t endEntries = pathClosed_ ? 1 : 2;
  // MoveTo, LineTo, ClosePath and Commit give 0x4000, 0xAC00, 0x0001, 0xAC00, 0x6001, 0x8000, so
  // nElems is 6. If the array is already full, the end entries are left out.
  if (segments->elements.size() + endEntries <= ppt97::kMaxPathArrayElements) {
    if (!pathClosed_) segments->elements.push_back(kSegEscapeLine);
    segments->elements.push_back(kSegEnd);
  }
  segments->nElems = segments->nElemsAlloc = static_cast<uint16_t>(segments->elements.size());
  if (segments->cbElem != kTruncatedArrayElement) segments->cbElem = 2;
}

}  // namespace officeart
