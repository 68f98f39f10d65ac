#include "layout/pipeline/page_image_builder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <tmmintrin.h>
#endif

#include "api/file_utils.h"
#include "api/utf8_conversion.h"
#include "api/worker_threads.h"
#include "layout/extract/page_capture.h"
#include "layout/model/layout_page.h"
#include "layout/model/page_render_record.h"
#include "layout/pipeline/bitmap_dump_file.h"
#include "layout/pipeline/encoded_picture_store.h"
#include "layout/pipeline/image_stream_file.h"
#include "layout/pipeline/limits.h"
#include "layout/pipeline/picture_element.h"
#include "pdf/model/engine_page.h"
#include "pdf/model/stream_filter_list.h"
#include "platform/image/color_reduction.h"
#include "platform/image/image_codec.h"
#include "platform/image/jpeg_codec.h"
#include "platform/image/pixel_image.h"
#include "platform/pdf/annot/pdfium_annot_list.h"
#include "platform/pdf/bitmap/pdfium_bitmap.h"
#include "platform/pdf/codec/dct_decoder.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/page/pdfium_image.h"
#include "platform/pdf/page/pdfium_image_object.h"
#include "platform/pdf/page/pdfium_page.h"
#include "platform/pdf/page/pdfium_text_object.h"
#include "platform/pdf/render/pdfium_cairo_driver.h"
#include "platform/pdf/render/pdfium_oc_context.h"
#include "platform/pdf/render/pdfium_render_context.h"
#include "platform/pdf/render/pdfium_render_device.h"
#include "platform/pdf/render/pdfium_render_options.h"
#include "platform/sysbase/huge_pages.h"

namespace {

image::ImageFormat FormatOf(PageImageType type) {
  switch (type) {
    case PageImageType::kBmp: return image::ImageFormat::kBmp;
    case PageImageType::kJpeg: return image::ImageFormat::kJpeg;
    case PageImageType::kPng: return image::ImageFormat::kPng;
    case PageImageType::kGif: return image::ImageFormat::kGif;
    case PageImageType::kTiff: return image::ImageFormat::kTiff;
  }
  return image::ImageFormat::kBmp;
}

bool IsKnownType(PageImageType type) {
  return static_cast<int32_t>(type) >= 0 && static_cast<int32_t>(type) <= 4;
}

// Encodes `picture` (already prepared) into the stream.
bool EncodeInto(image::PixelImage& picture, IImageOutputStream* stream, PageImageType type) {
  if (type == PageImageType::kGif && picture.Bpp() > 8 && image::ReduceTo8Bpp(&picture) != image::Status::kOk) return false;
  if (type == PageImageType::kTiff) picture.SetTiffCompression(1);
  CImageStreamFile file(stream);
  return image::Encode(picture, FormatOf(type), &file) == image::Status::kOk && !file.Error();
}

// Where a page-space rectangle lands in a page image: its part on the page
// back in page space, and the closest whole-pixel rectangle of that part
// within the image.
struct PixelCut {
  CPdfiumRect pageRect;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// False when nothing of `rect` is on the page or in an image of `imageWidth`
// by `imageHeight` pixels.
bool CutFor(const CPdfiumRect& rect, const CLayoutPage* page, int32_t resolution, int imageWidth, int imageHeight,
            PixelCut* cut) {
  if (rect.IsEmpty() || !page) return false;
  const CEnginePage* engine = page->GetEnginePage().get();
  const CPdfiumPage* platform = engine ? engine->GetPlatformPage() : nullptr;
  if (!platform) return false;
  CPdfiumRect normal = rect;
  normal.Normalize();
  CPdfiumRect device = page->PageToDeviceRect(normal);
  // The page in device space: (0, 0) to the displayed size the layout
  // page's transforms were made for, so the clamped part maps back into
  // the page box.
  CPdfiumRect onPage = page->PageToDeviceRect(page->GetPageSize());
  device.left = std::max(device.left, 0.0f);
  device.bottom = std::max(device.bottom, 0.0f);
  device.right = std::min(device.right, onPage.right);
  device.top = std::min(device.top, onPage.top);
  device.Normalize();
  if (device.IsEmpty()) return false;
  cut->pageRect = page->DeviceToPageRect(device);

  float scale = static_cast<float>(resolution) / 72.0f;
  CPdfiumRect pixels = CPdfiumRect::FromLRBT(device.left * scale, device.right * scale, device.bottom * scale,
                                             device.top * scale);
  // Device y grows downwards: the device rectangle's bottom and top are
  // the image's upper and lower edges.
  CPdfiumIntRect fitted = pixels.GetClosestRect();
  // A cut that reaches the page's right or lower edge takes the image's
  // last column or row, which the page covers only in part.
  const bool toRight = device.right >= onPage.right;
  const bool toFoot = device.top >= onPage.top;
  cut->left = std::max(fitted.left, 0);
  cut->right = toRight ? imageWidth : std::min(fitted.right, imageWidth);
  cut->top = std::max(fitted.bottom, 0);
  cut->bottom = toFoot ? imageHeight : std::min(fitted.top, imageHeight);
  return cut->right > cut->left && cut->bottom > cut->top;
}

uint32_t ArgbAt(const image::PixelImage& picture, int x, int y) {
  image::Color c = picture.GetPixelColor(x, y, false);
  return 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

// The dominant colour of a region: the centre pixel of a region under 30
// pixels either way, else the first of five samples seen three times, else
// the most frequent one (the first seen among equals).
uint32_t DominantColor(const image::PixelImage& part) {
  int w = part.Width();
  int h = part.Height();
  if (w < 30 || h < 30) return ArgbAt(part, w / 2, h / 2);
  const int points[5][2] = {{w / 2, h / 2}, {w / 3, h / 3}, {2 * w / 3, h / 3}, {w / 3, 2 * h / 3}, {2 * w / 3, 2 * h / 3}};
  uint32_t seen[5] = {};
  int counts[5] = {};
  int distinct = 0;
  for (const auto& point : points) {
    uint32_t c = ArgbAt(part, point[0], point[1]);
    int slot = 0;
    while (slot < distinct && seen[slot] != c) ++slot;
    if (slot == distinct) seen[distinct++] = c;
    if (++counts[slot] == 3) return c;
  }
  int best = 0;
  for (int slot = 1; slot < distinct; ++slot) {
    if (counts[slot] > counts[best]) best = slot;
  }
  return seen[best];
}

// Four-byte drawing bitmaps of earlier renders, kept for the next render
// of the same size: a page's renders and the next page's mostly share
// their size, and a bitmap drawn into again needs no fresh memory. Only
// small bitmaps are kept, at least two and one more than the threads a
// conversion lays pages out on (each renders its own pages at once) or
// than the threads keeping a share, within kMaxSpareBitmapBytes.
constexpr size_t kSpareBitmapBytes = size_t{16} << 20;
constexpr size_t kSpareBitmapCount = 2;

// Threads that keep a share of the spares until they end
// (LetGoOfThreadSparesAtThreadEnd): a conversion on fewer threads after
// one on more leaves the idle threads' shares alone.
std::atomic<size_t> threadSharesKept{0};

size_t SpareCount() {
  const size_t threads = std::max(WorkerThreadCount(), threadSharesKept.load(std::memory_order_relaxed));
  return std::clamp<size_t>(threads + 1, kSpareBitmapCount, kMaxSpareBitmaps);
}

// Drops the oldest spares until one more of `bytes` fits the count and the
// byte bound.
template <typename Spare, typename SizeOf>
void MakeRoomForSpare(std::vector<Spare>& spare, size_t bytes, SizeOf sizeOf) {
  const size_t count = SpareCount();
  size_t held = 0;
  for (const Spare& kept : spare) held += sizeOf(kept);
  while (!spare.empty() && (spare.size() >= count || held + bytes > kMaxSpareBitmapBytes)) {
    held -= sizeOf(spare.front());
    spare.erase(spare.begin());
  }
}

std::mutex& SpareBitmapsLock() {
  static std::mutex lock;
  return lock;
}

// Whether all `size` bytes at `bytes` are 0xFF.
// The index of the first 64-byte block of `bytes` (size a multiple of 64)
// holding a byte other than 0xFF, times 64; `size` when there is none.
size_t FirstBlockNotFF(const uint8_t* bytes, size_t size) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i ones = _mm_set1_epi8(static_cast<char>(0xFF));
  for (; i + 64 <= size; i += 64) {
    const auto* p = reinterpret_cast<const __m128i*>(bytes + i);
    const __m128i all = _mm_and_si128(_mm_and_si128(_mm_loadu_si128(p), _mm_loadu_si128(p + 1)),
                                      _mm_and_si128(_mm_loadu_si128(p + 2), _mm_loadu_si128(p + 3)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(all, ones)) != 0xFFFF) return i;
  }
#else
  constexpr uint64_t kOnes = ~uint64_t{0};
  for (; i + 64 <= size; i += 64) {
    uint64_t q[8];
    std::memcpy(q, bytes + i, sizeof q);
    if ((q[0] & q[1] & q[2] & q[3] & q[4] & q[5] & q[6] & q[7]) != kOnes) return i;
  }
#endif
  return i;
}

bool AllBytesFF(const uint8_t* bytes, size_t size) {
  const size_t blocks = size / 64 * 64;
  if (FirstBlockNotFF(bytes, blocks) != blocks) return false;
  for (size_t i = blocks; i < size; ++i) {
    if (bytes[i] != 0xFF) return false;
  }
  return true;
}

// The bytes of a row from the first 64-byte block holding a byte other than
// 0xFF to the end of the last such block (or the row's end): the part of a
// drawn row that needs making white again. Empty for a white row.
void DrawnSpan(const uint8_t* row, size_t size, size_t* begin, size_t* end) {
  const size_t blocks = size / 64 * 64;
  size_t first = FirstBlockNotFF(row, blocks);
  if (first == blocks) {
    // Only the tail past the whole blocks may be drawn.
    first = blocks;
    while (first < size && row[first] == 0xFF) ++first;
    *begin = first;
    *end = first < size ? size : first;
    return;
  }
  size_t last = blocks;
  if (AllBytesFF(row + blocks, size - blocks)) {
    // Back from the end, block by block, to the last drawn one.
    while (last > first + 64 && AllBytesFF(row + last - 64, 64)) last -= 64;
  } else {
    last = size;
  }
  *begin = first;
  *end = last;
}

// Copies the first three bytes of each of the `count` four-byte pixels at
// `src` to `dst`, packed: the portable form, four pixels to one eight-byte
// and one four-byte store where the byte order allows. Writes `count` x 3
// bytes exactly.
void PackWordsPortable(const uint8_t* src, uint8_t* dst, int count) {
  int x = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; x + 4 <= count; x += 4) {
      uint32_t p[4];
      std::memcpy(p, src + x * 4, sizeof p);
      const uint64_t low = uint64_t{p[0] & 0xFFFFFFu} | (uint64_t{p[1] & 0xFFFFFFu} << 24) |
                           (uint64_t{p[2] & 0xFFFFu} << 48);
      const uint32_t high = ((p[2] >> 16) & 0xFFu) | ((p[3] & 0xFFFFFFu) << 8);
      std::memcpy(dst + x * 3, &low, sizeof low);
      std::memcpy(dst + x * 3 + 8, &high, sizeof high);
    }
  }
  // Four bytes at a time; the fourth lands on the next pixel's first byte,
  // which the next copy writes, so only the last pixel goes bytewise.
  for (; x + 1 < count; ++x) std::memcpy(dst + x * 3, src + x * 4, 4);
  for (; x < count; ++x) {
    dst[x * 3] = src[x * 4];
    dst[x * 3 + 1] = src[x * 4 + 1];
    dst[x * 3 + 2] = src[x * 4 + 2];
  }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The same copy with byte shuffles, sixteen pixels a step: each group of
// four pixels is shuffled into twelve bytes and the four groups merged
// into three sixteen-byte stores.
__attribute__((target("ssse3"))) void PackWordsShuffled(const uint8_t* src, uint8_t* dst, int count) {
  const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  int x = 0;
  for (; x + 16 <= count; x += 16) {
    const auto* in = reinterpret_cast<const __m128i*>(src + x * 4);
    const __m128i a = _mm_shuffle_epi8(_mm_loadu_si128(in), pack);
    const __m128i b = _mm_shuffle_epi8(_mm_loadu_si128(in + 1), pack);
    const __m128i c = _mm_shuffle_epi8(_mm_loadu_si128(in + 2), pack);
    const __m128i d = _mm_shuffle_epi8(_mm_loadu_si128(in + 3), pack);
    auto* out = reinterpret_cast<__m128i*>(dst + x * 3);
    _mm_storeu_si128(out, _mm_or_si128(a, _mm_slli_si128(b, 12)));
    _mm_storeu_si128(out + 1, _mm_or_si128(_mm_srli_si128(b, 4), _mm_slli_si128(c, 8)));
    _mm_storeu_si128(out + 2, _mm_or_si128(_mm_srli_si128(c, 8), _mm_slli_si128(d, 4)));
  }
  PackWordsPortable(src + x * 4, dst + x * 3, count - x);
}

bool HasShuffles() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}
#endif

void PackWords(const uint8_t* src, uint8_t* dst, int count) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (HasShuffles()) {
    PackWordsShuffled(src, dst, count);
    return;
  }
#endif
  PackWordsPortable(src, dst, count);
}

// Spare drawing bitmaps are all white (every byte 0xFF): the copy into
// the page image makes each row it finds drawn on white again while the
// row is still in the cache, so a render that takes a spare needs no fill.
// Each spare notes the thread that gave it back: a render takes one of its
// own thread first, whose memory is in that thread's cache rather than
// another's.
struct SpareBitmap {
  std::unique_ptr<CPdfiumBitmap> bitmap;
  std::thread::id giver;
};

// A list of spares, guarded by SpareBitmapsLock(). It goes with the
// library (a host that unloads it gets the memory back); a spare given
// back after that, late in the exit, is simply freed.
template <typename Spare>
class SpareList {
 public:
  SpareList(const SpareList&) = delete;
  SpareList& operator=(const SpareList&) = delete;
  ~SpareList() {
    std::lock_guard<std::mutex> guard(SpareBitmapsLock());
    gone_ = true;
  }
  // The list; null once it is gone. The lock is held.
  static std::vector<Spare>* Get() {
    static SpareList list;
    return gone_ ? nullptr : &list.spares_;
  }

 private:
  SpareList() = default;
  static inline bool gone_ = false;
  std::vector<Spare> spares_;
};

// The spare of `spare` that `fits`, the calling thread's latest when it
// gave one back, else the latest; end() when none fits.
template <typename Spare, typename Fits>
typename std::vector<Spare>::iterator FindSpare(std::vector<Spare>& spare, Fits fits) {
  const std::thread::id self = std::this_thread::get_id();
  auto found = spare.end();
  for (auto it = spare.end(); it != spare.begin();) {
    --it;
    if (!fits(*it)) continue;
    if (it->giver == self) return it;
    if (found == spare.end()) found = it;
  }
  return found;
}

// A white four-byte bitmap of the size, a spare one when there is one.
// Null when none can be made.
std::unique_ptr<CPdfiumBitmap> TakeWhiteWordBitmap(int width, int height) {
  {
    std::lock_guard<std::mutex> guard(SpareBitmapsLock());
    if (std::vector<SpareBitmap>* spare = SpareList<SpareBitmap>::Get()) {
      auto it = FindSpare(*spare, [&](const SpareBitmap& kept) {
        return kept.bitmap->GetWidth() == width && kept.bitmap->GetHeight() == height &&
               kept.bitmap->GetFormat() == pdfium_bitmap_format::kRgb32;
      });
      if (it != spare->end()) {
        std::unique_ptr<CPdfiumBitmap> bitmap = std::move(it->bitmap);
        spare->erase(it);
        return bitmap;
      }
    }
  }
  std::unique_ptr<CPdfiumBitmap> bitmap = CPdfiumBitmap::Create(width, height, pdfium_bitmap_format::kRgb32);
  if (!bitmap) return nullptr;
  // Written whole at once (the fill below).
  sysbase::AdviseHugePages(bitmap->GetBuffer(), bitmap->GetBufferSize());
  std::memset(bitmap->GetBuffer(), 0xFF, bitmap->GetBufferSize());
  return bitmap;
}

// Keeps a small white bitmap for a later render; the oldest spare goes
// first.
void GiveBackWhiteWordBitmap(std::unique_ptr<CPdfiumBitmap> bitmap) {
  if (!bitmap || bitmap->GetBufferSize() > kSpareBitmapBytes) return;
  std::lock_guard<std::mutex> guard(SpareBitmapsLock());
  std::vector<SpareBitmap>* spare = SpareList<SpareBitmap>::Get();
  if (!spare) return;
  MakeRoomForSpare(*spare, bitmap->GetBufferSize(),
                   [](const SpareBitmap& kept) { return size_t{kept.bitmap->GetBufferSize()}; });
  spare->push_back({std::move(bitmap), std::this_thread::get_id()});
}

// Page images of earlier renders whose last user let them go, kept in the
// same way for the next render of the same size: their rows are written
// again, so the memory needs no fresh pages. Only plain 24-bit images are
// kept, with the rows their render left all white (padding too; empty
// when not known): a row white in the next render as well is left as it
// is. A builder's image is written only by its render (a GIF encoding
// reduces it to 8 bits, and such an image is not kept).

struct SparePicture {
  std::unique_ptr<image::PixelImage> picture;
  std::vector<uint8_t> whiteRows;
  std::thread::id giver;
  // picturesTaken when it was given back.
  uint64_t given = 0;
};

// Images taken so far, guarded by SpareBitmapsLock(): the clock by which a
// spare's idleness is told.
uint64_t picturesTaken = 0;

// Takes a spare image may sit unused, per spare the count allows, before
// it goes: a conversion that held two images at once for a few pages and
// then one keeps no idle second for the rest of its pages. The latest
// spare never goes this way.
constexpr uint64_t kIdleTakesPerSpare = 4;

// Moves the spares other than the latest (the one just given back) that
// sat unused for too many takes into `gone` (the caller frees them after
// the lock).
void TakeIdlePictures(std::vector<SparePicture>& spare, std::vector<SparePicture>* gone) {
  const uint64_t idle = kIdleTakesPerSpare * SpareCount();
  for (size_t i = 0; i + 1 < spare.size();) {
    if (picturesTaken - spare[i].given > idle) {
      gone->push_back(std::move(spare[i]));
      spare.erase(spare.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void GiveBackPicture(image::PixelImage* picture, std::vector<uint8_t> whiteRows) {
  std::unique_ptr<image::PixelImage> owned(picture);
  if (!owned || !owned->IsValid() || owned->Bpp() != 24 || owned->AlphaIsValid() || owned->PaletteSize() != 0 ||
      owned->Order() != image::RowOrder::kTopDown || owned->BufferSize() > kSpareBitmapBytes)
    return;
  if (whiteRows.size() != static_cast<size_t>(owned->Height())) whiteRows.clear();
  std::vector<SparePicture> idle;  // freed after the lock
  std::lock_guard<std::mutex> guard(SpareBitmapsLock());
  std::vector<SparePicture>* spare = SpareList<SparePicture>::Get();
  if (!spare) return;
  MakeRoomForSpare(*spare, owned->BufferSize(),
                   [](const SparePicture& kept) { return size_t{kept.picture->BufferSize()}; });
  spare->push_back({std::move(owned), std::move(whiteRows), std::this_thread::get_id(), picturesTaken});
  TakeIdlePictures(*spare, &idle);
}

// The deleter of a render's image: gives it back as a spare with the rows
// its render left white, which the builder sets once it knows them.
struct PictureReturn {
  std::shared_ptr<std::vector<uint8_t>> whiteRows = std::make_shared<std::vector<uint8_t>>();
  void operator()(image::PixelImage* picture) const { GiveBackPicture(picture, std::move(*whiteRows)); }
};

// A 24-bit top-down image of the size with default settings whose bytes
// the caller writes whole: a spare one when there is one, whose rows known
// to be all white (padding too) go to `whiteRows` (emptied otherwise).
// Null when it cannot be made.
std::shared_ptr<image::PixelImage> TakePicture(int width, int height, std::vector<uint8_t>* whiteRows) {
  std::unique_ptr<image::PixelImage> picture;
  whiteRows->clear();
  {
    std::lock_guard<std::mutex> guard(SpareBitmapsLock());
    ++picturesTaken;
    if (std::vector<SparePicture>* spare = SpareList<SparePicture>::Get()) {
      // The thread's own latest first, else the latest: its memory is the
      // likeliest still in this thread's cache.
      auto it = FindSpare(*spare, [&](const SparePicture& kept) {
        return kept.picture->Width() == width && kept.picture->Height() == height;
      });
      if (it != spare->end()) {
        picture = std::move(it->picture);
        *whiteRows = std::move(it->whiteRows);
        spare->erase(it);
      }
    }
  }
  if (picture) {
    picture->CopySettingsFrom(image::PixelImage());
  } else {
    picture = std::make_unique<image::PixelImage>();
    if (picture->CreateForOverwrite(width, height, 24) != image::Status::kOk || !picture->Bits()) return nullptr;
  }
  return std::shared_ptr<image::PixelImage>(picture.release(), PictureReturn());
}

// The rows of `picture` its render left white, for its return as a spare.
void SetReturnedWhiteRows(const std::shared_ptr<image::PixelImage>& picture, const std::vector<uint8_t>& whiteRows) {
  if (PictureReturn* back = std::get_deleter<PictureReturn>(picture)) *back->whiteRows = whiteRows;
}

// The oldest spare of `spare` beyond the first kSpareBitmapCount, moved
// into `gone` (the caller frees it after the lock).
template <typename Spare>
void TakeOldestBeyondTwo(std::vector<Spare>& spare, std::vector<Spare>* gone) {
  if (spare.size() <= kSpareBitmapCount) return;
  gone->push_back(std::move(spare.front()));
  spare.erase(spare.begin());
}

// Writes all of `bytes` to the descriptor.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}


// The colour components of an image that is one JPEG as its file holds
// it: DCTDecode its only filter, 8-bit DeviceGray or DeviceRGB samples,
// no Decode array, no colour transform of the PDF's own, no mask, no
// optional content; 0 for any other image.
int PlainJpegComponents(const CPdfiumImage& image) {
  CPdfiumStream* stream = image.GetStream();
  const CPdfiumDictionary* dict = stream ? stream->GetDict() : nullptr;
  if (!dict || image.IsMask() || image.GetBitsPerComponent() != 8 || image.GetPixelWidth() == 0 ||
      image.GetPixelHeight() == 0 || image.GetOC())
    return 0;
  CStreamFilterList filters(image.GetDocument(), stream);
  if (filters.Load() != 1 || !(filters.Contains("DCTDecode") || filters.Contains("DCT"))) return 0;
  for (const char* key : {"Decode", "D", "SMask", "Mask", "ImageMask", "IM"}) {
    if (dict->KeyExist(key)) return 0;
  }
  for (const char* key : {"DecodeParms", "DP"}) {
    const CPdfiumObject* parms = dict->GetDirectObjectFor(key);
    const CPdfiumDictionary* options = parms ? parms->AsDictionary() : nullptr;
    if (parms && (!options || options->KeyExist("ColorTransform"))) return 0;
  }
  const CPdfiumObject* space = dict->GetDirectObjectFor(dict->KeyExist("ColorSpace") ? "ColorSpace" : "CS");
  if (!space || !space->IsName()) return 0;
  const CPdfiumByteString name = space->GetString();
  if (name == "DeviceGray" || name == "G") return 1;
  if (name == "DeviceRGB" || name == "RGB") return 3;
  return 0;
}

// Whether JPEG data carries an Exif orientation other than upright: a
// reader of the file alone would turn or mirror the picture, which the
// PDF draws as its samples stand.
bool HasTurningExif(const std::vector<uint8_t>& jpeg) {
  auto u16 = [&](size_t at, bool little) {
    return little ? jpeg[at] | jpeg[at + 1] << 8 : jpeg[at] << 8 | jpeg[at + 1];
  };
  size_t at = 2;
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
    const uint8_t marker = jpeg[at + 1];
    if (marker == 0xDA || marker == 0xD9) break;
    const size_t length = static_cast<size_t>(u16(at + 2, false));
    if (length < 2 || at + 2 + length > jpeg.size()) break;
    const size_t body = at + 4, end = at + 2 + length;
    if (marker == 0xE1 && end - body >= 14 && std::memcmp(&jpeg[body], "Exif\0\0", 6) == 0) {
      const size_t tiff = body + 6;
      const bool little = jpeg[tiff] == 'I';
      const size_t ifd = tiff + (little ? jpeg[tiff + 4] | jpeg[tiff + 5] << 8 | jpeg[tiff + 6] << 16 |
                                              static_cast<size_t>(jpeg[tiff + 7]) << 24
                                        : static_cast<size_t>(jpeg[tiff + 4]) << 24 | jpeg[tiff + 5] << 16 |
                                              jpeg[tiff + 6] << 8 | jpeg[tiff + 7]);
      if (ifd < tiff || ifd + 2 > end) return false;
      const size_t count = static_cast<size_t>(u16(ifd, little));
      for (size_t i = 0; i < count && ifd + 2 + 12 * (i + 1) <= end; ++i) {
        const size_t entry = ifd + 2 + 12 * i;
        if (u16(entry, little) == 0x0112) return u16(entry + 8, little) != 1;
      }
      return false;
    }
    at = end;
  }
  return false;
}

// Whether `object` is drawn whole, opaque and visible: no clip but
// rectangles holding its box, full fill alpha, normal blending, no soft
// mask and no optional content around it.
bool DrawnWholeAndOpaque(const CPdfiumPageObject& object) {
  if (object.generalState.GetFillAlpha() < 1.0f || object.generalState.GetBlendType() != PdfiumBlendMode::kNormal ||
      object.generalState.GetSoftMask())
    return false;
  for (size_t i = 0; i < object.contentMarks.CountItems(); ++i) {
    if (object.contentMarks.GetItem(i).GetTag() == "OC") return false;
  }
  if (object.clipPath.GetTextCount() > 0) return false;
  CPdfiumRect box = object.GetBBox();
  box.Normalize();
  // A clip edge within this many units of the box's edge keeps it whole.
  constexpr float kEdge = 0.5f;
  for (size_t i = 0; i < object.clipPath.GetPathCount(); ++i) {
    const CPdfiumPath path = object.clipPath.GetPath(i);
    CPdfiumRect clip;
    if (!path.HasRef() || !path.GetObject()->IsRect(&clip)) return false;
    if (clip.left > box.left + kEdge || clip.right < box.right - kEdge || clip.bottom > box.bottom + kEdge ||
        clip.top < box.top - kEdge)
      return false;
  }
  return true;
}

}  // namespace

CPageImageBuilder::CPageImageBuilder(std::shared_ptr<CEnginePage> page)
    : page_(std::move(page)), removeText_(&RemoveExtractedText), removeObjects_(&RemoveObjects) {}

CPageImageBuilder::~CPageImageBuilder() = default;

void CPageImageBuilder::SetLayerRemovals(TextRemoval removeText, ObjectRemoval removeObjects) {
  if (removeText) removeText_ = std::move(removeText);
  if (removeObjects) removeObjects_ = std::move(removeObjects);
}

const std::shared_ptr<image::PixelImage>& CPageImageBuilder::GetImage() const {
  if (PictureReturn* back = std::get_deleter<PictureReturn>(image_)) back->whiteRows->clear();
  return image_;
}

bool CPageImageBuilder::Render(bool withText, int32_t resolution, const CPageImageBuilder* earlier) {
  return RenderInto(withText, nullptr, resolution, earlier, true);
}

bool CPageImageBuilder::RenderObjects(CPdfiumPageObjects* objects, int32_t resolution) {
  return objects && RenderInto(true, objects, resolution, nullptr, false);
}

bool CPageImageBuilder::ImageSize(int32_t resolution, int32_t* resolutionOut, int64_t* widthOut,
                                  int64_t* heightOut) const {
  CPdfiumPage* platform = page_ ? page_->GetPlatformPage() : nullptr;
  if (!platform) return false;
  double pageWidth = platform->GetPageWidth();
  double pageHeight = platform->GetPageHeight();
  if (!(pageWidth > 0) || !(pageHeight > 0)) return false;
  int32_t r = resolution;
  int64_t width = 0;
  int64_t height = 0;
  for (; r >= 1; r -= kResolutionStep) {
    // Every pixel the page touches, as pdftoppm and mutool size their
    // images: the size the resolution gives rounded up, where a size within
    // a millionth of a pixel of a whole number is that number.
    // A page under half a pixel a side gets no image; lowering the
    // resolution only shrinks it.
    if (pageWidth * r / 72.0 < 0.5 || r * pageHeight / 72.0 < 0.5) return false;
    const double wide = std::ceil(pageWidth * r / 72.0 - 1e-6);
    const double high = std::ceil(r * pageHeight / 72.0 - 1e-6);
    // A side past what any image may hold (a damaged page box can be far
    // larger than an integer) needs a lower resolution, or gets no image.
    if (wide > kMaxPageImageBytes || high > kMaxPageImageBytes) continue;
    width = static_cast<int64_t>(wide);
    height = static_cast<int64_t>(high);
    int64_t rowSize = ((24 * width + 31) / 32) * 4;
    if (height * rowSize <= kMaxPageImageBytes) break;
  }
  if (r < 1) return false;
  *resolutionOut = r;
  *widthOut = width;
  *heightOut = height;
  return true;
}

bool CPageImageBuilder::MeasureCuts(int32_t resolution) {
  int32_t r = 0;
  int64_t width = 0;
  int64_t height = 0;
  if (!ImageSize(resolution, &r, &width, &height)) return false;
  image_.reset();
  drawnJpegs_.clear();
  resolution_ = r;
  measuredWidth_ = static_cast<int>(width);
  measuredHeight_ = static_cast<int>(height);
  return true;
}

bool CPageImageBuilder::RenderInto(bool withText, CPdfiumPageObjects* specified, int32_t resolution,
                                   const CPageImageBuilder* earlier, bool offer) {
  int32_t r = 0;
  int64_t width = 0;
  int64_t height = 0;
  if (!ImageSize(resolution, &r, &width, &height)) return false;
  CPdfiumPage* platform = page_->GetPlatformPage();
  double pageWidth = platform->GetPageWidth();
  double pageHeight = platform->GetPageHeight();

  CPageRenderRecord record;
  PrepareRecord(platform, r, pageWidth, pageHeight, withText, specified, &record);
  std::vector<DrawnLayer> drawn;
  if (!specified) drawn = DrawnLayers(record);
  std::vector<DrawnJpeg> jpegs = FindDrawnJpegs(record, width, height);
  // Objects made for this render only (glyph pictures, layers with their
  // text taken out) are new: an earlier image cannot show them, and a
  // render that drew some offers its image to no later one (its objects
  // are gone with it).
  const bool same = earlier && earlier != this && earlier->offered_ && earlier->image_ &&
                    earlier->resolution_ == r && earlier->image_->Bpp() == 24 &&
                    earlier->image_->Width() == width && earlier->image_->Height() == height &&
                    record.ownObjects.empty() && earlier->drawn_ == drawn;
  const bool keep = offer && !specified && record.ownObjects.empty() && !textLimited_;
  // The device pixels of the cuts to be read, a pixel wider each way.
  std::vector<CPdfiumIntRect> textBoxes;
  if (textLimited_) {
    for (const CPdfiumRect& rect : textCuts_) {
      PixelCut cut;
      if (!CutFor(rect, textCutsPage_, r, static_cast<int>(width), static_cast<int>(height), &cut)) continue;
      textBoxes.push_back({cut.left - 1, cut.right + 1, cut.top - 1, cut.bottom + 1});
    }
  }
  const std::vector<CPdfiumIntRect>* limit = textLimited_ ? &textBoxes : nullptr;

  // Every byte of the image is written below (copied from the earlier
  // image, from the drawn bitmap, or filled white before drawing), so it
  // is not filled first, and a spare image of an earlier render serves.
  std::vector<uint8_t> knownWhite;
  std::shared_ptr<image::PixelImage> picture =
      TakePicture(static_cast<int>(width), static_cast<int>(height), &knownWhite);
  if (!picture) return false;
  // The earlier image's pixels only, in a fresh image of its own: what was
  // set on the earlier image for encoding stays there.
  const bool copied = same && picture->BufferSize() == earlier->image_->BufferSize();
  if (copied) std::memcpy(picture->Bits(), earlier->image_->Bits(), picture->BufferSize());
  picture->SetXDpi(r);
  picture->SetYDpi(r);
  resolution_ = r;
  image_ = picture;
  offered_ = keep;
  drawn_ = keep ? std::move(drawn) : std::vector<DrawnLayer>();
  drawnJpegs_ = std::move(jpegs);
  measuredWidth_ = 0;
  measuredHeight_ = 0;
  whiteRows_.clear();
  if (copied) {
    whiteRows_ = earlier->whiteRows_;
    SetReturnedWhiteRows(picture, whiteRows_);
    return true;
  }

  // The page is drawn into four-byte pixels, which the drawing surface
  // uses as they are, and copied into the image's three-byte rows once at
  // the end; drawing into the image's rows would copy them into a surface
  // and back. Where the larger bitmap is refused, the image's rows are
  // drawn into directly.
  std::unique_ptr<CPdfiumBitmap> words = TakeWhiteWordBitmap(picture->Width(), picture->Height());
  if (words) {
    DrawRecord(platform, record, words.get(), limit);
    CopyWordsToRows(words.get(), picture.get(), knownWhite, &whiteRows_);
    SetReturnedWhiteRows(picture, whiteRows_);
    GiveBackWhiteWordBitmap(std::move(words));
    return true;
  }
  std::memset(picture->Bits(), 0xFF, picture->BufferSize());
  auto bitmap = CPdfiumBitmap::Create(picture->Width(), picture->Height(), pdfium_bitmap_format::kRgb,
                                      picture->Bits(), picture->Stride());
  if (!bitmap) return true;
  DrawRecord(platform, record, bitmap.get(), limit);
  return true;
}

void CPageImageBuilder::CopyWordsToRows(CPdfiumBitmap* words, image::PixelImage* picture,
                                        const std::vector<uint8_t>& knownWhite, std::vector<uint8_t>* whiteRows) {
  const int w = words->GetWidth();
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  const size_t stride = static_cast<size_t>(picture->Stride());
  const size_t height = static_cast<size_t>(words->GetHeight());
  // A spare image that knows its white rows has every row's padding white
  // too (each copy writes it).
  const bool known = knownWhite.size() == height;
  whiteRows->assign(height, 0);
  for (int y = 0; y < words->GetHeight(); ++y) {
    uint8_t* src = words->GetScanline(y);
    uint8_t* dst = picture->Bits() + static_cast<size_t>(y) * stride;
    // A row left as the bitmap was filled (most rows of a page) is white in
    // the image too, padding and all: already so in a spare image whose
    // row was white.
    size_t begin = 0, end = 0;
    DrawnSpan(src, rowBytes, &begin, &end);
    if (begin == end) {
      if (!known || !knownWhite[static_cast<size_t>(y)]) std::memset(dst, 0xFF, stride);
      (*whiteRows)[static_cast<size_t>(y)] = 1;
      continue;
    }
    PackWords(src, dst, w);
    // The row's padding stays white, as the whole image was filled.
    const size_t used = static_cast<size_t>(w) * 3;
    if (!known && stride > used) std::memset(dst + used, 0xFF, stride - used);
    // The drawn part of the row white again for the bitmap's next render.
    std::memset(src + begin, 0xFF, end - begin);
  }
}

void CPageImageBuilder::PrepareRecord(CPdfiumPage* platform, int32_t r, double pageWidth, double pageHeight,
                                      bool withText, CPdfiumPageObjects* specified, CPageRenderRecord* record) {
  // The page is drawn at exactly the resolution's scale from the image's
  // top-left corner, as pdftoppm and mutool draw it: the last row and
  // column hold the part of the page that reaches into them.
  const int drawnWidth = std::max(1, static_cast<int>(pageWidth * r / 72.0));
  const int drawnHeight = std::max(1, static_cast<int>(r * pageHeight / 72.0));
  const float scaleX = static_cast<float>(pageWidth * r / 72.0 / drawnWidth);
  const float scaleY = static_cast<float>(r * pageHeight / 72.0 / drawnHeight);
  CPdfiumMatrix matrix =
      platform->GetDisplayMatrix(0, 0, drawnWidth, drawnHeight, 0) * CPdfiumMatrix(scaleX, 0, 0, scaleY, 0, 0);
  if (!page_->IsContentParsed()) page_->ParseContent();

  record->context = std::make_unique<CPdfiumRenderContext>(platform);
  record->keepType3Text = keepType3Text_;
  CPdfiumRenderContext& context = *record->context;
  if (specified) {
    context.AppendLayer(specified, matrix);
    return;
  }
  const CPdfiumRenderContext* run = layoutPage_ ? layoutPage_->runLayers.get() : nullptr;
  if (run && run->GetLayerCount() > 0) {
    // The run's layers are in page space and hold the annotations too.
    for (size_t i = 0; i < run->GetLayerCount(); ++i) {
      const CPdfiumRenderContext::Layer* layer = run->GetLayer(i);
      context.AppendLayer(layer->objectHolder, layer->matrix * matrix);
    }
  } else {
    context.AppendLayer(platform, matrix);
    if (CPdfiumAnnotList* annotations = page_->GetAnnotRenderList())
      annotations->DisplayAnnots(platform, &context, false, matrix,
                                 pdfium_annot_show::kOrdinary | pdfium_annot_show::kWidgets);
  }
  context.GetKeepList() = objectList_;
  if (!withText) removeText_(*record);
  if (excluded_) removeObjects_(*record, *excluded_);
}

void CPageImageBuilder::LimitTextToCuts(std::vector<CPdfiumRect> rects, const CLayoutPage* page) {
  textLimited_ = true;
  textCuts_ = std::move(rects);
  textCutsPage_ = page;
}

void CPageImageBuilder::DrawRecord(CPdfiumPage* platform, CPageRenderRecord& record, CPdfiumBitmap* bitmap,
                                   const std::vector<CPdfiumIntRect>* textBoxes) {
  CPdfiumRenderDevice device;
  if (!record.context || !device.AttachBitmap(bitmap)) return;
  if (textBoxes) {
    if (auto* driver = dynamic_cast<CPdfiumCairoDriver*>(device.GetDriver())) driver->LimitTextTo(*textBoxes);
  }
  CPdfiumRenderOptions options;
  // Content of optional content groups that are off in the document's
  // default configuration stays hidden, as viewers show the page.
  options.ocContext = std::make_shared<CPdfiumOcContext>(platform->GetDocument());
  device.StartRendering();
  record.context->Render(&device, &options);
  device.EndRendering();
}

std::vector<CPageImageBuilder::DrawnLayer> CPageImageBuilder::DrawnLayers(const CPageRenderRecord& record) {
  std::vector<DrawnLayer> drawn;
  if (!record.context) return drawn;
  for (size_t i = 0; i < record.context->GetLayerCount(); ++i) {
    const CPdfiumRenderContext::Layer* layer = record.context->GetLayer(i);
    DrawnLayer entry;
    entry.matrix = layer->matrix;
    if (const CPdfiumPageObjects* holder = layer->objectHolder) {
      entry.objects.reserve(holder->GetCount());
      for (auto pos = holder->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos))
        entry.objects.push_back(CPdfiumPageObjects::GetObjectAt(pos));
    }
    drawn.push_back(std::move(entry));
  }
  return drawn;
}

std::vector<CPageImageBuilder::DrawnJpeg> CPageImageBuilder::FindDrawnJpegs(const CPageRenderRecord& record,
                                                                           int64_t width, int64_t height) {
  std::vector<DrawnJpeg> found;
  if (!record.context) return found;
  // Every drawn object in drawing order, with its box in the image.
  struct Drawn {
    const CPdfiumPageObject* object;
    CPdfiumMatrix matrix;
    CPdfiumRect box;
  };
  std::vector<Drawn> drawn;
  for (size_t i = 0; i < record.context->GetLayerCount(); ++i) {
    const CPdfiumRenderContext::Layer* layer = record.context->GetLayer(i);
    const CPdfiumPageObjects* holder = layer ? layer->objectHolder : nullptr;
    if (!holder) continue;
    for (auto pos = holder->GetHeadPosition(); pos; pos = CPdfiumPageObjects::GetNextPosition(pos)) {
      const CPdfiumPageObject* object = CPdfiumPageObjects::GetObjectAt(pos);
      if (!object) continue;
      CPdfiumRect box = layer->matrix.TransformRect(object->GetBBox());
      box.Normalize();
      drawn.push_back({object, layer->matrix, box});
    }
  }
  size_t looked = 0;
  for (size_t i = 0; i < drawn.size() && looked < kMaxDrawnJpegsPerRender; ++i) {
    const CPdfiumImageObject* picture = drawn[i].object->AsImage();
    if (!picture || !picture->image) continue;
    const CPdfiumImage& image = *picture->image;
    if (PlainJpegComponents(image) == 0) continue;
    ++looked;
    if (!DrawnWholeAndOpaque(*picture)) continue;
    // Upright: the unit square's x along the image's x, its y up the
    // image (the render's rows grow downwards), without turn or skew.
    const CPdfiumMatrix m = picture->matrix * drawn[i].matrix;
    const float w = static_cast<float>(image.GetPixelWidth());
    const float h = static_cast<float>(image.GetPixelHeight());
    if (!(m.a > 0.0f) || !(m.d < 0.0f) || std::fabs(m.b) > 1e-3f * m.a || std::fabs(m.c) > 1e-3f * -m.d) continue;
    // One image pixel a render pixel, within a pixel over the whole image.
    if (std::fabs(m.a - w) > 1.0f || std::fabs(-m.d - h) > 1.0f) continue;
    const float left = m.e, right = m.e + m.a, top = m.f + m.d, bottom = m.f;
    if (left < -0.5f || top < -0.5f || right > static_cast<float>(width) + 0.5f ||
        bottom > static_cast<float>(height) + 0.5f)
      continue;
    // Nothing drawn later reaches into the image (text left out of the
    // render is not in its layers; invisible text draws nothing).
    const CPdfiumRect inner = CPdfiumRect::FromLRBT(left + 0.5f, right - 0.5f, top + 0.5f, bottom - 0.5f);
    bool covered = false;
    for (size_t j = i + 1; j < drawn.size() && !covered; ++j) {
      const CPdfiumPageObject* later = drawn[j].object;
      if (const CPdfiumTextObject* text = later->AsText();
          text && text->textState.GetRenderMode() == PdfiumTextRenderMode::kInvisible)
        continue;
      const CPdfiumRect& box = drawn[j].box;
      covered = box.left < inner.right && box.right > inner.left && box.bottom < inner.top && box.top > inner.bottom;
    }
    if (covered) continue;
    found.push_back({static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                     static_cast<int>(std::lround(right)), static_cast<int>(std::lround(bottom)), picture->image});
  }
  return found;
}

std::shared_ptr<const std::vector<uint8_t>> CPageImageBuilder::SourceJpegFor(int left, int top, int right,
                                                                             int bottom) const {
  // The image's stream is read while the page, and so its document, is held.
  if (!page_) return nullptr;
  for (const DrawnJpeg& jpeg : drawnJpegs_) {
    if (std::abs(jpeg.left - left) > 1 || std::abs(jpeg.top - top) > 1 || std::abs(jpeg.right - right) > 1 ||
        std::abs(jpeg.bottom - bottom) > 1)
      continue;
    CPdfiumStream* stream = jpeg.image->GetStream();
    const int64_t size = stream ? stream->GetRawSize() : 0;
    if (size <= 0 || size > kMaxSourceJpegBytes) return nullptr;
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    if (!stream->GetRawData(bytes.get())) return nullptr;
    // The data must be the JPEG the dictionary declares.
    CPdfiumJpegInfo info;
    if (!PdfiumReadJpegHeader(bytes->data(), bytes->size(), &info) || info.bits_per_component != 8 ||
        info.width != static_cast<int>(jpeg.image->GetPixelWidth()) ||
        info.height != static_cast<int>(jpeg.image->GetPixelHeight()) ||
        info.components != PlainJpegComponents(*jpeg.image) || bytes->size() < 2 || (*bytes)[0] != 0xFF ||
        (*bytes)[1] != 0xD8 || HasTurningExif(*bytes))
      return nullptr;
    return bytes;
  }
  return nullptr;
}

std::wstring CPageImageBuilder::RenderToTempFile(int32_t resolution) {
  if (!RenderInto(true, nullptr, resolution, nullptr, false)) return {};
  std::vector<uint8_t> bytes;
  if (image::Encode(*image_, image::ImageFormat::kBmp, &bytes) != image::Status::kOk) return {};
  std::string path;
  int fd = -1;
  if (!GetTempFilePath(&path, &fd)) return {};
  bool written = WriteAll(fd, bytes);
  if (close(fd) != 0) written = false;
  std::wstring wide;
  if (written) Utf8ToWide(path.data(), path.size(), &wide);
  if (wide.empty()) {
    unlink(path.c_str());
    return {};
  }
  return wide;
}

std::shared_ptr<CPageElement> CPageImageBuilder::MakePicture(const CPdfiumRect& rect, const CLayoutPage* page) const {
  PixelCut cut;
  if (!image_) {
    // A measured image: the cut's rectangles without pixels.
    if (measuredWidth_ < 1 || !CutFor(rect, page, resolution_, measuredWidth_, measuredHeight_, &cut)) return nullptr;
    auto encodeNothing = [](IImageOutputStream*, PageImageType) { return false; };
    auto probeNothing = [](const CPdfiumRect&, const CLayoutPage*, uint32_t*) { return false; };
    return std::make_shared<CPictureElement>(cut.pageRect, cut.right - cut.left, cut.bottom - cut.top, nullptr,
                                             encodeNothing, nullptr, probeNothing);
  }
  if (!CutFor(rect, page, resolution_, image_->Width(), image_->Height(), &cut)) return nullptr;
  std::shared_ptr<const image::PixelImage> picture = image_;
  int32_t resolution = resolution_;
  auto encoder = [picture, cut, resolution](IImageOutputStream* stream, PageImageType type) {
    return EncodeRegion(*picture, cut.left, cut.top, cut.right, cut.bottom, resolution, stream, type);
  };
  auto self = shared_from_this();
  auto cutter = [self](const CPdfiumRect& area, const CLayoutPage* on) { return self->MakePicture(area, on); };
  auto probe = [picture, resolution](const CPdfiumRect& area, const CLayoutPage* on, uint32_t* argb) {
    PixelCut region;
    if (!argb || !CutFor(area, on, resolution, picture->Width(), picture->Height(), &region)) return false;
    image::PixelImage part;
    if (picture->Crop(region.left, region.top, region.right, region.bottom, &part) != image::Status::kOk) return false;
    part.SetJpegQuality(100);
    part.SetXDpi(resolution);
    part.SetYDpi(resolution);
    *argb = DominantColor(part);
    return true;
  };
  auto element = std::make_shared<CPictureElement>(cut.pageRect, cut.right - cut.left, cut.bottom - cut.top, picture,
                                                   encoder, cutter, probe);
  element->SetSourceJpeg(SourceJpegFor(cut.left, cut.top, cut.right, cut.bottom));
  return element;
}

void CPageImageBuilder::EmitPicture(const CPdfiumRect& rect, uint64_t orderNumber, CLayoutPage* page, int32_t index) {
  std::shared_ptr<CPageElement> picture = MakePicture(rect, page);
  if (!picture) return;
  picture->orderNumber = orderNumber;
  picture->index = index;
  page->pictureElements.push_back(std::move(picture));
}

bool CPageImageBuilder::SaveBitmap(const std::string& path) const {
  // The white rows hold for the image as the render left it: 24 bits a
  // pixel, which only a GIF encoding of the builder's own image changes.
  return image_ && CBitmapDumpFile::Save(*image_, path, whiteRows_);
}

namespace {

// Writes encoded bytes whole to the stream and flushes it.
bool WriteEncoded(const std::vector<uint8_t>& bytes, IImageOutputStream* stream) {
  CImageStreamFile file(stream);
  return file.Write(bytes.data(), 1, bytes.size()) == bytes.size() && file.Error() == 0 && file.Flush() &&
         !file.Error();
}

}  // namespace

bool EncodeRegion(const image::PixelImage& picture, int left, int top, int right, int bottom, int32_t resolution,
                  IImageOutputStream* stream, PageImageType type) {
  if (!stream || !IsKnownType(type)) return false;
  // The whole image at its own resolution, to PNG or BMP, whose encoders
  // take nothing else from it: encoded as it is, without a copy of its rows.
  if ((type == PageImageType::kPng || type == PageImageType::kBmp) && left == 0 && top == 0 &&
      right == picture.Width() && bottom == picture.Height() && picture.XDpi() == resolution &&
      picture.YDpi() == resolution) {
    CImageStreamFile file(stream);
    return image::Encode(picture, FormatOf(type), &file) == image::Status::kOk && !file.Error();
  }
  // A JPEG of a 24-bit image's part that the picture store would not keep
  // (too large, or with alpha) is encoded from the image's own rows: a
  // copy of a page-sized part would double the page's pixels for a moment.
  const int64_t partWidth = std::min(right, picture.Width()) - std::max(left, 0);
  const int64_t partHeight = std::min(bottom, picture.Height()) - std::max(top, 0);
  if (type == PageImageType::kJpeg && picture.Bpp() == 24 && partWidth > 0 && partHeight > 0 &&
      (picture.AlphaIsValid() ||
       static_cast<uint64_t>(partWidth) * 3 * static_cast<uint64_t>(partHeight) > kMaxStoredPicturePixelBytes)) {
    std::vector<uint8_t> bytes;
    if (image::EncodeJpegRegion(picture, left, top, right, bottom, {100, resolution, resolution}, &bytes) !=
        image::Status::kOk)
      return false;
    return WriteEncoded(bytes, stream);
  }
  image::PixelImage part;
  if (picture.Crop(left, top, right, bottom, &part) != image::Status::kOk) return false;
  part.SetJpegQuality(100);
  part.SetXDpi(resolution);
  part.SetYDpi(resolution);
  if (type == PageImageType::kJpeg) {
    // A picture of pixels encoded before takes the bytes kept for them.
    std::vector<uint8_t> bytes;
    if (!CEncodedPictureStore::Get().EncodeJpeg(part, &bytes)) return false;
    return WriteEncoded(bytes, stream);
  }
  return EncodeInto(part, stream, type);
}

void LetGoOfThreadSpares() {
  std::vector<SpareBitmap> bitmaps;
  std::vector<SparePicture> pictures;
  std::lock_guard<std::mutex> guard(SpareBitmapsLock());
  if (std::vector<SpareBitmap>* spare = SpareList<SpareBitmap>::Get()) TakeOldestBeyondTwo(*spare, &bitmaps);
  if (std::vector<SparePicture>* spare = SpareList<SparePicture>::Get()) TakeOldestBeyondTwo(*spare, &pictures);
}

namespace {

// Whether the thread lets go of its share of the spares as it ends.
struct ThreadSpareShare {
  bool owed = false;
  ~ThreadSpareShare() {
    if (!owed) return;
    threadSharesKept.fetch_sub(1, std::memory_order_relaxed);
    LetGoOfThreadSpares();
  }
};
thread_local ThreadSpareShare threadSpareShare;

}  // namespace

void LetGoOfThreadSparesAtThreadEnd() {
  if (threadSpareShare.owed) return;
  threadSpareShare.owed = true;
  threadSharesKept.fetch_add(1, std::memory_order_relaxed);
}

size_t SpareImageCount() {
  std::lock_guard<std::mutex> guard(SpareBitmapsLock());
  const std::vector<SpareBitmap>* bitmaps = SpareList<SpareBitmap>::Get();
  const std::vector<SparePicture>* pictures = SpareList<SparePicture>::Get();
  return (bitmaps ? bitmaps->size() : 0) + (pictures ? pictures->size() : 0);
}

void StorePageBitmap(const std::shared_ptr<CPageImageBuilder>& builder, PageBitmapMode mode, CLayoutPage* page,
                     const std::wstring& debugFolder) {
  if (!builder || !builder->GetImageForEncoding() || !page) return;
  std::shared_ptr<image::PixelImage> picture = builder->GetImageForEncoding();
  int width = picture->Width();
  int height = picture->Height();
  // The whole builder image, encoded without a copy (the kit's default
  // JPEG quality); GIF reduces the builder's own image.
  auto encoder = [picture](IImageOutputStream* stream, PageImageType type) {
    return stream && IsKnownType(type) && EncodeInto(*picture, stream, type);
  };
  auto cutter = [builder](const CPdfiumRect& area, const CLayoutPage* on) { return builder->MakePicture(area, on); };
  auto element = std::make_unique<CPictureElement>(
      CPdfiumRect::FromLRBT(0, static_cast<float>(width), 0, static_cast<float>(height)), width, height, builder,
      encoder, cutter, nullptr);
  const char* dump = "with_text.bmp";
  if (mode == PageBitmapMode::kWithoutText) {
    page->bitmapWithoutText = std::move(element);
    dump = "no_text.bmp";
  } else {
    page->bitmapWithText = std::move(element);
    if (mode == PageBitmapMode::kSpecifiedObjects) dump = "specified_object.bmp";
  }
  if (debugFolder.empty()) return;
  std::string folder;
  WideToUtf8(debugFolder.data(), debugFolder.size(), &folder);
  if (!folder.empty()) builder->SaveBitmap(folder + "/" + dump);
}

bool DeleteFileAtPath(const std::wstring& path) {
  std::string narrow;
  WideToUtf8(path.data(), path.size(), &narrow);
  if (narrow.empty()) return false;
  return std::remove(narrow.c_str()) == 0;
}
