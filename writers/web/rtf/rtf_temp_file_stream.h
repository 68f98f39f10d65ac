#pragma once

// CRtfTempFileStream: a page element's image stream over a private
// temporary file that has no name any more (it goes when the stream
// closes it), so a picture's bytes can be read back for the RTF picture.

#include <vector>

#include "writers/web/file_image_stream.h"

class CRtfTempFileStream final : public CFileImageStream {
 public:
  // Makes the file; IsOpen tells whether that worked.
  CRtfTempFileStream();
  // Everything written, from the start; false when it cannot be read.
  bool ReadAll(std::vector<unsigned char>* bytes);
};
