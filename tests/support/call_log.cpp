#include "tests/support/call_log.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "api/utf8_conversion.h"

namespace export_test {

std::string JsonInt(int64_t value) { return std::to_string(value); }
std::string JsonUInt(uint64_t value) { return std::to_string(value); }

template <typename T>
std::string ShortestText(T value) {
  if (!std::isfinite(value)) return "null";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string JsonFloat(float value) { return ShortestText(value); }
std::string JsonDouble(double value) { return ShortestText(value); }

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (unsigned char c : utf8) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (c < 0x20) {
          char hex[8];
          snprintf(hex, sizeof hex, "\\u%04x", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string JsonString(std::wstring_view text) {
  std::string utf8;
  WideToUtf8(text.data(), text.size(), &utf8);
  return JsonString(utf8);
}

std::string JsonArray(const std::vector<std::string>& values) {
  std::string out = "[";
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) out += ",";
    out += values[i];
  }
  return out + "]";
}

std::string RecordedCall::Json() const {
  std::string out = "{\"id\":" + std::to_string(id) + ",\"interface\":" + JsonString(std::string_view(interface)) +
                    ",\"slot\":" + std::to_string(slot) + ",\"call\":" + JsonString(std::string_view(call)) +
                    ",\"args\":" + JsonArray(args);
  if (hasResult) out += ",\"result\":" + (result ? std::to_string(result) : std::string("null"));
  if (!value.empty()) out += ",\"value\":" + value;
  return out + "}";
}

std::string RecordedCall::Text() const {
  std::string out = call + "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) out += ",";
    out += args[i];
  }
  return out + ")";
}

bool CallLog::AnswersNothing(const std::string& interface, const std::string& call) const {
  return nothing_.count(interface + "." + call) || nothing_.count(interface + ".*");
}

void CallLog::Record(RecordedCall call) {
  if (enabled_) calls_.push_back(std::move(call));
}

std::vector<RecordedCall> CallLog::Find(std::string_view call, std::string_view interface) const {
  std::vector<RecordedCall> found;
  for (const RecordedCall& c : calls_) {
    if (c.call == call && (interface.empty() || c.interface == interface)) found.push_back(c);
  }
  return found;
}

std::vector<RecordedCall> CallLog::On(uint64_t id) const {
  std::vector<RecordedCall> found;
  for (const RecordedCall& c : calls_) {
    if (c.id == id) found.push_back(c);
  }
  return found;
}

std::vector<std::string> CallLog::Texts(const std::set<std::string>& calls) const {
  std::vector<std::string> texts;
  for (const RecordedCall& c : calls_) {
    if (calls.empty() || calls.count(c.call)) texts.push_back(c.Text());
  }
  return texts;
}

std::string CallLog::JsonLines() const {
  std::string out;
  for (const RecordedCall& c : calls_) out += c.Json() + "\n";
  return out;
}

}  // namespace export_test
