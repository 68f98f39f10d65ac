#pragma once

// IParagraphOwner: what a paragraph exporter asks of the object that made
// it (a frame box layout or a stand-alone text line job): a new writer
// paragraph for the spacer paragraphs before a block, and the rotation
// the block's runs are laid out along.

#include <cstdint>
#include <memory>

class IWriterParagraph;

class IParagraphOwner {
 public:
  // A new paragraph of the owner's writer object; nothing without one.
  // Every call makes a new paragraph in the writer.
  virtual std::shared_ptr<IWriterParagraph> NewParagraph() = 0;
  // The rotation of the owner's box in degrees (not reduced).
  virtual int32_t GetRotation() const = 0;
  virtual ~IParagraphOwner() = default;
};
