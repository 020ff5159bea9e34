#pragma once
// The kit's text is UTF-8; Windows's own calls take UTF-16.
#include <string>

// Empty for text that is not UTF-8.
std::wstring ofWiden(const std::string& text);
std::string ofNarrow(const std::wstring& text);
