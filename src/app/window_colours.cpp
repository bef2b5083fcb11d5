/*
 * Picks and adjusts the window's colours. IsQtDefaultPalette tells whether any theme supplied
 * colours, and FixedPalette gives the light look used when none did. ContrastRatio compares the
 * luminance of two colours. ReadableOn and ReadablePalette move a colour step by step toward black
 * or white (FirstReadable, Mix) until it reaches kAimedContrast against its partner.
 * FlatButtonStyleSheet blends palette colours into the flat buttons' style sheet.
 */
#include "app/window_colours.h"

#include <algorithm>
#include <cmath>

namespace fif {
namespace {

// From `from` the part/whole of the way to `to`, channel by channel (whole numbers, rounded
// down, so that the fixed palette's colours come out exact).
QColor Mix(const QColor& from, const QColor& to, int part, int whole) {
    // Integer division rounds down. Example: one third of the way from 255 to 0 is (255*2 + 0*1) /
    // 3 = 170.
    const auto channel = [&](int a, int b) { return (a * (whole - part) + b * part) / whole; };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

double Luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        // Each channel is turned into linear light before weighting; a channel at or below the
        // threshold scales linearly, above it follows the power curve.
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black has luminance 0 and white 1.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// The first colour on the way from `start` to `end` that makes a readable pair with `other`;
// `end` when none does.
template <typename Readable>
QColor FirstReadable(const QColor& start, const QColor& end, Readable readable) {
    // Step 0 is `start` itself, so a colour that already reads is returned unchanged. The last
    // step tried is 63/64 of the way; `end` itself is only the fallback.
    constexpr int kSteps = 64;
    for (int step = 0; step < kSteps; ++step) {
        const QColor candidate = Mix(start, end, step, kSteps);
        if (readable(candidate)) return candidate;
    }
    // Returned without checking whether it reads.
    return end;
}

}  // namespace

bool IsQtDefaultPalette(const QPalette& palette) {
    // Qt's light Fusion colours, for the roles the window draws with. A theme that names
    // colours changes at least one of them.
    struct Role {
        QPalette::ColorRole role;
        QRgb colour;
    };
    static constexpr Role kDefault[] = {
        {QPalette::Window, 0xefefef},    {QPalette::WindowText, 0x000000},      {QPalette::Base, 0xffffff},
        {QPalette::Text, 0x000000},      {QPalette::Button, 0xefefef},          {QPalette::ButtonText, 0x000000},
        {QPalette::Highlight, 0x308cc6}, {QPalette::HighlightedText, 0xffffff},
    };
    for (const Role& role : kDefault) {
        // Only the Active group is compared; rgb() drops alpha.
        if (palette.color(QPalette::Active, role.role).rgb() != QColor(role.colour).rgb()) return false;
    }
    return true;
}

QPalette FixedPalette() {
    QPalette palette;
    const QColor buttonFace(240, 240, 240), window(255, 255, 255), text(0, 0, 0);
    palette.setColor(QPalette::Window, buttonFace);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, window);
    palette.setColor(QPalette::AlternateBase, QColor(245, 245, 245));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, buttonFace);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Highlight, QColor(0, 120, 215));
    palette.setColor(QPalette::HighlightedText, window);
    palette.setColor(QPalette::PlaceholderText, QColor(120, 120, 120));
    // Every setColor above without a group sets all groups; only these three texts differ when
    // disabled.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    return palette;
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    // Black and white give (1 + 0.05) / (0 + 0.05) = 21; equal colours give 1.
    return (lighter + 0.05) / (darker + 0.05);
}

QColor ReadableOn(const QColor& background, const QColor& text) {
    const QColor black(Qt::black), white(Qt::white);
    // The extreme that contrasts more with the background is the target; a tie picks black.
    const QColor extreme = ContrastRatio(background, black) >= ContrastRatio(background, white) ? black : white;
    return FirstReadable(text, extreme, [&](const QColor& candidate) {
        return ContrastRatio(background, candidate) >= kAimedContrast;
    });
}

QPalette ReadablePalette(QPalette palette) {
    static constexpr std::pair<QPalette::ColorRole, QPalette::ColorRole> kTextOn[] = {
        {QPalette::Window, QPalette::WindowText},
        {QPalette::Base, QPalette::Text},
        {QPalette::Button, QPalette::ButtonText},
        {QPalette::ToolTipBase, QPalette::ToolTipText},
    };
    // The Disabled group is left as the palette gave it.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto& [background, text] : kTextOn)
            palette.setColor(group, text, ReadableOn(palette.color(group, background), palette.color(group, text)));
        // The selection darkens under a light text, lightens under a dark one.
        const QColor selected = palette.color(group, QPalette::HighlightedText);
        const QColor highlight = palette.color(group, QPalette::Highlight);
        // The highlight moves away from the highlighted text: toward black under a lighter text,
        // toward white under a darker one.
        const QColor away = Luminance(selected) > Luminance(highlight) ? QColor(Qt::black) : QColor(Qt::white);
        // HighlightedText itself is never changed here.
        palette.setColor(group, QPalette::Highlight, FirstReadable(highlight, away, [&](const QColor& candidate) {
                             return ContrastRatio(candidate, selected) >= kAimedContrast;
                         }));
    }
    return palette;
}

QString FlatButtonStyleSheet(const QPalette& palette) {
    const QColor face = palette.color(QPalette::Button), text = palette.color(QPalette::ButtonText);
    const QColor base = palette.color(QPalette::Base), highlight = palette.color(QPalette::Highlight);
    // Example with face 240 and text 0 in every channel: the frame, 1/3 of the way to the text, is
    // (240*2)/3 = 160 per channel, #a0a0a0.
    return QStringLiteral(
               "QPushButton { border: 1px solid %1; border-radius: 2px; background: %2; }"
               "QPushButton:hover { background: %3; border-color: %4; }"
               "QPushButton:pressed { background: %5; }"
               "QPushButton:disabled { color: %6; border-color: %7; }")
        .arg(Mix(face, text, 1, 3).name(), Mix(face, base, 4, 15).name(), Mix(base, highlight, 1, 10).name(),
             highlight.name(), Mix(base, highlight, 2, 10).name(), Mix(face, text, 4, 10).name(),
             Mix(face, text, 1, 6).name());
}

}  // namespace fif
