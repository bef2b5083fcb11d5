/*
 * Keeps every record in a deque, but shows the views only the first announced_ of them as rows.
 * AppendRecord adds a record and arms the delay timer. When the timer fires, it announces up to
 * kAnnounceBatchLimit records and, while a backlog remains, re-arms itself at zero delay. SetValue
 * always stores both the bytes and the converted text, but signals a change only for rows already
 * announced.
 */
#include "results/result_model.h"

#include "platform/qt_text.h"

#include <QTimerEvent>

#include <algorithm>

namespace fif {
namespace {

const QString& EmptyText() {
    static const QString empty;
    return empty;
}

}  // namespace

TResultModel::TResultModel(QObject* parent) : QAbstractTableModel(parent) {}

int TResultModel::rowCount(const QModelIndex& parent) const {
    // Records past announced_ already exist but are not rows yet, so no view can index them.
    return parent.isValid() ? 0 : announced_;
}

int TResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kItemCount;
}

QVariant TResultModel::data(const QModelIndex& index, int role) const {
    // Only display text is served; any other role, or an index outside the announced records,
    // yields an empty QVariant.
    if (role != Qt::DisplayRole || index.row() >= announced_ || !Contains(index.row(), index.column())) return {};
    return Text(index.row(), index.column());
}

QVariant TResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
        case 0: return QStringLiteral("File Name");
        case 1: return QStringLiteral("Path");
        default: return {};
    }
}

Qt::ItemFlags TResultModel::flags(const QModelIndex& index) const {
    // Rows can be focused and selected, never edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TResultModel::AppendRecord() {
    records_.emplace_back();
    // A running timer is left alone, so the first record of a burst sets the deadline: a record
    // appended 10 ms into a 25 ms wait is announced with the first one, at 25 ms.
    if (!announceTimer_.isActive()) announceTimer_.start(kAnnounceDelayMs, Qt::CoarseTimer, this);
}

void TResultModel::AnnounceAppended() { AnnounceSome(RecordCount()); }

void TResultModel::AnnounceSome(int limit) {
    announceTimer_.stop();
    // For example, 300 waiting records with a limit of 128 announce 128 now; the zero-delay timer
    // then announces 128 more, and then the last 44.
    const int count = std::min(limit, RecordCount() - announced_);
    if (count > 0) {
        beginInsertRows(QModelIndex(), announced_, announced_ + count - 1);
        announced_ += count;
        endInsertRows();
    }
    if (announced_ < RecordCount()) announceTimer_.start(0, this);
}

void TResultModel::timerEvent(QTimerEvent* event) {
    if (event->timerId() == announceTimer_.timerId()) {
        AnnounceSome(kAnnounceBatchLimit);
        return;
    }
    QAbstractTableModel::timerEvent(event);
}

void TResultModel::SetValue(int record, int item, const std::string& bytes) {
    if (!Contains(record, item)) return;
    Record& target = records_[static_cast<std::size_t>(record)];
    target.bytes[static_cast<std::size_t>(item)] = bytes;
    target.text[static_cast<std::size_t>(item)] = TextFromBytes(bytes);
    if (record >= announced_) return;  // the views see it when it is announced
    const QModelIndex changed = index(record, item);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

void TResultModel::Clear() {
    // The reset makes every view drop all of its rows at once, and the stopped timer leaves no
    // announcement pending.
    beginResetModel();
    announceTimer_.stop();
    records_ = {};
    announced_ = 0;
    endResetModel();
}

std::string TResultModel::Value(int record, int item) const {
    if (!Contains(record, item)) return {};
    return records_[static_cast<std::size_t>(record)].bytes[static_cast<std::size_t>(item)];
}

const QString& TResultModel::Text(int record, int item) const {
    if (!Contains(record, item)) return EmptyText();
    return records_[static_cast<std::size_t>(record)].text[static_cast<std::size_t>(item)];
}

}  // namespace fif
