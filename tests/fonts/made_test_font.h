#pragma once

// Fonts made for the font tests by tests/fonts/make_test_font.py.

#include <string>
#include <vector>

namespace fonttest {

// A font made in the scratch folder (its path); the test fails when
// fontTools cannot write it.
std::string MakeTestFont(const std::string& name, const std::vector<std::string>& arguments);

}  // namespace fonttest
