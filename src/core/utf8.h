// UTF-8 checks and repair.
#pragma once

#include <string>
#include <string_view>

namespace bulutkus {

// True when `bytes` is well-formed UTF-8 (no overlong forms, surrogates or code points above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// `bytes` with every maximal ill-formed subsequence replaced by U+FFFD; valid input comes back unchanged.
std::string ToValidUtf8(std::string_view bytes);

// Appends the UTF-8 form of `code_point` (which must not be a surrogate) to `out`.
void AppendUtf8(std::string& out, char32_t code_point);

}  // namespace bulutkus
