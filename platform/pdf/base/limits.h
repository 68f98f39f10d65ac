#pragma once

// Limits against hostile input for the whole PDF platform. Every layer of
// platform/pdf takes its caps from here, so that each bound is stated once.

#include <cstddef>
#include <cstdint>

namespace pdfium_limits {

// Object numbers must stay below this value.
inline constexpr uint32_t kMaxObjectNumber = 0xA00000;
// Generation numbers above this value are not valid.
inline constexpr uint32_t kMaxGenerationNumber = 65535;

// Arrays and dictionaries nested deeper than this fail to parse.
inline constexpr int kMaxNestingDepth = 512;
// Entries in one parsed array or dictionary.
inline constexpr size_t kMaxContainerEntries = size_t{1} << 22;
// References followed one after another before a lookup gives up.
inline constexpr int kMaxReferenceChain = 32;

// Page tree depth, and the levels inherited attributes are looked up
// through. The walks are loops with a visited set, so a deep tree costs
// memory in proportion to its objects only; readers follow trees deeper
// than a thousand levels.
inline constexpr int kMaxPageTreeDepth = 1 << 16;
inline constexpr int kMaxInheritanceDepth = kMaxPageTreeDepth;
// Levels of inherited attributes of form fields.
inline constexpr int kMaxFieldInheritanceDepth = 32;

// Nesting of form XObjects, patterns, Type 3 glyphs, soft-mask groups and
// appearance streams, counted by one CPdfiumNestingChain per walk.
inline constexpr int kMaxFormNesting = 32;
// Graphics state save stack ("q").
inline constexpr int kMaxGraphicsStateDepth = 1024;

// Decoded size of one stream.
inline constexpr size_t kMaxDecodedStreamSize = size_t{256} << 20;
// Filters one stream may name.
inline constexpr size_t kMaxFilterChain = 8;
// Colour components of one colour or predictor row.
inline constexpr int kMaxColorComponents = 32;
// An image may decode to its computed size plus this slack.
inline constexpr size_t kImageDecodeSlack = 1024;

// Bytes of one bitmap (sizes are computed with overflow checks).
inline constexpr size_t kMaxBitmapBytes = size_t{1} << 30;

// Nesting of PDF functions (stitching and the like).
inline constexpr int kMaxFunctionDepth = 16;
// PostScript calculator functions: operand stack and operations per run.
inline constexpr int kMaxPostScriptStack = 100;
inline constexpr int kMaxPostScriptOperations = 100000;

// Storage of one growable value array (CPdfiumValueArray).
inline constexpr uint64_t kMaxValueArrayBytes = uint64_t{1} << 31;

// usecmap chain of one CMap.
inline constexpr int kMaxUseCMapChain = 8;
// Widths expanded from one W array.
inline constexpr size_t kMaxWidthEntries = 65536;

// Image codecs: the largest width or height of a decoded image (its buffer
// is capped by kMaxBitmapBytes).
inline constexpr uint32_t kMaxImageDimension = 1u << 20;
// Working memory a codec library may use beside its output (progressive
// JPEG coefficients, JPEG 2000 component planes, JBIG2 segments).
inline constexpr uint64_t kMaxCodecMemory = uint64_t{2} << 30;
// Bytes one JBIG2 decode may allocate in all, counted as they are taken and
// never given back: at least this, or four times the page's bitmap when
// that is more. Decoding time follows it: a stream of a few bytes can
// declare a dictionary of thousands of symbols of a million pixels each.
inline constexpr uint64_t kMinJbig2DecodeBytes = uint64_t{16} << 20;
// Scans of one progressive JPEG; more means hostile data.
inline constexpr int kMaxJpegScans = 1000;
// Components of one JPEG 2000 image, alpha included.
inline constexpr int kMaxJpxComponents = 32;
// Rows one CCITT fax stream decodes to.
inline constexpr int kMaxCcittRows = 1000000;

// Cross-reference reading: the widest field of a cross-reference stream
// entry, the bytes a classic table entry takes (a subsection announcing
// more entries than the bytes left can hold is cut), and how far from the
// end of the file "startxref" is looked for.
inline constexpr int kMaxXRefFieldWidth = 8;
inline constexpr int64_t kXRefEntrySize = 20;
inline constexpr int64_t kStartXRefSearchWindow = 4096;
// The entries of a cross-reference stream room is made for before they are
// read; a section with more grows as its entries come.
inline constexpr int64_t kReservedXRefEntries = int64_t{1} << 18;
// Header search: "%PDF" must start at or before this offset.
inline constexpr int64_t kMaxHeaderOffset = 1024;
// Decoded object streams the parser keeps at once: always the last
// kCachedObjectStreams used, and up to kMaxCachedObjectStreams while all
// kept hold at most kCachedObjectStreamBytes decoded bytes. The objects
// parsed from a stream stay parsed, so a stream let go is decoded again
// only for members not read yet.
inline constexpr size_t kCachedObjectStreams = 8;
inline constexpr size_t kMaxCachedObjectStreams = 256;
inline constexpr size_t kCachedObjectStreamBytes = size_t{256} << 10;
// Stored bytes a batch of object streams must hold before they are decoded
// side by side on threads: below that the decodes take less time than
// handing them to threads and waiting for them, and each stream is decoded
// where it is first needed.
inline constexpr size_t kDecodeAheadBytes = size_t{128} << 10;
// Decoded bytes of the object streams that copies of one file share.
inline constexpr size_t kSharedObjectStreamBytes = size_t{64} << 20;
// Name tree and outline depth (walked with a visited set as well).
inline constexpr int kMaxNameTreeDepth = 64;
// Pairs of a Dests name tree indexed for repeated lookups; a larger tree is
// walked for each lookup instead.
inline constexpr size_t kMaxNamedDestIndexPairs = size_t{1} << 18;

// Interactive forms: fields and widgets one form takes in (the field tree
// is walked with a visited set, kMaxFieldInheritanceDepth levels deep),
// options read from one Opt array, and characters laid out in one
// generated field appearance.
inline constexpr size_t kMaxFormControls = size_t{1} << 20;
inline constexpr size_t kMaxFieldOptions = 65536;
inline constexpr size_t kMaxAppearanceTextChars = 65536;

}  // namespace pdfium_limits
