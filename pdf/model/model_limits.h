#pragma once

// Limits against hostile input for the engine document model. The platform
// layer's own caps (object numbers, nesting, page tree depth) come from
// platform/pdf/base/limits.h; these are the ones this layer adds.

#include <cstddef>
#include <cstdint>

namespace model_limits {

// The repair scan ignores object numbers above this value, in object
// headers and in object-stream tables alike.
inline constexpr uint32_t kMaxRepairObjectNumber = 0xA00000;
// The check that every listed object parses runs only for files whose last
// object number is at most this; larger files are judged by their pages.
inline constexpr uint32_t kMaxCheckedObjectNumber = 100;
// The header "%PDF" is looked for at offsets 0 to this one.
inline constexpr int64_t kMaxHeaderOffset = 1024;
// "startxref" of a saved revision is looked for this far back from the end.
inline constexpr int64_t kStartXRefSearchWindow = 4096;
// A saved revision's trailer Size must lie between 1 and this value.
inline constexpr int64_t kMaxSavedXRefSize = 0x100000;
// Pages examined by the image-only test.
inline constexpr int kImageOnlySamplePages = 5;

}  // namespace model_limits

// Limits of the page operations, the object cloner and the object records.
namespace model_limits {

// Direct arrays and dictionaries nested inside one another that a copy or
// an object record follows; deeper ones are left out.
inline constexpr int kMaxCloneNesting = 512;

}  // namespace model_limits

// Limits of the page-object archive against hostile buffers: counts read
// from a buffer are also checked against the bytes left.
namespace model_limits {

// A colour carries at most this many components (a record with more
// fails).
inline constexpr uint32_t kMaxArchiveColorComponents = 15;
// Clip text objects inside the clips of clip text objects.
inline constexpr int kMaxArchiveClipTextNesting = 4;
// Paths and text objects of one clip record, points of one path, dash
// lengths and text items.
inline constexpr uint32_t kMaxArchiveClipEntries = 1u << 20;
inline constexpr uint32_t kMaxArchivePathPoints = 1u << 24;
inline constexpr uint32_t kMaxArchiveDashes = 4096;
inline constexpr uint32_t kMaxArchiveTextItems = 1u << 24;

}  // namespace model_limits

// Limits of the optional-content merge.
namespace model_limits {

// Nesting of dictionaries and arrays copied from the source's
// OCProperties, of Order arrays pruned, and of form XObjects followed
// through resources; deeper ones are left out.
inline constexpr int kMaxOptionalContentNesting = 64;

}  // namespace model_limits

// Limits of region pictures: a region rendered larger than this in either
// direction, or in total, gives no picture.
namespace model_limits {

inline constexpr int64_t kMaxRegionPictureSide = 20000;
inline constexpr int64_t kMaxRegionPicturePixels = int64_t{1} << 26;

}  // namespace model_limits
// A ToUnicode program is read only when it decodes to at most 16 MiB.
inline constexpr size_t kModelMaxToUnicodeSize = size_t{16} << 20;
