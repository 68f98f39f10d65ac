#include "pdf/annot/api/pdf_point_list.h"

#include <new>
#include <utility>

IPdfPointList* MakePointListFromVector(std::vector<PdfPoint> points) {
  return new (std::nothrow) CPdfPointList(std::move(points));
}

IPdfIntegerList* NewIntegerList(std::vector<int32_t> values) {
  return new (std::nothrow) CPdfIntegerList(std::move(values));
}

bool ReadPointVector(IPdfPointList* list, std::vector<PdfPoint>* out, size_t limit) {
  return ReadValueList(list, out, limit);
}

bool ReadIntegerList(IPdfIntegerList* list, std::vector<int32_t>* out, size_t limit) {
  return ReadValueList(list, out, limit);
}
