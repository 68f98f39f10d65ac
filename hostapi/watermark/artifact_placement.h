#pragma once

// Where an artefact form lands on a page: the bounds of the form's
// content, the matrix that scales, turns and aligns it in the page's
// displayed orientation, and the Artifact mark of the form page object
// that draws it.

#include <cstdint>

#include "api/public/pdf_geometry.h"

class CElementSettings;
class IPdfFormXObject;
class IPdfPage;
class IPdfPageObjectList;
class IPdfPageObjectMain;

// What the placement aligns by: offsets in points (the unit is kept but
// plays no part), horizAlign 0 left, 1 centre, 2 right, vertAlign 0 top,
// 1 middle, 2 bottom.
struct ArtifactLocation {
  uint32_t unit = 0;
  float horizValue = 0.0f;
  float vertValue = 0.0f;
  uint32_t horizAlign = 1;
  uint32_t vertAlign = 1;
};

// Content type codes of the contents placed as artefacts.
enum ArtifactContentType : uint32_t {
  kArtifactContentWatermark = 0,
  kArtifactContentBackground = 2,
  kArtifactContentHeaderFooter = 3,
  kArtifactContentBates = 4,
};

// The artefact name of a content type ("Watermark", "Background",
// "Header", "BatesN"); null for any other type.
const char* ArtifactNameOfContentType(uint32_t contentType);

// The Subtype of the Artifact mark for a content type and position;
// null for a header/footer position outside 1-9 or an unknown type.
const char* ArtifactMarkSubtype(uint32_t contentType, uint32_t position);

// Appends the mark Artifact {Type /Pagination, Subtype by type and
// position} to the object's marks; false (the object unchanged) for an
// object of another library or a header/footer position outside 1-9.
bool AddArtifactMark(IPdfPageObjectMain* object, uint32_t contentType, uint32_t position);

// The union of the boxes of the list's objects; {0, 0, 0, 0} for an empty
// or null list.
PdfRect ComputeContentBounds(IPdfPageObjectList* list);

// The matrix that scales the content bounds `b` by |scale| about their
// centre (a negative scale with `fitAllowed`: |scale| times the size that
// fits the displayed page; non-uniformly unless `uniformFit`), turns them
// by `rotation` degrees and aligns them in `pageBox` as displayed with
// `pageRotation`. Empty bounds are not fitted (the factor stays |scale|).
PdfMatrix ComputeArtifactMatrix(const PdfRect& b, int32_t rotation, const PdfRect& pageBox, int32_t pageRotation,
                                const ArtifactLocation& location, float scale, bool fitAllowed, bool uniformFit);

// The page box an artefact is aligned in: the crop box, else the media
// box, else 612 by 795 points, cut to the media box.
PdfRect ArtifactPageBox(IPdfPage* page);

// The location of a position: 0 the record's own, 1-9 the header/footer
// positions with the record's margins (kind 1 records) or centred; false
// above 9.
bool ArtifactLocationOf(const CElementSettings& settings, uint32_t position, ArtifactLocation* location);

// Sets the form's BBox to its content bounds and answers the matrix that
// places it on the page for the settings record (`tiled`: rotation 0 and
// scale 1); the identity when the form gives no objects or the position is
// above 9.
PdfMatrix ComputePlacementMatrixForSettings(const CElementSettings& settings, bool tiled, IPdfFormXObject* form,
                                            uint32_t position, IPdfPage* page, bool fitAllowed, bool uniformFit);
