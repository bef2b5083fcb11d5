#pragma once

#include <cstddef>
#include <string_view>

namespace fif {

// Valid UTF-8, the one rule the search, the viewer and the code page share: a character
// is an ASCII byte or a lead byte with its continuation bytes, in its shortest form, no
// surrogate (U+D800..U+DFFF) and at most U+10FFFF. Any other byte is a character of its
// own that makes the text invalid.

// Bytes of the valid UTF-8 character at text[pos], or 0 when the bytes there are none
// (a stray continuation byte, an overlong form, a surrogate, a value above U+10FFFF, or a
// character cut by the end of `text`). With `code`, its value. Inline, so that the code
// page can decode with it without linking this library.
inline std::size_t Utf8CharLength(std::string_view text, std::size_t pos, char32_t* code = nullptr) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    std::size_t length;
    char32_t value;
    if (lead < 0x80) {
        if (code) *code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07;
    } else {
        return 0;
    }
    if (pos + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) return 0;
        value = (value << 6) | (next & 0x3F);
    }
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (overlong || surrogate || value > 0x10FFFF) return 0;
    if (code) *code = value;
    return length;
}

// The offset of the first byte of `text` at or after `from` that begins no valid
// character, or text.size() when there is none. Runs of ASCII go 16 bytes a step.
std::size_t Utf8ValidUpTo(std::string_view text, std::size_t from = 0);

inline bool IsValidUtf8(std::string_view text) { return Utf8ValidUpTo(text) == text.size(); }

// True when `bytes` are the start of a valid character cut short: more bytes could make
// them one.
bool IsCutUtf8Char(std::string_view bytes);

// The nearest position at or before `pos` (<= text.size()) where a character begins,
// at most three bytes back: a byte that is no continuation byte (0x80..0xBF) begins one,
// and no valid character holds a continuation byte with three more before it. Cutting a
// text there never splits a valid character.
std::size_t Utf8CharStartAtOrBefore(std::string_view text, std::size_t pos);

// Tells whether a content fed in parts, cut anywhere, is valid UTF-8 as a whole. Holds
// at most the three bytes of a character cut at the end of the last part.
class Utf8Check {
public:
    void Feed(std::string_view bytes);
    bool Valid() const { return !broken_ && heldSize_ == 0; }  // of all bytes fed, taken as the whole
    bool Broken() const { return broken_; }  // invalid, whatever bytes may follow
    bool Holds() const { return heldSize_ > 0; }  // a character cut at the end waits for its rest

private:
    char held_[4] = {};
    std::size_t heldSize_ = 0;
    bool broken_ = false;
};

}  // namespace fif
