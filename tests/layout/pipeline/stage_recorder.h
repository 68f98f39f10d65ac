#pragma once

// A stage table for the pipeline tests: every stage of the layers below is
// a recorder that does what its script says, and every operation of the
// pipeline itself is recorded and then run for real. The calls come out as
// one trace of short names with their arguments, e.g.
// "extract(2,100,1,0) ... direction(1)".

#include <functional>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "layout/pipeline/page_stages.h"
#include "platform/pdf/base/pdfium_rect.h"

class CLayoutPage;
class CPageElement;

namespace pipeline_test {

struct StageScript {
  // What the recording extraction adds to the page: path elements and raster
  // elements at the given page-space rectangles (order numbers from the
  // context's counter).
  std::vector<CPdfiumRect> paths = {CPdfiumRect::FromLRBT(100, 200, 100, 200)};
  std::vector<CPdfiumRect> rasters = {CPdfiumRect::FromLRBT(300, 400, 300, 400)};
  // Extra elements the extraction appends as they are (images, say).
  std::function<void(CLayoutPage& page)> addElements;
  // The capture's rasterised text count and unmapped glyphs.
  uint32_t rasterizedText = 0;
  bool unmappedGlyphs = false;
  std::function<bool(const std::wstring& imagePath, std::vector<CPdfiumPageObject*>* objects)> rasterizeGlyphs;
  // What the filter sets aside as pictures, and its specified objects.
  std::vector<std::shared_ptr<CPageElement>> filterPictures;
  CPdfiumPageObjects* specifiedObjects = nullptr;
  // The regions the region helpers collect (device space); merging keeps
  // them.
  std::list<GraphicRegion> regions = {{CPdfiumRect::FromLRBT(90, 410, 390, 700), 3}};
  // Recorded names whose stage throws (a std::runtime_error, or an int when
  // the name starts with "int:").
  std::set<std::string> throwing;
  // Whether pipeline operations run for real after they are recorded.
  bool runOwnOperations = true;
};

class CStageRecorder {
 public:
  explicit CStageRecorder(StageScript script = {});

  // The recording table (the recorder must outlive it).
  std::shared_ptr<const PageStages> Stages();

  // The calls so far joined by single spaces.
  std::string Trace() const;
  void Clear() { calls.clear(); }

  // Notes a call; throws when the script says the call throws.
  void Record(const std::string& call);

  StageScript script;
  std::vector<std::string> calls;
};

}  // namespace pipeline_test
