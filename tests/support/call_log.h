#pragma once

// CallLog: what recording writer objects were asked, one entry per slot
// call, each printable as one JSON line:
//   {"id":3,"interface":"ITextLineTarget","slot":0,"call":"SetBounds","args":[10,20,30,40]}
// Calls that hand out an object add "result" with the new object's id, or
// null when the recording object was told to answer nothing; conversions
// add "value", what they answered. Arguments are JSON values: numbers,
// strings (UTF-8), arrays and objects.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace export_test {

struct RecordedCall {
  uint64_t id = 0;
  std::string interface;
  int slot = 0;
  std::string call;
  // Each argument as JSON text.
  std::vector<std::string> args;
  // For calls that hand out an object: the object's id; 0 for none.
  bool hasResult = false;
  uint64_t result = 0;
  // For conversions: the answer as JSON text; empty otherwise.
  std::string value;

  // The JSON line.
  std::string Json() const;
  // "SetBounds(10,20,30,40)": the call and its arguments, for tests.
  std::string Text() const;
};

// JSON text of argument values.
std::string JsonInt(int64_t value);
std::string JsonUInt(uint64_t value);
// Shortest texts that read back as the same float or double.
std::string JsonFloat(float value);
std::string JsonDouble(double value);
std::string JsonString(std::string_view utf8);
std::string JsonString(std::wstring_view text);
std::string JsonArray(const std::vector<std::string>& values);

class CallLog {
 public:
  // A log that records (`enabled`) or only hands out ids.
  explicit CallLog(bool enabled = true) : enabled_(enabled) {}

  // Slots named "Interface.Call" answer nothing (and "Interface.*" every
  // object-making slot of that interface).
  void AnswerNothing(const std::string& slot) { nothing_.insert(slot); }
  bool AnswersNothing(const std::string& interface, const std::string& call) const;

  // A new object id.
  uint64_t NewId() { return ++lastId_; }
  void Record(RecordedCall call);

  const std::vector<RecordedCall>& Calls() const { return calls_; }
  // Every call of that name, in order (optionally on one interface).
  std::vector<RecordedCall> Find(std::string_view call, std::string_view interface = {}) const;
  // Every call on one object, in order.
  std::vector<RecordedCall> On(uint64_t id) const;
  // The calls' Text() in order, of those whose name is in `calls` (all
  // when empty).
  std::vector<std::string> Texts(const std::set<std::string>& calls = {}) const;
  // Every call as one JSON line each.
  std::string JsonLines() const;
  void Clear() { calls_.clear(); }

 private:
  bool enabled_;
  uint64_t lastId_ = 0;
  std::vector<RecordedCall> calls_;
  std::set<std::string> nothing_;
};

}  // namespace export_test
