/*
 * Validates UTF-8 by the rule in utf8.h. Utf8ValidUpTo skips ASCII in 16-byte blocks and passes
 * every other byte to Utf8CharLength. IsCutUtf8Char decides whether trailing bytes could still
 * become one character. Utf8Check combines the two across parts: it keeps a cut tail in held_,
 * completes it byte by byte from the next part, and only then scans the rest of that part.
 */
#include "text/utf8.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fif {
namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Bytes of the character a lead byte begins; 0 for a byte that begins none.
std::size_t LengthAfterLead(unsigned char lead) {
    // 0xC0 and 0xC1 could only begin overlong two-byte forms, and leads above 0xF4 would exceed
    // U+10FFFF, so none of these gets a length.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::size_t Utf8ValidUpTo(std::string_view text, std::size_t from) {
    const std::size_t size = text.size();
    std::size_t pos = from;
    while (pos < size) {
#if defined(__SSE2__)
        if (size - pos >= 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
            const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(block));
            if (high == 0) {
                pos += 16;
                continue;
            }
            // Jumps to the first high byte in the block, skipping the ASCII bytes before it. That
            // byte then goes through the per-byte checks below. With fewer than 16 bytes left, the
            // scan goes byte by byte.
            pos += static_cast<std::size_t>(__builtin_ctz(high));  // the first byte above 0x7F
        }
#endif
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const std::size_t length = Utf8CharLength(text, pos);
        // Returns the offset of the byte that begins no valid character, such as a stray
        // continuation or an overlong lead.
        if (length == 0) return pos;
        pos += length;
    }
    return size;
}

bool IsCutUtf8Char(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > 3) return false;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const std::size_t length = LengthAfterLead(lead);
    // Bytes as long as the lead's length or longer are either whole or invalid, never cut. A
    // length of 0, from a continuation or an invalid lead, also lands here, because every size is
    // at least 0.
    if (bytes.size() >= length) return false;
    // Complete it with the smallest continuation bytes its lead allows, and look.
    char whole[4];
    std::memcpy(whole, bytes.data(), bytes.size());
    for (std::size_t i = bytes.size(); i < length; ++i)
        whole[i] = static_cast<char>(i > 1 ? 0x80 : lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80);
    return Utf8CharLength(std::string_view(whole, length), 0) == length;
}

std::size_t Utf8CharStartAtOrBefore(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return text.size();
    for (std::size_t back = 0; back < 4 && back <= pos; ++back) {
        const std::size_t at = pos - back;
        // A byte that is not a continuation, or the very first byte of the text, begins a
        // character.
        if (at == 0 || !IsContinuation(text[at])) return at;
    }
    // Four continuation bytes in a row leave no character start within reach, so pos itself is
    // returned.
    return pos;
}

void Utf8Check::Feed(std::string_view bytes) {
    if (broken_) return;
    std::size_t pos = 0;
    // First the rest of a character cut at the end of the last part.
    while (heldSize_ > 0 && pos < bytes.size()) {
        // Adds one byte at a time. heldSize_ is at most 3 before the add, so the index stays
        // inside held_[4].
        held_[heldSize_++] = bytes[pos++];
        const std::string_view held(held_, heldSize_);
        if (Utf8CharLength(held, 0) == heldSize_) {
            heldSize_ = 0;
        } else if (!IsCutUtf8Char(held)) {
            broken_ = true;
            return;
        }
    }
    // The part ran out before the held character ended. The bytes stay held for the next Feed, and
    // Valid() stays false until then.
    if (heldSize_ > 0) return;
    const std::size_t bad = Utf8ValidUpTo(bytes, pos);
    if (bad == bytes.size()) return;
    const std::string_view rest = bytes.substr(bad);
    // Only an invalid byte within the last three bytes can be the start of a cut character. For
    // example, a rest of E2 82 (the first two bytes of €) is held, while a rest of FF, or any rest
    // longer than three bytes, breaks the check.
    if (!IsCutUtf8Char(rest)) {
        broken_ = true;
        return;
    }
    std::memcpy(held_, rest.data(), rest.size());
    heldSize_ = rest.size();
}

}  // namespace fif
