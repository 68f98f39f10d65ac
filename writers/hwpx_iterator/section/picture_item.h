#pragma once

// Picture items of a page become a BinData file holding their bytes, a
// binary-data item of the header (listed in the manifest) and a placed
// hp:pic referring to it. Items are numbered image1, image2, ... in the
// order the document adds them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "writers/hwpx_iterator/section/section_builder.h"

namespace hwpx_iterator {

class CHwpxPicture;

// "image" and index + 1.
std::string MakeBinItemId(size_t index);
// Fills the item's id, name (with the kind's extension) and media type and
// writes the bytes to `folder` + name; false when nothing was written
// (not a picture, an unknown picture kind, no bytes, no folder, a write
// that failed).
bool StorePictureBytes(const CIteratorElement& item, const std::string& folder, HwpxBinItem* bin, size_t index);
// False for an empty path or no bytes, or when the file cannot be written
// whole (a partly written file is removed).
bool WriteBytesToFile(const std::string& path, const uint8_t* first, size_t size);

// The hp:pic of the context's current picture item, with its file written
// and its item added to the header; null when the item is no picture or
// its file could not be written (then nothing is added).
std::shared_ptr<CHwpxPicture> AddPictureItem(CHwpxSectionBuilder& builder, const CHwpxBuildContext& context);

}  // namespace hwpx_iterator
