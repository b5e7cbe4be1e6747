#pragma once

#include <QtGlobal>

// A colour as the program stores and exchanges it: 24 bits, red in the low byte
// (0x0000FF is red, 0xFF0000 is blue).
using ColorValue = quint32;

// The format every character of a document carries: its colour and a bold flag,
// packed into one word so that a document keeps one word per character.
struct CharFormat
{
    static constexpr quint32 ColorMask = 0x00FFFFFFu;
    static constexpr quint32 BoldBit = 0x01000000u;

    static constexpr quint32 pack(ColorValue color, bool bold)
    {
        return (color & ColorMask) | (bold ? BoldBit : 0u);
    }
    static constexpr ColorValue color(quint32 packed) { return packed & ColorMask; }
    static constexpr bool bold(quint32 packed) { return (packed & BoldBit) != 0; }
};
