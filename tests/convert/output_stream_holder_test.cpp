// The output-stream holder: every GetStream opens the output anew through
// the task, and a holder that outlives its task hands out nothing.

#include "convert/output_stream_holder.h"

#include <gtest/gtest.h>

#include "api/public/pdf_ref.h"
#include "tests/writers/ooxml/test_memory_stream.h"

namespace {

using vantrel::testing::TestMemoryStream;

class CountingTask : public IOutputFileOpener {
 public:
  IPdfStream* OpenOutputFile() override {
    ++opened;
    if (fail) return nullptr;
    stream.AddRef();
    return &stream;
  }
  TestMemoryStream stream;
  int opened = 0;
  bool fail = false;
};

TEST(OutputStreamHolder, EachCallOpensTheOutputAgain) {
  CountingTask task;
  PdfRef<COutputStreamHolder> holder(new COutputStreamHolder(&task));
  PdfRef<IPdfStream> first(holder->GetStream());
  PdfRef<IPdfStream> second(holder->GetStream());
  EXPECT_EQ(first.Get(), &task.stream);
  EXPECT_EQ(task.opened, 2);
  EXPECT_EQ(task.stream.refs, 3);  // each caller owns its reference
  task.fail = true;
  EXPECT_EQ(holder->GetStream(), nullptr);
}

TEST(OutputStreamHolder, AWriterKeepsItsOwnReferenceAndOutlivesTheTask) {
  CountingTask task;
  auto* holder = new COutputStreamHolder(&task);
  EXPECT_FALSE(holder->QueryInterface(PdfInterfaceId{}, nullptr));
  EXPECT_EQ(holder->AddRef(), 2);  // the writer's reference
  holder->DetachTask();
  EXPECT_EQ(holder->Release(), 1);  // the task lets go
  EXPECT_EQ(holder->GetStream(), nullptr);
  EXPECT_EQ(task.opened, 0);
  EXPECT_EQ(holder->Release(), 0);
}

}  // namespace
