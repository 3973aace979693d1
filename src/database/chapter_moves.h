#pragma once

#include <vector>

#include "model/search_item.h"

// Cached chapters and bookmarks are filed under a chapter's index, so they have to follow when the
// chapters of an item change places.

namespace qoru {

class Transaction;

/// For each chapter of an old list its index in the new one; nothing for one that is gone.
using ChapterMoves = std::vector<std::optional<qint64>>;

/// Chapters are recognised by their address, or else by their name. Empty when none has changed its place.
ChapterMoves movesBetween(const ChapterList& before, const ChapterList& after);

ChapterMoves mirroredMoves(qsizetype count);

/// Gives the index of a chapter its new value. That of a chapter that is gone stays.
void followMove(std::optional<qint64>& chapterIndex, const ChapterMoves& moves);

/// Refiles the item's cached chapters and bookmarks. The cache of a chapter that is gone is dropped.
void moveChapters(Transaction& transaction, const SearchItem& item, const ChapterMoves& moves);

/// Refiles the first `count` cached chapters under another address, and drops whatever else either had.
/// A local book's pictures go with its chapters.
void moveCache(Transaction& transaction, const SearchItem& from, const SearchItem& to, qsizetype count);

void removeCache(Transaction& transaction, const SearchItem& item);

qint64 bookmarksIdOf(const SearchItem& item);

}  // namespace qoru
