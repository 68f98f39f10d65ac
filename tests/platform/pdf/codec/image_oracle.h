#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reference data for the image codec tests, asked of qpdf and pdfimages.
namespace vantrel::testing {

// Object number of the first image XObject of page 1, from `pdfimages -list`; 0 if none.
int FirstImageObject(const std::string& pdf);

// The stream's bytes as stored in the file (`qpdf --raw-stream-data`).
std::vector<uint8_t> RawStreamData(const std::string& pdf, int object);

// The object as qpdf prints it (its dictionary for a stream).
std::string ObjectText(const std::string& pdf, int object);

// Integer value of /Key in a dictionary printed by qpdf; `fallback` when absent.
int DictInt(const std::string& dict, const std::string& key, int fallback);

// True when the dictionary printed by qpdf has `/Key true`.
bool DictBool(const std::string& dict, const std::string& key);

// An 8-bit gray or RGB picture.
struct Picture {
  int width = 0;
  int height = 0;
  int channels = 0;
  std::vector<uint8_t> pixels;  // rows top-down, no padding
};

// The first image of page 1 as `pdfimages -png` writes it, expanded to 8 bits per sample.
Picture PdfimagesPicture(const std::string& pdf);

}  // namespace vantrel::testing
