#pragma once

// Text the host's commands read from options and print in JSON output.

#include <string>
#include <vector>

// `text` as a JSON string literal: quotes and backslashes escaped, control
// characters as \u00XX, the rest (UTF-8) as it is.
std::string HostJsonString(const std::string& text);

// Reads `text` whole as a decimal whole number from `low` to `high`; false
// (with `*value` as it was, or past the range) when it is not one.
bool HostParseWhole(const std::string& text, long long low, long long high, long long* value);

// Reads `text` whole as `count` finite decimal numbers separated by commas
// ("L,B,R,T"); false when it is anything else.
bool HostParseNumberList(const std::string& text, size_t count, double* values);

// For a command-line argument none of `command`'s options took: a lone
// "-" or a word that does not start with '-' goes to `positional`; for
// anything else `*error` names the unknown option and the answer is false.
bool HostTakeArgument(const std::string& command, const std::string& argument, std::vector<std::string>* positional,
                      std::string* error);
