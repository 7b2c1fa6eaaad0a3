// Cells of the readable tables: text padded to a column's width.
#pragma once
#include <cstddef>
#include <string>

// Left-aligned: spaces after the text up to width.
inline std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// Right-aligned: spaces before the text up to width.
inline std::string right(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}
