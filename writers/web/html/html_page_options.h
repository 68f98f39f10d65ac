#pragma once

// The options of the HTML page builder, filled by the HTML and EPUB writers
// and copied and extended by the builder for every box it writes.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

class CPageElement;

struct HtmlPageOptions {
  // {absolute file path, reference in the markup} for the next picture
  // file; empty: pictures are not written.
  std::function<std::pair<std::wstring, std::wstring>()> BackgroundImageNamer;
  // When set, made true once a picture file was created but could not be
  // written whole (a full disk): the page lacks that picture.
  bool* PictureWriteFailed = nullptr;
  // When set, no picture is written: the builder hands each picture's
  // place (the markup so far) to this function instead (CHtmlPageMarkup).
  std::function<void(const std::wstring& out, const CPageElement& picture)> PicturePlace;
  // The inner content of the box being written; set by the builder on its
  // own copies, left empty by callers.
  std::function<void(std::wstring&)> ContentWriter;
  // 0: absolute positions and sizes (HTML writer); 1: flowing markup
  // without them, duplicate pictures dropped, page links to page files,
  // white text black (EPUB writer).
  bool InlineMode = false;
  // Degrees; set by the builder per text frame.
  int32_t TextRotation = 0;
  int32_t PageRotation = 0;
  bool Vertical = false;
};
