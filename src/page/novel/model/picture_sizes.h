#pragma once

#include <QHash>
#include <QSize>
#include <QStringList>

#include "utils/async.h"

namespace qoru {

/// The sizes, by URL, of the pictures among a chapter's paragraphs; one that fails to load is left out.
/// Pictures go through the cache of the views that show them, and their sizes are remembered across books.
QCoro::Task<QHash<QString, QSize>> measurePictures(QStringList paragraphs, QString host);

}  // namespace qoru
