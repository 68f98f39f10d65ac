#include "platform/pdf/page/pdfium_clip_path.h"

#include "platform/pdf/page/pdfium_text_object.h"

CPdfiumClipPathData::CPdfiumClipPathData() = default;

CPdfiumClipPathData::CPdfiumClipPathData(const CPdfiumClipPathData& other) : paths(other.paths) {
  texts.reserve(other.texts.size());
  for (const auto& text : other.texts) {
    if (!text) {
      texts.push_back(nullptr);
      continue;
    }
    std::unique_ptr<CPdfiumPageObject> copy = text->Clone();
    texts.emplace_back(static_cast<CPdfiumTextObject*>(copy.release()));
  }
}

CPdfiumClipPathData& CPdfiumClipPathData::operator=(const CPdfiumClipPathData& other) {
  if (this != &other) {
    CPdfiumClipPathData copy(other);
    paths = std::move(copy.paths);
    texts = std::move(copy.texts);
  }
  return *this;
}

CPdfiumClipPathData::~CPdfiumClipPathData() = default;

CPdfiumPath CPdfiumClipPath::GetPath(size_t index) const {
  return index < GetPathCount() ? GetObject()->paths[index].path : CPdfiumPath();
}

PdfiumFillMode CPdfiumClipPath::GetClipType(size_t index) const {
  return index < GetPathCount() ? GetObject()->paths[index].rule : PdfiumFillMode::kNone;
}

CPdfiumTextObject* CPdfiumClipPath::GetText(size_t index) const {
  return index < GetTextCount() ? GetObject()->texts[index].get() : nullptr;
}

void CPdfiumClipPath::AppendPath(CPdfiumPath path, PdfiumFillMode rule) {
  GetWritable()->paths.push_back({std::move(path), rule});
}

bool CPdfiumClipPath::IntersectLastRect(const CPdfiumRect& rect) {
  const size_t count = GetPathCount();
  if (count == 0) return false;
  CPdfiumRect last;
  CPdfiumPath lastPath = GetPath(count - 1);
  if (!lastPath.HasRef() || !lastPath->IsRect(&last)) return false;
  last.Intersect(rect);
  CPdfiumPath merged;
  merged.GetWritable()->AppendRect(last);
  GetWritable()->paths[count - 1] = {std::move(merged), PdfiumFillMode::kWinding};
  return true;
}

void CPdfiumClipPath::AppendTexts(std::vector<std::unique_ptr<CPdfiumTextObject>> texts) {
  if (texts.empty()) return;
  CPdfiumClipPathData* data = GetWritable();
  for (auto& text : texts) data->texts.push_back(std::move(text));
  data->texts.push_back(nullptr);
}

void CPdfiumClipPath::Transform(const CPdfiumMatrix& matrix) {
  if (!HasRef()) return;
  CPdfiumClipPathData* data = GetWritable();
  for (auto& entry : data->paths) {
    if (entry.path.HasRef()) entry.path.GetWritable()->Transform(matrix);
  }
  for (auto& text : data->texts) {
    if (text) text->Transform(matrix);
  }
}

CPdfiumRect CPdfiumClipPath::GetClipBox(const CPdfiumRect& fallback) const {
  if (!HasRef()) return fallback;
  const CPdfiumClipPathData& data = *GetObject();
  CPdfiumRect box;
  bool started = false;
  auto meet = [&](const CPdfiumRect& rect) {
    if (!started) {
      box = rect;
      box.Normalize();
      started = true;
    } else {
      box.Intersect(rect);
    }
  };
  for (const auto& entry : data.paths) {
    if (entry.path.HasRef()) meet(entry.path->GetBoundingBox());
  }
  CPdfiumRect group;
  bool inGroup = false;
  for (const auto& text : data.texts) {
    if (!text) {
      if (inGroup) meet(group);
      inGroup = false;
      continue;
    }
    if (!inGroup) {
      group = text->GetBBox();
      group.Normalize();
      inGroup = true;
    } else {
      group.Union(text->GetBBox());
    }
  }
  if (inGroup) meet(group);
  return started ? box : fallback;
}
