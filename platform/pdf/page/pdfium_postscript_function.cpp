#include "platform/pdf/page/pdfium_postscript_function.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string>

#include "platform/pdf/base/limits.h"
#include "platform/pdf/object/pdfium_stream.h"
#include "platform/pdf/object/pdfium_syntax_chars.h"
#include "platform/pdf/page/page_limits.h"

namespace {

using Op = CPdfiumPostScriptFunction::Op;

struct OpName {
  const char* name;
  Op op;
};

constexpr OpName kOperators[] = {
    {"abs", Op::kAbs},       {"add", Op::kAdd},       {"atan", Op::kAtan},         {"ceiling", Op::kCeiling},
    {"cos", Op::kCos},       {"cvi", Op::kCvi},       {"cvr", Op::kCvr},           {"div", Op::kDiv},
    {"exp", Op::kExp},       {"floor", Op::kFloor},   {"idiv", Op::kIdiv},         {"ln", Op::kLn},
    {"log", Op::kLog},       {"mod", Op::kMod},       {"mul", Op::kMul},           {"neg", Op::kNeg},
    {"round", Op::kRound},   {"sin", Op::kSin},       {"sqrt", Op::kSqrt},         {"sub", Op::kSub},
    {"truncate", Op::kTruncate}, {"and", Op::kAnd},   {"bitshift", Op::kBitshift}, {"eq", Op::kEq},
    {"false", Op::kFalse},   {"ge", Op::kGe},         {"gt", Op::kGt},             {"le", Op::kLe},
    {"lt", Op::kLt},         {"ne", Op::kNe},         {"not", Op::kNot},           {"or", Op::kOr},
    {"true", Op::kTrue},     {"xor", Op::kXor},       {"copy", Op::kCopy},         {"dup", Op::kDup},
    {"exch", Op::kExch},     {"index", Op::kIndex},   {"pop", Op::kPop},           {"roll", Op::kRoll},
};

// Reads the program's tokens: "{", "}", numbers and operator names.
class Tokenizer {
 public:
  explicit Tokenizer(std::span<const uint8_t> text) : text_(text) {}
  // The next token; empty at the end.
  std::string_view Next() {
    while (pos_ < text_.size()) {
      uint8_t c = text_[pos_];
      if (c == '%') {
        while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
      } else if (PdfiumIsWhiteSpace(c)) {
        ++pos_;
      } else {
        break;
      }
    }
    if (pos_ >= text_.size()) return {};
    size_t start = pos_;
    if (text_[pos_] == '{' || text_[pos_] == '}') {
      ++pos_;
    } else {
      while (pos_ < text_.size() && PdfiumIsRegular(text_[pos_])) ++pos_;
      if (pos_ == start) ++pos_;  // a stray delimiter stands alone
    }
    return {reinterpret_cast<const char*>(text_.data()) + start, pos_ - start};
  }

 private:
  std::span<const uint8_t> text_;
  size_t pos_ = 0;
};

// Compiles one procedure body (after its "{") up to its "}" into `out`.
// Procedures followed by if or ifelse become relative jumps around their
// code.
class Compiler {
 public:
  using Program = std::vector<CPdfiumPostScriptFunction::Instruction>;
  explicit Compiler(Tokenizer* tokens) : tokens_(tokens) {}

  bool CompileBody(int depth, Program* out) {
    if (depth > pdfium_page_limits::kMaxContentNesting) return false;
    std::vector<Program> pending;
    while (true) {
      std::string_view token = tokens_->Next();
      if (token.empty()) return false;
      if (++emitted_ > pdfium_page_limits::kMaxPostScriptProgram) return false;
      if (token == "}") return pending.empty();
      if (token == "{") {
        Program proc;
        if (!CompileBody(depth + 1, &proc)) return false;
        pending.push_back(std::move(proc));
        if (pending.size() > 2) return false;
        continue;
      }
      if (token == "if") {
        if (pending.size() != 1) return false;
        // cond {body} if: skip the body when false.
        out->push_back({Op::kJumpIfFalse, 0, static_cast<uint32_t>(pending[0].size())});
        out->insert(out->end(), pending[0].begin(), pending[0].end());
        pending.clear();
        continue;
      }
      if (token == "ifelse") {
        if (pending.size() != 2) return false;
        // cond {a} {b} ifelse: to b when false; after a, past b.
        out->push_back({Op::kJumpIfFalse, 0, static_cast<uint32_t>(pending[0].size() + 1)});
        out->insert(out->end(), pending[0].begin(), pending[0].end());
        out->push_back({Op::kJump, 0, static_cast<uint32_t>(pending[1].size())});
        out->insert(out->end(), pending[1].begin(), pending[1].end());
        pending.clear();
        continue;
      }
      if (!pending.empty()) return false;  // a procedure must be used by if/ifelse at once
      if (IsNumber(token)) {
        out->push_back({Op::kPush, std::strtod(std::string(token).c_str(), nullptr), 0});
        continue;
      }
      bool known = false;
      for (const OpName& entry : kOperators) {
        if (token == entry.name) {
          out->push_back({entry.op, 0, 0});
          known = true;
          break;
        }
      }
      if (!known) return false;
    }
  }

 private:
  static bool IsNumber(std::string_view token) {
    bool digit = false;
    for (char c : token) {
      if (c >= '0' && c <= '9') {
        digit = true;
      } else if (c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E') {
        return false;
      }
    }
    return digit;
  }

  Tokenizer* tokens_;
  size_t emitted_ = 0;
};

}  // namespace

CPdfiumPostScriptFunction::~CPdfiumPostScriptFunction() = default;

bool CPdfiumPostScriptFunction::Compile(std::span<const uint8_t> text) {
  program_.clear();
  Tokenizer tokens(text);
  if (tokens.Next() != "{") return false;
  Compiler compiler(&tokens);
  if (!compiler.CompileBody(0, &program_)) {
    program_.clear();
    return false;
  }
  return true;
}

bool CPdfiumPostScriptFunction::Init(const CPdfiumObject* object, LoadContext* context) {
  if (range_.empty()) return false;
  std::vector<uint8_t> text;
  if (!object->AsStream()->GetDecodedData(pdfium_limits::kMaxDecodedStreamSize, &text)) return false;
  return Compile(text);
}

bool CPdfiumPostScriptFunction::Run(std::vector<double>* stack, std::vector<uint8_t>* booleans) const {
  // booleans[i] marks stack[i] as a boolean; numbers with integer values
  // count as integers for the bitwise operators.
  std::vector<double>& s = *stack;
  std::vector<uint8_t>& isBool = *booleans;
  isBool.resize(s.size(), 0);
  const size_t kMax = pdfium_limits::kMaxPostScriptStack;
  auto push = [&](double v, bool b = false) {
    if (s.size() >= kMax) return false;
    s.push_back(v);
    isBool.push_back(b ? 1 : 0);
    return true;
  };
  auto pop = [&](double* v, bool* b = nullptr) {
    if (s.empty()) return false;
    *v = s.back();
    if (b) *b = isBool.back() != 0;
    s.pop_back();
    isBool.pop_back();
    return true;
  };
  auto toInt = [](double v) -> int64_t {
    if (!(v > -9.2e18 && v < 9.2e18)) return 0;
    return static_cast<int64_t>(v);
  };
  int steps = 0;
  size_t pc = 0;
  while (pc < program_.size()) {
    if (++steps > pdfium_limits::kMaxPostScriptOperations) return false;
    const Instruction& ins = program_[pc++];
    double a, b;
    bool ab, bb;
    switch (ins.op) {
      case Op::kPush:
        if (!push(ins.value)) return false;
        break;
      case Op::kJump:
        pc += ins.target;
        break;
      case Op::kJumpIfFalse:
        if (!pop(&a, &ab) || !ab) return false;
        if (a == 0) pc += ins.target;
        break;
      case Op::kTrue:
      case Op::kFalse:
        if (!push(ins.op == Op::kTrue ? 1 : 0, true)) return false;
        break;
      case Op::kAbs: case Op::kCeiling: case Op::kCos: case Op::kCvi: case Op::kCvr:
      case Op::kFloor: case Op::kLn: case Op::kLog: case Op::kNeg: case Op::kRound: case Op::kSin:
      case Op::kSqrt: case Op::kTruncate: {
        if (!pop(&a, &ab) || ab) return false;
        double r = 0;
        switch (ins.op) {
          case Op::kAbs: r = std::fabs(a); break;
          case Op::kCeiling: r = std::ceil(a); break;
          case Op::kCos: r = std::cos(a * std::numbers::pi / 180.0); break;
          case Op::kCvi: r = static_cast<double>(toInt(a)); break;
          case Op::kCvr: r = a; break;
          case Op::kFloor: r = std::floor(a); break;
          case Op::kLn: if (a <= 0) return false; r = std::log(a); break;
          case Op::kLog: if (a <= 0) return false; r = std::log10(a); break;
          case Op::kNeg: r = -a; break;
          case Op::kRound: r = std::floor(a + 0.5); break;
          case Op::kSin: r = std::sin(a * std::numbers::pi / 180.0); break;
          case Op::kSqrt: if (a < 0) return false; r = std::sqrt(a); break;
          case Op::kTruncate: r = std::trunc(a); break;
          default: break;
        }
        if (!push(r)) return false;
        break;
      }
      case Op::kAdd: case Op::kAtan: case Op::kDiv: case Op::kExp: case Op::kIdiv:
      case Op::kMod: case Op::kMul: case Op::kSub: {
        if (!pop(&b, &bb) || !pop(&a, &ab) || ab || bb) return false;
        double r = 0;
        switch (ins.op) {
          case Op::kAdd: r = a + b; break;
          case Op::kSub: r = a - b; break;
          case Op::kMul: r = a * b; break;
          case Op::kDiv: if (b == 0) return false; r = a / b; break;
          case Op::kExp: r = std::pow(a, b); if (std::isnan(r)) return false; break;
          case Op::kIdiv: if (toInt(b) == 0) return false; r = static_cast<double>(toInt(a) / toInt(b)); break;
          case Op::kMod: if (toInt(b) == 0) return false; r = static_cast<double>(toInt(a) % toInt(b)); break;
          case Op::kAtan: {
            if (a == 0 && b == 0) return false;
            r = std::atan2(a, b) * 180.0 / std::numbers::pi;
            if (r < 0) r += 360.0;
            break;
          }
          default: break;
        }
        if (!push(r)) return false;
        break;
      }
      case Op::kEq: case Op::kNe: case Op::kGe: case Op::kGt: case Op::kLe: case Op::kLt: {
        if (!pop(&b, &bb) || !pop(&a, &ab)) return false;
        bool r = false;
        switch (ins.op) {
          case Op::kEq: r = a == b; break;
          case Op::kNe: r = a != b; break;
          case Op::kGe: r = a >= b; break;
          case Op::kGt: r = a > b; break;
          case Op::kLe: r = a <= b; break;
          case Op::kLt: r = a < b; break;
          default: break;
        }
        if (!push(r ? 1 : 0, true)) return false;
        break;
      }
      case Op::kAnd: case Op::kOr: case Op::kXor: {
        if (!pop(&b, &bb) || !pop(&a, &ab) || ab != bb) return false;
        int64_t x = toInt(a), y = toInt(b);
        int64_t r = ins.op == Op::kAnd ? (x & y) : ins.op == Op::kOr ? (x | y) : (x ^ y);
        if (!push(static_cast<double>(r), ab)) return false;
        break;
      }
      case Op::kNot: {
        if (!pop(&a, &ab)) return false;
        if (!push(ab ? (a == 0 ? 1 : 0) : static_cast<double>(~toInt(a)), ab)) return false;
        break;
      }
      case Op::kBitshift: {
        if (!pop(&b, &bb) || !pop(&a, &ab) || ab || bb) return false;
        int64_t x = toInt(a), shift = toInt(b);
        int64_t r = 0;
        if (shift >= 0 && shift < 63) r = static_cast<int64_t>(static_cast<uint64_t>(x) << shift);
        else if (shift < 0 && shift > -63) r = x >> (-shift);
        if (!push(static_cast<double>(r))) return false;
        break;
      }
      case Op::kDup:
        if (s.empty() || !push(s.back(), isBool.back() != 0)) return false;
        break;
      case Op::kPop:
        if (!pop(&a)) return false;
        break;
      case Op::kExch:
        if (s.size() < 2) return false;
        std::swap(s[s.size() - 1], s[s.size() - 2]);
        std::swap(isBool[isBool.size() - 1], isBool[isBool.size() - 2]);
        break;
      case Op::kCopy: {
        if (!pop(&a, &ab) || ab) return false;
        int64_t n = toInt(a);
        if (n < 0 || static_cast<size_t>(n) > s.size() || s.size() + static_cast<size_t>(n) > kMax) return false;
        size_t first = s.size() - static_cast<size_t>(n);
        for (int64_t i = 0; i < n; ++i) {
          s.push_back(s[first + static_cast<size_t>(i)]);
          isBool.push_back(isBool[first + static_cast<size_t>(i)]);
        }
        break;
      }
      case Op::kIndex: {
        if (!pop(&a, &ab) || ab) return false;
        int64_t n = toInt(a);
        if (n < 0 || static_cast<size_t>(n) >= s.size()) return false;
        size_t at = s.size() - 1 - static_cast<size_t>(n);
        if (!push(s[at], isBool[at] != 0)) return false;
        break;
      }
      case Op::kRoll: {
        if (!pop(&b, &bb) || !pop(&a, &ab) || ab || bb) return false;
        int64_t n = toInt(a), j = toInt(b);
        if (n < 0 || static_cast<size_t>(n) > s.size()) return false;
        if (n == 0) break;
        j %= n;
        if (j < 0) j += n;
        size_t first = s.size() - static_cast<size_t>(n);
        // Rolling by j moves the top j elements below the others.
        std::rotate(s.begin() + static_cast<long>(first), s.end() - j, s.end());
        std::rotate(isBool.begin() + static_cast<long>(first), isBool.end() - j, isBool.end());
        break;
      }
    }
  }
  return true;
}

bool CPdfiumPostScriptFunction::Evaluate(const float* inputs, float* outputs) const {
  std::vector<double> stack(inputs, inputs + inputs_);
  std::vector<uint8_t> booleans;
  if (!Run(&stack, &booleans)) return false;
  if (stack.size() < static_cast<size_t>(outputs_)) return false;
  const size_t first = stack.size() - static_cast<size_t>(outputs_);
  for (int i = 0; i < outputs_; ++i) outputs[i] = static_cast<float>(stack[first + static_cast<size_t>(i)]);
  return true;
}
