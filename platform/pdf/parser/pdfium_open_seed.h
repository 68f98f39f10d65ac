#pragma once

// CPdfiumOpenSeed: what the load of a file found, handed to the loads of
// further copies of the same file so that they need not read it again:
// the header offset and version, the cross-reference table, the trailers,
// the section offsets, the page list by object number, and a shelf of the
// decoded object streams the copies share. The seed never changes once
// made (but for the records the copies share, each guarded by its own
// lock) and holds nothing of the document it came from (its trailers'
// references name no object list), so copies on several threads read it
// through a pointer to const. Every copy still parses its own objects,
// keeps its own caches and reads through its own file reader; its load
// takes the seed only for a file of the same size with the same first and
// last bytes.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/pdf/io/pdfium_file_read.h"
#include "platform/pdf/object/pdfium_dictionary.h"
#include "platform/pdf/parser/pdfium_cross_ref_table.h"
#include "platform/pdf/parser/pdfium_object_stream_shelf.h"

class CPdfiumObjectList;

class CPdfiumOpenSeed {
 public:
  CPdfiumOpenSeed() = default;
  CPdfiumOpenSeed(const CPdfiumOpenSeed&) = delete;
  CPdfiumOpenSeed& operator=(const CPdfiumOpenSeed&) = delete;

  // True when `reader` holds a file of the seed's size whose first and
  // last bytes (the header and the tail with startxref) are the seed's.
  bool Matches(IPdfiumFileRead* reader) const;
  // A copy of `trailer` whose references name `list`, with the modified
  // flag of the original; null for null.
  static std::unique_ptr<CPdfiumDictionary> CloneFor(const CPdfiumDictionary* trailer, CPdfiumObjectList* list);

  // The page list by object number, in page order; empty when the load's
  // list was not made of numbered pages read from the file alone (the
  // copy then walks the page tree itself).
  const std::vector<uint32_t>& GetPageNumbers() const { return pageNumbers_; }
  // The object streams the copies share.
  CPdfiumObjectStreamShelf& GetShelf() const { return *shelf_; }
  // A record the copies share under `key` (the layers above keep their
  // shared stores here, as the object streams are kept on the shelf): the
  // one `make` made at the first call for the key, kept while the seed
  // lives; null when `make` gave none. Safe on several threads.
  std::shared_ptr<void> GetShared(uint32_t key, const std::function<std::shared_ptr<void>()>& make) const;

 private:
  friend class CPdfiumParser;

  // Reads the head and tail bytes of `reader` into head_ and tail_.
  bool ReadFingerprint(IPdfiumFileRead* reader);

  int64_t fileSize_ = 0;
  std::vector<uint8_t> head_;
  std::vector<uint8_t> tail_;
  int64_t headerOffset_ = 0;
  int fileVersion_ = 0;
  CPdfiumCrossRefTable crossRef_;
  std::unique_ptr<CPdfiumDictionary> trailer_;
  std::vector<std::unique_ptr<CPdfiumDictionary>> trailers_;
  std::vector<int64_t> sectionOffsets_;
  int64_t lastXRefOffset_ = 0;
  bool xrefStream_ = false;
  bool rebuilt_ = false;
  std::vector<uint32_t> pageNumbers_;
  std::shared_ptr<CPdfiumObjectStreamShelf> shelf_ = std::make_shared<CPdfiumObjectStreamShelf>();
  mutable std::mutex sharedLock_;
  mutable std::unordered_map<uint32_t, std::shared_ptr<void>> shared_;
};
