// Testing one box against a whole list, four boxes at a time: the same answers,
// in the same order, as calling overlaps on each element in turn.
#pragma once

#include "world/entity.h"

#include <bit>
#include <cstddef>

// SSE2 is part of every x86-64 processor; GCC and Clang say so with __SSE2__, MSVC
// with _M_X64 (or _M_IX86_FP >= 2 on 32-bit). Everything else takes the plain loop.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define PONDRITH_OVERLAP_SSE2 1
#include <emmintrin.h>
#include <xmmintrin.h>
#else
#define PONDRITH_OVERLAP_SSE2 0
#endif

// A box's four values sit at the front of every record, x, y, w, h, 16 bytes.
static_assert(offsetof(Entity, x) == 0 && offsetof(Entity, y) == 4 && offsetof(Entity, w) == 8 &&
              offsetof(Entity, h) == 12);

// Bit k says overlaps(boxOf(e[k]), subject), for the four records from e on, all
// four tested at once with the same float32 additions and strict comparisons.
inline unsigned overlapBits4(const Entity* e, const Box& subject) {
#if PONDRITH_OVERLAP_SSE2
    __m128 x = _mm_loadu_ps(&e[0].x);  // x, y, w, h of one record, the sizes as raw bits
    __m128 y = _mm_loadu_ps(&e[1].x);
    __m128 w = _mm_loadu_ps(&e[2].x);
    __m128 h = _mm_loadu_ps(&e[3].x);
    _MM_TRANSPOSE4_PS(x, y, w, h);  // now four x's, four y's, four w's, four h's
    const __m128 right = _mm_add_ps(x, _mm_cvtepi32_ps(_mm_castps_si128(w)));
    const __m128 bottom = _mm_add_ps(y, _mm_cvtepi32_ps(_mm_castps_si128(h)));
    const __m128 inX = _mm_and_ps(
        _mm_cmpgt_ps(right, _mm_set1_ps(subject.x)),
        _mm_cmpgt_ps(_mm_set1_ps(subject.x + static_cast<float>(subject.w)), x));
    const __m128 inY = _mm_and_ps(
        _mm_cmpgt_ps(bottom, _mm_set1_ps(subject.y)),
        _mm_cmpgt_ps(_mm_set1_ps(subject.y + static_cast<float>(subject.h)), y));
    return static_cast<unsigned>(_mm_movemask_ps(_mm_and_ps(inX, inY)));
#else
    unsigned bits = 0;
    for (unsigned k = 0; k < 4; ++k) bits |= static_cast<unsigned>(overlaps(boxOf(e[k]), subject)) << k;
    return bits;
#endif
}

// The plain loop of a pass that tests one box against a whole list,
//     for (Entity& e : list.items) if (overlaps(boxOf(e), subject)) visit(e);
// with the boxes tested four at a time. visit runs in list order, as in that loop.
// It may move subject: the elements after it are then tested against the new box.
// It may change anything but the list's membership and the boxes of elements.
template <class Visit>
void forEachOverlapping(EntityList& list, Box& subject, Visit&& visit) {
    Entity* const e = list.items.data();
    const std::size_t n = list.items.size();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        unsigned bits = overlapBits4(e + i, subject);
        while (bits != 0) {
            const unsigned k = static_cast<unsigned>(std::countr_zero(bits));
            visit(e[i + k]);
            // test the rest of the four again, in case visit moved subject
            bits = overlapBits4(e + i, subject) & (~0u << k << 1);
        }
    }
    for (; i < n; ++i) {
        if (overlaps(boxOf(e[i]), subject)) visit(e[i]);
    }
}
