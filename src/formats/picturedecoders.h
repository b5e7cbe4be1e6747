#pragma once

class PictureSampler;
class QIODevice;

// Decoders that write a picture's pixels straight into a sampler, so that the memory they
// take follows the size the picture is shown at, and the time they take follows the data
// the file holds rather than the size its header claims. Each reads the device from its
// start and returns false when it holds no picture of its kind; data that breaks off or
// goes wrong part-way leaves the pixels not yet written transparent.

// The first image of a GIF, on its logical screen (or, where that is empty, a screen just
// large enough for the image).
bool decodeGif(QIODevice &device, PictureSampler &sampler);

// A Windows bitmap of 1, 4, 8, 16, 24 or 32 bits a pixel, plain, with bit fields or
// run-length encoded.
bool decodeBmp(QIODevice &device, PictureSampler &sampler);
