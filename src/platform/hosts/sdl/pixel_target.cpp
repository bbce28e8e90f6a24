#include "platform/hosts/sdl/pixel_target.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#define PB_PIXEL_SSE2 1
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define PB_PIXEL_AVX2 1
#endif

namespace eng {
namespace {

// x / 255 rounded, exact for the products of two bytes.
inline unsigned Div255(unsigned x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// d = s + d * (1 - s.alpha), s premultiplied.
inline void OverPixel(std::uint8_t* d, const std::uint8_t* s) {
  const unsigned ia = 255u - s[3];
  for (int c = 0; c < 4; ++c) d[c] = static_cast<std::uint8_t>(std::min(255u, s[c] + Div255(d[c] * ia)));
}

// The span kernels below come in up to three widths: AVX2 (chosen at run time), SSE2 and plain
// code for the last pixels. Each wide one returns how many pixels it did.

#ifdef PB_PIXEL_SSE2
// As Div255: (x + 128) * 257 >> 16 is the same rounding for x up to 255 * 255, in two steps.
inline __m128i Div255x8(__m128i x) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}
// Two pixels as 16-bit lanes: each pixel's alpha in all four of its lanes.
inline __m128i BroadcastAlpha(__m128i v) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

int BlendSse2(std::uint8_t* d, const std::uint8_t* s, int n, const std::uint8_t* k, bool plain) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i ones = _mm_set1_epi8(-1);
  const __m128i full = _mm_set1_epi16(255);
  const __m128i k16 = _mm_setr_epi16(k[0], k[1], k[2], k[3], k[0], k[1], k[2], k[3]);
  const bool solid = k[3] == 255;
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
    // Premultiplied: a transparent pixel adds nothing.
    if ((_mm_movemask_epi8(_mm_cmpeq_epi8(sv, zero)) & 0x8888) == 0x8888) continue;
    auto* dp = reinterpret_cast<__m128i*>(d + 4 * i);
    const bool opaque = (_mm_movemask_epi8(_mm_cmpeq_epi8(sv, ones)) & 0x8888) == 0x8888;
    if (plain && opaque) {
      _mm_storeu_si128(dp, sv);
      continue;
    }
    __m128i slo = _mm_unpacklo_epi8(sv, zero), shi = _mm_unpackhi_epi8(sv, zero);
    if (!plain) {
      slo = Div255x8(_mm_mullo_epi16(slo, k16));
      shi = Div255x8(_mm_mullo_epi16(shi, k16));
    }
    if (solid && opaque) {
      _mm_storeu_si128(dp, _mm_packus_epi16(slo, shi));
      continue;
    }
    const __m128i dv = _mm_loadu_si128(dp);
    __m128i dlo = _mm_unpacklo_epi8(dv, zero), dhi = _mm_unpackhi_epi8(dv, zero);
    dlo = _mm_add_epi16(slo, Div255x8(_mm_mullo_epi16(dlo, _mm_sub_epi16(full, BroadcastAlpha(slo)))));
    dhi = _mm_add_epi16(shi, Div255x8(_mm_mullo_epi16(dhi, _mm_sub_epi16(full, BroadcastAlpha(shi)))));
    _mm_storeu_si128(dp, _mm_packus_epi16(dlo, dhi));
  }
  return i;
}

int FillSse2(std::uint8_t* d, const std::uint8_t* s, int n, std::uint32_t cpm, unsigned ia) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i c8 = _mm_set1_epi32(static_cast<int>(cpm));
  const __m128i ia16 = _mm_set1_epi16(static_cast<short>(ia));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    auto* dp = reinterpret_cast<__m128i*>(d + 4 * i);
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
    const __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), ia16));
    const __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), ia16));
    _mm_storeu_si128(dp, _mm_adds_epu8(_mm_packus_epi16(lo, hi), c8));
  }
  return i;
}
#endif

#ifdef PB_PIXEL_AVX2
#define PB_AVX2 __attribute__((target("avx2")))
bool HaveAvx2() {
  static const bool have = __builtin_cpu_supports("avx2");
  return have;
}

PB_AVX2 inline __m256i Div255x16(__m256i x) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}
PB_AVX2 inline __m256i BroadcastAlpha16(__m256i v) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// As BlendSse2, eight pixels at a time (unpacking and packing stay within 128-bit halves).
PB_AVX2 int BlendAvx2(std::uint8_t* d, const std::uint8_t* s, int n, const std::uint8_t* k, bool plain) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i ones = _mm256_set1_epi8(-1);
  const __m256i full = _mm256_set1_epi16(255);
  const __m256i k16 = _mm256_setr_epi16(k[0], k[1], k[2], k[3], k[0], k[1], k[2], k[3], k[0], k[1], k[2],
                                        k[3], k[0], k[1], k[2], k[3]);
  const bool solid = k[3] == 255;
  constexpr unsigned kAlphas = 0x88888888u;
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 4 * i));
    if ((static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(sv, zero))) & kAlphas) == kAlphas)
      continue;
    auto* dp = reinterpret_cast<__m256i*>(d + 4 * i);
    const bool opaque =
        (static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(sv, ones))) & kAlphas) == kAlphas;
    if (plain && opaque) {
      _mm256_storeu_si256(dp, sv);
      continue;
    }
    __m256i slo = _mm256_unpacklo_epi8(sv, zero), shi = _mm256_unpackhi_epi8(sv, zero);
    if (!plain) {
      slo = Div255x16(_mm256_mullo_epi16(slo, k16));
      shi = Div255x16(_mm256_mullo_epi16(shi, k16));
    }
    if (solid && opaque) {
      _mm256_storeu_si256(dp, _mm256_packus_epi16(slo, shi));
      continue;
    }
    const __m256i dv = _mm256_loadu_si256(dp);
    __m256i dlo = _mm256_unpacklo_epi8(dv, zero), dhi = _mm256_unpackhi_epi8(dv, zero);
    dlo = _mm256_add_epi16(slo,
                           Div255x16(_mm256_mullo_epi16(dlo, _mm256_sub_epi16(full, BroadcastAlpha16(slo)))));
    dhi = _mm256_add_epi16(shi,
                           Div255x16(_mm256_mullo_epi16(dhi, _mm256_sub_epi16(full, BroadcastAlpha16(shi)))));
    _mm256_storeu_si256(dp, _mm256_packus_epi16(dlo, dhi));
  }
  return i;
}

PB_AVX2 int FillAvx2(std::uint8_t* d, const std::uint8_t* s, int n, std::uint32_t cpm, unsigned ia) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i c8 = _mm256_set1_epi32(static_cast<int>(cpm));
  const __m256i ia16 = _mm256_set1_epi16(static_cast<short>(ia));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    auto* dp = reinterpret_cast<__m256i*>(d + 4 * i);
    const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 4 * i));
    const __m256i lo = Div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), ia16));
    const __m256i hi = Div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), ia16));
    _mm256_storeu_si256(dp, _mm256_adds_epu8(_mm256_packus_epi16(lo, hi), c8));
  }
  return i;
}
#endif

// n bytes of two rows mixed, b weighted f of 256: (a * (256 - f) + b * f + 128) >> 8. The sum stays
// below 65,536, so 16-bit lanes hold it exactly.
void MixRows(std::uint16_t* out, const std::uint8_t* a, const std::uint8_t* b, std::size_t n, unsigned f);

// n premultiplied pixels over d, each multiplied by k first unless plain.
void BlendSpan(std::uint8_t* d, const std::uint8_t* s, int n, const std::uint8_t* k, bool plain) {
  int i = 0;
#ifdef PB_PIXEL_AVX2
  if (HaveAvx2()) i = BlendAvx2(d, s, n, k, plain);
#endif
#ifdef PB_PIXEL_SSE2
  i += BlendSse2(d + 4 * i, s + 4 * i, n - i, k, plain);
#endif
  for (; i < n; ++i) {
    const std::uint8_t* sp = s + 4 * i;
    if (sp[3] == 0) continue;
    std::uint8_t t[4];
    if (!plain) {
      for (int c = 0; c < 4; ++c) t[c] = static_cast<std::uint8_t>(Div255(sp[c] * k[c]));
      sp = t;
    }
    OverPixel(d + 4 * i, sp);
  }
}

// n pixels copied. Not memcpy: glibc's copy of rows this long (rep movsb) crawls on some CPUs when
// source and destination sit at the same offset within a page, as two large buffers do.
void CopySpan(std::uint8_t* d, const std::uint8_t* s, int n) {
  int i = 0;
#ifdef PB_PIXEL_SSE2
  for (; i + 4 <= n; i += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * i),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i)));
#endif
  if (i < n) std::memcpy(d + 4 * i, s + 4 * i, static_cast<std::size_t>(n - i) * 4);
}

// n pixels of s under the premultiplied colour cpm (alpha 255 - ia), written to d (s may be d).
void FillSpan(std::uint8_t* d, const std::uint8_t* s, int n, const std::uint8_t* cpm, unsigned ia) {
  std::uint32_t v;
  std::memcpy(&v, cpm, 4);
  if (ia == 0) {
    for (int i = 0; i < n; ++i) std::memcpy(d + 4 * i, &v, 4);
    return;
  }
  int i = 0;
#ifdef PB_PIXEL_AVX2
  if (HaveAvx2()) i = FillAvx2(d, s, n, v, ia);
#endif
#ifdef PB_PIXEL_SSE2
  i += FillSse2(d + 4 * i, s + 4 * i, n - i, v, ia);
#endif
  for (; i < n; ++i)
    for (int c = 0; c < 4; ++c)
      d[4 * i + c] = static_cast<std::uint8_t>(std::min(255u, cpm[c] + Div255(s[4 * i + c] * ia)));
}

void FillSpan(std::uint8_t* d, int n, const std::uint8_t* cpm, unsigned ia) { FillSpan(d, d, n, cpm, ia); }

#ifdef PB_PIXEL_AVX2
PB_AVX2 std::size_t MixRowsAvx2(std::uint16_t* out, const std::uint8_t* a, const std::uint8_t* b,
                                std::size_t n, unsigned f) {
  const __m256i fv = _mm256_set1_epi16(static_cast<short>(f));
  const __m256i gv = _mm256_set1_epi16(static_cast<short>(256 - f));
  const __m256i half = _mm256_set1_epi16(128);
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m256i av = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)));
    const __m256i bv = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i)));
    const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(av, gv), _mm256_mullo_epi16(bv, fv));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                        _mm256_srli_epi16(_mm256_add_epi16(sum, half), 8));
  }
  return i;
}
#endif

void MixRows(std::uint16_t* out, const std::uint8_t* a, const std::uint8_t* b, std::size_t n, unsigned f) {
  std::size_t i = 0;
#ifdef PB_PIXEL_AVX2
  if (HaveAvx2()) i = MixRowsAvx2(out, a, b, n, f);
#endif
#ifdef PB_PIXEL_SSE2
  const __m128i zero = _mm_setzero_si128();
  const __m128i fv = _mm_set1_epi16(static_cast<short>(f));
  const __m128i gv = _mm_set1_epi16(static_cast<short>(256 - f));
  const __m128i half = _mm_set1_epi16(128);
  for (; i + 8 <= n; i += 8) {
    const __m128i av = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + i)), zero);
    const __m128i bv = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + i)), zero);
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(av, gv), _mm_mullo_epi16(bv, fv));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_srli_epi16(_mm_add_epi16(sum, half), 8));
  }
#endif
  const unsigned g = 256 - f;
  for (; i < n; ++i) out[i] = static_cast<std::uint16_t>((a[i] * g + b[i] * f + 128) >> 8);
}

// n bytes of two rows weighed: wa * a + wb * b, as 16-bit sums (wa + wb at most 16, so below 4,096).
void WeighRows(std::uint16_t* out, const std::uint8_t* a, const std::uint8_t* b, std::size_t n, unsigned wa,
               unsigned wb);

#ifdef PB_PIXEL_AVX2
PB_AVX2 std::size_t WeighRowsAvx2(std::uint16_t* out, const std::uint8_t* a, const std::uint8_t* b,
                                  std::size_t n, unsigned wa, unsigned wb) {
  const __m256i av16 = _mm256_set1_epi16(static_cast<short>(wa));
  const __m256i bv16 = _mm256_set1_epi16(static_cast<short>(wb));
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m256i av = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)));
    const __m256i bv = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                        _mm256_add_epi16(_mm256_mullo_epi16(av, av16), _mm256_mullo_epi16(bv, bv16)));
  }
  return i;
}
#endif

void WeighRows(std::uint16_t* out, const std::uint8_t* a, const std::uint8_t* b, std::size_t n, unsigned wa,
               unsigned wb) {
  std::size_t i = 0;
#ifdef PB_PIXEL_AVX2
  if (HaveAvx2()) i = WeighRowsAvx2(out, a, b, n, wa, wb);
#endif
  for (; i < n; ++i) out[i] = static_cast<std::uint16_t>(a[i] * wa + b[i] * wb);
}

#ifdef PB_PIXEL_AVX2
// Output pixels [i, i + 4 * groups) of a row enlarged 4 times across, i a multiple of 4 and every
// group's three source pixels inside the row: group g's pixels weigh source pixels k - 1, k and
// k + 1 (k = i / 4 + g) as 3:5, 1:7, 7:1 and 5:3 (out of 8). v points at source pixel k - 1 of the
// first group in the weighed row; the sums are rounded and shifted down by shift. Two groups at a
// time; returns the groups done.
PB_AVX2 inline __m256i MagnifyGroup4(const std::uint16_t* at, __m256i half, __m128i count) {
  const __m256i wl = _mm256_setr_epi16(3, 3, 3, 3, 1, 1, 1, 1, 7, 7, 7, 7, 5, 5, 5, 5);
  const __m256i wr = _mm256_setr_epi16(5, 5, 5, 5, 7, 7, 7, 7, 1, 1, 1, 1, 3, 3, 3, 3);
  const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));  // k-1, k, k+1, k+2
  const __m256i l = _mm256_permute4x64_epi64(x, _MM_SHUFFLE(1, 1, 0, 0));
  const __m256i r = _mm256_permute4x64_epi64(x, _MM_SHUFFLE(2, 2, 1, 1));
  const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(l, wl), _mm256_mullo_epi16(r, wr));
  return _mm256_srl_epi16(_mm256_add_epi16(sum, half), count);
}

PB_AVX2 int MagnifyAcross4Avx2(std::uint8_t* out, const std::uint16_t* v, int groups, int shift) {
  const __m256i half = _mm256_set1_epi16(static_cast<short>(1 << (shift - 1)));
  const __m128i count = _mm_cvtsi32_si128(shift);
  int g = 0;
  for (; g + 2 <= groups; g += 2) {
    const __m256i packed =
        _mm256_packus_epi16(MagnifyGroup4(v + 4 * g, half, count), MagnifyGroup4(v + 4 * g + 4, half, count));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 16 * g),
                        _mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0)));
  }
  return g;
}
#endif

// Where output pixel i of an axis enlarged k times (2, 4 or 8) from sn pixels samples the source, as
// Resample's taps have it: pixels a and b weighed wa and wb out of 2k. The sampling point is
// (2i + 1 - k) / 2k source pixels, never on a pixel's centre; past the first or last centre the edge
// pixel alone.
struct MagnifyTap {
  int a = 0, b = 0;
  unsigned wa = 0, wb = 0;
};
MagnifyTap MagnifyAt(int i, int sn, int k) {
  const int u = 2 * k, num = 2 * i + 1 - k;
  const int j = num >= 0 ? num / u : -((u - 1 - num) / u);  // rounded down
  const int f = num - j * u;
  if (j < 0) return {0, 0, static_cast<unsigned>(u), 0};
  if (j + 1 >= sn) return {sn - 1, sn - 1, static_cast<unsigned>(u), 0};
  return {j, j + 1, static_cast<unsigned>(u - f), static_cast<unsigned>(f)};
}

// log2 of 2, 4 or 8; 0 for anything else.
int MagnifyShift(int k) { return k == 2 ? 1 : k == 4 ? 2 : k == 8 ? 3 : 0; }

#ifdef PB_PIXEL_SSE2
// Output pixels [i, n) four at a time, from a row of 16-bit sums: pixel j weighs the two pixels at
// row + at[j] by weights[8j ..] (four lanes each), the sum rounded by half and shifted down by
// shift; each product and their sum stay below 65,536. Returns the first pixel left.
std::size_t WeighPairsSse2(std::uint8_t* out, const std::uint16_t* row, const int* at,
                           const std::uint16_t* weights, std::size_t i, std::size_t n, unsigned half,
                           int shift) {
  const __m128i halves = _mm_set1_epi16(static_cast<short>(half));
  const __m128i count = _mm_cvtsi32_si128(shift);
  auto weigh = [&](std::size_t j) {
    return _mm_mullo_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at[j])),
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + j * 8)));
  };
  auto two = [&](std::size_t j) {  // two pixels to a register: the pairs' halves added
    const __m128i p0 = weigh(j), p1 = weigh(j + 1);
    const __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(p0, p1), _mm_unpackhi_epi64(p0, p1));
    return _mm_srl_epi16(_mm_add_epi16(sum, halves), count);
  };
  for (; i + 4 <= n; i += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * 4), _mm_packus_epi16(two(i), two(i + 2)));
  return i;
}
#endif

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

// For each output index of an axis, the source indices and weights that make it.
struct Taps {
  std::vector<int> start, count, src;
  std::vector<float> weight;
};

Taps MakeTaps(int sn, int dn) {
  Taps t;
  t.start.resize(static_cast<std::size_t>(dn));
  t.count.resize(static_cast<std::size_t>(dn));
  const double scale = static_cast<double>(sn) / dn;
  auto add = [&](int j, double w) {
    t.src.push_back(std::clamp(j, 0, sn - 1));
    t.weight.push_back(static_cast<float>(w));
  };
  for (int i = 0; i < dn; ++i) {
    const auto first = t.src.size();
    if (dn < sn) {  // the source span under the output pixel, by overlap
      const double a = i * scale, b = (i + 1) * scale;
      const int j1 = std::min(sn, static_cast<int>(std::ceil(b - 1e-9)));
      for (int j = static_cast<int>(std::floor(a)); j < j1; ++j) {
        const double w = (std::min(b, j + 1.0) - std::max(a, static_cast<double>(j))) / scale;
        if (w > 1e-9) add(j, w);
      }
    } else {  // the two nearest source pixel centres
      const double c = (i + 0.5) * scale - 0.5;
      const int j = static_cast<int>(std::floor(c));
      const double f = c - j;
      if (j < 0 || j + 1 >= sn || f < 1e-9) {  // past an edge (clamped) or on a centre
        add(j, 1.0);
      } else {
        add(j, 1 - f);
        add(j + 1, f);
      }
    }
    t.start[static_cast<std::size_t>(i)] = static_cast<int>(first);
    t.count[static_cast<std::size_t>(i)] = static_cast<int>(t.src.size() - first);
  }
  return t;
}

}  // namespace

Picture Premultiply(const std::uint8_t* rgba, int w, int h, PixelOrder order) {
  Picture p;
  p.width = w;
  p.height = h;
  p.px.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  bool opaque = true;
  for (std::size_t i = 0; i < p.px.size(); i += 4) {
    const unsigned a = rgba[i + 3];
    p.px[i + static_cast<std::size_t>(order.r)] = static_cast<std::uint8_t>(Div255(rgba[i] * a));
    p.px[i + static_cast<std::size_t>(order.g)] = static_cast<std::uint8_t>(Div255(rgba[i + 1] * a));
    p.px[i + static_cast<std::size_t>(order.b)] = static_cast<std::uint8_t>(Div255(rgba[i + 2] * a));
    p.px[i + 3] = static_cast<std::uint8_t>(a);
    opaque = opaque && a == 255;
  }
  p.opaque = opaque;
  return p;
}

Picture Resample(const Picture& src, int w, int h) {
  if (!MagnifiesExactly(src, w, h)) return ResampleByTaps(src, w, h);
  // Enlarged 2, 4 or 8 times (the backgrounds: a quarter of the screen's size each way): the same
  // sums in integers, a tenth of the time.
  Picture out;
  out.width = w;
  out.height = h;
  out.px.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
  PixelTarget(out.px.data(), w, h, w * 4, {}).DrawMagnified(src, {0, 0, w, h}, {255, 255, 255, 255});
  bool opaque = true;
  for (std::size_t i = 3; i < out.px.size() && opaque; i += 4) opaque = out.px[i] == 255;
  out.opaque = opaque;
  return out;
}

Picture ResampleByTaps(const Picture& src, int w, int h) {
  if (w == src.width && h == src.height) return src;
  Picture out;
  if (w <= 0 || h <= 0 || src.width <= 0 || src.height <= 0) return out;
  out.width = w;
  out.height = h;
  const int sw = src.width, sh = src.height;
  const Taps tx = MakeTaps(sw, w), ty = MakeTaps(sh, h);
  // Each sum is taken tap by tap from zero, a product added at a time, in floats: the four
  // channels of a pixel side by side give the same results as one at a time (no fused multiply-add).
  const auto rowFloats = static_cast<std::size_t>(w) * 4;

  // Across first, at the source's height (not cleared: every value is written).
  std::unique_ptr<float[]> across(new float[rowFloats * static_cast<std::size_t>(sh)]);
  for (int y = 0; y < sh; ++y) {
    const std::uint8_t* row = src.px.data() + static_cast<std::size_t>(y) * sw * 4;
    float* o = across.get() + static_cast<std::size_t>(y) * rowFloats;
    for (int x = 0; x < w; ++x) {
      const int s0 = tx.start[static_cast<std::size_t>(x)], n = tx.count[static_cast<std::size_t>(x)];
#ifdef PB_PIXEL_SSE2
      const __m128i zero = _mm_setzero_si128();
      __m128 acc = _mm_setzero_ps();
      for (int t = s0; t < s0 + n; ++t) {
        std::int32_t bits;
        std::memcpy(&bits, row + static_cast<std::size_t>(tx.src[static_cast<std::size_t>(t)]) * 4, 4);
        const __m128i p32 = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(bits), zero), zero);
        acc = _mm_add_ps(
            acc, _mm_mul_ps(_mm_set1_ps(tx.weight[static_cast<std::size_t>(t)]), _mm_cvtepi32_ps(p32)));
      }
      _mm_storeu_ps(o + static_cast<std::ptrdiff_t>(x) * 4, acc);
#else
      float acc[4] = {0, 0, 0, 0};
      for (int t = s0; t < s0 + n; ++t) {
        const std::uint8_t* p = row + static_cast<std::size_t>(tx.src[static_cast<std::size_t>(t)]) * 4;
        const float wt = tx.weight[static_cast<std::size_t>(t)];
        for (int c = 0; c < 4; ++c) acc[c] += wt * static_cast<float>(p[c]);
      }
      std::copy(acc, acc + 4, o + static_cast<std::ptrdiff_t>(x) * 4);
#endif
    }
  }
  // Then down.
  out.px.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  std::vector<float> acc(rowFloats);
  bool opaque = true;
  for (int y = 0; y < h; ++y) {
    std::fill(acc.begin(), acc.end(), 0.0f);
    const int s0 = ty.start[static_cast<std::size_t>(y)], n = ty.count[static_cast<std::size_t>(y)];
    for (int t = s0; t < s0 + n; ++t) {
      const float* row =
          across.get() + static_cast<std::size_t>(ty.src[static_cast<std::size_t>(t)]) * rowFloats;
      const float wt = ty.weight[static_cast<std::size_t>(t)];
      std::size_t i = 0;
#ifdef PB_PIXEL_SSE2
      const __m128 wv = _mm_set1_ps(wt);
      for (; i + 4 <= rowFloats; i += 4)
        _mm_storeu_ps(&acc[i], _mm_add_ps(_mm_loadu_ps(&acc[i]), _mm_mul_ps(wv, _mm_loadu_ps(row + i))));
#endif
      for (; i < rowFloats; ++i) acc[i] += wt * row[i];
    }
    std::uint8_t* o = out.px.data() + static_cast<std::size_t>(y) * w * 4;
    std::size_t i = 0;
#ifdef PB_PIXEL_SSE2
    // The four channels rounded as below, at once: clamped, then truncated.
    const __m128 half = _mm_set1_ps(0.5f), lo = _mm_setzero_ps(), hi = _mm_set1_ps(255.0f);
    for (; i + 4 <= rowFloats; i += 4) {
      const __m128 v = _mm_min_ps(_mm_max_ps(_mm_add_ps(_mm_loadu_ps(&acc[i]), half), lo), hi);
      const __m128i q = _mm_cvttps_epi32(v);
      const __m128i b = _mm_packus_epi16(_mm_packs_epi32(q, q), _mm_setzero_si128());
      const auto bits = static_cast<std::uint32_t>(_mm_cvtsi128_si32(b));
      std::memcpy(o + i, &bits, 4);
    }
#endif
    for (; i < rowFloats; ++i) o[i] = static_cast<std::uint8_t>(std::clamp(acc[i] + 0.5f, 0.0f, 255.0f));
    for (int x = 0; x < w && opaque; ++x) opaque = o[x * 4 + 3] == 255;
  }
  out.opaque = opaque;
  return out;
}

bool MagnifiesExactly(const Picture& p, int w, int h) {
  if (p.width <= 0 || p.height <= 0 || w % p.width != 0 || h % p.height != 0) return false;
  return MagnifyShift(w / p.width) > 0 && MagnifyShift(h / p.height) > 0;
}

std::vector<std::uint8_t> DiscQuadrant(int rad) {
  std::vector<std::uint8_t> q(static_cast<std::size_t>(std::max(rad, 0)) *
                              static_cast<std::size_t>(std::max(rad, 0)));
  for (int y = 0; y < rad; ++y)
    for (int x = 0; x < rad; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - static_cast<float>(rad);
      const float dy = static_cast<float>(y) + 0.5f - static_cast<float>(rad);
      const float cover =
          std::clamp(static_cast<float>(rad) - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
      q[static_cast<std::size_t>(y) * rad + x] = To8(cover);
    }
  return q;
}

RoundCorners MakeRoundCorners(const std::vector<std::uint8_t>& quadrant, int rad, Rgba8 c, PixelOrder order) {
  RoundCorners out;
  if (rad < 1 || static_cast<int>(quadrant.size()) != rad * rad) return out;
  out.rad = rad;
  std::vector<std::uint8_t> straight(quadrant.size() * 4);
  for (std::size_t i = 0; i < quadrant.size(); ++i) {
    straight[i * 4] = c.r;
    straight[i * 4 + 1] = c.g;
    straight[i * 4 + 2] = c.b;
    straight[i * 4 + 3] = static_cast<std::uint8_t>(Div255(unsigned{quadrant[i]} * c.a));
  }
  out.left = Premultiply(straight.data(), rad, rad, order);
  out.right = out.left;
  for (int y = 0; y < rad; ++y)
    for (int x = 0; x < rad; ++x)
      std::memcpy(&out.right.px[(static_cast<std::size_t>(y) * rad + x) * 4],
                  &out.left.px[(static_cast<std::size_t>(y) * rad + (rad - 1 - x)) * 4], 4);
  return out;
}

PixelTarget::PixelTarget(std::uint8_t* pixels, int w, int h, int pitch, PixelOrder order)
    : px_(pixels), w_(w), h_(h), pitch_(pitch), order_(order), clip_{0, 0, w, h} {}

void PixelTarget::SetClip(const PixelRect& r) { clip_ = Intersect(r, {0, 0, w_, h_}); }

void PixelTarget::TintFactors(Rgba8 tint, std::uint8_t k[4]) const {
  k[order_.r] = static_cast<std::uint8_t>(Div255(unsigned{tint.r} * tint.a));
  k[order_.g] = static_cast<std::uint8_t>(Div255(unsigned{tint.g} * tint.a));
  k[order_.b] = static_cast<std::uint8_t>(Div255(unsigned{tint.b} * tint.a));
  k[3] = tint.a;
}

void PixelTarget::Fill(const PixelRect& r, Rgba8 c) {
  if (!px_ || c.a == 0) return;
  const PixelRect v = Intersect(r, clip_);
  if (v.w <= 0) return;
  std::uint8_t cpm[4];
  TintFactors(c, cpm);
  for (int y = v.y; y < v.y + v.h; ++y)
    FillSpan(Row(y) + static_cast<std::ptrdiff_t>(v.x) * 4, v.w, cpm, 255u - c.a);
}

void PixelTarget::FillOver(const std::uint8_t* under, const PixelRect& r, Rgba8 c) {
  if (!px_) return;
  const PixelRect v = Intersect(r, clip_);
  if (v.w <= 0) return;
  std::uint8_t cpm[4];
  TintFactors(c, cpm);
  for (int y = v.y; y < v.y + v.h; ++y) {
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y) * pitch_ + static_cast<std::ptrdiff_t>(v.x) * 4;
    if (c.a == 0)
      CopySpan(px_ + at, under + at, v.w);
    else
      FillSpan(px_ + at, under + at, v.w, cpm, 255u - c.a);
  }
}

void PixelTarget::FillRounded(const PixelRect& r, const RoundCorners& corners, Rgba8 c) {
  const int rad = corners.rad;
  if (rad < 1 || 2 * rad > r.w || 2 * rad > r.h || corners.left.width != rad || corners.right.width != rad) {
    Fill(r, c);
    return;
  }
  if (!px_ || c.a == 0) return;
  const PixelRect v = Intersect(r, clip_);
  if (v.w <= 0) return;
  std::uint8_t cpm[4];
  TintFactors(c, cpm);
  const unsigned ia = 255u - c.a;
  const std::uint8_t none[4] = {255, 255, 255, 255};
  const int cx0 = v.x, cx1 = v.x + v.w;
  // Column ranges: left corner, middle, right corner (clipped).
  const int l0 = std::max(cx0, r.x), l1 = std::min(cx1, r.x + rad);
  const int m0 = std::max(cx0, r.x + rad), m1 = std::min(cx1, r.x + r.w - rad);
  const int r0 = std::max(cx0, r.x + r.w - rad), r1 = std::min(cx1, r.x + r.w);
  for (int y = v.y; y < v.y + v.h; ++y) {
    std::uint8_t* row = Row(y);
    const int ly = y - r.y;
    const int qy = ly < rad ? ly : ly >= r.h - rad ? r.h - 1 - ly : -1;
    if (qy < 0) {
      FillSpan(row + static_cast<std::ptrdiff_t>(cx0) * 4, cx1 - cx0, cpm, ia);
      continue;
    }
    const std::size_t q = static_cast<std::size_t>(qy) * rad;
    if (l1 > l0)
      BlendSpan(row + static_cast<std::ptrdiff_t>(l0) * 4, corners.left.px.data() + (q + (l0 - r.x)) * 4,
                l1 - l0, none, true);
    if (m1 > m0) FillSpan(row + static_cast<std::ptrdiff_t>(m0) * 4, m1 - m0, cpm, ia);
    if (r1 > r0)
      BlendSpan(row + static_cast<std::ptrdiff_t>(r0) * 4,
                corners.right.px.data() + (q + (r0 - (r.x + r.w - rad))) * 4, r1 - r0, none, true);
  }
}

void PixelTarget::Draw(const Picture& p, int x, int y, Rgba8 tint) {
  if (!px_ || tint.a == 0 || p.width <= 0 || p.height <= 0) return;
  const PixelRect v = Intersect({x, y, p.width, p.height}, clip_);
  if (v.w <= 0) return;
  const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  std::uint8_t k[4];
  TintFactors(tint, k);
  for (int yy = v.y; yy < v.y + v.h; ++yy) {
    std::uint8_t* d = Row(yy) + static_cast<std::ptrdiff_t>(v.x) * 4;
    const std::uint8_t* s =
        p.px.data() + (static_cast<std::size_t>(yy - y) * p.width + static_cast<std::size_t>(v.x - x)) * 4;
    if (plain && p.opaque)
      CopySpan(d, s, v.w);
    else
      BlendSpan(d, s, v.w, k, plain);
  }
}

void PixelTarget::DrawStretched(const Picture& p, const PixelRect& r, Rgba8 tint) {
  if (!px_ || tint.a == 0 || p.width <= 0 || p.height <= 0 || r.w <= 0 || r.h <= 0) return;
  const PixelRect v = Intersect(r, clip_);
  if (v.w <= 0) return;
  // Source pixel pairs and the 8-bit weight of the second, centre to centre, edges clamped.
  auto sample = [](int i, int sn, int dn, int& a, int& b) {
    const double c = (i + 0.5) * sn / dn - 0.5;
    const int j = static_cast<int>(std::floor(c));
    a = std::clamp(j, 0, sn - 1);
    b = std::clamp(j + 1, 0, sn - 1);
    return static_cast<unsigned>(std::lround((c - j) * 256));
  };
  const auto n = static_cast<std::size_t>(v.w);
  std::vector<int> x0(n), x1(n);
  std::vector<unsigned> fx(n);
  for (std::size_t i = 0; i < n; ++i)
    fx[i] = sample(v.x - r.x + static_cast<int>(i), p.width, r.w, x0[i], x1[i]);
  const int first = x0.front(), last = x1.back();  // the source columns used
  const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  std::uint8_t k[4];
  TintFactors(tint, k);
  // Each output row: the two source rows mixed, then sampled across. A mixed row has one spare
  // pixel at its end, so that each output pixel's pair of source pixels is one 16-byte load; a
  // pair clamped to one pixel (at an edge) gives the second no weight, which is the same sum.
  std::vector<std::uint16_t> mixed(static_cast<std::size_t>(last - first + 2) * 4);
  std::vector<int> at(n);
  std::vector<std::uint16_t> weights(n * 8);
  for (std::size_t i = 0; i < n; ++i) {
    at[i] = (x0[i] - first) * 4;
    const auto f = static_cast<std::uint16_t>(x1[i] == x0[i] ? 0 : fx[i]);
    for (std::size_t c = 0; c < 4; ++c) {
      weights[i * 8 + c] = static_cast<std::uint16_t>(256 - f);
      weights[i * 8 + 4 + c] = f;
    }
  }
  std::vector<std::uint8_t> line(n * 4);
  int mixedFor[3] = {-1, -1, -1};
  // Output pixels whose two source pixels are both empty (all bytes 0) draw nothing: a row is
  // sampled only from the first to the last output pixel that reaches a source pixel with any
  // colour (the margins of a figure on a clear ground).
  const std::size_t cols = mixed.size() / 4;
  std::size_t from = 0, to = 0;
  for (int yy = v.y; yy < v.y + v.h; ++yy) {
    int y0, y1;
    const unsigned fy = sample(yy - r.y, p.height, r.h, y0, y1);
    if (mixedFor[0] != y0 || mixedFor[1] != y1 || mixedFor[2] != static_cast<int>(fy)) {
      const std::uint8_t* a = p.px.data() + (static_cast<std::size_t>(y0) * p.width + first) * 4;
      const std::uint8_t* b = p.px.data() + (static_cast<std::size_t>(y1) * p.width + first) * 4;
      MixRows(mixed.data(), a, b, mixed.size() - 4, fy);  // the spare pixel stays clear
      mixedFor[0] = y0;
      mixedFor[1] = y1;
      mixedFor[2] = static_cast<int>(fy);
      auto empty = [&](std::size_t q) {
        std::uint64_t bits;
        std::memcpy(&bits, &mixed[q * 4], 8);
        return bits == 0;
      };
      std::size_t lo = 0, hi = cols;  // the source pixels [lo, hi) past the empty ones
      while (lo < hi && empty(lo)) ++lo;
      while (hi > lo && empty(hi - 1)) --hi;
      // x0 rises with the output pixel; its pair is x0 and x0 + 1.
      const int loCol = first + static_cast<int>(lo), hiCol = first + static_cast<int>(hi);
      from = static_cast<std::size_t>(std::lower_bound(x0.begin(), x0.end(), loCol - 1) - x0.begin());
      to = static_cast<std::size_t>(std::lower_bound(x0.begin(), x0.end(), hiCol) - x0.begin());
      if (lo == hi) from = to = 0;
    }
    if (from >= to) continue;
    std::size_t i = from;
#ifdef PB_PIXEL_SSE2
    i = WeighPairsSse2(line.data(), mixed.data(), at.data(), weights.data(), i, to, 128, 8);
#endif
    for (; i < to; ++i) {
      const std::uint16_t* a = &mixed[static_cast<std::size_t>(x0[i] - first) * 4];
      const std::uint16_t* b = &mixed[static_cast<std::size_t>(x1[i] - first) * 4];
      const unsigned f = fx[i], g = 256 - f;
      for (std::size_t ch = 0; ch < 4; ++ch)
        line[i * 4 + ch] = static_cast<std::uint8_t>((a[ch] * g + b[ch] * f + 128) >> 8);
    }
    BlendSpan(Row(yy) + static_cast<std::ptrdiff_t>(v.x + static_cast<int>(from)) * 4, line.data() + from * 4,
              static_cast<int>(to - from), k, plain);
  }
}

void PixelTarget::DrawMagnified(const Picture& p, const PixelRect& r, Rgba8 tint) {
  if (!px_ || tint.a == 0 || !MagnifiesExactly(p, r.w, r.h)) return;
  const PixelRect v = Intersect(r, clip_);
  if (v.w <= 0) return;
  const int kx = r.w / p.width, ky = r.h / p.height;
  // Resample's two passes in integers: across in units of 1 / 2kx, down in units of 1 / 2ky, the
  // sum rounded (its float sums are exact for these factors, so the results agree). Down first
  // here, so that only the source columns drawn are weighed; the sums stay below 65,536.
  const int shift = MagnifyShift(kx) + MagnifyShift(ky) + 2;
  const auto half = static_cast<std::uint16_t>(1u << (shift - 1));
  const auto n = static_cast<std::size_t>(v.w);
  const MagnifyTap firstTap = MagnifyAt(v.x - r.x, p.width, kx);
  const MagnifyTap lastTap = MagnifyAt(v.x + v.w - 1 - r.x, p.width, kx);
  const int first = firstTap.a, last = lastTap.b;
  // Each output pixel's two source pixels are one 16-byte load of the weighed row, which has a
  // clear spare pixel at its end for an edge pixel's (unweighed) second.
  std::vector<std::uint16_t> weighed(static_cast<std::size_t>(last - first + 2) * 4, 0);
  std::vector<int> at(n);
  std::vector<std::uint16_t> weights(n * 8);
  for (std::size_t i = 0; i < n; ++i) {
    const MagnifyTap t = MagnifyAt(v.x - r.x + static_cast<int>(i), p.width, kx);
    at[i] = (t.a - first) * 4;
    for (std::size_t c = 0; c < 4; ++c) {
      weights[i * 8 + c] = static_cast<std::uint16_t>(t.wa);
      weights[i * 8 + 4 + c] = static_cast<std::uint16_t>(t.wb);
    }
  }
  const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  std::uint8_t k[4];
  TintFactors(tint, k);
  std::vector<std::uint8_t> line(n * 4);
  const std::size_t span = static_cast<std::size_t>(last - first + 1) * 4;
  // Enlarged 4 times across (the backgrounds), the pixels whose groups of four lie inside the row
  // are made four at a time: [wide0, wide1) of the output pixels.
  std::size_t wide0 = 0, wide1 = 0;
#ifdef PB_PIXEL_AVX2
  if (kx == 4 && HaveAvx2()) {
    const int i0 = v.x - r.x, i1 = i0 + v.w;
    const int g0 = std::max((i0 + 3) / 4, 1),
              g1 = std::min(i1 / 4, p.width - 1);  // k - 1 >= 0, k + 1 < width
    if (g1 - g0 >= 2) {
      wide0 = static_cast<std::size_t>(4 * g0 - i0);
      wide1 = wide0 + static_cast<std::size_t>(4 * ((g1 - g0) / 2 * 2));
    }
  }
#endif
  const bool direct = plain && p.opaque;  // copied as it is made: made in the row itself
  for (int yy = v.y; yy < v.y + v.h; ++yy) {
    const MagnifyTap ty = MagnifyAt(yy - r.y, p.height, ky);
    const std::uint8_t* a = p.px.data() + (static_cast<std::size_t>(ty.a) * p.width + first) * 4;
    const std::uint8_t* b = p.px.data() + (static_cast<std::size_t>(ty.b) * p.width + first) * 4;
    WeighRows(weighed.data(), a, b, span, ty.wa, ty.wb);
    std::uint8_t* d = Row(yy) + static_cast<std::ptrdiff_t>(v.x) * 4;
    std::uint8_t* out = direct ? d : line.data();
#ifdef PB_PIXEL_AVX2
    if (wide1 > wide0) {
      const int col = (v.x - r.x + static_cast<int>(wide0)) / 4;  // the first group's middle source pixel
      MagnifyAcross4Avx2(out + wide0 * 4, &weighed[static_cast<std::size_t>(col - 1 - first) * 4],
                         static_cast<int>(wide1 - wide0) / 4, shift);
    }
#endif
    // The rest one at a time: before the wide part, and after it.
    auto one = [&](std::size_t i) {
      const std::uint16_t* w = &weights[i * 8];
      const std::uint16_t* s0 = &weighed[static_cast<std::size_t>(at[i])];
      for (std::size_t c = 0; c < 4; ++c)
        out[i * 4 + c] = static_cast<std::uint8_t>((w[c] * s0[c] + w[4 + c] * s0[4 + c] + half) >> shift);
    };
    if (wide1 > wide0) {
      for (std::size_t i = 0; i < wide0; ++i) one(i);
      for (std::size_t i = wide1; i < n; ++i) one(i);
      if (!direct) BlendSpan(d, line.data(), v.w, k, plain);
      continue;
    }
    std::size_t i = 0;
#ifdef PB_PIXEL_SSE2
    i = WeighPairsSse2(out, weighed.data(), at.data(), weights.data(), i, n, half, shift);
#endif
    for (; i < n; ++i) one(i);
    if (!direct) BlendSpan(d, line.data(), v.w, k, plain);
  }
}

namespace {

// SDL's blend of a straight-alpha pixel s over d, without alpha modulation: both parts taken down
// by 256 (not 255) and truncated, a clear pixel leaving d and an opaque one replacing it.
inline void SdlBlendPixel(std::uint8_t* d, const std::uint8_t* s) {
  const unsigned a = s[3];
  if (a == 0) return;
  if (a == 255) {
    std::memcpy(d, s, 4);
    return;
  }
  for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>((s[c] * a >> 8) + (d[c] * (255 - a) >> 8));
  d[3] = static_cast<std::uint8_t>((255 * a >> 8) + (d[3] * (255 - a) >> 8));
}

// With alpha modulation m: the alpha, then the colour premultiplied, then the blend, each divided
// by 255 and truncated.
inline void SdlBlendPixel(std::uint8_t* d, const std::uint8_t* s, unsigned m) {
  const unsigned a = s[3] * m / 255, ia = 255 - a;
  for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>(s[c] * a / 255 + ia * d[c] / 255);
  d[3] = static_cast<std::uint8_t>(a + ia * d[3] / 255);
}

#ifdef PB_PIXEL_SSE2
// x / 255 truncated, for x up to 65,535: (x * 32,897) >> 23.
inline __m128i TruncDiv255x8(__m128i x) {
  return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(32897))), 7);
}

// Four pixels at a time of the two blends above; returns the pixels done.
int SdlBlendSse2(std::uint8_t* d, const std::uint8_t* s, int n, unsigned m) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
  const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const __m128i m16 = _mm_set1_epi16(static_cast<short>(m));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
    auto* dp = reinterpret_cast<__m128i*>(d + 4 * i);
    const __m128i dv = _mm_loadu_si128(dp);
    __m128i out[2];
    for (int half = 0; half < 2; ++half) {
      const __m128i s16 = half == 0 ? _mm_unpacklo_epi8(sv, zero) : _mm_unpackhi_epi8(sv, zero);
      const __m128i d16 = half == 0 ? _mm_unpacklo_epi8(dv, zero) : _mm_unpackhi_epi8(dv, zero);
      __m128i a = BroadcastAlpha(s16);
      if (m == 255) {
        // (s * a >> 8) + (d * (255 - a) >> 8), the alpha lane with 255 for s.
        const __m128i sc = _mm_or_si128(_mm_andnot_si128(alphaLanes, s16), _mm_and_si128(alphaLanes, full));
        out[half] = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sc, a), 8),
                                  _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(full, a)), 8));
      } else {
        a = TruncDiv255x8(_mm_mullo_epi16(a, m16));
        const __m128i ia = _mm_sub_epi16(full, a);
        // The colour premultiplied by a (a itself in the alpha lane), then d's share added.
        const __m128i sc = _mm_or_si128(_mm_andnot_si128(alphaLanes, TruncDiv255x8(_mm_mullo_epi16(s16, a))),
                                        _mm_and_si128(alphaLanes, a));
        out[half] = _mm_add_epi16(sc, TruncDiv255x8(_mm_mullo_epi16(d16, ia)));
      }
    }
    __m128i res = _mm_packus_epi16(out[0], out[1]);
    if (m == 255) {
      // Clear pixels leave d, opaque ones are s.
      const __m128i alpha = _mm_and_si128(sv, alphaBytes);
      const __m128i clear = _mm_cmpeq_epi32(alpha, zero), opaque = _mm_cmpeq_epi32(alpha, alphaBytes);
      res = _mm_or_si128(_mm_and_si128(clear, dv), _mm_andnot_si128(clear, res));
      res = _mm_or_si128(_mm_and_si128(opaque, sv), _mm_andnot_si128(opaque, res));
    }
    _mm_storeu_si128(dp, res);
  }
  return i;
}
#endif

}  // namespace

void PixelTarget::DrawStraight(const std::uint8_t* rgba, int w, int h, int x, int y, std::uint8_t alphaMod) {
  if (!px_ || !rgba || w <= 0 || h <= 0) return;
  const PixelRect v = Intersect({x, y, w, h}, clip_);
  if (v.w <= 0) return;
  for (int yy = v.y; yy < v.y + v.h; ++yy) {
    std::uint8_t* d = Row(yy) + static_cast<std::ptrdiff_t>(v.x) * 4;
    const std::uint8_t* s = rgba + (static_cast<std::size_t>(yy - y) * static_cast<std::size_t>(w) +
                                    static_cast<std::size_t>(v.x - x)) *
                                       4;
    int i = 0;
#ifdef PB_PIXEL_SSE2
    i = SdlBlendSse2(d, s, v.w, alphaMod);
#endif
    for (; i < v.w; ++i) {
      if (alphaMod == 255)
        SdlBlendPixel(d + 4 * i, s + 4 * i);
      else
        SdlBlendPixel(d + 4 * i, s + 4 * i, alphaMod);
    }
  }
}

}  // namespace eng
