#include "widget/file_picker_controller.h"

#include <QCollator>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QPointer>

#include <algorithm>

#include "utils/async.h"
#include "utils/text.h"
#include "utils/utils.h"

namespace qoru {
namespace {

QString describe(const QFileInfo& file) {
    return Utils::link(file.lastModified().toString(u"yyyy-MM-dd HH:mm"), formatFileSize(file.size())).toString();
}

/// The folder of the last pick for each purpose.
QHash<QString, QString>& lastFolders() {
    static QHash<QString, QString> folders;
    return folders;
}

}  // namespace

FilePickerController::FilePickerController(Navigator& navigator, FileRequest request)
    : PageController(navigator, u"Qoru.Widget/FilePickerView"_s, Kind::overlay),
      request_(std::move(request)),
      entries_({{"name", &Entry::name}, {"detail", &Entry::detail}, {"isFolder", &Entry::isFolder}}) {}

void FilePickerController::onInit() {
    const QString last = request_.purpose.isEmpty() ? QString() : lastFolders().value(request_.purpose);
    for (const QString& folder : {last, request_.folder}) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) return open(folder);
    }
    open(QDir::homePath());
}

void FilePickerController::open(const QString& path) {
    const bool atHome = path == u'~' || path.startsWith(u"~/");
    const QFileInfo target(QDir::cleanPath(atHome ? QDir::homePath() + path.mid(1) : QDir(folder_).filePath(path)));
    if (!target.isReadable()) {
        Utils::toast(u"无法打开 "_s + target.filePath());
    } else if (target.isDir()) {
        detach(enter(target.filePath()));
    } else if (request_.patterns.isEmpty() || QDir::match(request_.patterns, target.fileName())) {
        if (!request_.purpose.isEmpty()) lastFolders().insert(request_.purpose, target.absolutePath());
        closeWith(target.filePath());
    } else {
        Utils::toast(u"请选择 %1 文件"_s.arg(request_.patterns.join(u' ')));
    }
}

void FilePickerController::openRow(int row) {
    if (const Entry* const entry = entries_.at(row)) open(QDir(folder_).filePath(entry->name));
}

std::vector<FilePickerController::Entry> FilePickerController::list(const QString& folder,
                                                                    const QStringList& patterns) {
    std::vector<Entry> entries;
    QFileInfoList files =
        QDir(folder).entryInfoList(patterns, QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    // Folders first, and "第2章" before "第10章".
    QCollator collator;
    collator.setNumericMode(true);
    std::ranges::stable_sort(files, [&](const QFileInfo& a, const QFileInfo& b) {
        if (a.isDir() != b.isDir()) return a.isDir();
        return collator.compare(a.fileName(), b.fileName()) < 0;
    });
    for (const QFileInfo& file : files) {
        entries.push_back({file.fileName(), file.isDir() ? QString() : describe(file), file.isDir()});
    }
    return entries;
}

QCoro::Task<> FilePickerController::enter(QString folder) {
    const QPointer alive(this);
    folder_ = folder;
    loading_ = true;
    entries_.reset({});
    emit changed();

    const auto read = [folder, patterns = request_.patterns] { return list(folder, patterns); };
    auto entries = co_await runInPool(read);
    if (!alive || folder != folder_) co_return;
    entries_.reset(std::move(entries));
    loading_ = false;
    emit changed();
}

}  // namespace qoru
