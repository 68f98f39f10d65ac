/*
 * Holds the state of one open document and passes its pages to the package writer. Open creates a
 * writer for mode 2 alone, so in read mode WritePage returns -1. With the background switched on,
 * a page is cloned and gets a picture from disk before it is written.
 */
#include "writers/hwpx_iterator/iterator/hwpx_plugin_context.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "writers/hwpx_iterator/iterator/page/iterator_picture_file.h"

namespace hwpx_iterator {

namespace {

// Largest background picture read.
constexpr long kMaxBackgroundBytes = 256L << 20;

// Succeeds just for a file of 1 byte up to 256 MiB that is read in full. On failure the vector may
// hold partial data, so the caller must not use it.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes) {
  if (path.empty()) return false;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  long size = ok ? std::ftell(file) : -1;
  ok = ok && size > 0 && size <= kMaxBackgroundBytes && std::fseek(file, 0, SEEK_SET) == 0;
  if (ok) {
    bytes->resize(static_cast<size_t>(size));
    ok = std::fread(bytes->data(), 1, bytes->size(), file) == bytes->size();
  }
  std::fclose(file);
  return ok;
}

uint32_t PixelCount(float points) {
  // Written as a negation so that NaN also gives 0. The next test caps values that don't fit,
  // whose conversion would be undefined; 595.28 becomes 595.
  if (!(points > 0.0f)) return 0;
  if (points >= 4294967295.0f) return 0xFFFFFFFFu;
  return static_cast<uint32_t>(points);
}

}  // namespace

CHwpxPluginContext::~CHwpxPluginContext() {
  // The writer was given the same paths pointer, so it goes before the paths are cleared.
  writer_.reset();
  if (paths_) paths_->Clear();
}

int32_t CHwpxPluginContext::Open(const std::wstring& path, uint32_t mode) {
  if (path.empty()) return -1;
  if (mode == 2) {
    writer_ = std::make_unique<CHwpxPluginWriter>(paths_, modeFlags_);
    return writer_->Open(path);
  }
  if (mode == 1) return 0;
  return -1;
}

int32_t CHwpxPluginContext::WritePage(uint32_t index, const std::shared_ptr<CIteratorPage>& page) {
  if (!writer_ || !page) return -1;
  if (!backgroundOn_) return writer_->WritePage(index, *page);
  std::shared_ptr<CIteratorElement> copy = page->Clone();
  // Clone returns the base element type, so the cast is needed to reach the page.
  auto* pageCopy = dynamic_cast<CIteratorPage*>(copy.get());
  if (!pageCopy) return -1;
  AddBackground(*pageCopy);
  return writer_->WritePage(index, *pageCopy);
}

void CHwpxPluginContext::AddBackground(CIteratorPage& page) const {
  std::vector<uint8_t> bytes;
  // An empty path or unreadable file isn't an error: the page is written without a background.
  if (!ReadWholeFile(backgroundPath_, &bytes)) return;
  auto picture = std::make_shared<CIteratorPictureFile>();
  picture->data = std::move(bytes);
  picture->rect = {0, 0, page.PageWidth(), page.PageHeight()};
  picture->pixelWidth = PixelCount(page.PageWidth());
  picture->pixelHeight = PixelCount(page.PageHeight());
  // The copy gets layers of its own where the page had none; a layer the
  // page shares is extended in place.
  if (!page.layer) page.layer = std::make_shared<CIteratorGroup>();
  if (!page.layer->layer) page.layer->layer = std::make_shared<CIteratorGroup>();
  page.layer->layer->children.push_back(picture);
}

int32_t CHwpxPluginContext::CloseWriter() {
  // No writer exists in read mode, so closing then succeeds with 0.
  if (!writer_) return 0;
  return writer_->Close();
}

}  // namespace hwpx_iterator
