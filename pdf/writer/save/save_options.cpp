#include "pdf/writer/save/save_options.h"

#include <stdexcept>

namespace {

void Call(const SaveProgress& progress, uint32_t done) {
  if (!progress.options || !progress.options->progress) return;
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
