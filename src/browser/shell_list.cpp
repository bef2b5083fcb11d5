/*
 * Shows the current place's rows in one of two item views stacked in one layout: a list view set
 * up for the large-icon, small-icon and list styles, and a tree view for the details style, both
 * fed by one TShellListModel. ShowIn moves the model and its selection model to the view being
 * shown, so only that view holds it. Activating a row in either view runs OpenRow, which hands
 * files to the associated program, moves into folders and tells the link, or re-reads the folder
 * when the row's folder is gone. The link's FolderChanged moves the list unless the list itself
 * raised it. The model's Loaded and reset signals refresh the note that both views paint over
 * their body.
 */
#include "browser/shell_list.h"

#include "browser/shell_cell_delegate.h"
#include "browser/shell_link.h"
#include "browser/shell_list_model.h"
#include "browser/shell_namespace.h"
#include "browser/shell_path.h"
#include "platform/file_opener.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListView>
#include <QPainter>
#include <QStackedLayout>
#include <QTreeView>

namespace fif {
namespace {

constexpr int kNoteTopMargin = 8;

// Draws `note` across the top of the view's body, over whatever the view drew.
void PaintNote(QAbstractItemView& view, const QString& note) {
    // An empty note draws nothing, so a readable folder looks exactly as the base view drew it.
    if (note.isEmpty()) return;
    // The painter is opened on the viewport because that is where the rows are drawn and where the
    // view's paint events arrive.
    QPainter painter(view.viewport());
    painter.setPen(view.palette().color(QPalette::Text));
    // The text is centred horizontally and starts kNoteTopMargin (8) pixels below the top of the
    // body.
    painter.drawText(view.viewport()->rect().adjusted(0, kNoteTopMargin, 0, 0), Qt::AlignHCenter | Qt::AlignTop, note);
}

}  // namespace

// A view of the list (icons or report), able to say in its body why it shows no rows.
template <class TView>
class TNotedView : public TView {
public:
    using TView::TView;
    void SetNote(const QString& note) {
        note_ = note;
        // Repaints at once, so a new or cleared note shows without waiting for other changes.
        this->viewport()->update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // The rows are painted first and the note goes over them.
        TView::paintEvent(event);
        PaintNote(*this, note_);
    }

private:
    QString note_;
};

namespace {

// The cell of every item in the icon and list views (the grid, less a margin around each
// item).
constexpr QSize kLargeIconCell(84, 72);
constexpr QSize kSmallIconCell(180, 20);
constexpr QSize kListCell(200, 20);
// Subtracted from a grid to give the delegate's cell, e.g. the large-icon grid of 84x72 leaves a
// cell of 80x70.
constexpr QSize kCellMargin(4, 2);
constexpr int kLayoutBatch = 200;  // items laid out per turn of the event loop

}  // namespace

// Each selector value maps to exactly one style; on false the caller's variable keeps whatever it
// held.
bool ViewStyleFromValue(int value, TJamShellList::ViewStyle* style) {
    switch (value) {
        case 0:
            *style = TJamShellList::vsIcon;
            return true;
        case 1:
            *style = TJamShellList::vsSmallIcon;
            return true;
        case 2:
            *style = TJamShellList::vsList;
            return true;
        case 3:
            *style = TJamShellList::vsReport;
            return true;
        default:
            return false;
    }
}

// Every member is created with this widget as parent, and passing `this` to the stacked layout
// makes it the widget's layout.
TJamShellList::TJamShellList(QWidget* parent)
    : QWidget(parent),
      model_(new TShellListModel(this)),
      iconView_(new TNotedView<QListView>(this)),
      cellDelegate_(new TShellCellDelegate(this)),
      reportView_(new TNotedView<QTreeView>(this)),
      stack_(new QStackedLayout(this)) {
    QFont font = QApplication::font();  // the system's icon-title font
    // Marks every property as set, so the font is kept whole instead of being merged with what the
    // widget would inherit.
    font.setResolveMask(QFont::AllPropertiesResolved);
    setFont(font);

    // Only the icon view gets the cell delegate; the details view draws with its default delegate.
    iconView_->setItemDelegate(cellDelegate_);
    // The grid is fixed per style, so one item's size stands for all and the view need not measure
    // each row.
    iconView_->setUniformItemSizes(true);
    // Large folders are laid out kLayoutBatch (200) items per turn of the event loop, so the
    // window keeps responding meanwhile.
    iconView_->setLayoutMode(QListView::Batched);
    iconView_->setBatchSize(kLayoutBatch);
    iconView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    iconView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    iconView_->setTextElideMode(Qt::ElideRight);

    // The details view is a flat table: no expand markers, nothing expandable, and every row of
    // one height.
    reportView_->setRootIsDecorated(false);
    reportView_->setItemsExpandable(false);
    reportView_->setUniformRowHeights(true);
    reportView_->setAllColumnsShowFocus(true);
    reportView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    reportView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    reportView_->setIconSize(QSize(16, 16));
    reportView_->header()->setDefaultSectionSize(120);

    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(iconView_);
    stack_->addWidget(reportView_);
    // Both views report activation the same way; only the row matters, so the clicked column is
    // ignored.
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(iconView_), static_cast<QAbstractItemView*>(reportView_)})
        connect(view, &QAbstractItemView::activated, this, [this](const QModelIndex& index) { OpenRow(index.row()); });

    // Loaded brings the note for a finished read; the reset at a change of place clears it, since
    // the new place is not yet known to be unreadable.
    connect(model_, &TShellListModel::Loaded, this, &TJamShellList::UpdateBodyNote);
    connect(model_, &QAbstractItemModel::modelReset, this, &TJamShellList::UpdateBodyNote);

    // The model holds the desktop before the first style is set, so the view that ShowIn attaches
    // already has rows to show.
    model_->SetPlace(TShellPlace::Desktop(TShellNamespace::DesktopPath()));
    // styled_ is still false here, so this call sets up the icon view even though viewStyle_
    // already holds vsIcon.
    SetViewStyle(vsIcon);
}

TJamShellLink* TJamShellList::ShellLink() const { return link_; }

void TJamShellList::SetShellLink(TJamShellLink* link) {
    // Drops every connection from the old link to this list, so only one link can move it.
    if (link_) disconnect(link_, nullptr, this, nullptr);
    link_ = link;
    if (!link) return;
    connect(link, &TJamShellLink::FolderChanged, this, [this](const TShellPlace& place, QObject* source) {
        // A change this list raised itself is skipped: OpenRow has already moved the list there
        // before telling the link.
        if (source != this) GoTo(place);
    });
    // Going only when the places differ keeps a list already at the link's folder from being read
    // again and scrolled back to the top.
    if (model_->Place() != link->Current()) GoTo(link->Current());
}

void TJamShellList::SetViewStyle(ViewStyle style) {
    if (styled_ && style == viewStyle_) return;  // the view already shown stays as it is
    styled_ = true;
    viewStyle_ = style;
    // The column widths are set again each time the details view is shown; the modified column
    // keeps the header's default of 120.
    if (style == vsReport) {
        ShowIn(reportView_);
        reportView_->header()->resizeSection(TShellListModel::kName, 220);
        reportView_->header()->resizeSection(TShellListModel::kSize, 80);
        reportView_->header()->resizeSection(TShellListModel::kType, 140);
        return;
    }
    if (style == vsIcon) {
        iconView_->setViewMode(QListView::IconMode);
        iconView_->setFlow(QListView::LeftToRight);
        iconView_->setIconSize(QSize(32, 32));
        iconView_->setGridSize(kLargeIconCell);
        cellDelegate_->SetCellSize(kLargeIconCell - kCellMargin);
        iconView_->setWordWrap(true);
    } else {
        iconView_->setViewMode(QListView::ListMode);
        // With wrapping on, the list style fills columns top to bottom and the small-icon style
        // fills rows left to right.
        iconView_->setFlow(style == vsList ? QListView::TopToBottom : QListView::LeftToRight);
        iconView_->setIconSize(QSize(16, 16));
        iconView_->setGridSize(style == vsList ? kListCell : kSmallIconCell);
        cellDelegate_->SetCellSize((style == vsList ? kListCell : kSmallIconCell) - kCellMargin);
        iconView_->setWordWrap(false);
    }
    // Setting the mode lets icons be dragged about; here they always stay arranged.
    iconView_->setMovement(QListView::Static);
    iconView_->setWrapping(true);
    // The auto-arrange setting survives changes of style because each style applies it again.
    iconView_->setResizeMode(autoArrange_ ? QListView::Adjust : QListView::Fixed);
    ShowIn(iconView_);
    iconView_->doItemsLayout();  // the cell changed: measure again
}

bool TJamShellList::SetViewStyleValue(int value) {
    ViewStyle style;
    if (!ViewStyleFromValue(value, &style)) return false;
    SetViewStyle(style);
    return true;
}

void TJamShellList::SetAutoArrange(bool on) {
    autoArrange_ = on;
    // Applied at once; Adjust lays the icons out again whenever the view is resized, Fixed keeps
    // their places.
    iconView_->setResizeMode(on ? QListView::Adjust : QListView::Fixed);
}

void TJamShellList::ShowIn(QAbstractItemView* view) {
    // Only the view shown holds the model, so the hidden one never lays out a huge folder.
    QAbstractItemView* other = view == iconView_ ? static_cast<QAbstractItemView*>(reportView_) : iconView_;
    // A view does not delete its old selection model when the model changes, so it is taken before
    // the model is removed and deleted here.
    if (other->model() == model_) {
        QItemSelectionModel* selection = other->selectionModel();
        other->setModel(nullptr);
        delete selection;
    }
    if (view->model() != model_) {
        QItemSelectionModel* old = view->selectionModel();
        view->setModel(model_);
        delete old;
    }
    // Focus given to the list then goes to the view on top, so keyboard use goes to the rows.
    stack_->setCurrentWidget(view);
    setFocusProxy(view);
}

QAbstractItemView* TJamShellList::CurrentView() const {
    return viewStyle_ == vsReport ? static_cast<QAbstractItemView*>(reportView_) : iconView_;
}

const TShellPlace& TJamShellList::Place() const { return model_->Place(); }

QString TJamShellList::BodyNote() const {
    // The note is only for a folder that failed to read; an empty readable folder shows no note.
    return model_->IsUnreadable() ? QStringLiteral("<읽을 수 없는 폴더>") : QString();
}

void TJamShellList::UpdateBodyNote() {
    const QString note = BodyNote();
    // Both views get the note, so switching styles shows the same note without waiting for another
    // read.
    iconView_->SetNote(note);
    reportView_->SetNote(note);
}

void TJamShellList::GoTo(const TShellPlace& place) {
    model_->SetPlace(place);
    // The link is not told here; callers that start a move themselves tell it, as OpenRow does.
    CurrentView()->scrollToTop();
}

void TJamShellList::OpenRow(int row) {
    // Rows outside the model are ignored.
    if (row < 0 || row >= model_->rowCount()) return;
    if (!model_->IsPlaceRow(row)) {
        // A file row is handed over as text made from its raw path.
        OpenWithAssociatedProgram(shellpath::ToText(model_->PathOfRow(row)));
        return;
    }
    const TShellPlace place = model_->PlaceOfRow(row);
    // A node without a path, such as the computer, skips the check and is always gone to.
    if (place.HasPath() && !shellpath::IsFolder(place.path)) {
        model_->Refresh();  // gone since the list was read: show what is there now
        return;
    }
    GoTo(place);
    // The list moves first and names itself as the source, so its own FolderChanged handler skips
    // this change.
    if (link_) link_->Navigate(place, this);
}

}  // namespace fif
