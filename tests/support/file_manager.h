#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

namespace qoru {

/// Stands in for the desktop's file manager while it lives.
class FileManager : public QObject {
    Q_OBJECT

public:
    FileManager();
    ~FileManager() override;

    Q_INVOKABLE void open(const QUrl& folder) { opened.append(folder.toLocalFile()); }

    QStringList opened;
};

}  // namespace qoru
