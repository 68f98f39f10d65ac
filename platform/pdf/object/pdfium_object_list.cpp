#include "platform/pdf/object/pdfium_object_list.h"

#include "platform/pdf/base/limits.h"

CPdfiumObjectList::CPdfiumObjectList() = default;

CPdfiumObjectList::~CPdfiumObjectList() = default;

CPdfiumObject* CPdfiumObjectList::GetIndirectObject(uint32_t objNum) const {
  auto it = objects_.find(objNum);
  return it == objects_.end() ? nullptr : it->second.object.get();
}

CPdfiumObject* CPdfiumObjectList::GetOrParseIndirectObject(uint32_t objNum) {
  if (objNum == 0 || objNum >= pdfium_limits::kMaxObjectNumber) return nullptr;
  if (CPdfiumObject* loaded = GetIndirectObject(objNum)) return loaded;
  if (!loader_ || loading_.count(objNum)) return nullptr;
  loading_.insert(objNum);
  std::unique_ptr<CPdfiumObject> object;
  try {
    object = loader_->LoadIndirectObject(objNum);
  } catch (...) {
    loading_.erase(objNum);
    throw;
  }
  loading_.erase(objNum);
  // The object may have been loaded meanwhile through another path.
  if (CPdfiumObject* loaded = GetIndirectObject(objNum)) return loaded;
  if (!object) return nullptr;
  object->SetObjNum(objNum);
  object->SetModified(0);
  CPdfiumObject* raw = object.get();
  objects_[objNum] = Entry{std::move(object), true};
  if (objNum > lastObjNum_) lastObjNum_ = objNum;
  if (loadRecord_) loadRecord_->push_back(objNum);
  return raw;
}

uint32_t CPdfiumObjectList::GetIndirectType(uint32_t objNum) {
  if (const CPdfiumObject* loaded = GetIndirectObject(objNum)) return static_cast<uint32_t>(loaded->GetKind());
  if (!loader_ || objNum == 0 || objNum >= pdfium_limits::kMaxObjectNumber || loading_.count(objNum)) return 0;
  return loader_->GetIndirectObjectKind(objNum);
}

uint32_t CPdfiumObjectList::AddIndirectObject(CPdfiumObject* object) {
  if (!object) return 0;
  if (!object->IsDirect()) return object->GetObjNum();
  if (object->GetParent() || lastObjNum_ + 1 >= pdfium_limits::kMaxObjectNumber) return 0;
  uint32_t number = lastObjNum_ + 1;
  object->SetObjNum(number);
  object->SetModified(1);
  objects_[number] = Entry{std::unique_ptr<CPdfiumObject>(object), false};
  lastObjNum_ = number;
  return number;
}

bool CPdfiumObjectList::InsertIndirectObject(uint32_t objNum, CPdfiumObject* object) {
  if (!object || objNum == 0 || objNum >= pdfium_limits::kMaxObjectNumber) return false;
  auto it = objects_.find(objNum);
  if (it != objects_.end() && it->second.object.get() == object) {
    object->SetModified(0);
    return true;
  }
  if (!object->IsDirect() || object->GetParent()) return false;
  object->SetObjNum(objNum);
  object->SetModified(0);
  // The old object goes only after the new one is in place.
  objects_[objNum] = Entry{std::unique_ptr<CPdfiumObject>(object), false};
  if (objNum > lastObjNum_) lastObjNum_ = objNum;
  return true;
}

bool CPdfiumObjectList::DeleteIndirectObject(uint32_t objNum) {
  auto it = objects_.find(objNum);
  if (it == objects_.end() || loading_.count(objNum)) return false;
  objects_.erase(it);
  return true;
}

std::unique_ptr<CPdfiumObject> CPdfiumObjectList::TakeIndirectObject(uint32_t objNum) {
  auto it = objects_.find(objNum);
  if (it == objects_.end() || loading_.count(objNum)) return nullptr;
  std::unique_ptr<CPdfiumObject> object = std::move(it->second.object);
  objects_.erase(it);
  object->SetObjNum(0);
  return object;
}

bool CPdfiumObjectList::ReleaseIndirectObject(uint32_t objNum) {
  auto it = objects_.find(objNum);
  if (it == objects_.end() || !it->second.fromFile || it->second.object->GetModified() != 0) return false;
  objects_.erase(it);
  return true;
}
