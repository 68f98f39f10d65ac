/*
 * Passes a save's progress to the caller's callback, where a false answer becomes an exception
 * that ends the save, and fills in default options.
 */
#include "pdf/writer/save/save_options.h"

#include <stdexcept>

#include "pdf/writer/flate_filter.h"

namespace {

void Call(const SaveProgress& progress, uint32_t done) {
  if (!progress.options || !progress.options->progress) return;
  // The callback takes references it may change; copies keep such changes out of the save's own
  // progress.
  uint32_t stage = progress.stage;
  uint32_t total = progress.total;
  if (!progress.options->progress(stage, total, done)) throw std::runtime_error("users suspend operations");
}

}  // namespace

void SaveProgress::Report() {
  Call(*this, done);
  ++done;
}

void SaveProgress::Finish() { Call(*this, total); }

void SetSaveOptionDefaults(CPdfSaveOptions& options) {
  options.compressCrossReferenceStream = 1;
  options.renumber = 1;
  options.inMemoryStreamLimit = 1048576;
  options.objectsPerObjectStream = 8;
  options.objectStreamFilter = MakeFlateFilter(false);
  options.streamFilter = MakeFlateFilter(false);
}
