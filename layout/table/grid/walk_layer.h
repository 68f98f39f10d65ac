#pragma once

// CWalkLayer: one content list the collection walk visited (the page's
// objects or a form XObject's) with the matrix that maps it into the
// analysis space. A ruling source names its layer by index.

#include "platform/pdf/base/pdfium_matrix.h"

class CPdfiumPageObjects;

struct CWalkLayer {
  CPdfiumPageObjects* content = nullptr;
  CPdfiumMatrix matrix;
};
