#pragma once

#include <QByteArrayView>
#include <QString>

// The Windows code pages RTF files name by number ("\ansicpg1251") or through a font's
// character set ("\fcharset204").
namespace CodePages {

inline constexpr int Windows1252 = 1252;

// The code page of an RTF character set number; documentCodePage for the "default"
// set and for sets that have no code page of their own.
int forCharset(int charset, int documentCodePage);

// Whether byte starts a two-byte character in codePage (the Asian code pages).
bool isLeadByte(int codePage, unsigned char byte);

// Text of bytes in codePage. A code page this system cannot decode reads as Windows-1252,
// which maps every byte, so no byte is lost.
QString decode(int codePage, QByteArrayView bytes);

} // namespace CodePages
