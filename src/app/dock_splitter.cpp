/*
 * Splits an area into a region (the first widget) and the rest (the second), with a handle that
 * the user drags to move the edge between them or clicks in its middle strip to collapse and
 * restore the region. The handle follows a press, a move past a small threshold and the release:
 * while dragging it passes a clamped position to ShowDragLine, and only on release does
 * MoveRegionEdge resize the parts. A press and release without movement inside the collapse zone
 * calls ToggleRegion instead. collapsed_ and sizeBeforeCollapse_ are the state that the drag and
 * toggle paths share.
 */
#include "app/dock_splitter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace fif {

TcxSplitter::TcxSplitter(Qt::Orientation orientation, bool collapseHandle, QWidget* parent)
    : QSplitter(orientation, parent), collapseHandle_(collapseHandle) {
    setHandleWidth(kThickness);
    setOpaqueResize(false);
    // The parts cannot be collapsed by the user; the region collapses only through ToggleRegion,
    // which switches this off for widget 0 alone.
    setChildrenCollapsible(false);
}

// Call once with both widgets. With stretch factors 0 and 1, the region keeps its size when the
// splitter grows and the rest takes the gain. The rest is asked for at least kMinimumRegion even
// while the splitter is narrower than region plus handle.
void TcxSplitter::SetParts(QWidget* region, QWidget* rest, int regionSize) {
    addWidget(region);
    addWidget(rest);
    SetRegionMinimum(kMinimumRegion);
    if (orientation() == Qt::Horizontal)
        rest->setMinimumWidth(kMinimumRegion);
    else
        rest->setMinimumHeight(kMinimumRegion);
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
    const int total = orientation() == Qt::Horizontal ? width() : height();
    setSizes({regionSize, std::max(total - regionSize - kThickness, kMinimumRegion)});
}

void TcxSplitter::SetRegionMinimum(int size) {
    if (orientation() == Qt::Horizontal)
        widget(0)->setMinimumWidth(size);
    else
        widget(0)->setMinimumHeight(size);
}

// Collapsing records the region's size, then drops its minimum and makes it collapsible so that
// setSizes may give it 0 and hand the whole length to the rest. Restoring reverses this, raising
// the minimum first; the rest gets what remains, but never less than kMinimumRegion.
void TcxSplitter::ToggleRegion() {
    if (!collapsed_) {
        sizeBeforeCollapse_ = sizes().value(0);
        SetRegionMinimum(0);
        setCollapsible(0, true);
        const QList<int> now = sizes();
        setSizes({0, now.value(0) + now.value(1)});
        collapsed_ = true;
    } else {
        const QList<int> now = sizes();
        const int total = now.value(0) + now.value(1);
        SetRegionMinimum(kMinimumRegion);
        setCollapsible(0, false);
        setSizes({sizeBeforeCollapse_, std::max(total - sizeBeforeCollapse_, kMinimumRegion)});
        collapsed_ = false;
    }
}

// Clamps an edge position so that both parts keep kMinimumRegion. When the splitter is too small
// for both, the upper bound falls back to kMinimumRegion and every position maps to it.
int TcxSplitter::LegalPosition(int position) const {
    const int total = orientation() == Qt::Horizontal ? width() : height();
    return std::clamp(position, kMinimumRegion, std::max(kMinimumRegion, total - kThickness - kMinimumRegion));
}

void TcxSplitter::MoveRegionEdge(int position) {
    // A drag leaves the collapsed state, so the next click on the zone collapses again instead of
    // restoring sizeBeforeCollapse_.
    if (collapsed_) {
        SetRegionMinimum(kMinimumRegion);
        setCollapsible(0, false);
        collapsed_ = false;
    }
    const QList<int> now = sizes();
    const int total = now.value(0) + now.value(1);
    const int region = LegalPosition(position);
    setSizes({region, std::max(total - region, kMinimumRegion)});
}

QSplitterHandle* TcxSplitter::createHandle() { return new TcxSplitterHandle(orientation(), this); }

TcxSplitterHandle::TcxSplitterHandle(Qt::Orientation orientation, TcxSplitter* parent)
    : QSplitterHandle(orientation, parent), splitter_(parent) {
    // The handle never takes focus; it grabs the keyboard only while the mouse is held.
    setFocusPolicy(Qt::NoFocus);
}

// A 40-pixel strip centred along the handle. It is empty for a splitter built without a collapse
// handle, and then painting and clicks both skip it.
QRect TcxSplitterHandle::CollapseZone() const {
    if (!splitter_->HasCollapseHandle()) return {};
    const int length = 40;
    if (orientation() == Qt::Horizontal) return QRect(0, (height() - length) / 2, width(), length);
    return QRect((width() - length) / 2, 0, length, height());
}

int TcxSplitterHandle::Along(const QPoint& point) const {
    return orientation() == Qt::Horizontal ? point.x() : point.y();
}

void TcxSplitterHandle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const QRect zone = CollapseZone();
    if (zone.isNull()) return;
    // A simple hot zone: a darker strip with a small arrow pointing the way it will go.
    painter.fillRect(zone.adjusted(1, 1, -1, -1), palette().color(QPalette::Mid));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(palette().color(QPalette::WindowText));
    const QPointF c = QRectF(zone).center();
    // The arrow points toward the region while it is open (a click shrinks it) and away from it
    // while it is collapsed.
    const bool collapsed = splitter_->RegionCollapsed();
    const double d = 2.5;
    QPolygonF arrow;
    if (orientation() == Qt::Horizontal)
        arrow << QPointF(c.x() + (collapsed ? -d : d), c.y() - d * 1.5)
              << QPointF(c.x() + (collapsed ? -d : d), c.y() + d * 1.5) << QPointF(c.x() + (collapsed ? d : -d), c.y());
    else
        arrow << QPointF(c.x() - d * 1.5, c.y() + (collapsed ? -d : d))
              << QPointF(c.x() + d * 1.5, c.y() + (collapsed ? -d : d)) << QPointF(c.x(), c.y() + (collapsed ? d : -d));
    painter.drawPolygon(arrow);
}

void TcxSplitterHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    moved_ = false;
    pressAt_ = event->position().toPoint();
    // grabOffset_ is where inside the handle the press landed, so the edge keeps that offset under
    // the pointer. For example, with a grab 2 px into the handle and the pointer at 200 in the
    // splitter, the edge goes to 198 before clamping.
    grabOffset_ = Along(pressAt_);
    dragPosition_ = Along(mapToParent(QPoint(0, 0)));
    grabKeyboard();  // for Esc
}

void TcxSplitterHandle::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) return;
    const QPoint at = event->position().toPoint();
    // Movement under 3 pixels (Manhattan length) still counts as a click, so a shaky click on the
    // collapse zone toggles instead of dragging.
    if (!moved_ && (at - pressAt_).manhattanLength() < 3) return;
    moved_ = true;
    dragPosition_ = splitter_->LegalPosition(Along(mapToParent(at)) - grabOffset_);
    splitter_->ShowDragLine(dragPosition_);
}

void TcxSplitterHandle::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_ || event->button() != Qt::LeftButton) return;
    // Read before EndDrag clears it.
    const bool moved = moved_;
    EndDrag();
    if (moved)
        splitter_->MoveRegionEdge(dragPosition_);
    else if (CollapseZone().contains(pressAt_))
        splitter_->ToggleRegion();
    // Repaints so that the arrow shows the new direction.
    update();
}

void TcxSplitterHandle::keyPressEvent(QKeyEvent* event) {
    // Esc cancels a drag: MoveRegionEdge is never called, so the sizes stay, and the later release
    // finds pressed_ false and does nothing.
    if (pressed_ && event->key() == Qt::Key_Escape) {
        EndDrag();
        return;
    }
    QSplitterHandle::keyPressEvent(event);
}

// Shared by release and Esc. It passes -1 to ShowDragLine when the drag ends.
void TcxSplitterHandle::EndDrag() {
    pressed_ = false;
    moved_ = false;
    releaseKeyboard();
    splitter_->ShowDragLine(-1);
}

}  // namespace fif
