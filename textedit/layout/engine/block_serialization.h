#pragma once

// Blocks and runs of paragraphs as self-contained byte strings, for copy
// and paste. Integers and floats are 4 bytes little-endian, tags a length
// and that many bytes.
//
// Block form: "CBaseLineDirection" and the six floats of the block's
// direction vectors (x axis, advance, y axis), "CBaseBlock", the
// paragraph count and one length-prefixed paragraph blob per paragraph
// (paragraph_record.h); then, when the block holds decoration objects,
// "CBaseLinePattern", their count and one length-prefixed page-object
// archive per object, in the page's drawing order.
//
// Paragraphs form: "ParagraphsData", the paragraph count (at least 1) and
// the length-prefixed blobs.
//
// Readers check every count they allocate by and every length against
// the bytes left (4 bytes at least per record) and a cap; negative values
// fail. A block string must hold all the paragraphs it counts; the
// decoration records may be fewer than counted (zero-length ones are
// skipped), but 1 to 3 bytes left where a length should be count as a
// record cut short.
// Each read records into a group of its own: a failed read is reverted
// and dropped, leaving the page, the model and the caller's group as they
// were; a successful one moves its commands into the caller's group.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace textedit {

class CBaseBlock;
class CPagePosition;
class CUndoGroup;

// The block form of `block` into `output` (replaced); false, the output
// untouched, when a paragraph cannot be written or the block has no
// direction record.
bool WriteBlockData(const CBaseBlock* block, std::vector<uint8_t>* output);
// The six direction floats at the head of a block-form string; false when
// it does not start with "CBaseLineDirection" and six floats.
bool ReadBaseLineDirection(const uint8_t* data, size_t size, float values[6]);
// Reads a block-form string into `block`, whose direction record must
// have the same vectors: its paragraphs are replaced by those read, and
// the decoration objects read go right before the page's last object.
bool ReadBlockData(CBaseBlock* block, const uint8_t* data, size_t size, CUndoGroup* group);

// The paragraphs between carets a and b (either order) in the paragraphs
// form, into `output` (replaced). The block is cut to the range, laid out
// and written, and put back as it was, whatever the result; `group` is
// not touched. False when no paragraph with text lies in the range.
bool WriteParagraphsData(CBaseBlock* block, const CPagePosition& a, const CPagePosition& b,
                         std::vector<uint8_t>* output, CUndoGroup* group);
// Inserts the paragraphs of a paragraphs-form string at the caret: the
// first joins the text before the caret, the last the text after it; the
// caret ends after the last inserted character.
bool ReadParagraphsData(CBaseBlock* block, CPagePosition* caret, const uint8_t* data, size_t size, CUndoGroup* group);

}  // namespace textedit
