#pragma once

// The library started through CreateFactory for a whole test program,
// after the platform environments of the helpers compiled in (so that the
// factory's platform is the running one).

#include <gtest/gtest.h>

class IPdfFactory;

namespace startedtest {

class FactoryEnvironment : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;
  // The reference the environment holds; null while stopped.
  static IPdfFactory* Factory();
  // Stops the library (the environment's reference given back) and starts
  // it again.
  static void Restart();
};

}  // namespace startedtest
