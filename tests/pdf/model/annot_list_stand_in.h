#pragma once

// The library's wiring (the annotation layer's page lists and list
// operations) with a stand-in for the form operations that flattening
// needs, over the platform interactive form, installed in the wiring table
// for the life of the object (the table as it was comes back afterwards).

#include <string>
#include <vector>

#include "pdf/model/engine_model_wiring.h"

namespace model_test {

class AnnotListStandIn {
 public:
  AnnotListStandIn();
  ~AnnotListStandIn();
  AnnotListStandIn(const AnnotListStandIn&) = delete;
  AnnotListStandIn& operator=(const AnnotListStandIn&) = delete;

  // Full names of the fields whose widget lists were rebuilt, in order.
  static std::vector<std::string>& RebuiltFields();

 private:
  EngineModelWiring saved_;
};

}  // namespace model_test
