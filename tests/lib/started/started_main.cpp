#include <gtest/gtest.h>

#include "api/pdf_factory.h"
#include "lib/library_wiring.h"
#include "tests/lib/started/started_environment.h"

namespace startedtest {
namespace {

IPdfFactory* g_factory = nullptr;

}  // namespace

void FactoryEnvironment::SetUp() {
  WireLibrary();
  g_factory = CreateFactoryInternal();
}

void FactoryEnvironment::TearDown() {
  if (g_factory) g_factory->Release();
  g_factory = nullptr;
}

IPdfFactory* FactoryEnvironment::Factory() { return g_factory; }

void FactoryEnvironment::Restart() {
  if (g_factory) g_factory->Release();
  g_factory = CreateFactoryInternal();
}

}  // namespace startedtest

// Registered here, after every static environment of the helpers, so that
// the factory starts last and its platform is the current one.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new startedtest::FactoryEnvironment);
  return RUN_ALL_TESTS();
}
