/*
 * Finds the first row whose text starts with what the user typed, ignoring ASCII case only. Keys
 * typed within pauseMs of the last key extend the current prefix, and a longer pause starts a new
 * one. A prefix that matches no row is not kept, so the next key extends the last prefix that did
 * match.
 */
#include "results/result_inc_search.h"

#include "text/text_rules.h"

namespace fif {

TResultIncSearch::TResultIncSearch(int pauseMs) : pauseMs_(pauseMs) {}

int TResultIncSearch::Type(const QString& typed, qint64 nowMs, int rowCount,
                           const std::function<QStringView(int)>& textOfRow) {
    if (typed.isEmpty()) return -1;
    // With a pause of 1000 ms, typing "a" at 0 ms and "b" at 400 ms searches "ab", but "b" at 1500
    // ms searches "b" alone.
    if (nowMs - lastTypedMs_ > pauseMs_) prefix_.clear();
    lastTypedMs_ = nowMs;

    const QString candidate = prefix_ + typed;
    for (int row = 0; row < rowCount; ++row) {
        if (StartsWithAsciiFolded(textOfRow(row), candidate)) {
            prefix_ = candidate;
            return row;
        }
    }
    return -1;
}

void TResultIncSearch::Reset() {
    prefix_.clear();
    lastTypedMs_ = 0;
}

bool TResultIncSearch::StartsWithAsciiFolded(QStringView text, QStringView prefix) {
    if (prefix.size() > text.size()) return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        if (AsciiLower(text[i].unicode()) != AsciiLower(prefix[i].unicode())) return false;
    }
    return true;
}

}  // namespace fif
