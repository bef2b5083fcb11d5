#pragma once

// Plain models of the byte rules, written from their definitions and sharing no code with
// the program, for the fuzz targets to compare the program with. Slow and simple on
// purpose.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fif::model {

// The content ends at its first NUL byte.
inline std::string_view Content(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\0') return bytes.substr(0, i);
    return bytes;
}

// A line ends at CR, LF or CR LF; a last line without a line end counts; a line end at
// the very end adds no empty line.
inline std::vector<std::string> Lines(std::string_view content) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

inline char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The well-formed UTF-8 byte sequences, as the Unicode standard tables them: by the
// range of the first byte, the length and the range of the second byte (any further byte
// is 0x80..0xBF).
struct Utf8Row {
    unsigned char first, last;
    std::size_t length;
    unsigned char secondLow, secondHigh;
};
inline const Utf8Row* Utf8RowOf(unsigned char first) {
    static const Utf8Row kRows[] = {
        {0x00, 0x7F, 1, 0, 0},       {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF},
        {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF},
        {0xF0, 0xF0, 4, 0x90, 0xBF}, {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
    };
    for (const Utf8Row& row : kRows)
        if (first >= row.first && first <= row.last) return &row;
    return nullptr;
}

// Whether the bytes after the first of a sequence fit its row, as far as they go.
inline bool FitsRow(const Utf8Row& row, std::string_view sequence) {
    for (std::size_t i = 1; i < sequence.size(); ++i) {
        const auto byte = static_cast<unsigned char>(sequence[i]);
        const unsigned char low = i == 1 ? row.secondLow : 0x80, high = i == 1 ? row.secondHigh : 0xBF;
        if (byte < low || byte > high) return false;
    }
    return true;
}

// Bytes of the well-formed sequence at text[pos], or 0.
inline std::size_t WellFormedLength(std::string_view text, std::size_t pos) {
    const Utf8Row* row = Utf8RowOf(static_cast<unsigned char>(text[pos]));
    if (!row || pos + row->length > text.size() || !FitsRow(*row, text.substr(pos, row->length))) return 0;
    return row->length;
}

// Where the bytes stop being well-formed UTF-8 (text.size() when they never do), and
// whether what lies from there is a sequence cut short by the end, which more bytes could
// complete.
struct Utf8Verdict {
    std::size_t validUpTo;
    bool cutAtEnd;
};
inline Utf8Verdict JudgeUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t length = WellFormedLength(text, pos);
        if (length == 0) break;
        pos += length;
    }
    if (pos == text.size()) return {pos, false};
    const std::string_view rest = text.substr(pos);
    const Utf8Row* row = Utf8RowOf(static_cast<unsigned char>(rest[0]));
    return {pos, row && rest.size() < row->length && FitsRow(*row, rest)};
}
inline bool IsUtf8(std::string_view text) { return JudgeUtf8(text).validUpTo == text.size(); }

// The characters of well-formed UTF-8, each as its code point.
inline std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = WellFormedLength(text, pos);
        const auto lead = static_cast<unsigned char>(text[pos]);
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i)
            point = (point << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
        points.push_back(point);
        pos += length;
    }
    return points;
}

// The characters of code page 949 text: a lead byte 0x81..0xFE with a second byte
// 0x41..0x5A, 0x61..0x7A or 0x81..0xFE is one character, any other byte one alone.
inline std::vector<std::string> Cp949Characters(std::string_view text) {
    std::vector<std::string> characters;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        const auto next = pos + 1 < text.size() ? static_cast<unsigned char>(text[pos + 1]) : 0;
        const bool pair =
            lead >= 0x81 && lead <= 0xFE &&
            ((next >= 0x41 && next <= 0x5A) || (next >= 0x61 && next <= 0x7A) || (next >= 0x81 && next <= 0xFE));
        characters.emplace_back(text.substr(pos, pair ? 2 : 1));
        pos += pair ? 2 : 1;
    }
    return characters;
}

// Whether `needle` runs in `haystack`, element for element, as `equal` compares them.
template <typename T, typename Equal>
bool Holds(const std::vector<T>& haystack, const std::vector<T>& needle, Equal equal) {
    if (needle.empty()) return false;
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(), equal) != haystack.end();
}

// Cuts `content` into parts at the positions the fuzzer chose (taken before the content).
inline std::vector<std::string_view> Parts(std::string_view content, const std::vector<std::uint16_t>& cuts) {
    std::vector<std::size_t> at;
    for (const std::uint16_t cut : cuts) at.push_back(content.empty() ? 0 : cut % (content.size() + 1));
    std::sort(at.begin(), at.end());
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (const std::size_t end : at) {
        parts.push_back(content.substr(start, end - start));
        start = end;
    }
    parts.push_back(content.substr(start));
    return parts;
}

inline std::vector<std::uint16_t> TakeCuts(FuzzedDataProvider& input, std::size_t most = 8) {
    std::vector<std::uint16_t> cuts(input.ConsumeIntegralInRange<std::size_t>(0, most));
    for (auto& cut : cuts) cut = input.ConsumeIntegral<std::uint16_t>();
    return cuts;
}

}  // namespace fif::model
