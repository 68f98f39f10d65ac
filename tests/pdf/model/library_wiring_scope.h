#pragma once

// The library's wiring (the annotation layer's page lists and form model)
// installed in the wiring table for the life of the object; the table as
// it was comes back afterwards, so that other tests see no annotation
// layer.

#include "pdf/model/engine_model_wiring.h"

namespace model_test {

class LibraryWiringScope {
 public:
  LibraryWiringScope();
  ~LibraryWiringScope();
  LibraryWiringScope(const LibraryWiringScope&) = delete;
  LibraryWiringScope& operator=(const LibraryWiringScope&) = delete;

 private:
  EngineModelWiring saved_;
};

}  // namespace model_test
