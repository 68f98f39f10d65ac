#include "platform/pdf/creator/object_stream_writer.h"

uint32_t CPdfiumObjectStreamWriter::Add(uint32_t objNum, std::string_view syntax) {
  numbers_.push_back(objNum);
  offsets_.push_back(objects_.size());
  objects_.append(syntax);
  // A line end keeps the next object's first token apart from this one.
  objects_.append("\r\n");
  return static_cast<uint32_t>(numbers_.size() - 1);
}

std::vector<uint8_t> CPdfiumObjectStreamWriter::Build(size_t* first) const {
  std::string pairs;
  for (size_t i = 0; i < numbers_.size(); ++i) {
    pairs += std::to_string(numbers_[i]);
    pairs += ' ';
    pairs += std::to_string(offsets_[i]);
    pairs += ' ';
  }
  pairs += "\r\n";
  *first = pairs.size();
  std::vector<uint8_t> data;
  data.reserve(pairs.size() + objects_.size());
  data.insert(data.end(), pairs.begin(), pairs.end());
  data.insert(data.end(), objects_.begin(), objects_.end());
  return data;
}

void CPdfiumObjectStreamWriter::Clear() {
  numbers_.clear();
  offsets_.clear();
  objects_.clear();
}
