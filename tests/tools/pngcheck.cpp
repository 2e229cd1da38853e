// Says what a screenshot shows: reads an 8-bit RGB or RGBA PNG (what the
// browser writes) and prints its size, the number of pixels that are not
// white, and for every colour given (#rrggbb) the number of pixels within
// a small distance of it.
//
//   pngcheck picture.png [#rrggbb ...]
//
// Exit status 0 when the file could be read, 1 otherwise.
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Reads four bytes, highest first, so 00 00 01 2C gives 300. The casts widen before the shift: a
// byte of 0x80 or more shifted by 24 would not fit an int.
unsigned long be32(const unsigned char* p) {
  return (static_cast<unsigned long>(p[0]) << 24) | (static_cast<unsigned long>(p[1]) << 16) |
         (static_cast<unsigned long>(p[2]) << 8) | p[3];
}

int fail(const char* why) {
  std::fprintf(stderr, "pngcheck: %s\n", why);
  return 1;
}

// Picks the neighbour nearest to a + b - c, with ties going to a, then b. For a=10, b=20, c=15 the
// estimate is 15, so c wins. The tie order has to match the encoder's, or later pixels drift.
int paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return fail("usage: pngcheck picture.png [#rrggbb ...]");
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (file.size() < 8 || std::memcmp(file.data(), "\x89PNG\r\n\x1a\n", 8) != 0) return fail("not a PNG file");
  unsigned long width = 0, height = 0;
  int channels = 0;
  std::vector<unsigned char> packed;
  // A chunk is length, type, data and checksum, 12 bytes besides the data. The checksum is
  // skipped, not compared. This condition also keeps the subtraction below from wrapping.
  for (std::size_t at = 8; at + 12 <= file.size();) {
    const unsigned long length = be32(&file[at]);
    if (length > file.size() - at - 12) return fail("cut chunk");
    const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
    const unsigned char* body = &file[at + 8];
    if (type == "IHDR") {
      width = be32(body);
      height = be32(body + 4);
      if (body[8] != 8 || (body[9] != 2 && body[9] != 6) || body[12] != 0)
        return fail("only 8-bit RGB or RGBA pictures without interlacing");
      channels = body[9] == 6 ? 4 : 3;
    } else if (type == "IDAT") {
      // The IDAT chunks hold one zlib stream cut at arbitrary points, so they are joined before
      // inflating.
      packed.insert(packed.end(), body, body + length);
    }
    at += length + 12;
  }
  // Zero also covers a file without IHDR, so channels is 3 or 4 from here on.
  if (width == 0 || height == 0 || width > 20000 || height > 20000) return fail("no picture size");
  const std::size_t stride = width * static_cast<std::size_t>(channels);
  // Each row carries one filter byte before its samples: 2 RGB pixels take 7 bytes.
  std::vector<unsigned char> raw((stride + 1) * height);
  uLongf rawSize = raw.size();
  // rawSize goes in as the capacity and comes back as the bytes written, so too little data is
  // refused too.
  if (uncompress(raw.data(), &rawSize, packed.data(), packed.size()) != Z_OK || rawSize != raw.size())
    return fail("bad picture data");

  // Undo the row filters in place.
  std::vector<unsigned char> pixels(stride * height);
  for (std::size_t y = 0; y < height; ++y) {
    const unsigned char filter = raw[y * (stride + 1)];
    const unsigned char* src = &raw[y * (stride + 1) + 1];
    unsigned char* row = &pixels[y * stride];
    const unsigned char* up = y ? &pixels[(y - 1) * stride] : nullptr;
    for (std::size_t i = 0; i < stride; ++i) {
      // Neighbours come from rows already rebuilt, one whole pixel back to stay in the same
      // channel, and count as 0 outside the picture.
      const int a = i >= static_cast<std::size_t>(channels) ? row[i - channels] : 0;
      const int b = up ? up[i] : 0;
      const int c = (up && i >= static_cast<std::size_t>(channels)) ? up[i - channels] : 0;
      int v = src[i];
      switch (filter) {
        case 0: break;
        case 1: v += a; break;
        case 2: v += b; break;
        case 3: v += (a + b) / 2; break;
        case 4: v += paeth(a, b, c); break;
        default: return fail("bad row filter");
      }
      // Keeps the sum modulo 256, as the filters require: 250 + 10 is stored as 4.
      row[i] = static_cast<unsigned char>(v);
    }
  }

  std::vector<unsigned long> wanted;
  for (int k = 2; k < argc; ++k) wanted.push_back(std::strtoul(argv[k] + (argv[k][0] == '#'), nullptr, 16));
  std::vector<unsigned long> near(wanted.size(), 0);
  unsigned long notWhite = 0;
  for (std::size_t p = 0; p < width * height; ++p) {
    const unsigned char* px = &pixels[p * static_cast<std::size_t>(channels)];
    // Near-white counts as white, and alpha is ignored.
    if (px[0] < 250 || px[1] < 250 || px[2] < 250) ++notWhite;
    for (std::size_t k = 0; k < wanted.size(); ++k) {
      const int r = static_cast<int>((wanted[k] >> 16) & 0xFF), g = static_cast<int>((wanted[k] >> 8) & 0xFF),
                b = static_cast<int>(wanted[k] & 0xFF);
      // For #ff0000, 249,6,6 matches and 248,0,0 does not. One pixel may count for several
      // colours.
      if (std::abs(px[0] - r) <= 6 && std::abs(px[1] - g) <= 6 && std::abs(px[2] - b) <= 6) ++near[k];
    }
  }
  std::printf("size %lu %lu\nnot-white %lu\n", width, height, notWhite);
  for (std::size_t k = 0; k < wanted.size(); ++k) std::printf("%s %lu\n", argv[k + 2], near[k]);
  return 0;
}
