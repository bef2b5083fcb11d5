/*
 * Holds the rows of one place: the nodes of a virtual place, then the folder's entries read on a
 * pool thread by StartFolderScan. SetPlace resets the rows and raises generation_, so that
 * ApplyScan drops a result arriving late for a place no longer shown. A re-read, started by
 * Refresh or by the directory watcher through the single-shot rescanTimer_, returns a diff against
 * the current entries, which ApplyDiff turns into row signals one run at a time while EntryAt
 * splices the new and old vectors. Only one read runs at a time; a request made meanwhile sets
 * scanAgain_ and starts once the running read is applied. Vectors that are replaced go to
 * DisposeInBackground.
 */
#include "browser/shell_list_model.h"

#include "browser/shell_icons.h"
#include "browser/shell_path.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>

namespace fif {
namespace {

// Sizes as the details view shows them: whole kilobytes, rounded up, so that a file of a
// few bytes does not read as empty.
QString SizeText(std::int64_t size) {
    // E.g. 0 bytes give 0 KB, 1 byte gives 1 KB, 1024 bytes give 1 KB and 1025 bytes give 2 KB;
    // the number uses the locale's digit grouping.
    const std::int64_t kilobytes = (size + 1023) / 1024;
    return QLocale().toString(static_cast<qlonglong>(kilobytes)) + QStringLiteral(" KB");
}

}  // namespace

TShellListModel::TShellListModel(QObject* parent)
    : QAbstractTableModel(parent), entries_(std::make_shared<const std::vector<TFolderEntry>>()) {
    rescanTimer_.setSingleShot(true);
    rescanTimer_.setInterval(kRescanDelayMs);
    connect(&rescanTimer_, &QTimer::timeout, this, &TShellListModel::StartScan);
    // An active timer is not restarted, so a burst of changes gives one read, kRescanDelayMs after
    // the first change of the burst.
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (!rescanTimer_.isActive()) rescanTimer_.start();
    });
}

TShellListModel::~TShellListModel() { scan_.cancel(); }

int TShellListModel::rowCount(const QModelIndex& parent) const {
    // A flat table: indexes below a row have no rows.
    if (parent.isValid()) return 0;
    return static_cast<int>(nodes_.size() + EntryCount());
}

int TShellListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant TShellListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const std::size_t row = static_cast<std::size_t>(index.row());
    // Rows after the leading nodes are entries, counted from zero past the nodes.
    if (row >= nodes_.size()) return EntryData(EntryAt(row - nodes_.size()), index.column(), role);

    const TShellRoot& node = nodes_[row];
    if (index.column() == kName && role == Qt::DisplayRole) return node.name;
    if (index.column() == kName && role == Qt::DecorationRole) return node.icon;
    // The computer node has its own fixed type text; every other node is typed as a folder.
    if (index.column() == kType && role == Qt::DisplayRole)
        return node.place.kind == TShellPlace::Kind::Computer ? QStringLiteral("시스템 폴더")
                                                              : TShellIcons::FolderType();
    return {};
}

QVariant TShellListModel::EntryData(const TFolderEntry& entry, int column, int role) const {
    if (role == Qt::DisplayRole) {
        switch (column) {
            case kName:
                return entry.displayName;
            case kSize:
                // Folders show no size.
                return entry.isFolder ? QString() : SizeText(entry.size);
            case kType:
                return entry.isFolder ? TShellIcons::FolderType() : TShellIcons::FileType(entry.displayName);
            case kModified:
                // The stored time is in seconds since the epoch and is shown in local time.
                return QDateTime::fromSecsSinceEpoch(entry.modified).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
            default:
                return {};
        }
    }
    if (role == Qt::DecorationRole && column == kName)
        return entry.isFolder ? TShellIcons::Folder() : TShellIcons::File(entry.displayName);
    if (role == Qt::TextAlignmentRole && column == kSize)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TShellListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the horizontal header has text; rows have no header labels.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case kName:
            return QStringLiteral("이름");
        case kSize:
            return QStringLiteral("크기");
        case kType:
            return QStringLiteral("종류");
        case kModified:
            return QStringLiteral("수정한 날짜");
        default:
            return {};
    }
}

void TShellListModel::SetPlace(const TShellPlace& target) {
    // The desktop's folder given as a plain folder becomes the desktop place, so both ways in show
    // the same virtual rows.
    const TShellPlace place = TShellNamespace::Normalized(target);
    scan_.cancel();
    scan_ = QFuture<TFolderScan>();  // the canceled read delivers nothing; a new one may start now
    reading_ = false;
    // A queued re-read or a pending timer belongs to the old place, so both are dropped.
    scanAgain_ = false;
    rescanTimer_.stop();
    // The read just canceled still holds the old generation, so if its result arrives anyway
    // ApplyScan drops it.
    ++generation_;

    beginResetModel();
    place_ = place;
    nodes_ = TShellNamespace::VirtualChildren(place);
    // The old entries are cleared inside the reset, so views never see rows from two places.
    DisposeInBackground(std::exchange(entries_, std::make_shared<const std::vector<TFolderEntry>>()));
    // A place without a path has nothing to read, so its nodes are its whole contents and it
    // counts as loaded at once.
    loaded_ = !place.HasPath();
    unreadable_ = false;
    endResetModel();

    // Comes after place_ is set, since WatchPlace watches place_.
    WatchPlace();
    if (place.HasPath()) {
        StartScan();
    } else {
        emit Loaded();
    }
}

void TShellListModel::Refresh() {
    // A place without a path has nothing to read again.
    if (place_.HasPath()) StartScan();
}

bool TShellListModel::IsPlaceRow(int row) const {
    if (row < 0 || row >= rowCount()) return false;
    const std::size_t at = static_cast<std::size_t>(row);
    // Every node is a place; an entry is one only when it is a folder.
    return at < nodes_.size() || EntryAt(at - nodes_.size()).isFolder;
}

TShellPlace TShellListModel::PlaceOfRow(int row) const {
    const std::size_t at = static_cast<std::size_t>(row);
    if (row >= 0 && at < nodes_.size()) return nodes_[at].place;
    // Callers check IsPlaceRow first; an entry row becomes the folder at the row's joined path.
    return TShellPlace::Folder(PathOfRow(row));
}

QByteArray TShellListModel::PathOfRow(int row) const {
    if (row < 0 || row >= rowCount()) return {};
    const std::size_t at = static_cast<std::size_t>(row);
    if (at < nodes_.size()) return nodes_[at].place.path;
    // The entry's raw name is joined to the current folder's raw path, so names that are not valid
    // text still give a usable path.
    return shellpath::Join(place_.path, EntryAt(at - nodes_.size()).name);
}

void TShellListModel::StartScan() {
    if (reading_) {
        // The running read's result starts the new read in ApplyScan, so reads never overlap.
        scanAgain_ = true;
        return;
    }
    // The generation is copied into the callback so the result can be matched against the place
    // shown when it arrives.
    const quint64 generation = generation_;
    reading_ = true;
    // Only this read changes the rows until it is applied, so what it is compared with on the
    // pool thread is still what the rows hold when it arrives.
    scan_ = StartFolderScan(this, place_.path, TFolderReadMode::Everything, entries_,
                            [this, generation](TFolderScan scan) { ApplyScan(generation, std::move(scan)); });
}

void TShellListModel::ApplyScan(quint64 generation, TFolderScan scan) {
    // A stale result changes nothing, not even reading_, which by now belongs to the read for the
    // new place.
    if (generation != generation_) return;
    reading_ = false;
    const bool first = !loaded_;
    const bool wasUnreadable = unreadable_;
    loaded_ = true;
    unreadable_ = !scan.listing.ok;
    if (scan.listing.ok) {
        ApplyDiff(scan.diff, std::make_shared<const std::vector<TFolderEntry>>(std::move(scan.listing.entries)));
    } else {
        // A failed read leaves no rows rather than rows that may no longer exist.
        RemoveEntries();  // what was read before is no longer known to be there
    }
    if (scanAgain_) {
        scanAgain_ = false;
        // The queued read starts only after this result has been applied, so it compares against
        // the rows just shown.
        StartScan();
    }
    // Loaded comes with the first result, with every successful read, and when readability
    // changes; repeated failures raise it only once.
    if (first || scan.listing.ok || unreadable_ != wasUnreadable) emit Loaded();
}

void TShellListModel::RemoveEntries() {
    if (EntryCount() == 0) return;
    const int from = static_cast<int>(nodes_.size());
    // The entries follow the nodes, e.g. with 2 nodes and 5 entries rows 2 to 6 go.
    beginRemoveRows({}, from, from + static_cast<int>(EntryCount()) - 1);
    DisposeInBackground(std::exchange(entries_, std::make_shared<const std::vector<TFolderEntry>>()));
    endRemoveRows();
}

// The runs must walk both lists in order: Keep, Replace and Remove counts add up to the old size,
// Keep, Replace and Insert counts to the new one. E.g. with no nodes, old [a,b,c] and runs Keep 1,
// Remove 1, Insert 1, Keep 1: Remove drops row 1 (b) as shownFrom_ goes to 2, Insert makes row 1
// the new x as freshCount_ goes to 2, giving a, x, c.
void TShellListModel::ApplyDiff(const std::vector<TDiffRun>& diff, TSharedEntries fresh) {
    const int offset = static_cast<int>(nodes_.size());
    fresh_ = fresh.get();
    freshCount_ = 0;
    shownFrom_ = 0;
    for (const TDiffRun& run : diff) {
        const int row = offset + static_cast<int>(freshCount_);
        const std::size_t count = static_cast<std::size_t>(run.count);
        switch (run.kind) {
            case TDiffRun::Kind::Keep:
                freshCount_ += count;
                shownFrom_ += count;
                break;
            case TDiffRun::Kind::Replace:
                freshCount_ += count;
                shownFrom_ += count;
                // A replaced run keeps its rows and only reports that all their columns changed.
                emit dataChanged(index(row, 0), index(row + run.count - 1, kColumnCount - 1));
                break;
            case TDiffRun::Kind::Remove:
                beginRemoveRows({}, row, row + run.count - 1);
                // The count changes between begin and end, so views see the old rows up to
                // beginRemoveRows and the new count after endRemoveRows.
                shownFrom_ += count;
                endRemoveRows();
                break;
            case TDiffRun::Kind::Insert:
                beginInsertRows({}, row, row + run.count - 1);
                freshCount_ += count;
                endInsertRows();
                break;
        }
    }
    // The splice is ended before the swap, so afterwards EntryAt reads entries_ directly, which
    // then holds the new list.
    fresh_ = nullptr;
    freshCount_ = 0;
    shownFrom_ = 0;
    DisposeInBackground(std::exchange(entries_, std::move(fresh)));
}

const TFolderEntry& TShellListModel::EntryAt(std::size_t at) const {
    if (!fresh_) return (*entries_)[at];
    // E.g. with freshCount_ 2 and shownFrom_ 2, row 1 comes from the new list and row 2 from old
    // entry 2 - 2 + 2 = 2.
    if (at < freshCount_) return (*fresh_)[at];
    return (*entries_)[at - freshCount_ + shownFrom_];
}

std::size_t TShellListModel::EntryCount() const {
    if (!fresh_) return entries_->size();
    // The rows of the new list so far plus the old ones not yet passed, e.g. 2 + (3 - 2) = 3.
    return freshCount_ + (entries_->size() - shownFrom_);
}

void TShellListModel::WatchPlace() {
    const QStringList watched = watcher_.directories();
    // Only the current folder is watched; the previous one is dropped first.
    if (!watched.isEmpty()) watcher_.removePaths(watched);
    // Virtual places have no folder to watch.
    if (!place_.HasPath()) return;
    // A path that does not survive the trip to text cannot be watched; it is read on entry.
    const QString path = QFile::decodeName(place_.path);
    if (QFile::encodeName(path) == place_.path) watcher_.addPath(path);
}

}  // namespace fif
