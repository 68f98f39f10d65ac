// sysbase::SharedLibrary: a library opens on its first lookup and only
// then; a missing library or function answers null, never a crash.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/sysbase/shared_library.h"

namespace {

TEST(SharedLibrary, OpensOnTheFirstLookupOnly) {
  sysbase::SharedLibrary library("libz.so.1");
  EXPECT_FALSE(library.Opened());
  using Version = const char* (*)();
  auto version = reinterpret_cast<Version>(library.Function("zlibVersion"));
  ASSERT_NE(version, nullptr);
  EXPECT_TRUE(library.Opened());
  EXPECT_TRUE(library.Available());
  EXPECT_EQ(std::strncmp(version(), "1.", 2), 0);
  EXPECT_EQ(library.Function("noSuchFunctionInZlib"), nullptr);
}

TEST(SharedLibrary, AMissingLibraryAnswersNull) {
  sysbase::SharedLibrary library("libvantrel-no-such-library.so.9");
  EXPECT_FALSE(library.Available());
  EXPECT_EQ(library.Function("zlibVersion"), nullptr);
  EXPECT_FALSE(library.Opened());
}

}  // namespace
