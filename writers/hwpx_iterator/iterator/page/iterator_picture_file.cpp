/*
 * Clones a picture item and hands out its bytes as a pointer range.
 */
#include "writers/hwpx_iterator/iterator/page/iterator_picture_file.h"

namespace hwpx_iterator {

std::shared_ptr<CIteratorElement> CIteratorPictureFile::Clone() const {
  return std::shared_ptr<CIteratorElement>(new CIteratorPictureFile(*this));
}

// The pointers reach into `data` and hold until it changes; either output may be null.
const uint8_t* CIteratorPictureFile::GetData(const uint8_t** first, const uint8_t** end) const {
  const uint8_t* begin = data.data();
  const uint8_t* stop = begin + data.size();
  if (first) *first = begin;
  if (end) *end = stop;
  return stop;
}

}  // namespace hwpx_iterator
