// Sinks and serializers are reached by slot: every operation must sit in
// the slot its header names (after the two destructor slots). The slot of a
// virtual member is read from its member pointer (Itanium C++ ABI: 1 + the
// byte offset in the virtual table).

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "pdf/writer/object_serializer.h"
#include "pdf/writer/writer_sink.h"

namespace {

template <typename Member>
int SlotOf(Member member) {
  static_assert(sizeof(Member) == 2 * sizeof(std::ptrdiff_t));
  std::ptrdiff_t words[2];
  std::memcpy(words, &member, sizeof words);
  if ((words[0] & 1) == 0) return -1;
  return static_cast<int>((words[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*)));
}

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
