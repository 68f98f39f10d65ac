#pragma once

// The base of the recording writer objects: an id in the call log, the
// interface name, and helpers that record a call or hand out a child.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "layout/export/layout_target.h"
#include "layout/table/grid/grid_border.h"
#include "tests/support/call_log.h"

namespace export_test {

class RecordingObject {
 public:
  RecordingObject(std::shared_ptr<CallLog> log, const char* interface)
      : log_(std::move(log)), interface_(interface), id_(log_->NewId()) {}
  virtual ~RecordingObject() = default;

  uint64_t Id() const { return id_; }

 protected:
  void Log(int slot, const char* call, std::vector<std::string> args = {}) const {
    log_->Record(Call(slot, call, std::move(args)));
  }

  // Records a conversion and returns its answer.
  template <typename T>
  T Answer(int slot, const char* call, std::vector<std::string> args, T value, std::string valueText) const {
    RecordedCall c = Call(slot, call, std::move(args));
    c.value = std::move(valueText);
    log_->Record(std::move(c));
    return value;
  }

  // Records an object-making call and hands out a new `Made` over the same
  // log, or nothing when the log says so.
  template <typename Made, typename... Extra>
  std::shared_ptr<Made> Child(int slot, const char* call, std::vector<std::string> args, Extra&&... extra) const {
    std::shared_ptr<Made> made;
    if (!log_->AnswersNothing(interface_, call)) made = std::make_shared<Made>(log_, std::forward<Extra>(extra)...);
    RecordedCall c = Call(slot, call, std::move(args));
    c.hasResult = true;
    c.result = made ? made->Id() : 0;
    log_->Record(std::move(c));
    return made;
  }

  // True unless the log says the slot answers nothing (for yes/no answers).
  bool Accepts(const char* call) const { return !log_->AnswersNothing(interface_, call); }

  const std::shared_ptr<CallLog>& LogRef() const { return log_; }

 private:
  RecordedCall Call(int slot, const char* call, std::vector<std::string> args) const {
    RecordedCall c;
    c.id = id_;
    c.interface = interface_;
    c.slot = slot;
    c.call = call;
    c.args = std::move(args);
    return c;
  }

  std::shared_ptr<CallLog> log_;
  std::string interface_;
  uint64_t id_;
};

inline std::string JsonRect(const LayoutRect& r) {
  return JsonArray({JsonInt(r.x1), JsonInt(r.y1), JsonInt(r.x2), JsonInt(r.y2)});
}

inline std::string JsonRgb(uint8_t r, uint8_t g, uint8_t b) {
  return JsonArray({JsonUInt(r), JsonUInt(g), JsonUInt(b)});
}

inline std::string JsonBorder(const CGridBorder& b) {
  return "{\"drawn\":" + JsonUInt(b.drawn) + ",\"style\":" + JsonInt(b.dashStyle) + ",\"width\":" +
         JsonFloat(b.width) + ",\"color\":" + JsonUInt(b.color) + "}";
}

// The item slots 0 to 3 of a placed element, recorded.
template <typename Interface>
class RecordingItem : public RecordingObject, public Interface {
 public:
  RecordingItem(std::shared_ptr<CallLog> log, const char* interface) : RecordingObject(std::move(log), interface) {}

  void SetBounds(const LayoutRect& bounds) override {
    bounds_ = bounds;
    Log(0, "SetBounds", {JsonRect(bounds)});
  }
  LayoutRect GetBounds() override {
    Log(1, "GetBounds");
    return bounds_;
  }
  int32_t GetZOrder() override {
    Log(2, "GetZOrder");
    return zOrder_;
  }
  void SetZOrder(int32_t zOrder) override {
    zOrder_ = zOrder;
    Log(3, "SetZOrder", {JsonInt(zOrder)});
  }

 private:
  LayoutRect bounds_;
  int32_t zOrder_ = 0;
};

}  // namespace export_test
