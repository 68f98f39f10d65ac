/*
 * Turns the picture item of a page into a file in the work folder's BinData, a header entry and a
 * placed element. AddPictureItem stores the file first and builds the rest only when that
 * succeeded. The number in the file name is the header's current item count, so each entry must be
 * added before the next picture is stored; otherwise both would use the same id.
 */
#include "writers/hwpx_iterator/section/picture_item.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "api/utf8_conversion.h"
#include "writers/hwpx_iterator/iterator/page/iterator_bitmap.h"
#include "writers/hwpx_iterator/iterator/page/iterator_picture_file.h"
#include "writers/hwpx_iterator/section/picture.h"
#include "writers/hwpx_iterator/section/shape_placement.h"

namespace hwpx_iterator {
namespace {

struct PictureKind {
  uint32_t kind;
  const char* extension;
  const char* mediaType;
};

// StorePictureBytes refuses a kind that has no row here. A new kind whose bytes are not in a
// CIteratorPictureFile also needs a branch in PictureBytes.
constexpr PictureKind kPictureKinds[] = {
    {0x30010, ".bmp", "image/bmp"}, {0x30020, ".png", "image/png"}, {0x30030, ".jpg", "image/jpg"},
    {0x30040, ".gif", "image/gif"}, {0x30050, ".tif", "image/tif"},
};

// The picture bytes of an item: the whole BMP file of a bitmap item, the
// file bytes of the others.
bool PictureBytes(const CIteratorElement& item, const uint8_t** first, size_t* size) {
  // The kind chooses the class and the cast confirms it, so an item whose kind and class disagree
  // gives false. The pointer handed out is borrowed from the item's own buffer and is valid only
  // while that buffer is unchanged.
  if (item.GetKind() == kPageItemBitmap) {
    auto* bitmap = dynamic_cast<const CIteratorBitmap*>(&item);
    if (!bitmap) return false;
    *first = bitmap->bytes.data();
    *size = bitmap->bytes.size();
    return true;
  }
  auto* file = dynamic_cast<const CIteratorPictureFile*>(&item);
  if (!file) return false;
  *first = file->data.data();
  *size = file->data.size();
  return true;
}

// Creates one level only, so the parent must exist. A path that exists but is not a folder gives
// false. EEXIST counts as success because the folder may appear between stat and mkdir.
bool MakeFolder(const std::string& folder) {
  if (folder.empty()) return false;
  struct stat info {};
  if (stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  return mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST;
}

}  // namespace

std::string MakeBinItemId(size_t index) { return "image" + std::to_string(index + 1); }

bool WriteBytesToFile(const std::string& path, const uint8_t* first, size_t size) {
  if (path.empty() || !first || size == 0) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  size_t written = std::fwrite(first, 1, size, file);
  // fclose stands first so that the file is closed even after a short write. Its result matters
  // because buffered bytes may reach the disk only then.
  bool ok = std::fclose(file) == 0 && written == size;
  if (!ok) std::remove(path.c_str());
  return ok;
}

bool StorePictureBytes(const CIteratorElement& item, const std::string& folder, HwpxBinItem* bin, size_t index) {
  // Id and name are set before the checks, so after a false return `bin` is partly filled and must
  // not be used.
  bin->id = MakeBinItemId(index);
  bin->name = bin->id;
  if (GetItemCategory(&item) != kItemPicture) return false;
  const PictureKind* kind = nullptr;
  for (const PictureKind& candidate : kPictureKinds) {
    if (candidate.kind == item.GetKind()) kind = &candidate;
  }
  if (!kind) return false;
  bin->name += kind->extension;
  bin->mediaType = kind->mediaType;
  const uint8_t* first = nullptr;
  size_t size = 0;
  if (!PictureBytes(item, &first, &size) || size == 0) return false;
  // The folder must end in a slash, which is cut off to create it: "w/BinData/" makes "w/BinData",
  // and the file becomes "w/BinData/image1.png".
  if (folder.empty() || folder.back() != '/' || !MakeFolder(folder.substr(0, folder.size() - 1))) return false;
  return WriteBytesToFile(folder + bin->name, first, size);
}

std::shared_ptr<CHwpxPicture> AddPictureItem(CHwpxSectionBuilder& builder, const CHwpxBuildContext& context) {
  const CIteratorElement* item = context.current.get();
  if (!item || GetItemCategory(item) != kItemPicture) return nullptr;
  if (builder.WorkFolder().empty()) return nullptr;
  std::string folder = builder.WorkFolder() + "/BinData/";
  HwpxBinItem bin;
  // A picture whose file is not written gets neither an element nor a
  // manifest entry, so every entry names a file of the package.
  if (!StorePictureBytes(*item, folder, &bin, builder.Head().GetBinItemCount())) return nullptr;
  bin.isEmbedded = true;
  bin.href = "BinData/" + bin.name;
  std::shared_ptr<CHwpxPicture> picture = CreateDefaultPicture(0);
  PlacePicture(*picture, item->rect, item->transform);
  std::wstring ref;
  Utf8ToWide(bin.id.data(), bin.id.size(), &ref);
  picture->AddImg(ref, 0, 0, 0, 0);
  builder.Head().AddBinItem(bin);
  // CreateDefaultPicture sets wrap 1; pictures of a layer or a rotated page get 2 instead.
  if (context.isLayer || context.pageRotated) picture->SetTextWrap(2);
  picture->SetZOrder(context.zOrderBase);
  return picture;
}

}  // namespace hwpx_iterator
