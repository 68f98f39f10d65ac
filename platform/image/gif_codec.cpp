#include "platform/image/gif_codec.h"

#include <gif_lib.h>

#include <cstring>
#include <new>

#include "platform/image/color_reduction.h"
#include "platform/image/limits.h"
#include "platform/image/picture_rows.h"

namespace image {
namespace {

struct WriteTarget {
  std::vector<uint8_t>* out;
  bool failed;
};

int WriteBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* target = static_cast<WriteTarget*>(gif->UserData);
  try {
    target->out->insert(target->out->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    target->failed = true;
    return 0;
  }
  return length;
}

struct ReadSource {
  const uint8_t* data;
  size_t size;
  size_t position;
};

int ReadBytes(GifFileType* gif, GifByteType* data, int length) {
  auto* source = static_cast<ReadSource*>(gif->UserData);
  size_t n = std::min(static_cast<size_t>(length), source->size - source->position);
  std::memcpy(data, source->data + source->position, n);
  source->position += n;
  return static_cast<int>(n);
}

Status WriteFrame(const PixelImage& image, std::vector<uint8_t>* out) {
  WriteTarget target{out, false};
  int error = 0;
  GifFileType* gif = EGifOpen(&target, WriteBytes, &error);
  if (!gif) return Status::kCodecError;
  ColorMapObject* map = GifMakeMapObject(image.PaletteSize(), nullptr);
  bool ok = map != nullptr;
  if (ok) {
    for (int i = 0; i < image.PaletteSize(); ++i) {
      Color c = image.GetPaletteColor(i);
      map->Colors[i] = GifColorType{c.r, c.g, c.b};
    }
    ok = EGifPutScreenDesc(gif, image.Width(), image.Height(), 8, 0, map) == GIF_OK &&
         EGifPutImageDesc(gif, 0, 0, image.Width(), image.Height(), false, nullptr) == GIF_OK;
  }
  std::vector<GifPixelType> line(ok ? static_cast<size_t>(image.Width()) : 0);
  for (int r = 0; ok && r < image.Height(); ++r) {
    int y = StoredRow(image, r);
    for (int x = 0; x < image.Width(); ++x) line[static_cast<size_t>(x)] = image.GetPixelIndex(x, y);
    ok = EGifPutLine(gif, line.data(), image.Width()) == GIF_OK;
  }
  if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  GifFreeMapObject(map);
  if (target.failed) return Status::kOutOfMemory;
  return ok ? Status::kOk : Status::kCodecError;
}

Status ReadFirstFrame(GifFileType* gif, PixelImage* out) {
  int transparent_index = -1;  // from a graphic control extension before the frame
  for (;;) {
    GifRecordType record;
    if (DGifGetRecordType(gif, &record) != GIF_OK) return Status::kCorrupt;
    if (record == TERMINATE_RECORD_TYPE) return Status::kCorrupt;  // no image at all
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) != GIF_OK) return Status::kCorrupt;
      if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4 && (block[1] & 1))
        transparent_index = block[4];
      while (block) {
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) return Status::kCorrupt;
      }
      continue;
    }
    if (record != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif) != GIF_OK) return Status::kCorrupt;
    break;
  }

  const GifImageDesc& desc = gif->Image;
  int canvas_w = gif->SWidth > 0 ? gif->SWidth : desc.Width;
  int canvas_h = gif->SHeight > 0 ? gif->SHeight : desc.Height;
  if (desc.Width < 1 || desc.Height < 1) return Status::kCorrupt;
  if (static_cast<uint64_t>(desc.Width) * static_cast<uint64_t>(desc.Height) > kMaxImageBytes) return Status::kTooLarge;
  Status status = out->Create(canvas_w, canvas_h, 8);
  if (status == Status::kOk && transparent_index >= 0) status = out->AlphaCreate();
  if (status != Status::kOk) return status;

  const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
  if (map) {
    for (int i = 0; i < kMaxPaletteSize; ++i) {
      Color c{0, 0, 0, 255};
      if (i < map->ColorCount) c = Color{map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue, 255};
      out->SetPaletteColor(i, c);
    }
  }
  auto background = static_cast<uint8_t>(gif->SBackGroundColor);
  for (int y = 0; y < canvas_h; ++y) {
    std::memset(out->Row(y), background, static_cast<size_t>(canvas_w));
    if (out->AlphaIsValid()) std::memset(out->AlphaRow(y), 0, static_cast<size_t>(canvas_w));
  }

  // Interlaced frames store rows in four passes: every 8th from 0, every
  // 8th from 4, every 4th from 2, every 2nd from 1.
  static constexpr int kStart[4] = {0, 4, 2, 1};
  static constexpr int kStep[4] = {8, 8, 4, 2};
  std::vector<GifPixelType> line(static_cast<size_t>(desc.Width));
  int passes = desc.Interlace ? 4 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    int start = desc.Interlace ? kStart[pass] : 0;
    int step = desc.Interlace ? kStep[pass] : 1;
    for (int row = start; row < desc.Height; row += step) {
      if (DGifGetLine(gif, line.data(), desc.Width) != GIF_OK) {
        out->Destroy();
        return Status::kCorrupt;
      }
      int y = desc.Top + row;
      if (y < 0 || y >= canvas_h) continue;
      for (int i = 0; i < desc.Width; ++i) {
        int x = desc.Left + i;
        if (x < 0 || x >= canvas_w) continue;
        if (line[static_cast<size_t>(i)] == transparent_index) continue;
        out->SetPixelIndex(x, y, line[static_cast<size_t>(i)]);
        out->AlphaSet(x, y, 255);
      }
    }
  }
  return Status::kOk;
}

}  // namespace

Status EncodeGif(const PixelImage& image, std::vector<uint8_t>* out) {
  if (!image.IsValid() || !out) return Status::kInvalidArgument;
  out->clear();
  if (image.Bpp() <= 8) return WriteFrame(image, out);
  PixelImage reduced = image;
  Status status = ReduceTo8Bpp(&reduced);
  if (status != Status::kOk) return status;
  return WriteFrame(reduced, out);
}

Status DecodeGif(const uint8_t* data, size_t size, PixelImage* out) {
  if (!data || !out) return Status::kInvalidArgument;
  out->Destroy();
  ReadSource source{data, size, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, ReadBytes, &error);
  if (!gif) return Status::kCorrupt;
  Status status;
  try {
    status = ReadFirstFrame(gif, out);
  } catch (const std::bad_alloc&) {
    out->Destroy();
    status = Status::kOutOfMemory;
  }
  DGifCloseFile(gif, &error);
  if (status != Status::kOk) out->Destroy();
  return status;
}

}  // namespace image
