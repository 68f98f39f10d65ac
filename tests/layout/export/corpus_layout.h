#pragma once

// Corpus pages as the export receives them: captured with the grid
// analysis, laid out by the text stages in the pipeline's order, and
// their graphic elements cut from the page image as pictures.

#include <memory>

#include "tests/layout/extract/capture_fixture.h"

class CLayoutPage;
class CPageImageBuilder;

namespace export_test {

// Page `index` of `doc`; null when it cannot be captured. The image
// builder the pictures are cut from is kept in *builder.
CLayoutPage* LayOutCorpusPage(capturetest::CapturedDocument& doc, int index,
                              std::shared_ptr<CPageImageBuilder>* builder);

}  // namespace export_test
