/*
 * Builds the search's progress bar and the four-panel status bar. TcxProgressBar keeps its
 * minimum, maximum and position as doubles, and every setter reapplies all three to Qt's integer
 * range through Show. TdxStatusBar lays out sunken panels in a row: labels in panels 0 and 2, the
 * path box stretching in panel 1, the progress bar in panel 3. SetPanelText and font changes
 * resize the text panels to their labels.
 */
#include "app/status_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSizeGrip>

#include <algorithm>
#include <cmath>

namespace fif {
namespace {

// Starting and smallest widths of panels 0 to 3. Panel 1's entry is never read, because that panel
// stretches with only a minimum of 20.
constexpr int kPanelWidths[4] = {50, 100, 100, 300};
// The panels that hold a text: the counter and the cursor status.
constexpr int kTextPanels[] = {0, 2};

}  // namespace

TcxProgressBar::TcxProgressBar(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(true);
    setFormat(QStringLiteral("%p%"));
    setAlignment(Qt::AlignCenter);
    // Each setter calls Show, so Qt's range and value already match the fields when construction
    // ends.
    SetMin(0);
    SetMax(100);
    SetPosition(0);
}

void TcxProgressBar::SetMin(double value) {
    min_ = value;
    Show();
}

void TcxProgressBar::SetMax(double value) {
    max_ = value;
    Show();
}

void TcxProgressBar::SetPosition(double value) {
    position_ = value;
    Show();
}

void TcxProgressBar::Show() {
    // QProgressBar counts in ints and treats an empty range as "busy"; a range of one
    // candidate is a finished bar of width zero here, shown as 0 to 1.
    const int low = static_cast<int>(std::lround(min_));
    // With min and max both 5, low is 5 and high becomes 6, so Qt is never handed an empty range.
    const int high = std::max(static_cast<int>(std::lround(max_)), low + 1);
    setRange(low, high);
    // QProgressBar ignores a value outside its range, so a position past either end is clamped to
    // show as 0% or 100%.
    setValue(std::clamp(static_cast<int>(std::lround(position_)), low, high));
}

TdxStatusBar::TdxStatusBar(QLineEdit* pathBox, TcxProgressBar* progressBar, QWidget* parent) : QFrame(parent) {
    setFixedHeight(kHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 1, 0, 0);
    layout->setSpacing(2);  // the separator between neighbouring panels
    for (int i = 0; i < 4; ++i) {
        auto* panel = new QFrame(this);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setLineWidth(1);
        auto* inside = new QHBoxLayout(panel);
        inside->setContentsMargins(1, 1, 1, 1);
        inside->setSpacing(0);
        // Stretch factor 1 lets panel 1 take whatever width the fixed panels leave.
        if (i == 1) {
            panel->setMinimumWidth(20);
            inside->addWidget(pathBox);
            layout->addWidget(panel, 1);
        } else {
            panel->setFixedWidth(kPanelWidths[i]);
            if (i == 3) {
                inside->addWidget(progressBar);
            } else {
                // Only panels 0 and 2 get a label; texts_[1] and texts_[3] stay null, which
                // SetPanelText and PanelText check.
                texts_[i] = new QLabel(panel);
                texts_[i]->setTextFormat(Qt::PlainText);
                inside->addWidget(texts_[i]);
            }
            layout->addWidget(panel, 0);
        }
        panels_[i] = panel;
    }
    layout->addWidget(new QSizeGrip(this), 0, Qt::AlignBottom | Qt::AlignRight);
}

void TdxStatusBar::SetPanelText(int index, const QString& text) {
    // Text for panels without a label is dropped.
    if (!texts_[index]) return;
    texts_[index]->setText(text);
    FitTextPanel(index);
}

void TdxStatusBar::FitTextPanel(int index) {
    QFrame* panel = panels_[index];
    const QMargins inside = panel->layout()->contentsMargins();
    // The label's width hint plus the inner margins and the frame on both sides. A hint of 80 with
    // frame width 1 gives 80 + 2 + 2 = 84, under panel 2's 100, so it keeps 100.
    const int needed = texts_[index]->sizeHint().width() + inside.left() + inside.right() + 2 * panel->frameWidth();
    // The fixed width is set every time, so a panel also shrinks back to its floor once a long
    // text is replaced by a short one.
    panel->setFixedWidth(std::max(kPanelWidths[index], needed));
}

void TdxStatusBar::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    // A new font changes the labels' width hints, so both text panels are measured again.
    if (event->type() == QEvent::FontChange)
        for (const int index : kTextPanels) FitTextPanel(index);
}

QString TdxStatusBar::PanelText(int index) const { return texts_[index] ? texts_[index]->text() : QString(); }

}  // namespace fif
