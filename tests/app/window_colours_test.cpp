#include "app/window_colours.h"
#include "app/application.h"

#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <cstdlib>
#include <memory>

using namespace fif;

Q_DECLARE_METATYPE(QPalette)

namespace {

struct Colours {
    QColor window, windowText, base, text, button, buttonText, highlight, highlightedText, toolTipBase, toolTipText;
};

QPalette Make(const Colours& c) {
    QPalette palette;
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, c.window},
        {QPalette::WindowText, c.windowText},
        {QPalette::Base, c.base},
        {QPalette::Text, c.text},
        {QPalette::Button, c.button},
        {QPalette::ButtonText, c.buttonText},
        {QPalette::Highlight, c.highlight},
        {QPalette::HighlightedText, c.highlightedText},
        {QPalette::ToolTipBase, c.toolTipBase},
        {QPalette::ToolTipText, c.toolTipText},
    };
    for (const auto& [role, colour] : roles) palette.setColor(role, colour);
    return palette;
}

// Qt's light default, as the Fusion style makes it where no theme gives colours.
QPalette QtDefault() {
    return std::unique_ptr<QStyle>(QStyleFactory::create(QStringLiteral("Fusion")))->standardPalette();
}

// What the gtk3 platform theme of Qt 6.4 gives for a dark GTK theme (GTK_THEME=Adwaita:dark).
QPalette QtDark() {
    return Make(
        {"#323232", "#f0f0f0", "#242424", "#f0f0f0", "#323232", "#f0f0f0", "#308cc6", "#f0f0f0", "#ffffdc", "#000000"});
}

// What Qt's KDE theme makes of KDE's Breeze Dark colour scheme.
QPalette BreezeDark() {
    return Make(
        {"#31363b", "#eff0f1", "#232629", "#eff0f1", "#31363b", "#eff0f1", "#3daee9", "#fcfcfc", "#31363b", "#eff0f1"});
}

// A theme whose texts all but vanish: grey on grey, dark text on a dark selection.
QPalette Murky() {
    return Make(
        {"#606060", "#808080", "#505050", "#707070", "#909090", "#a0a0a0", "#203040", "#101010", "#fffff0", "#f0f0f0"});
}

// The text roles and the background each is drawn on.
const std::pair<QPalette::ColorRole, QPalette::ColorRole> kTextOn[] = {
    {QPalette::WindowText, QPalette::Window},       {QPalette::Text, QPalette::Base},
    {QPalette::ButtonText, QPalette::Button},       {QPalette::HighlightedText, QPalette::Highlight},
    {QPalette::ToolTipText, QPalette::ToolTipBase},
};

}  // namespace

class WindowColoursTest : public QObject {
    Q_OBJECT

private slots:
    void fixedLookWhereTheDesktopGivesNoColours();
    void qtDefaultPaletteIsRecognised_data();
    void qtDefaultPaletteIsRecognised();
    void desktopPaletteIsMadeReadable_data();
    void desktopPaletteIsMadeReadable();
    void readablePaletteKeepsWhatReadsAlready();
    void readableTextOnTheInactiveRow();
};

// On the offscreen platform no theme gives colours: the application keeps the look it had
// before it took the desktop's, the same palette and the same buttons.
void WindowColoursTest::fixedLookWhereTheDesktopGivesNoColours() {
    QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion"));
    QVERIFY(QApplication::palette() == FixedPalette());
    QCOMPARE(FlatButtonStyleSheet(QApplication::palette()),
             QStringLiteral("QPushButton { border: 1px solid #a0a0a0; border-radius: 2px; background: #f4f4f4; }"
                            "QPushButton:hover { background: #e5f1fb; border-color: #0078d7; }"
                            "QPushButton:pressed { background: #cce4f7; }"
                            "QPushButton:disabled { color: #909090; border-color: #c8c8c8; }"));
}

void WindowColoursTest::qtDefaultPaletteIsRecognised_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("isDefault");
    QTest::newRow("Qt's own light colours") << QtDefault() << true;
    QTest::newRow("Qt's dark colours of a dark GTK theme") << QtDark() << false;
    QTest::newRow("KDE's Breeze Dark") << BreezeDark() << false;
    QTest::newRow("the fixed light look") << FixedPalette() << false;
    QPalette otherSelection = QtDefault();
    otherSelection.setColor(QPalette::Highlight, QColor("#3daee9"));
    QTest::newRow("Qt's colours but another selection") << otherSelection << false;
}

void WindowColoursTest::qtDefaultPaletteIsRecognised() {
    QFETCH(QPalette, palette);
    QFETCH(bool, isDefault);
    QCOMPARE(IsQtDefaultPalette(palette), isDefault);
}

void WindowColoursTest::desktopPaletteIsMadeReadable_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("Qt's dark colours") << QtDark();
    QTest::newRow("Breeze Dark") << BreezeDark();
    QTest::newRow("murky") << Murky();
}

// Every text reads on its background at 4.5:1 at least, in the active window and in an
// inactive one; the selection's text keeps the desktop's colour (its background moves).
void WindowColoursTest::desktopPaletteIsMadeReadable() {
    QFETCH(QPalette, palette);
    const QPalette readable = ReadablePalette(palette);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto& [text, background] : kTextOn) {
            const double ratio = ContrastRatio(readable.color(group, text), readable.color(group, background));
            QVERIFY2(ratio >= kReadableContrast,
                     qPrintable(QStringLiteral("role %1 in group %2: %3").arg(text).arg(group).arg(ratio)));
        }
        QCOMPARE(readable.color(group, QPalette::HighlightedText), palette.color(group, QPalette::HighlightedText));
        QCOMPARE(readable.color(group, QPalette::Window), palette.color(group, QPalette::Window));
        QCOMPARE(readable.color(group, QPalette::Base), palette.color(group, QPalette::Base));
    }
}

void WindowColoursTest::readablePaletteKeepsWhatReadsAlready() {
    const QPalette clear = Make(
        {"#f0f0f0", "#000000", "#ffffff", "#000000", "#f0f0f0", "#000000", "#000080", "#ffffff", "#ffffe1", "#000000"});
    QVERIFY(ReadablePalette(clear) == clear);
    // Qt's dark colours read except on the selection, which only darkens (keeping its hue).
    const QPalette dark = ReadablePalette(QtDark());
    for (const auto& [text, background] : kTextOn) {
        if (text == QPalette::HighlightedText) continue;
        QCOMPARE(dark.color(text), QtDark().color(text));
    }
    const QColor before = QtDark().color(QPalette::Highlight), after = dark.color(QPalette::Highlight);
    QVERIFY(after.value() < before.value());
    QVERIFY(std::abs(after.hsvHue() - before.hsvHue()) <= 2);  // whole-number channels round the hue
}

// The focused row of the result list while the list lacks the focus has the layout's own
// background, (128, 128, 255); the white of a selection's text reads poorly on it.
void WindowColoursTest::readableTextOnTheInactiveRow() {
    const QColor inactiveRow(128, 128, 255);
    QVERIFY(ContrastRatio(inactiveRow, Qt::white) < kReadableContrast);
    const QColor text = ReadableOn(inactiveRow, Qt::white);
    QVERIFY(ContrastRatio(inactiveRow, text) >= kReadableContrast);
    QVERIFY(text.lightness() < inactiveRow.lightness());
    QCOMPARE(ReadableOn(Qt::white, Qt::black), QColor(Qt::black));  // what reads stays
    QCOMPARE(ReadableOn(QColor("#323232"), QColor("#f0f0f0")), QColor("#f0f0f0"));
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    WindowColoursTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_colours_test.moc"
