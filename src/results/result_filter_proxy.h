#pragma once

#include <QAbstractProxyModel>
#include <QSet>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace fif {

class TResultModel;

// The user's view of the result store: sorted by a column when the user asks for it and
// filtered by the values the user has checked in a column's filter. Neither changes the
// store or a record index; the source row of a proxy row is its record index.
// Texts sort by their bytes with ASCII letters folded, the one case rule of the program;
// in UTF-8 that is the order of the characters, which puts Hangul in dictionary order.
// Rows with equal texts keep the order found, in both directions.
//
// The view keeps its order itself: a record that the store announces is put in its place
// by a binary search over the rows shown, and the views are told of that one row, so a
// long search costs the same per row whether a sort is active or not. Only a new sort or
// filter goes over all rows.
class TResultFilterProxy : public QAbstractProxyModel {
    Q_OBJECT

public:
    explicit TResultFilterProxy(TResultModel& store, QObject* parent = nullptr);

    // Shows only the rows whose text in `column` is one of `values` (none when empty).
    void SetColumnFilter(int column, const QSet<QString>& values);
    // Shows every row again as far as `column` is concerned.
    void ClearColumnFilter(int column);
    bool IsColumnFiltered(int column) const;
    // The values checked in `column`'s filter; empty when it has none.
    QSet<QString> ColumnFilter(int column) const;

    // <0, 0 or >0 as `a` sorts before, with or after `b`.
    static int CompareTexts(std::string_view a, std::string_view b);

    // The distinct texts of `column` over the whole store, in the order the column sorts.
    QStringList DistinctValues(int column) const;

    // True when record `record` passes every column filter.
    bool AcceptsRecord(int record) const;

    // Record index of a proxy row, or -1.
    int RecordOfRow(int row) const;

    // The column the rows are sorted by (-1: the order found) and its direction.
    int SortColumn() const { return sortColumn_; }
    Qt::SortOrder SortOrder() const { return sortOrder_; }

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    void ColumnFiltersChanged();

private:
    static constexpr int kColumns = 2;

    bool IsColumn(int column) const { return column >= 0 && column < kColumns; }
    // The order of the rows: the sort column's text, then the record index.
    bool RowLess(int recordA, int recordB) const;
    // The row of `record` when shown, else -1. The rows must be in order.
    int RowOfRecord(int record) const;
    std::vector<int> AcceptedRecordsInOrder() const;

    // Where a record newer than every row shown goes in the sorted rows.
    std::vector<int>::iterator PlaceOfNewRecord(int record);
    void OnRowsInserted(int first, int last);
    void OnDataChanged(int first, int last);
    void Reorder();
    // Runs `change` as one change of the layout; persistent indexes stay on their records.
    void ChangeLayout(const std::function<void()>& change, QAbstractItemModel::LayoutChangeHint hint);
    void ApplyFilters();

    TResultModel& store_;
    std::array<std::optional<QSet<QString>>, kColumns> filters_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    // The record index of each row shown, in the order shown.
    std::vector<int> rows_;
};

}  // namespace fif
