/*
 * Holds one reference on the caller's page callback for the object's lifetime and sorts reported
 * codes between its two methods; copying is deleted, so AddRef and Release stay paired.
 */
#include "writers/hwpx_iterator/iterator/iterator_plugin.h"

namespace hwpx_iterator {

IteratorResultFunction::IteratorResultFunction(IIteratorPageCallback* callback) : callback_(callback) {
  if (callback_) callback_->AddRef();
}

IteratorResultFunction::~IteratorResultFunction() {
  if (callback_) callback_->Release();
}

bool IteratorResultFunction::operator()(int64_t code, int64_t detail) const {
  if (!callback_) return true;
  if (code == kIteratorNotOpen || code == kIteratorWrongMode) return callback_->OnError(code, detail);
  // Both values must be -1: (-1, 0) reaches neither method and answers true.
  if (code == -1 && detail == -1) return callback_->OnEvent(-1, -1);
  return true;
}

}  // namespace hwpx_iterator
