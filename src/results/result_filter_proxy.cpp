#include "results/result_filter_proxy.h"

#include "results/result_model.h"
#include "text/text_rules.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace fif {

TResultFilterProxy::TResultFilterProxy(TResultModel& store, QObject* parent)
    : QAbstractProxyModel(parent), store_(store) {
    QAbstractProxyModel::setSourceModel(&store);
    // The store only ever announces records at its end, changes an announced record's
    // items, or empties itself.
    connect(&store, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { OnRowsInserted(first, last); });
    connect(&store, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                OnDataChanged(topLeft.row(), bottomRight.row());
            });
    connect(&store, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(&store, &QAbstractItemModel::modelReset, this, [this] {
        rows_ = AcceptedRecordsInOrder();
        endResetModel();
    });
    rows_ = AcceptedRecordsInOrder();
}

// ---- the order and the filters --------------------------------------------------------

int TResultFilterProxy::CompareTexts(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t i = 0;
    // Texts that sort near each other share long prefixes (folders above all): skip equal
    // bytes eight at a time, and fold only where the bytes differ.
    for (; i + 8 <= common; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y) break;
    }
    for (; i < common; ++i) {
        if (a[i] == b[i]) continue;
        const auto x = static_cast<unsigned char>(AsciiLower(a[i]));
        const auto y = static_cast<unsigned char>(AsciiLower(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool TResultFilterProxy::RowLess(int recordA, int recordB) const {
    if (sortColumn_ >= 0) {
        // Straight from the store's bytes: every row that arrives is placed by some log n
        // of these, so nothing is built per comparison.
        const int order = CompareTexts(store_.Bytes(recordA, sortColumn_), store_.Bytes(recordB, sortColumn_));
        if (order != 0) return sortOrder_ == Qt::AscendingOrder ? order < 0 : order > 0;
    }
    return recordA < recordB;
}

bool TResultFilterProxy::AcceptsRecord(int record) const {
    for (int column = 0; column < kColumns; ++column) {
        const auto& filter = filters_[static_cast<std::size_t>(column)];
        if (filter && !filter->contains(store_.Text(record, column))) return false;
    }
    return true;
}

std::vector<int> TResultFilterProxy::AcceptedRecordsInOrder() const {
    std::vector<int> records;
    records.reserve(static_cast<std::size_t>(store_.AnnouncedCount()));
    for (int record = 0; record < store_.AnnouncedCount(); ++record) {
        if (AcceptsRecord(record)) records.push_back(record);
    }
    if (sortColumn_ >= 0) std::sort(records.begin(), records.end(), [this](int a, int b) { return RowLess(a, b); });
    return records;
}

int TResultFilterProxy::RowOfRecord(int record) const {
    if (record < 0 || record >= store_.AnnouncedCount()) return -1;
    const auto found =
        std::lower_bound(rows_.begin(), rows_.end(), record, [this](int a, int b) { return RowLess(a, b); });
    return found != rows_.end() && *found == record ? static_cast<int>(found - rows_.begin()) : -1;
}

int TResultFilterProxy::RecordOfRow(int row) const {
    return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)] : -1;
}

std::vector<int>::iterator TResultFilterProxy::PlaceOfNewRecord(int record) {
    // The new record comes after every row with an equal text, since it was found last;
    // its own text is looked up once for the whole search.
    const std::string_view key = store_.Bytes(record, sortColumn_);
    const bool ascending = sortOrder_ == Qt::AscendingOrder;
    return std::upper_bound(rows_.begin(), rows_.end(), key, [this, ascending](std::string_view text, int row) {
        const int order = CompareTexts(text, store_.Bytes(row, sortColumn_));
        return ascending ? order < 0 : order > 0;
    });
}

// ---- changes of the store ---------------------------------------------------------------

void TResultFilterProxy::OnRowsInserted(int first, int last) {
    if (sortColumn_ < 0) {
        // In the order found, new records go after every row: one insertion for all.
        std::vector<int> accepted;
        for (int record = first; record <= last; ++record) {
            if (AcceptsRecord(record)) accepted.push_back(record);
        }
        if (accepted.empty()) return;
        const int row = rowCount();
        beginInsertRows(QModelIndex(), row, row + static_cast<int>(accepted.size()) - 1);
        rows_.insert(rows_.end(), accepted.begin(), accepted.end());
        endInsertRows();
        return;
    }
    for (int record = first; record <= last; ++record) {
        if (!AcceptsRecord(record)) continue;
        const auto place = PlaceOfNewRecord(record);
        const int row = static_cast<int>(place - rows_.begin());
        beginInsertRows(QModelIndex(), row, row);
        rows_.insert(place, record);
        endInsertRows();
    }
}

void TResultFilterProxy::OnDataChanged(int first, int last) {
    for (int record = first; record <= last; ++record) {
        // The record's text changed, so its old place cannot be found by its text.
        const auto shown = std::find(rows_.begin(), rows_.end(), record);
        const int oldRow = shown == rows_.end() ? -1 : static_cast<int>(shown - rows_.begin());
        const bool accepted = AcceptsRecord(record);
        if (oldRow < 0 && !accepted) continue;
        if (oldRow >= 0 && !accepted) {
            beginRemoveRows(QModelIndex(), oldRow, oldRow);
            rows_.erase(shown);
            endRemoveRows();
            continue;
        }
        if (oldRow >= 0) rows_.erase(shown);
        const auto place =
            std::upper_bound(rows_.begin(), rows_.end(), record, [this](int a, int b) { return RowLess(a, b); });
        const int newRow = static_cast<int>(place - rows_.begin());
        if (oldRow < 0) {
            beginInsertRows(QModelIndex(), newRow, newRow);
            rows_.insert(place, record);
            endInsertRows();
        } else if (newRow == oldRow) {
            rows_.insert(place, record);
            emit dataChanged(index(newRow, 0), index(newRow, kColumns - 1));
        } else {
            // A move keeps the record's focus and selection with it.
            const int destination = newRow > oldRow ? newRow + 1 : newRow;
            rows_.insert(rows_.begin() + oldRow, record);  // as the views still see it
            beginMoveRows(QModelIndex(), oldRow, oldRow, QModelIndex(), destination);
            rows_.erase(rows_.begin() + oldRow);
            rows_.insert(rows_.begin() + newRow, record);
            endMoveRows();
            emit dataChanged(index(newRow, 0), index(newRow, kColumns - 1));
        }
    }
}

// ---- the user's sort and filters --------------------------------------------------------

void TResultFilterProxy::sort(int column, Qt::SortOrder order) {
    if (column >= kColumns) return;
    sortColumn_ = std::max(column, -1);
    sortOrder_ = order;
    Reorder();
}

void TResultFilterProxy::Reorder() {
    ChangeLayout([this] { std::sort(rows_.begin(), rows_.end(), [this](int a, int b) { return RowLess(a, b); }); },
                 QAbstractItemModel::VerticalSortHint);
}

void TResultFilterProxy::ChangeLayout(const std::function<void()>& change, QAbstractItemModel::LayoutChangeHint hint) {
    emit layoutAboutToBeChanged({}, hint);
    // Each persistent index (the focus, the selection) stays on its record.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> records;
    records.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before) records.push_back(RecordOfRow(index.row()));
    change();
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const int row = RowOfRecord(records[static_cast<std::size_t>(i)]);
        after.append(row < 0 ? QModelIndex() : index(row, before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, hint);
}

void TResultFilterProxy::ApplyFilters() {
    // Rows that no longer pass go first, a run at a time from the bottom, so that a view
    // moves its focus off a row that goes as it does when any row is removed.
    for (int row = rowCount() - 1; row >= 0;) {
        if (AcceptsRecord(rows_[static_cast<std::size_t>(row)])) {
            --row;
            continue;
        }
        const int last = row;
        while (row >= 0 && !AcceptsRecord(rows_[static_cast<std::size_t>(row)])) --row;
        beginRemoveRows(QModelIndex(), row + 1, last);
        rows_.erase(rows_.begin() + row + 1, rows_.begin() + last + 1);
        endRemoveRows();
    }
    // Then the rows that pass now and did not before, all at once: every row shown stays.
    std::vector<int> wanted = AcceptedRecordsInOrder();
    if (wanted.size() == rows_.size()) return;
    if (rows_.empty()) {
        beginInsertRows(QModelIndex(), 0, static_cast<int>(wanted.size()) - 1);
        rows_ = std::move(wanted);
        endInsertRows();
        return;
    }
    ChangeLayout([this, &wanted] { rows_ = std::move(wanted); }, QAbstractItemModel::NoLayoutChangeHint);
}

void TResultFilterProxy::SetColumnFilter(int column, const QSet<QString>& values) {
    if (!IsColumn(column)) return;
    filters_[static_cast<std::size_t>(column)] = values;
    ApplyFilters();
    emit ColumnFiltersChanged();
}

void TResultFilterProxy::ClearColumnFilter(int column) {
    if (!IsColumn(column) || !filters_[static_cast<std::size_t>(column)]) return;
    filters_[static_cast<std::size_t>(column)].reset();
    ApplyFilters();
    emit ColumnFiltersChanged();
}

bool TResultFilterProxy::IsColumnFiltered(int column) const {
    return IsColumn(column) && filters_[static_cast<std::size_t>(column)].has_value();
}

QSet<QString> TResultFilterProxy::ColumnFilter(int column) const {
    if (!IsColumnFiltered(column)) return {};
    return *filters_[static_cast<std::size_t>(column)];
}

QStringList TResultFilterProxy::DistinctValues(int column) const {
    if (!IsColumn(column)) return {};
    QSet<QString> seen;
    std::vector<int> firsts;  // the first record of each distinct text
    for (int record = 0; record < store_.RecordCount(); ++record) {
        const QString& text = store_.Text(record, column);
        if (!seen.contains(text)) {
            seen.insert(text);
            firsts.push_back(record);
        }
    }
    // The order of the column's sort, and a fixed one among values that differ in case only.
    std::sort(firsts.begin(), firsts.end(), [this, column](int a, int b) {
        const std::string_view bytesA = store_.Bytes(a, column);
        const std::string_view bytesB = store_.Bytes(b, column);
        const int folded = CompareTexts(bytesA, bytesB);
        return folded != 0 ? folded < 0 : bytesA < bytesB;
    });
    QStringList values;
    values.reserve(static_cast<qsizetype>(firsts.size()));
    for (const int record : firsts) values.append(store_.Text(record, column));
    return values;
}

// ---- the model's interface ----------------------------------------------------------------

QModelIndex TResultFilterProxy::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || row >= rowCount() || !IsColumn(column)) return {};
    return createIndex(row, column);
}

QModelIndex TResultFilterProxy::parent(const QModelIndex&) const { return {}; }

QModelIndex TResultFilterProxy::sibling(int row, int column, const QModelIndex&) const { return index(row, column); }

int TResultFilterProxy::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TResultFilterProxy::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

bool TResultFilterProxy::hasChildren(const QModelIndex& parent) const {
    return !parent.isValid() && !rows_.empty();
}

QVariant TResultFilterProxy::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) return store_.headerData(section, orientation, role);
    return QAbstractItemModel::headerData(section, orientation, role);
}

QModelIndex TResultFilterProxy::mapToSource(const QModelIndex& proxyIndex) const {
    if (!proxyIndex.isValid() || proxyIndex.model() != this) return {};
    const int record = RecordOfRow(proxyIndex.row());
    return record < 0 ? QModelIndex() : store_.index(record, proxyIndex.column());
}

QModelIndex TResultFilterProxy::mapFromSource(const QModelIndex& sourceIndex) const {
    if (!sourceIndex.isValid() || sourceIndex.model() != &store_) return {};
    const int row = RowOfRecord(sourceIndex.row());
    return row < 0 ? QModelIndex() : index(row, sourceIndex.column());
}

}  // namespace fif
