#include "browser/shell_tree.h"

#include "browser/shell_link.h"
#include "browser/shell_namespace.h"
#include "browser/shell_path.h"
#include "browser/shell_tree_model.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>

namespace fif {
namespace {

// How long after the last scroll or change of the rows the folders shown are watched.
constexpr int kWatchShownDelayMs = 100;
// More rows than a screen shows: the rest are not looked at.
constexpr int kMostRowsShown = 300;

}  // namespace

TJamShellTree::TJamShellTree(QWidget* parent) : QTreeView(parent), model_(new TShellTreeModel(this)) {
    // Before the view and its selection model hear of a removal, which would move the
    // selection to a neighbouring row (or drop it) and pass that on.
    connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this, &TJamShellTree::OnRowsAboutToBeRemoved);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &TJamShellTree::OnRowsRemoved);
    setModel(model_);
    setHeaderHidden(true);
    setIndentation(19);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The system's icon-title font, in place of whatever the window sets around the tree.
    QFont font = QApplication::font();
    font.setResolveMask(QFont::AllPropertiesResolved);
    setFont(font);

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { OnCurrentChanged(current); });
    connect(model_, &TShellTreeModel::ChildrenLoaded, this, &TJamShellTree::OnChildrenLoaded);
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (model_->canFetchMore(index)) model_->fetchMore(index);
        WatchShownRowsSoon();
    });

    watchShownTimer_.setSingleShot(true);
    watchShownTimer_.setInterval(kWatchShownDelayMs);
    connect(&watchShownTimer_, &QTimer::timeout, this, &TJamShellTree::WatchShownRows);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TJamShellTree::WatchShownRowsSoon);
    connect(this, &QTreeView::collapsed, this, &TJamShellTree::WatchShownRowsSoon);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &TJamShellTree::WatchShownRowsSoon);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &TJamShellTree::WatchShownRowsSoon);

    const QModelIndex desktop = model_->DesktopIndex();
    SelectQuietly(desktop);
    expand(desktop);
}

TJamShellLink* TJamShellTree::ShellLink() const { return link_; }

void TJamShellTree::SetShellLink(TJamShellLink* link) {
    if (link_) disconnect(link_, nullptr, this, nullptr);
    link_ = link;
    if (!link) return;
    connect(link, &TJamShellLink::FolderChanged, this, [this](const TShellPlace& place, QObject* source) {
        if (source != this) GoTo(place);
    });
    const QModelIndex current = currentIndex();
    if (!current.isValid() || TShellNamespace::Normalized(model_->PlaceOf(current)) != link->Current())
        GoTo(link->Current());
}

QString TJamShellTree::SelectedFolder() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty()) return {};
    const TShellPlace place = model_->PlaceOf(rows.first());
    return place.HasPath() ? shellpath::ToText(place.path) : QString();
}

void TJamShellTree::GoTo(const TShellPlace& target) {
    going_ = false;
    const TShellPlace place = TShellNamespace::Normalized(target);
    switch (place.kind) {
        case TShellPlace::Kind::Desktop:
            SelectQuietly(model_->DesktopIndex());
            return;
        case TShellPlace::Kind::Computer:
            SelectQuietly(model_->ComputerIndex());
            return;
        case TShellPlace::Kind::Folder:
            break;
    }
    QList<QByteArray> parts;
    const QModelIndex root = model_->RootFor(place.path, &parts);
    if (!root.isValid()) return;
    going_ = true;
    goRoot_ = root;
    goParts_ = parts;
    goWaitFor_ = QPersistentModelIndex();
    goRefreshed_ = QPersistentModelIndex();
    ContinueGoTo();
}

void TJamShellTree::ContinueGoTo() {
    QModelIndex node = goRoot_;
    for (const QByteArray& part : std::as_const(goParts_)) {
        if (!model_->IsLoaded(node)) {
            // The nearest ancestor shown so far is selected while its children are read.
            SelectQuietly(node);
            goWaitFor_ = node;
            expand(node);
            if (model_->canFetchMore(node)) model_->fetchMore(node);
            return;
        }
        const QModelIndex child = model_->FindChild(node, part);
        if (!child.isValid()) {
            SelectQuietly(node);
            // The folder may be newer than the tree's last read of its parent: read it once
            // more, and stay at the ancestor if it is still not there.
            if (goRefreshed_ != node) {
                goRefreshed_ = node;
                goWaitFor_ = node;
                model_->Refresh(node);
                return;
            }
            going_ = false;
            return;
        }
        expand(node);
        node = child;
    }
    SelectQuietly(node);
    going_ = false;
}

void TJamShellTree::OnChildrenLoaded(const QModelIndex& parent) {
    if (going_ && parent == goWaitFor_) ContinueGoTo();
}

void TJamShellTree::OnCurrentChanged(const QModelIndex& current) {
    if (selecting_ || losingSelected_) return;
    going_ = false;  // the user chose: a way still being gone is given up
    if (current.isValid() && link_) link_->Navigate(model_->PlaceOf(current), this);
}

QItemSelectionModel::SelectionFlags TJamShellTree::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const {
    // Nothing may take the selection off the selected node, which would leave the search
    // without a root: a click beside the nodes changes nothing, and Ctrl with a click or
    // Space selects as without Ctrl.
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags command = QTreeView::selectionCommand(index, event);
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return command;
}

void TJamShellTree::OnRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) {
    for (QModelIndex node = currentIndex(); node.isValid(); node = node.parent()) {
        if (node.parent() == parent && node.row() >= first && node.row() <= last) {
            // `parent` was just read and holds the rows that go: it is there.
            fallback_ = parent;
            losingSelected_ = true;
            return;
        }
    }
}

void TJamShellTree::OnRowsRemoved() {
    if (!losingSelected_) return;
    losingSelected_ = false;
    going_ = false;
    const QModelIndex target = fallback_;
    fallback_ = QPersistentModelIndex();
    if (!target.isValid()) return;
    SelectQuietly(target);
    if (link_) link_->Navigate(model_->PlaceOf(target), this);
}

void TJamShellTree::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    WatchShownRowsSoon();
}

void TJamShellTree::showEvent(QShowEvent* event) {
    QTreeView::showEvent(event);
    WatchShownRowsSoon();
}

void TJamShellTree::WatchShownRowsSoon() {
    // Started again at every change, so that a huge folder going in slice by slice is
    // looked at once it is in: looking lays out all the rows the tree shows.
    watchShownTimer_.start();
}

void TJamShellTree::WatchShownRows() {
    // Only the rows on the screen need their expand arrows kept true, so only their folders
    // are watched: a folder of a hundred thousand sub-folders costs a screenful of watches.
    QModelIndexList shown;
    if (isVisible()) {
        const int bottom = viewport()->height();
        for (QModelIndex row = indexAt(QPoint(0, 0)); row.isValid() && shown.size() < kMostRowsShown;
             row = indexBelow(row)) {
            if (visualRect(row).top() >= bottom) break;
            shown << row;
        }
    }
    model_->WatchShown(shown);
}

void TJamShellTree::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QTreeView::drawRow(painter, option, index);
    // The style's own mark of the keyboard focus is faint on the selection's colour.
    if (!hasFocus() || index != currentIndex()) return;
    const QRect node = visualRect(index).intersected(viewport()->rect());
    if (node.width() < 4 || node.height() < 4) return;
    painter->save();
    painter->setPen(QPen(palette().color(QPalette::HighlightedText), 1, Qt::DotLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(node.adjusted(1, 1, -2, -2));
    painter->restore();
}

void TJamShellTree::SelectQuietly(const QModelIndex& index) {
    selecting_ = true;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
    selecting_ = false;
}

}  // namespace fif
