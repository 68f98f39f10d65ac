// Sinks and serializers are reached by slot: every operation must sit in
// the slot its header names (after the two destructor slots). The slot of a
// virtual member is read from its member pointer (Itanium C++ ABI: 1 + the
// byte offset in the virtual table).

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "pdf/writer/object_serializer.h"
#include "pdf/writer/writer_sink.h"
#include "tests/support/slot_of.h"

namespace {

using vantrel::testing::SlotOf;


TEST(WriterSlots, SinkOperationsInSlotOrder) {
  EXPECT_EQ(SlotOf(&IWriterSink::Flush), 2);
  EXPECT_EQ(SlotOf(&IWriterSink::Printf), 3);
  EXPECT_EQ(SlotOf(&IWriterSink::PutChar), 4);
  EXPECT_EQ(SlotOf(&IWriterSink::Tell), 5);
  EXPECT_EQ(SlotOf(&IWriterSink::VPrintf), 6);
  EXPECT_EQ(SlotOf(&IWriterSink::Write), 7);
}

TEST(WriterSlots, SerializerOperationsInSlotOrder) {
  EXPECT_EQ(SlotOf(&CObjectSerializer::SerializeObject), 2);
  EXPECT_EQ(SlotOf(&CObjectSerializer::WriteStreamObject), 3);
  EXPECT_EQ(SlotOf(&CObjectSerializer::WriteIndirectObject), 4);
  EXPECT_EQ(SlotOf(&CObjectSerializer::WriteStreamObjectFromSource), 5);
}

}  // namespace
