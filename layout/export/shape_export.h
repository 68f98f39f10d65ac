#pragma once

// Path and shape export: a vector path of a laid-out page becomes a
// free-form shape of the writer, its points in writer units relative to
// the shape's top-left corner, with line width, line and fill colours,
// fill opacity, dash style and line cap. The page variant serves the page
// exporter's graphic boxes, the sheet variant the sheet exporter's
// anchored drawings.

#include <cstdint>
#include <memory>

class CExportBox;
class CPathElement;
class CPdfiumPathObject;
class IShapeTarget;
class ISheetShapeTarget;
struct CExportContext;
struct CSheetAnchor;

struct CShapeExportJob {
  std::shared_ptr<IShapeTarget> target;
  // The box is the first entry of the page's sorted box list: a white
  // background shape there is dropped.
  uint8_t first = 0;
};

struct CSheetShapeExportJob {
  std::shared_ptr<ISheetShapeTarget> target;
};

// The stroke width of `path`, a path object of `element`, in device space:
// its line width times the scale of the path matrix followed by the
// element matrix across the line.
float StrokeWidth(const CPathElement& element, const CPdfiumPathObject& path);

// Builds and commits the shape of a graphic box; false when the context
// has no page or no target, the box has no path, the target is missing,
// or the first-item test drops the shape (nothing is called then).
bool ExportPathShape(const CExportContext& context, const CShapeExportJob& job, const CExportBox& box);

// Builds the shape of an anchored path element, named "path" + `number`;
// false when the record has no path element, the context has no page or
// no workbook, or the job has no target.
bool ExportSheetPathShape(const CExportContext& context, const CSheetShapeExportJob& job, const CSheetAnchor& record,
                          uint64_t number);
