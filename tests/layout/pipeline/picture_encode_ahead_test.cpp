// A picture encoded ahead into memory writes the very bytes its encoder
// writes into a stream, seeks and all, once and for that type only; the
// memory stream grows, overwrites and refuses seeks before its start.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "layout/model/image_memory_stream.h"
#include "layout/pipeline/picture_element.h"
#include "tests/layout/pipeline/pipeline_fixture.h"

namespace {

using pipeline_test::MemoryImageStream;

// Writes a header placeholder and a body, then seeks back and patches the
// header with the type and the number of encodings so far (as BMP and TIFF
// encoders patch sizes and offsets).
struct PatchingEncoder {
  int* calls;
  bool fail = false;
  bool operator()(IImageOutputStream* stream, PageImageType type) const {
    ++*calls;
    if (fail) return false;
    const char body[] = "body-bytes";
    if (stream->Write("....", 4) != 4 || stream->Write(body, sizeof(body)) != sizeof(body)) return false;
    const int64_t end = stream->Tell();
    const char header[4] = {'H', static_cast<char>('0' + static_cast<int>(type)), static_cast<char>('0' + *calls), 'H'};
    if (!stream->Seek(0, SEEK_SET) || stream->Write(header, 4) != 4) return false;
    return stream->Seek(end, SEEK_SET);
  }
};

CPictureElement Picture(PatchingEncoder encoder) {
  return CPictureElement(CPdfiumRect(), 4, 4, nullptr, encoder, nullptr, nullptr);
}

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(PictureEncodeAheadTest, TheBytesMadeAheadAreTheEncodersWrittenOnce) {
  int calls = 0;
  CPictureElement picture = Picture({&calls});
  MemoryImageStream direct;
  ASSERT_TRUE(picture.WriteImage(&direct, PageImageType::kPng));
  EXPECT_EQ(calls, 1);

  calls = 0;
  ASSERT_TRUE(picture.EncodeAhead(PageImageType::kPng));
  EXPECT_EQ(calls, 1);
  MemoryImageStream ahead;
  ASSERT_TRUE(picture.WriteImage(&ahead, PageImageType::kPng));
  EXPECT_EQ(calls, 1) << "written from memory";
  EXPECT_EQ(Text(ahead.data), Text(direct.data));

  // Taken once: the next write encodes again.
  MemoryImageStream again;
  ASSERT_TRUE(picture.WriteImage(&again, PageImageType::kPng));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Text(again.data).substr(0, 3), "H22");
}

TEST(PictureEncodeAheadTest, AnotherTypeAFailedEncodingAndAFailedWriteFallBackOrFail) {
  int calls = 0;
  CPictureElement picture = Picture({&calls});
  ASSERT_TRUE(picture.EncodeAhead(PageImageType::kPng));
  MemoryImageStream jpeg;
  ASSERT_TRUE(picture.WriteImage(&jpeg, PageImageType::kJpeg));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Text(jpeg.data).substr(0, 2), "H1");

  // A stream that takes nothing fails the write of bytes made ahead.
  MemoryImageStream refusing;
  refusing.failWrites = true;
  EXPECT_FALSE(picture.WriteImage(&refusing, PageImageType::kPng));

  int failing = 0;
  PatchingEncoder broken{&failing};
  broken.fail = true;
  CPictureElement bad = Picture(broken);
  EXPECT_FALSE(bad.EncodeAhead(PageImageType::kPng));
  MemoryImageStream none;
  EXPECT_FALSE(bad.WriteImage(&none, PageImageType::kPng));
  EXPECT_EQ(failing, 2) << "nothing kept: the write encodes again";
}

TEST(PictureEncodeAheadTest, MemoryStreamSeeksAndOverwrites) {
  CImageMemoryStream memory;
  EXPECT_EQ(memory.Write("abcdef", 6), 6u);
  EXPECT_FALSE(memory.Seek(-7, SEEK_CUR));
  EXPECT_TRUE(memory.Seek(-2, SEEK_END));
  EXPECT_EQ(memory.Write("XYZ", 3), 3u);
  EXPECT_EQ(memory.Tell(), 7);
  // Past the end: the gap is zeros once written over.
  EXPECT_TRUE(memory.Seek(9, SEEK_SET));
  EXPECT_EQ(memory.Write("!", 1), 1u);
  EXPECT_FALSE(memory.Seek(0, 7));
  EXPECT_EQ(memory.Write(nullptr, 0), 0u);
  std::vector<uint8_t> bytes = memory.TakeBytes();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string("abcdXYZ\0\0!", 10));
  EXPECT_EQ(memory.Tell(), 0);
  EXPECT_TRUE(memory.TakeBytes().empty());
}

}  // namespace
