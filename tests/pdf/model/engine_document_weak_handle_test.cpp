// The document's weak handle: present while a platform document is held,
// expired by Close and by destruction.

#include <gtest/gtest.h>

#include "pdf/model/engine_document.h"
#include "tests/pdf/model/model_test_support.h"

namespace {

// One object goes through load, Close, CreateNew and destruction in that order, so handles from
// two successive platform documents can be told apart.
TEST(EngineDocumentWeakHandle, LivesWhileADocumentIsHeld) {
  auto document = std::make_unique<CEngineDocument>();
  EXPECT_TRUE(document->GetWeakHandle().expired());
  ASSERT_EQ(model_test::LoadCorpus(*document, "rl-text-lists.pdf"), 0);
  std::weak_ptr<CEngineDocument> handle = document->GetWeakHandle();
  ASSERT_FALSE(handle.expired());
  EXPECT_EQ(handle.lock().get(), document.get());
  EXPECT_EQ(document->GetWeakHandle().lock(), handle.lock());

  document->Close();
  EXPECT_TRUE(handle.expired());
  EXPECT_TRUE(document->GetWeakHandle().expired());

  document->CreateNew();
  std::weak_ptr<CEngineDocument> fresh = document->GetWeakHandle();
  EXPECT_FALSE(fresh.expired());
  // The handle taken before Close stays expired although the same object holds a document again,
  // so an old holder cannot reach the new content by mistake.
  EXPECT_TRUE(handle.expired());
  document.reset();
  EXPECT_TRUE(fresh.expired());
}

}  // namespace
